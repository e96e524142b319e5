# cmake -DIN=FILE -DOUT=FILE -P han-breaks.cmake
# Writes the man page IN as OUT with points where groff may break a line
# of Chinese.
#
# groff 1.22 breaks lines only at spaces, and Chinese has none: without
# these points a line of Chinese runs past the page's width, and groff
# warns that it cannot break it.  So in text lines (not in macro lines,
# whose words man-db's whatis reads), between two wide characters (CJK,
# full-width forms) the page gets \:, a point where a line may break.
# Between two text lines that end and start with one, the string cp-br at
# the end of the first joins them: the page defines it as \:\c for groff,
# and as nothing for mandoc, which ignores \: and breaks at the space that
# the line's end then is.  No point goes before punctuation that may not
# start a line, nor after one that may not end it; there the lines are
# joined by \c, in every formatter.  After an opening bracket, \& keeps the
# next character with it: the Chinese rules of groff 1.22.4 (zh.tmac, which
# man-db loads for a page in a zh directory) would break the line there.

include(${CMAKE_CURRENT_LIST_DIR}/lines.cmake)
file(READ "${IN}" text)
# A wide character in UTF-8: a lead byte E3 to E9 or EF, then two
# continuation bytes.
string(ASCII 227 228 229 230 231 232 233 239 lead)
set(cont "")
foreach(byte RANGE 128 191)
	string(ASCII ${byte} c)
	string(APPEND cont "${c}")
endforeach()
set(w "[${lead}][${cont}][${cont}]")
set(close "(，|。|、|；|：|？|！|）|」|』)")
set(open "(（|「|『)")
set(out "")
set(prev "")
set(join OFF)
lines("${text}" in)
math(EXPR last "${in_COUNT} - 1")
foreach(i RANGE ${last})
	set(line "${in_${i}}")
	if(line MATCHES "^[.']")
		set(words OFF)
	else()
		set(words ON)
		# Two passes, as each match takes up the character
		# after the point.
		foreach(pass 1 2)
			string(REGEX REPLACE "(${w})(${w})" "\\1\\\\:\\2"
				line "${line}")
		endforeach()
		string(REGEX REPLACE "\\\\:${close}" "\\1" line "${line}")
		string(REGEX REPLACE "${open}\\\\:" "\\1" line "${line}")
		string(REGEX REPLACE "${open}(${w})" "\\1\\\\&\\2" line "${line}")
	endif()
	if(join AND words AND line MATCHES "^${w}")
		if(prev MATCHES "${open}$")
			string(APPEND prev "\\&\\c")
		elseif(line MATCHES "^${close}")
			string(APPEND prev "\\c")
		else()
			string(APPEND prev "\\*[cp-br]")
		endif()
	endif()
	string(APPEND out "${prev}\n")
	set(prev "${line}")
	set(join OFF)
	if(words AND line MATCHES "${w}$")
		set(join ON)
	endif()
endforeach()
# The first line out is the empty one before the first line in.
string(SUBSTRING "${out}${prev}\n" 1 -1 out)
string(FIND "${out}" "\\*[cp-br]" used)
if(NOT used EQUAL -1 AND NOT out MATCHES "\n\\.[^\n]*\\.ds cp-br")
	message(FATAL_ERROR "${IN} joins lines of Chinese and defines no cp-br")
endif()
file(WRITE "${OUT}" "${out}")
