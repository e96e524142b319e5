# cmake -DRELEASES=FILE -DSOURCE=DIR -P releases.cmake
# Checks the Debian releases that the documents name against FILE
# (packaging/debian-releases), the releases that CI runs the README on:
# lines of a number and a code name, "#" beginning a comment.
#
# Releases are named as "Debian" and a number, and several of them in one
# phrase, joined by commas, "and", "or" or "/" ("Debian 12 and 13"), each with its
# code name in brackets or without ("Debian 12 (bookworm) and Debian 13
# (trixie)"), a phrase going on across a line's end.  In README.md and in
# DIR/doc:
# - each release named is one that FILE lists, with FILE's code name:
#   else the document claims a release that CI does not run;
# - a phrase that names several releases names all that FILE lists, and
#   one in README.md names them all with their code names: else the
#   README does not claim a release that CI runs.
# - no other release of Debian is named by its code name, wherever it
#   stands ("on forky").
# Each document's line that names a release otherwise is named.

cmake_minimum_required(VERSION 3.25)

# line_ends(TEXT OUT): the number of line feeds in TEXT.
function(line_ends text out)
	string(REGEX REPLACE "[^\n]" "" text "${text}")
	string(LENGTH "${text}" length)
	set(${out} ${length} PARENT_SCOPE)
endfunction()

set(errors "")

# The releases' numbers, and each one's code name in NUMBER_name.
file(STRINGS "${RELEASES}" entries REGEX "^[^#]")
set(numbers "")
foreach(e ${entries})
	if(NOT e MATCHES "^([0-9]+) ([a-z]+)$")
		message(FATAL_ERROR "${RELEASES}: \"${e}\" is not a release's number and code name")
	endif()
	list(APPEND numbers ${CMAKE_MATCH_1})
	set(${CMAKE_MATCH_1}_name ${CMAKE_MATCH_2})
endforeach()
if(NOT numbers)
	message(FATAL_ERROR "${RELEASES}: no release")
endif()
set(all "")
foreach(r ${numbers})
	list(APPEND all "Debian ${r} (${${r}_name})")
endforeach()
list(JOIN all ", " all)

set(s "[ \n]+")
# A release's number has one digit or two; the character after the
# phrase, which is not a digit, is matched and left out of it.
set(release "[0-9][0-9]?( \\([a-z]+\\))?")
set(phrase "Debian${s}${release}(((,|,? and|,? or)${s}|/)(Debian${s})?${release})*([^0-9]|$)")
set(claimed OFF)
file(GLOB docs RELATIVE "${SOURCE}" "${SOURCE}/README.md" "${SOURCE}/doc/*")
foreach(doc ${docs})
	file(READ "${SOURCE}/${doc}" text)
	# The line of each phrase: one more than the line ends before it.
	set(n 1)
	while(text MATCHES "${phrase}")
		set(p "${CMAKE_MATCH_0}")
		string(FIND "${text}" "${p}" at)
		string(LENGTH "${p}" length)
		math(EXPR length "${at} + ${length}")
		string(SUBSTRING "${text}" 0 ${at} before)
		string(SUBSTRING "${text}" 0 ${length} through)
		string(SUBSTRING "${text}" ${length} -1 text)
		line_ends("${before}" ends)
		math(EXPR line "${n} + ${ends}")
		line_ends("${through}" ends)
		math(EXPR n "${n} + ${ends}")
		string(REGEX REPLACE "[^0-9)]$" "" p "${p}")
		string(REGEX REPLACE "[ \n]+" " " p "${p}")
		string(REGEX MATCHALL "[0-9]+( \\([a-z]+\\))?" named "${p}")
		set(found "")
		set(all_names ON)
		foreach(r ${named})
			string(REGEX REPLACE " .*" "" number "${r}")
			set(name "")
			if(r MATCHES "\\(([a-z]+)\\)")
				set(name ${CMAKE_MATCH_1})
			endif()
			list(APPEND found ${number})
			if(NOT number IN_LIST numbers)
				string(APPEND errors "\n  ${doc}:${line}: \"${p}\": Debian ${number} is not among the releases that CI runs (${all})")
			elseif(name STREQUAL "")
				set(all_names OFF)
			elseif(NOT name STREQUAL "${${number}_name}")
				string(APPEND errors "\n  ${doc}:${line}: \"${p}\": Debian ${number} is ${${number}_name}, not ${name}")
			endif()
		endforeach()
		set(missing ${numbers})
		list(REMOVE_ITEM missing ${found})
		list(LENGTH found count)
		if(count GREATER 1 AND missing)
			list(JOIN missing " and " missing)
			string(APPEND errors "\n  ${doc}:${line}: \"${p}\" names several releases, and not Debian ${missing}, which CI runs too (${all})")
		elseif(NOT missing AND all_names AND doc STREQUAL "README.md")
			set(claimed ON)
		endif()
	endwhile()
endforeach()
# Debian's code names, of its releases so far and the next: any that
# FILE does not list, named in a document, is a release that CI does not
# run.
set(debian buzz rex bo hamm slink potato woody sarge etch lenny squeeze
	wheezy jessie stretch buster bullseye bookworm trixie forky duke)
set(others "")
foreach(name ${debian})
	set(listed OFF)
	foreach(r ${numbers})
		if(name STREQUAL "${${r}_name}")
			set(listed ON)
		endif()
	endforeach()
	if(NOT listed)
		list(APPEND others ${name})
	endif()
endforeach()
list(JOIN others "|" others)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/lines.cmake)
foreach(doc ${docs})
	file(READ "${SOURCE}/${doc}" text)
	if(NOT text MATCHES "(^|[^a-z])(${others})([^a-z]|$)")
		continue()
	endif()
	lines("${text}" line)
	math(EXPR last "${line_COUNT} - 1")
	foreach(i RANGE ${last})
		if(line_${i} MATCHES "(^|[^a-z])(${others})([^a-z]|$)")
			math(EXPR n "${i} + 1")
			string(APPEND errors "\n  ${doc}:${n}: \"${CMAKE_MATCH_2}\" is not among the releases that CI runs (${all})")
		endif()
	endforeach()
endforeach()

if(NOT claimed)
	string(APPEND errors "\n  README.md: no phrase names ${all}, the releases that CI runs the README on")
endif()

if(errors)
	message(FATAL_ERROR "The documents name the Debian releases otherwise than ${RELEASES}:${errors}")
endif()
message(STATUS "The documents name the releases that CI runs: ${all}")
