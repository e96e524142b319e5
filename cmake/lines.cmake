# lines(TEXT OUT): TEXT split at its line feeds, with no CR left at a
# line's end, and no line after a last line feed.  Not a CMake list, as
# lines hold semicolons: OUT_COUNT lines, in OUT_0, OUT_1...
function(lines text out)
	set(i 0)
	while(NOT text STREQUAL "")
		string(FIND "${text}" "\n" n)
		if(n EQUAL -1)
			set(line "${text}")
			set(text "")
		else()
			string(SUBSTRING "${text}" 0 ${n} line)
			math(EXPR n "${n} + 1")
			string(SUBSTRING "${text}" ${n} -1 text)
		endif()
		string(REGEX REPLACE "\r$" "" line "${line}")
		set(${out}_${i} "${line}" PARENT_SCOPE)
		math(EXPR i "${i} + 1")
	endwhile()
	set(${out}_COUNT ${i} PARENT_SCOPE)
endfunction()

# line_ends(TEXT OUT): the number of line feeds in TEXT.
function(line_ends text out)
	string(REGEX REPLACE "[^\n]" "" text "${text}")
	string(LENGTH "${text}" length)
	set(${out} ${length} PARENT_SCOPE)
endfunction()
