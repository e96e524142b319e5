# cmake -DVERSION=X.Y.Z -DSOURCE=DIR -P versions.cmake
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
