# The checks of the man pages as the build makes them, and of the package
# that cpack makes (CLASSPASS_PACKAGE), each a test of packaging/check.sh.
# A package's checks are labelled "package" and with the package's preset,
# and read the file that cpack writes; the last of them, its verdict,
# writes the package's .sha256 only where all of them passed.

set(check sh ${PROJECT_SOURCE_DIR}/packaging/check.sh)
set(man_checks lint widths breaks overstrike)

# Each page once, in the build tree: where the build makes them.
if(BUILD_TESTING AND NOT WIN32)
	foreach(lang en zh_TW)
		if(lang STREQUAL "en")
			set(page ${PROJECT_BINARY_DIR}/man/man1/classpass.1)
		else()
			set(page ${PROJECT_BINARY_DIR}/man/${lang}/man1/classpass.1)
		endif()
		foreach(c ${man_checks})
			add_test(NAME man.${lang}.${c}
				COMMAND ${check} man:${c} ${page} ${PROJECT_SOURCE_DIR}
					${lang})
			set_tests_properties(man.${lang}.${c} PROPERTIES
				LABELS man SKIP_RETURN_CODE 77 TIMEOUT 120)
		endforeach()
	endforeach()
endif()

if(NOT CLASSPASS_PACKAGE)
	return()
endif()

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
set(checks "")

# package_check(NAME CHECK [ARG...]): the test KIND.NAME, check.sh's CHECK
# of the package.
function(package_check name what)
	set(test ${kind}.${name})
	add_test(NAME ${test} COMMAND ${check} --stamp ${stamps}/${test}
		${what} ${pkg} ${PROJECT_SOURCE_DIR} ${ARGN})
	set_tests_properties(${test} PROPERTIES LABELS "package;${kind}"
		FIXTURES_REQUIRED ${kind}-package SKIP_RETURN_CODE 77 TIMEOUT 300)
	set(checks ${checks} ${test} PARENT_SCOPE)
endfunction()

# The program's report, and its failures where it cannot write.
set(runs bytes full closed)
if(kind STREQUAL "source")
	package_check(members members)
	package_check(distcheck distcheck)
	set_tests_properties(${kind}.distcheck PROPERTIES TIMEOUT 1800)
elseif(WIN32)
	package_check(members members)
	foreach(case ${runs})
		package_check(program.${case} program ${case}
			${CMAKE_CROSSCOMPILING_EMULATOR})
	endforeach()
	package_check(exe-time exe-time ${CMAKE_OBJDUMP})
	if(CLASSPASS_WINESERVER_COMMAND)
		# In the tests' Wine prefix, made and checked as the tests make
		# it, and its server ended after the runs.
		set(wine sh ${PROJECT_SOURCE_DIR}/tests/wine.sh)
		add_test(NAME ${kind}.wine.start
			COMMAND ${wine} start ${CLASSPASS_WINESERVER_COMMAND}
				-- ${CMAKE_CROSSCOMPILING_EMULATOR})
		add_test(NAME ${kind}.wine.stop
			COMMAND ${wine} stop ${CLASSPASS_WINESERVER_COMMAND})
		set_tests_properties(${kind}.wine.start PROPERTIES
			LABELS "package;${kind}" FIXTURES_SETUP package-wine
			TIMEOUT 600)
		set_tests_properties(${kind}.wine.stop PROPERTIES
			LABELS "package;${kind}" FIXTURES_CLEANUP package-wine
			TIMEOUT 120)
		foreach(case ${runs})
			set_tests_properties(${kind}.program.${case} PROPERTIES
				FIXTURES_REQUIRED "${kind}-package;package-wine")
		endforeach()
	endif()
else()
	package_check(members members)
	if(kind STREQUAL "deb")
		package_check(archive archive)
		package_check(installed-size installed-size)
	endif()
	foreach(case ${runs})
		package_check(program.${case} program ${case}
			${CMAKE_CROSSCOMPILING_EMULATOR})
	endforeach()
	set(elf stripped comment pie relro now stack)
	if(NOT CLASSPASS_STATIC)
		# Linked statically, a stripped program shows no canary: the
		# build's own test program.canary reads it before the strip.
		list(APPEND elf canary)
	endif()
	foreach(what ${elf})
		package_check(elf.${what} elf ${what})
	endforeach()
	if(CLASSPASS_STATIC)
		set(allowed "")
	else()
		set(allowed "libc\\.so(\\.[0-9]+)?")
	endif()
	package_check(libraries libraries ${CMAKE_OBJDUMP} "${allowed}")
	foreach(lang en zh_TW)
		foreach(c ${man_checks})
			package_check(man.${lang}.${c} man:${c} ${lang})
		endforeach()
	endforeach()
	if(kind STREQUAL "deb")
		package_check(hardening-check hardening-check)
		package_check(lintian lintian)
	endif()
endif()

# The verdict, after every check, whether they passed or not.
add_test(NAME ${kind}.checksum
	COMMAND ${check} verdict ${pkg} ${stamps} ${checks})
set_tests_properties(${kind}.checksum PROPERTIES LABELS "package;${kind}"
	FIXTURES_CLEANUP ${kind}-package TIMEOUT 60)
