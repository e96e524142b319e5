# cmake -DREPORT=FILE -DBYTES=FILE -DENGLISH=FILE -DSOURCE=DIR
#	-P quotes.cmake -- DOC:FORMS...
# Checks that each document DOC (a path in DIR) quotes the report as the
# program writes it.  REPORT is the report's UTF-8 text (expected.utf8),
# BYTES the bytes that the program writes (expected.big5), and ENGLISH the
# English of one report line as the documents give it, with @CLASS@,
# @COUNT@ and @PASSED@ where the line's class and its two numbers go
# (report-english.in).  FORMS, joined by +, are the quotes that DOC must
# hold: zh, the report's lines, one under the other, each with the same
# indent; en, the English of each line; en1, the English of the first
# line alone.
#
# Nothing here spells the report's words: they are read from REPORT.  A
# report line is its class, one capital letter, then words, a number,
# words, a number and words.  What tells a document's line for a quote of
# the report is read from its lines too: the words between the class and
# the first number, and those between the numbers.  A line that holds
# either, or that has a report line's shape (a class and words and two
# numbers, with no space but its indent), begins or goes on a quote of
# the report's lines, and is checked line by line against them; so a
# quote of an older wording is still found where one of its parts or its
# shape is left.  A line that holds ENGLISH's text up to the class, and a
# class, and the text after it up to the next number, holds the English
# of that class's line.  A number of bytes is the report's size, or its
# size with CR LF line ends, as on Windows.
#
# Every quote in README.md and in DIR/doc is checked, whether its FORMS
# ask for it or not; a document there that quotes the report and is not a
# DOC fails too, so that the list stays whole.

cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/lines.cmake)

# regex_quote(TEXT OUT): TEXT as a regular expression that matches it.
function(regex_quote text out)
	string(REGEX REPLACE "([][.*+?^$(){}|\\\\])" "\\\\\\1" text "${text}")
	set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(errors "")

# The report: each line's class and numbers, and the words that tell a
# quote of it.
file(READ "${REPORT}" text)
lines("${text}" report)
if(report_COUNT EQUAL 0)
	message(FATAL_ERROR "${REPORT}: empty")
endif()
file(READ "${ENGLISH}" english)
string(STRIP "${english}" english)
string(FIND "${english}" "@CLASS@" at)
if(at EQUAL -1)
	message(FATAL_ERROR "${ENGLISH}: no @CLASS@ in \"${english}\"")
endif()
string(SUBSTRING "${english}" 0 ${at} before)
math(EXPR at "${at} + 7")
string(SUBSTRING "${english}" ${at} -1 after)
string(FIND "${after}" "@" at)
string(SUBSTRING "${after}" 0 ${at} after)
regex_quote("${before}" before)
regex_quote("${after}" after)
set(en_marker "${before}([A-Z])${after}")
set(shape "^ *[A-Z][^0-9 ]+[0-9]+[^0-9 ]+[0-9]+[^0-9 ]*$")
set(classes "")
set(markers "")
math(EXPR last "${report_COUNT} - 1")
foreach(i RANGE ${last})
	if(NOT report_${i} MATCHES "^([A-Z])([^0-9]+)([0-9]+)([^0-9]+)([0-9]+)([^0-9]*)$")
		math(EXPR n "${i} + 1")
		message(FATAL_ERROR "${REPORT}:${n}: \"${report_${i}}\" is no "
			"report line: a class, one capital letter, then words, "
			"a number, words, a number and words")
	endif()
	set(CLASS ${CMAKE_MATCH_1})
	set(COUNT ${CMAKE_MATCH_3})
	set(PASSED ${CMAKE_MATCH_5})
	list(APPEND markers "${CMAKE_MATCH_2}" "${CMAKE_MATCH_4}")
	string(CONFIGURE "${english}" en_${CLASS} @ONLY)
	list(APPEND classes ${CLASS})
endforeach()
list(REMOVE_DUPLICATES markers)
file(SIZE "${BYTES}" size)
math(EXPR crlf "${size} + ${report_COUNT}")

