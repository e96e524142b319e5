# cmake -DREPORT=FILE -DSOURCE=DIR -P shape.cmake -- FILE...
# Checks that the documents count the report's lines and name its classes
# as REPORT (expected.utf8) holds them: one line for each class, the class
# the line's first character.  The documents are README.md, the files in
# DIR/doc, and each FILE, a file of the build in DIR whose strings are
# text that users read: the project's description, the exe's version
# resource, which shows it, and the packages' descriptions.
#
# A count is a number word from two to twelve before "lines" or
# "classes", with at most one word between ("three school classes"), or
# before "-line" or "-class"; in Chinese, before 行 or 個班 (三行,
# 三個班級).  One is left out: the report's lines are "lines", and 一行 is
# "a line" as often as "one line" (每一行, 各有一行).  A list of classes is
# two or more capital letters, each alone, joined by commas, "and", "or",
# 、, 與, 和 or 及, after "class" or "classes" ("classes A, B and C") or
# before 班 ("A、B、C 三個班級"): it names all the report's classes, in
# order.  Whatever the number or the letters, the phrase is found, so a
# count or a list that the report has outgrown is named.  A phrase goes on
# across a line's end.  Comments are not text: a roff comment in a man
# page, a line of a FILE that begins with #.

cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/lines.cmake)

# The number words, each at the place of its number.  二 is 2 too, where
# a count is 兩.
set(en_words zero one two three four five six seven eight nine ten
	eleven twelve)
set(zh_words 〇 一 兩 三 四 五 六 七 八 九 十 十一 十二)

# phrases(TEXT REGEX OUT): each match of REGEX in TEXT, whose group 1 is
# what stands before the phrase, group 2 the phrase and group 3 its
# number word, if any: OUT_COUNT matches, the Ith's line in OUT_line_I,
# its phrase, each run of spaces and line ends one space, in
# OUT_phrase_I, and its word in OUT_word_I.
function(phrases text regex out)
	set(i 0)
	set(n 1)
	while(text MATCHES "${regex}")
		set(m "${CMAKE_MATCH_0}")
		set(before "${CMAKE_MATCH_1}")
		set(${out}_word_${i} "${CMAKE_MATCH_3}" PARENT_SCOPE)
		string(REGEX REPLACE "[ \t\n]+" " " p "${CMAKE_MATCH_2}")
		set(${out}_phrase_${i} "${p}" PARENT_SCOPE)
		string(FIND "${text}" "${m}" at)
		string(LENGTH "${before}" length)
		math(EXPR start "${at} + ${length}")
		string(SUBSTRING "${text}" 0 ${start} head)
		line_ends("${head}" ends)
		math(EXPR line "${n} + ${ends}")
		set(${out}_line_${i} ${line} PARENT_SCOPE)
		string(LENGTH "${m}" length)
		math(EXPR end "${at} + ${length}")
		string(SUBSTRING "${text}" 0 ${end} head)
		line_ends("${head}" ends)
		math(EXPR n "${n} + ${ends}")
		string(SUBSTRING "${text}" ${end} -1 text)
		math(EXPR i "${i} + 1")
	endwhile()
	set(${out}_COUNT ${i} PARENT_SCOPE)
endfunction()

# The report's classes, and the words of its count.
file(READ "${REPORT}" text)
lines("${text}" report)
set(classes "")
math(EXPR last "${report_COUNT} - 1")
foreach(i RANGE ${last})
	string(SUBSTRING "${report_${i}}" 0 1 c)
	list(APPEND classes ${c})
endforeach()
set(count ${report_COUNT})
list(LENGTH en_words length)
if(count LESS 2 OR NOT count LESS length)
	math(EXPR length "${length} - 1")
	message(FATAL_ERROR "${REPORT}: ${count} lines, and the number words "
		"here are those of 2 to ${length}")
endif()
list(GET en_words ${count} en_count)
list(GET zh_words ${count} zh_count)
list(JOIN classes ", " named)
string(REGEX REPLACE ", ([^,]*)$" " and \\1" named "${named}")

# The regular expressions, from the words of 2 and more: English words
# with a capital or a small first letter, and the longest Chinese first
# (十二 before 二).
list(SUBLIST en_words 2 -1 words)
set(en "")
foreach(w ${words})
	string(SUBSTRING "${w}" 0 1 f)
	string(SUBSTRING "${w}" 1 -1 rest)
	string(TOUPPER "${f}" F)
	list(APPEND en "[${F}${f}]${rest}")
