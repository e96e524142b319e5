# cmake -DVERSION=X.Y.Z -DFLOOR=X.Y -DSOURCE=DIR -P versions.cmake
# Checks that every version of classpass that README.md or a file in
# DIR/doc quotes is VERSION, project(VERSION), naming each line that
# quotes another.  A version of classpass is three numbers with dots
# right after its name and a hyphen, an underscore, a space or " (", or
# after "classpass version ": the packages' and the release's file names
# (classpass-X.Y.Z.tar.gz, classpass_X.Y.Z_amd64.deb), and the name and
# version as a man page or a changelog gives them.  Other numbers with
# dots are other programs' versions (CMake's, GCC's, the C library's)
# and are left alone.  The files in doc/ that the build configures
# quote @PROJECT_VERSION@, which is always right.
#
# And every statement of the oldest CMake that builds the project is
# FLOOR, cmake_minimum_required's in CMakeLists.txt: README.md's "CMake
# X.Y or newer", the presets' cmakeMinimumRequired, and the policies that
# the build's scripts ask for.

cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/lines.cmake)

set(quote "classpass([-_ ]| \\(| version )([0-9]+\\.[0-9]+\\.[0-9]+)")
set(errors "")
set(found 0)
file(GLOB docs RELATIVE "${SOURCE}" "${SOURCE}/README.md" "${SOURCE}/doc/*")
foreach(doc ${docs})
	file(READ "${SOURCE}/${doc}" text)
	lines("${text}" line)
	math(EXPR last "${line_COUNT} - 1")
	foreach(i RANGE ${last})
		string(REGEX MATCHALL "${quote}" quotes "${line_${i}}")
		set(stale "")
		foreach(q ${quotes})
			string(REGEX REPLACE "${quote}" "\\2" v "${q}")
			math(EXPR found "${found} + 1")
			if(NOT "${v}" STREQUAL "${VERSION}")
				list(APPEND stale "${q}")
			endif()
		endforeach()
		if(stale)
			math(EXPR n "${i} + 1")
			list(JOIN stale ", " stale)
			string(APPEND errors "\n  ${doc}:${n}: ${stale}")
		endif()
	endforeach()
endforeach()

if(errors)
	message(FATAL_ERROR "The documents quote versions other than "
		"${VERSION}, project(VERSION) in CMakeLists.txt:${errors}")
endif()
message(STATUS "${found} quotes of version ${VERSION}")

set(floors 0)
file(GLOB scripts RELATIVE "${SOURCE}" "${SOURCE}/cmake/*.cmake"
	"${SOURCE}/tests/*.cmake" "${SOURCE}/packaging/*.cmake")
foreach(file README.md CMakePresets.json ${scripts})
	file(READ "${SOURCE}/${file}" text)
	lines("${text}" line)
	math(EXPR last "${line_COUNT} - 1")
	foreach(i RANGE ${last})
		set(l "${line_${i}}")
		set(v "")
		if(l MATCHES "CMake ([0-9]+\\.[0-9]+(\\.[0-9]+)?) or (newer|later)")
			set(v "${CMAKE_MATCH_1}")
		elseif(l MATCHES "(cmake_minimum_required|cmake_policy)\\(VERSION ([0-9.]+)")
			set(v "${CMAKE_MATCH_2}")
		elseif(l MATCHES "\"cmakeMinimumRequired\": {\"major\": ([0-9]+), \"minor\": ([0-9]+)")
			set(v "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}")
		endif()
		if(v)
			math(EXPR floors "${floors} + 1")
			if(NOT v VERSION_EQUAL FLOOR)
				math(EXPR n "${i} + 1")
				string(APPEND errors "\n  ${file}:${n}: CMake ${v}")
			endif()
		endif()
	endforeach()
endforeach()
if(errors)
	message(FATAL_ERROR "The oldest CMake that builds the project is "
		"${FLOOR}, as cmake_minimum_required in CMakeLists.txt says, "
		"and these say otherwise:${errors}")
endif()
message(STATUS "${floors} statements of the oldest CMake, ${FLOOR}")
