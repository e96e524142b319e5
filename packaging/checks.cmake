# The checks of the package that cpack makes (CLASSPASS_PACKAGE), each a
# test KIND.NAME, run once cpack has made it: packaged.sh runs each on the
# package as a user gets it, unpacked where the check needs that.  The
# checks of the program and of the man pages in it are the tests' own
# commands (classpass_run_command and the others, which the top-level
# build brings in); the checks of the package itself are the scripts
# beside this file.  Each is labelled "package" and with the package's
# preset; the last, KIND.verdict, writes the package's .sha256 only where
# all of them passed (verdict.sh).

# The file that cpack writes: the .deb named as CPack's DEB-DEFAULT names
# it, for dpkg's architecture.
set(kind ${CLASSPASS_PACKAGE})
if(kind STREQUAL "deb")
	execute_process(COMMAND dpkg --print-architecture
		OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE)
	set(file ${CPACK_PACKAGE_NAME}_${PROJECT_VERSION}_${arch}.deb)
elseif(kind STREQUAL "source")
	set(file ${CPACK_SOURCE_PACKAGE_FILE_NAME}.tar.gz)
elseif(WIN32)
	set(file ${CLASSPASS_PACKAGE_FILE_NAME}.zip)
else()
	set(file ${CLASSPASS_PACKAGE_FILE_NAME}.tar.gz)
endif()
set(pkg ${PROJECT_BINARY_DIR}/${file})
set(stamps ${PROJECT_BINARY_DIR}/package-checks)
set(here ${CMAKE_CURRENT_LIST_DIR})
set(checks "")

# package_check(NAME COMMAND...): the test KIND.NAME, COMMAND run on the
# package by packaged.sh, with its words @package@, @root@, @program@ and
# @man:LANG@ standing for the package and what it unpacks into.
function(package_check name)
	set(test ${kind}.${name})
	add_test(NAME ${test} COMMAND sh ${here}/packaged.sh ${stamps}/${test}
		${pkg} -- ${ARGN})
	set_tests_properties(${test} PROPERTIES LABELS "package;${kind}"
		FIXTURES_REQUIRED "${kind}-package;emulator"
		SKIP_RETURN_CODE 77 TIMEOUT 300)
	set(checks ${checks} ${test} PARENT_SCOPE)
endfunction()

# A script beside this file.
function(script name)
	set(${name} sh ${here}/${name}.sh PARENT_SCOPE)
endfunction()
foreach(name members deb-archive installed-size elf hardening lintian
		exe-time distcheck)
	script(${name})
endforeach()

package_check(members ${members} @package@)
if(kind STREQUAL "source")
	# Built, tested and installed from the unpacked release; then its
	# installed program writes the report.
	classpass_run_command(run bytes)
	package_check(distcheck ${distcheck} @root@ ${run})
	set_tests_properties(${kind}.distcheck PROPERTIES TIMEOUT 1800)
else()
	if(kind STREQUAL "deb")
		package_check(archive ${deb-archive} @package@)
		package_check(installed-size ${installed-size} @package@)
	endif()
	# The program's report, and its failures where it cannot write;
	# where no emulator runs the program, they fail, saying why.
	foreach(case bytes full closed)
		if(CLASSPASS_NO_EMULATOR)
			# (No ';' in it: a function's arguments would split
			# there.)
			package_check(program.${case} sh -c
				"echo \"FAIL: $1\" >&2 && exit 1" sh
				"${CLASSPASS_NO_EMULATOR}")
		else()
			classpass_run_command(run ${case})
			package_check(program.${case} ${run} @program@)
		endif()
	endforeach()
	if(WIN32)
		package_check(exe-time ${exe-time} ${CMAKE_OBJDUMP} @program@
			${here}/changelog)
	else()
		set(marks stripped comment pie relro now stack)
		if(NOT CLASSPASS_STATIC)
			# Linked statically, a stripped program shows no
			# canary: the build's own test program.canary reads it
			# before the strip.
			list(APPEND marks canary)
		endif()
		foreach(mark ${marks})
			package_check(elf.${mark} ${elf} ${mark} @program@)
		endforeach()
		classpass_libraries_command(libraries @program@)
		if(NOT libraries)
			message(FATAL_ERROR "No objdump (Debian's binutils), "
				"which the check of the program's libraries needs")
		endif()
		package_check(libraries ${libraries})
		foreach(lang en zh_TW)
			foreach(check ${CLASSPASS_MAN_CHECKS})
				classpass_man_command(man ${check} @man:${lang}@
					${lang})
				package_check(man.${lang}.${check} ${man})
			endforeach()
		endforeach()
	endif()
	if(kind STREQUAL "deb")
		package_check(hardening-check ${hardening} @package@ @program@)
		package_check(lintian ${lintian} @package@)
	endif()
endif()

# The verdict, after every check, whether they passed or not.
add_test(NAME ${kind}.verdict
	COMMAND sh ${here}/verdict.sh ${pkg} ${stamps} ${checks})
set_tests_properties(${kind}.verdict PROPERTIES LABELS "package;${kind}"
	FIXTURES_CLEANUP ${kind}-package TIMEOUT 60)
