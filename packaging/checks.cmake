# The checks of the package that cpack makes (CLASSPASS_PACKAGE), each a
# test KIND.NAME, run once cpack has made it: packaged.sh runs each on the
# package as a user gets it, unpacked where the check needs that.  The
# checks of the program and of the man pages in it are the tests' own
# commands (classpass_run_command and the others, which the top-level
# build brings in); the checks of the package itself are the scripts
# beside this file.  Each is labelled "package" and with its KIND; the
# last, KIND.verdict, writes the package's .sha256 only where all of them
# passed (verdict.sh).  All of it is in functions, which keep their names
# to themselves.

# classpass_package_kinds(OUT): the kinds of package, as the configure
# presets of CMakePresets.json give CLASSPASS_PACKAGE.
function(classpass_package_kinds out)
	set(presets ${PROJECT_SOURCE_DIR}/CMakePresets.json)
	file(READ ${presets} json)
	string(JSON n LENGTH "${json}" configurePresets)
	math(EXPR last "${n} - 1")
	set(kinds "")
	foreach(i RANGE ${last})
		string(JSON kind ERROR_VARIABLE none GET "${json}" configurePresets
			${i} cacheVariables CLASSPASS_PACKAGE)
		if(none STREQUAL "NOTFOUND")
			list(APPEND kinds ${kind})
		endif()
	endforeach()
	list(REMOVE_DUPLICATES kinds)
	set(${out} ${kinds} PARENT_SCOPE)
endfunction()

# package_check(NAME COMMAND...): the test KIND.NAME, COMMAND run on the
# package by packaged.sh, with its words @package@ and @root@ (alone, or
# followed by a path in it) standing for the package and the folder it
# unpacks into.
function(package_check name)
	set(test ${kind}.${name})
	add_test(NAME ${test} COMMAND sh ${here}/packaged.sh ${stamps}/${test}
		${pkg} -- ${ARGN})
	set_tests_properties(${test} PROPERTIES LABELS "package;${kind}"
		FIXTURES_REQUIRED "${kind}-package;emulator"
		SKIP_RETURN_CODE 77 TIMEOUT 300)
	set(checks ${checks} ${test} PARENT_SCOPE)
endfunction()

function(classpass_package_checks)
	set(kind ${CLASSPASS_PACKAGE})
	classpass_package_kinds(kinds)
	if(NOT kind IN_LIST kinds)
		list(JOIN kinds ", " known)
		message(FATAL_ERROR "CLASSPASS_PACKAGE is ${kind}, which is no "
			"package: the kinds, as CMakePresets.json's configure "
			"presets give them, are ${known}")
	endif()
	# The file that cpack writes: the .deb named as CPack's DEB-DEFAULT
	# names it, for dpkg's architecture.  Where the package puts the
	# install: a .deb at its prefix, an archive in its one folder.
	set(top "")
	if(kind STREQUAL "deb")
		execute_process(COMMAND dpkg --print-architecture
			OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE)
		set(file ${CPACK_PACKAGE_NAME}_${PROJECT_VERSION}_${arch}.deb)
		string(REGEX REPLACE "^/" "" top "${CMAKE_INSTALL_PREFIX}/")
	elseif(kind STREQUAL "source")
		set(file ${CPACK_SOURCE_PACKAGE_FILE_NAME}.tar.gz)
	elseif(WIN32)
		set(file ${CLASSPASS_PACKAGE_FILE_NAME}.zip)
	else()
		set(file ${CLASSPASS_PACKAGE_FILE_NAME}.tar.gz)
	endif()
	set(pkg ${PROJECT_BINARY_DIR}/${file})
	set(stamps ${PROJECT_BINARY_DIR}/package-checks)
	set(here ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
	set(checks "")
	# The program as the install puts it (cmake/install.cmake).
	set(bin ${CMAKE_INSTALL_BINDIR}/classpass${CMAKE_EXECUTABLE_SUFFIX})
	set(program @root@/${top}${bin})
	foreach(name members deb-archive installed-size elf hardening lintian
			exe-time distcheck)
		set(${name} sh ${here}/${name}.sh)
	endforeach()

	package_check(members ${members} @package@)
	if(kind STREQUAL "source")
		# Built, tested and installed from the unpacked release; then
		# its installed program writes the report.
		classpass_run_command(run bytes)
		package_check(distcheck ${distcheck} @root@ ${bin} ${run})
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
				# (No ';' in it: a function's arguments would
				# split there.)
				package_check(program.${case} sh -c
					"echo \"FAIL (program.${case}): $1\" >&2 && exit 1"
					sh "${CLASSPASS_NO_EMULATOR}")
			else()
				classpass_run_command(run ${case})
				package_check(program.${case} ${run} ${program})
			endif()
		endforeach()
		if(WIN32)
			package_check(exe-time ${exe-time} ${CMAKE_OBJDUMP}
				${program} ${CLASSPASS_RELEASE_EPOCH})
		else()
			set(marks stripped comment pie relro now stack)
			if(NOT CLASSPASS_STATIC)
				# Linked statically, a stripped program shows no
				# canary: the build's own test program.canary
				# reads it before the strip.
				list(APPEND marks canary)
			endif()
			foreach(mark ${marks})
				package_check(elf.${mark} ${elf} ${mark} ${program})
			endforeach()
			classpass_libraries_command(libraries ${program})
			if(NOT libraries)
				message(FATAL_ERROR "No objdump (Debian's binutils), "
					"which the check of the program's libraries needs")
			endif()
			package_check(libraries ${libraries})
			foreach(lang ${CLASSPASS_MAN_LANGS})
				classpass_man_page(${lang} source sub)
				set(page ${CMAKE_INSTALL_MANDIR}/${sub}/classpass.1)
				foreach(check ${CLASSPASS_MAN_CHECKS})
					classpass_man_command(man ${check}
						@root@/${top}${page}${CLASSPASS_MAN_SUFFIX}
						${lang} ${source})
					package_check(man.${lang}.${check} ${man})
				endforeach()
			endforeach()
		endif()
		if(kind STREQUAL "deb")
			package_check(hardening-check ${hardening} @package@
				${program})
			package_check(lintian ${lintian} @package@)
		endif()
	endif()

	# The verdict, after every check, whether they passed or not.
	add_test(NAME ${kind}.verdict
		COMMAND sh ${here}/verdict.sh ${pkg} ${stamps} ${checks})
	set_tests_properties(${kind}.verdict PROPERTIES LABELS "package;${kind}"
		FIXTURES_CLEANUP ${kind}-package TIMEOUT 60)
endfunction()
classpass_package_checks()