endforeach()
list(JOIN en "|" en)
list(SUBLIST zh_words 2 -1 zh)
list(APPEND zh 二)
list(REVERSE zh)
list(JOIN zh "|" zh)
set(s "[ \t\n]+")
set(s0 "[ \t\n]*")
set(letters "[A-Z](${s0}(,|,?${s}and|,?${s}or|、|與|和|及)${s0}[A-Z])+")
set(counts
	"(^|[^A-Za-z])((${en})(-line|-class|${s}([a-z]+${s})?(lines|classes)))([^a-z]|$)"
	"()((${zh})(行|個班))")
set(lists
	"([Cc]lass:?${s}|[Cc]lasses:?${s})(${letters})([^A-Za-z0-9_]|$)"
	"(^|[^A-Za-z0-9_])(${letters})${s0}(${zh})?(個)?班")

set(errors "")
set(found 0)
set(past OFF)
set(files "")
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
	if(past)
		list(APPEND files ${CMAKE_ARGV${i}})
	elseif(CMAKE_ARGV${i} STREQUAL "--")
		set(past ON)
	endif()
endforeach()
file(GLOB docs RELATIVE "${SOURCE}" "${SOURCE}/README.md" "${SOURCE}/doc/*")
foreach(doc ${docs} ${files})
	# The text: each line as its reader reads it, on its line.
	file(READ "${SOURCE}/${doc}" text)
	lines("${text}" line)
	set(text "")
	math(EXPR last "${line_COUNT} - 1")
	foreach(i RANGE ${last})
		set(l "${line_${i}}")
		if(doc IN_LIST files)
			set(strings "")
			if(NOT l MATCHES "^[ \t]*#")
				while(l MATCHES "\"(([^\"\\\\]|\\\\.)*)\"")
					string(APPEND strings " ${CMAKE_MATCH_1}")
					string(FIND "${l}" "${CMAKE_MATCH_0}" at)
					string(LENGTH "${CMAKE_MATCH_0}" length)
					math(EXPR at "${at} + ${length}")
					string(SUBSTRING "${l}" ${at} -1 l)
				endwhile()
			endif()
			string(REPLACE "\\n" " " l "${strings}")
		elseif(doc MATCHES "\\.[1-9](\\.in)?$")
			string(REGEX REPLACE "\\\\\".*" "" l "${l}")
		endif()
		string(APPEND text "${l}\n")
	endforeach()

	set(stale "")
	foreach(regex ${lists})
		phrases("${text}" "${regex}" p)
		if(p_COUNT EQUAL 0)
			continue()
		endif()
		math(EXPR found "${found} + ${p_COUNT}")
		math(EXPR last "${p_COUNT} - 1")
		foreach(i RANGE ${last})
			string(REGEX MATCHALL "[A-Z]" l "${p_phrase_${i}}")
			if(NOT l STREQUAL classes)
				list(APPEND stale "${p_line_${i}}: \"${p_phrase_${i}}\", where the report's classes are ${named}")
			endif()
		endforeach()
	endforeach()
	foreach(regex ${counts})
		phrases("${text}" "${regex}" p)
		if(p_COUNT EQUAL 0)
			continue()
		endif()
		math(EXPR found "${found} + ${p_COUNT}")
		math(EXPR last "${p_COUNT} - 1")
		foreach(i RANGE ${last})
			# The number of the word, and the right word in its language
			# and case.
			set(w "${p_word_${i}}")
			string(TOLOWER "${w}" lower)
			list(FIND en_words "${lower}" n)
			set(right ${en_count})
			if(n EQUAL -1)
				list(FIND zh_words "${w}" n)
				set(right ${zh_count})
				if(w STREQUAL "二")
					set(n 2)
				endif()
			elseif(NOT w STREQUAL lower)
				string(SUBSTRING "${right}" 0 1 f)
				string(SUBSTRING "${right}" 1 -1 rest)
				string(TOUPPER "${f}" f)
				set(right "${f}${rest}")
			endif()
			if(NOT n EQUAL count)
				string(REPLACE "${w}" "${right}" r "${p_phrase_${i}}")
				list(APPEND stale "${p_line_${i}}: \"${p_phrase_${i}}\", where the report's ${count} lines make \"${r}\"")
			endif()
		endforeach()
	endforeach()
	list(SORT stale COMPARE NATURAL)
	foreach(e ${stale})
		string(APPEND errors "\n  ${doc}:${e}")
	endforeach()
endforeach()

if(errors)
	message(FATAL_ERROR "The documents count the report's lines or name "
		"its classes otherwise than ${REPORT}:${errors}")
endif()
message(STATUS "${found} counts and lists of the report's ${count} lines, classes ${named}")