# The documents and their forms, from the arguments after --.
set(docs "")
set(past OFF)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
	if(past)
		string(REPLACE ":" ";" pair "${CMAKE_ARGV${i}}")
		list(GET pair 0 doc)
		list(GET pair 1 forms)
		list(APPEND docs ${doc})
		string(REPLACE "+" ";" forms_${doc} ${forms})
	elseif(CMAKE_ARGV${i} STREQUAL "--")
		set(past ON)
	endif()
endforeach()

file(GLOB all RELATIVE "${SOURCE}" "${SOURCE}/README.md" "${SOURCE}/doc/*")
foreach(doc ${docs})
	if(NOT doc IN_LIST all)
		string(APPEND errors "\n  ${doc}: listed, and not in README.md or doc/")
	endif()
endforeach()
foreach(doc ${all})
	file(READ "${SOURCE}/${doc}" text)
	lines("${text}" line)
	set(blocks 0)
	set(en "")
	set(quotes "")
	# k: the report's line that the next line of the document is to be,
	# within a quote of the report; 0 outside one.
	set(k 0)
	math(EXPR last "${line_COUNT} - 1")
	foreach(i RANGE ${last})
		set(l "${line_${i}}")
		math(EXPR n "${i} + 1")
		set(quoted OFF)
		if(l MATCHES "${shape}")
			set(quoted ON)
		endif()
		foreach(m ${markers})
			string(FIND "${l}" "${m}" at)
			if(NOT at EQUAL -1)
				set(quoted ON)
			endif()
		endforeach()
		if(k EQUAL 0 AND quoted)
			set(indent "")
			if(l MATCHES "^( +)")
				set(indent "${CMAKE_MATCH_1}")
			endif()
		endif()
		if(quoted)
			list(APPEND quotes ${n})
		endif()
		if(k GREATER 0 OR quoted)
			if(NOT l STREQUAL "${indent}${report_${k}}")
				string(APPEND errors "\n  ${doc}:${n}: \"${l}\", where the report has \"${indent}${report_${k}}\"")
			endif()
			if(quoted)
				math(EXPR k "(${k} + 1) % ${report_COUNT}")
				if(k EQUAL 0)
					math(EXPR blocks "${blocks} + 1")
				endif()
			else()
				set(k 0)
			endif()
		endif()
		if(l MATCHES "${en_marker}")
			set(c ${CMAKE_MATCH_1})
			list(APPEND quotes ${n})
			string(FIND "${l}" "${en_${c}}" at)
			if(NOT DEFINED en_${c})
				string(APPEND errors "\n  ${doc}:${n}: \"${l}\": the report has no class ${c}")
			elseif(at EQUAL -1)
				string(APPEND errors "\n  ${doc}:${n}: \"${l}\" holds no \"${en_${c}}\"")
			else()
				list(APPEND en ${c})
			endif()
		endif()
		if(l MATCHES "(^|[^0-9A-Za-z])([0-9]+) bytes")
			set(b ${CMAKE_MATCH_2})
			list(APPEND quotes ${n})
			if(NOT b EQUAL size AND NOT b EQUAL crlf)
				string(APPEND errors "\n  ${doc}:${n}: \"${l}\": the report is ${size} bytes, ${crlf} with CR LF line ends")
			endif()
		endif()
	endforeach()
	if(k GREATER 0)
		string(APPEND errors "\n  ${doc}: ends within a quote of the report, short of \"${report_${k}}\"")
	endif()
	if(NOT doc IN_LIST docs)
		if(quotes)
			list(GET quotes 0 n)
			string(APPEND errors "\n  ${doc}:${n}: quotes the report, and tests/doc-tests.cmake does not list ${doc}")
		endif()
		continue()
	endif()
	if("zh" IN_LIST forms_${doc} AND blocks EQUAL 0)
		string(APPEND errors "\n  ${doc}: no quote of the lines of the report")
	endif()
	set(want "")
	if("en" IN_LIST forms_${doc})
		set(want ${classes})
	elseif("en1" IN_LIST forms_${doc})
		list(GET classes 0 want)
	endif()
	foreach(c ${want})
		if(NOT c IN_LIST en)
			string(APPEND errors "\n  ${doc}: no \"${en_${c}}\"")
		endif()
	endforeach()
endforeach()

if(errors)
	message(FATAL_ERROR "The documents quote the report otherwise than ${REPORT}:${errors}")
endif()
list(LENGTH docs n)
message(STATUS "${n} documents quote the report as it is")
