# cmake -DCHECK=shape|packages -DSOURCE=DIR -DWORK=DIR -P plants.cmake
# A documents' test given a fault planted in a copy of what it reads, in
# the folder WORK: it must fail and name the fault, or it has gone blind
# to what it is there to catch.  DIR is the project's top.
# - shape: shape.cmake, given a report of two lines, classes X and Y, and
#   shape-plant.md as README.md, each line of which counts lines or
#   classes, or lists classes, in a form that shape.cmake reads, and none
#   of them as the report has it, nor as the program's has it (whose
#   classes and count no test spells): each line must be named.
# - packages: presets.cmake, given CMakePresets.json with its last
#   workflow preset renamed: the new name must be named as missing from
#   README's commands, its table, its map and packaging/build-deps, and
#   the old one as no workflow preset.  And given packaging/build-deps
#   with the first tool of its first list renamed: the new name must be
#   named as not installed, and the old one as installed for no package.
#   And given README.md without its first "dpkg --add-architecture" and
#   the "apt-get update" after the others: the packages of the first
#   architecture must be named as installed before it is added, and
#   those of the others as installed with no update after it; and with
#   the install after that update moved after the commands that make the
#   packages: its first tool must be named as installed too late.

cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/lines.cmake)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(want "")
if(CHECK STREQUAL "shape")
	file(WRITE "${WORK}/report" "X\nY\n")
	set(plant ${CMAKE_CURRENT_LIST_DIR}/shape-plant.md)
	configure_file(${plant} "${WORK}/README.md" COPYONLY)
	set(run -DREPORT=${WORK}/report -DSOURCE=${WORK}
		-P ${CMAKE_CURRENT_LIST_DIR}/shape.cmake --)
	file(READ ${plant} text)
	lines("${text}" line)
	math(EXPR last "${line_COUNT} - 1")
	foreach(i RANGE ${last})
		math(EXPR n "${i} + 1")
		list(APPEND want "README.md:${n}: ")
	endforeach()
elseif(CHECK STREQUAL "packages")
	file(READ "${SOURCE}/CMakePresets.json" json)
	string(JSON n LENGTH "${json}" workflowPresets)
	math(EXPR last "${n} - 1")
	string(JSON old GET "${json}" workflowPresets ${last} name)
	set(new "${old}-planted")
	string(JSON json SET "${json}" workflowPresets ${last} name "\"${new}\"")
	file(WRITE "${WORK}/CMakePresets.json" "${json}")
	file(STRINGS "${SOURCE}/packaging/build-deps" deps)
	set(text "")
	set(tool "")
	foreach(l ${deps})
		if(NOT tool AND l MATCHES "^([^# \t]+[ \t]+)([^ \t]+)(.*)")
			set(tool "${CMAKE_MATCH_2}")
			set(l "${CMAKE_MATCH_1}${tool}-planted${CMAKE_MATCH_3}")
		endif()
		string(APPEND text "${l}\n")
	endforeach()
	file(WRITE "${WORK}/packaging/build-deps" "${text}")
	file(READ "${SOURCE}/README.md" text)
	lines("${text}" line)
	set(text "")
	set(arch "")
	set(added OFF)
	set(updated OFF)
	set(moved "")
	set(commands OFF)
	math(EXPR last "${line_COUNT} - 1")
	foreach(i RANGE ${last})
		set(l "${line_${i}}")
		if(l MATCHES "dpkg --add-architecture ([^ ]+)$")
			set(added ON)
			if(NOT arch)
				set(arch "${CMAKE_MATCH_1}")
				continue()
			endif()
		elseif(added AND l MATCHES "apt-get update$")
			set(added OFF)
			set(updated ON)
			continue()
		elseif(updated AND l MATCHES "apt-get install( +-[^ ]+)* +([^ ]+)")
			set(updated OFF)
			set(moved "${l}")
			set(late "${CMAKE_MATCH_2}")
			continue()
		elseif(l MATCHES "cmake --workflow --preset ")
			set(commands ON)
		elseif(commands AND moved AND l STREQUAL "```")
			string(APPEND text "${moved}\n")
			set(moved "")
		endif()
		string(APPEND text "${l}\n")
	endforeach()
	file(WRITE "${WORK}/README.md" "${text}")
	set(run -DPRESETS=${WORK}/CMakePresets.json
		-DREADME=${WORK}/README.md
		-DDEPS=${WORK}/packaging/build-deps
		-P ${CMAKE_CURRENT_LIST_DIR}/presets.cmake)
	list(APPEND want
		"Packages has no \"cmake --workflow --preset ${new}\""
		"Packages' table has no row \"| `--preset ${new}` |\""
		"the Development map's presets for the packages leave out `${new}`"
		"no line for the workflow preset ${new}"
		"names the package ${old}, and CMakePresets.json has no workflow preset ${old}"
		"a line for ${old}, and CMakePresets.json has no workflow preset ${old}"
		"Packages installs no ${tool}-planted before "
		"Packages installs ${tool}, and packaging/build-deps lists it for no package"
		":${arch}, and no \"dpkg --add-architecture ${arch}\" comes before it"
		"and no \"apt-get update\" comes after \"dpkg --add-architecture "
		"Packages installs no ${late} before \"cmake --workflow --preset ")
else()
	message(FATAL_ERROR "CHECK is \"${CHECK}\": shape or packages")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} ${run} RESULT_VARIABLE rc
	OUTPUT_VARIABLE out ERROR_VARIABLE out)
set(missed "")
foreach(w ${want})
	string(FIND "${out}" "${w}" at)
	if(at EQUAL -1)
		string(APPEND missed "\n  ${w}")
	endif()
endforeach()
if(rc EQUAL 0 OR missed)
	message(FATAL_ERROR "The planted faults of ${CHECK} are not all named "
		"(exit status ${rc}); not named:${missed}\nits output:\n${out}")
endif()
list(LENGTH want n)
message(STATUS "${CHECK}: the ${n} planted faults named")
