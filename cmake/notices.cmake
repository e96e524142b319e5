# cmake -DMAP=FILE -DOUT=DIR [-DWINDOWS=ON] -P notices.cmake
#
# The notices that the licences of the libraries linked into the program
# ask for.  Which libraries those are is read from the linker's map, MAP:
# the object files it loaded and the archives it took members from.  Each
# is looked up in dpkg's database, and each package's notices are copied
# from what the package installed: its copyright file and the licence texts
# in common-licenses.  A library whose notices are not known here stops the
# build, so that nothing is shipped without them.
#
# OUT is laid out as the folder of a bundle: licenses/ holds the notices
# with an index, README.  WINDOWS writes .txt files in Windows text.

cmake_policy(VERSION 3.25)

# The map's headings are in the linker's language, which follows the
# locale (in zh_TW they are Chinese), so none is relied on: an archive
# member, ARCHIVE(MEMBER) at the start of a line, stands only in the list
# of those included, and LOAD is a keyword of the linker's script.
file(STRINGS "${MAP}" lines)
set(inputs "")
foreach(line IN LISTS lines)
	if(line MATCHES "^(/[^(]+)\\(")
		list(APPEND inputs "${CMAKE_MATCH_1}")
	elseif(line MATCHES "^LOAD (/.*\\.o)$")
		list(APPEND inputs "${CMAKE_MATCH_1}")
	endif()
endforeach()
list(REMOVE_DUPLICATES inputs)
# GCC's stack protector library, where the program checks its canary
# with it, comes in the same package as libgcc.
set(gcc_libs "The GCC low-level run-time library (libgcc)")
if(inputs MATCHES "/libssp[^/;]*\\.a(;|$)")
	set(gcc_libs "The GCC run-time libraries (libgcc and libssp)")
endif()
if(NOT inputs)
	message(FATAL_ERROR "${MAP}: no library in the link map")
endif()

set(packages "")
foreach(input IN LISTS inputs)
	file(REAL_PATH "${input}" path)
	execute_process(COMMAND dpkg-query -S "${path}" OUTPUT_VARIABLE owner
		RESULT_VARIABLE rc ERROR_QUIET)
	if(NOT rc EQUAL 0 OR NOT owner MATCHES "^([^:,]+)(:[^:]+)?: ")
		message(FATAL_ERROR "${path} is linked into the program, and no "
			"Debian package holds it: its licence is not known")
	endif()
	# The package's name; with its architecture, where one of another
	# is installed too (musl-dev:arm64 beside musl-dev:amd64), for
	# dpkg-query to name one.
	set(pkg "${CMAKE_MATCH_1}")
	list(APPEND packages "${pkg}")
	set(from_${pkg} "${from_${pkg}}\n    ${path}")
	set(instance_${pkg} "${CMAKE_MATCH_1}${CMAKE_MATCH_2}")
endforeach()
list(REMOVE_DUPLICATES packages)
list(SORT packages)

set(ext "")
if(WINDOWS)
	set(ext ".txt")
endif()
set(dir "${OUT}/licenses")
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${dir}")

# put(FILE NAME): FILE copied into licenses/ as NAME.
function(put file name)
	if(NOT EXISTS "${file}")
		message(FATAL_ERROR "${file} is not there")
	endif()
	if(WINDOWS)
		execute_process(COMMAND ${CMAKE_COMMAND} -DIN=${file}
			-DOUT=${dir}/${name}${ext}
			-P ${CMAKE_CURRENT_LIST_DIR}/wintext.cmake)
	else()
		configure_file("${file}" "${dir}/${name}" COPYONLY)
	endif()
endfunction()

set(index "The libraries in classpass, and their licences\n")
string(APPEND index "==============================================\n\n")
string(APPEND index "classpass itself is under the MIT (Expat) licence: see LICENSE")
string(APPEND index "${ext}.\nThe linker put code of these libraries into it as well:\n")
set(licences "")
foreach(pkg IN LISTS packages)
	execute_process(COMMAND dpkg-query -W
		"-f=\${source:Package} \${source:Version}" ${instance_${pkg}}
		OUTPUT_VARIABLE srcpkg OUTPUT_STRIP_TRAILING_WHITESPACE)
	string(REPLACE " " "=" get "${srcpkg}")
	file(REAL_PATH "/usr/share/doc/${pkg}/copyright" copyright)
	set(source "  Its source: Debian's source package ${srcpkg}\n")
	string(APPEND source "  (apt-get source ${get}).\n")
	if(pkg STREQUAL "musl-dev")
		put("${copyright}" musl-copyright)
		string(APPEND index "\n* musl, the C library, from ${pkg}, under the MIT licence; its\n"
			"  copyright notices, and the licences of the parts that came\n"
			"  from elsewhere, are in musl-copyright${ext}.\n" "${source}")
	elseif(pkg MATCHES "^libgcc-[0-9]+-dev(-[a-z0-9]+-cross)?$|^gcc-mingw-w64-")
		put("${copyright}" libgcc-copyright)
		list(APPEND licences GPL-3)
		string(APPEND index "\n* ${gcc_libs}, from\n"
			"  ${pkg}, under the GNU General Public License,\n"
			"  version 3 (GPL-3${ext}), with the GCC Runtime Library Exception,\n"
			"  version 3.1, whose text is in libgcc-copyright${ext}.\n" "${source}")
	elseif(pkg STREQUAL "mingw-w64-x86-64-dev")
		put("${copyright}" mingw-w64-copyright)
		string(APPEND index "\n* The MinGW-w64 run-time, from ${pkg}, under the\n"
			"  licences and with the copyright notices in\n"
			"  mingw-w64-copyright${ext}.\n"
			"${source}")
	else()
		message(FATAL_ERROR "Code of ${pkg} is linked into the program "
			"(${from_${pkg}}\n), and its licence notices are not known")
	endif()
endforeach()
list(REMOVE_DUPLICATES licences)
foreach(licence IN LISTS licences)
	put("/usr/share/common-licenses/${licence}" ${licence})
endforeach()
file(WRITE "${dir}/index.tmp" "${index}")
put("${dir}/index.tmp" README)
file(REMOVE "${dir}/index.tmp")
