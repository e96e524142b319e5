# The commands that check a program and its man pages, whichever program
# or page they are given: the tests run them on those that the build makes
# (CMakeLists.txt beside this file), a package's checks on those in the
# package.  Each sets OUT to a command as add_test takes it.

set(CLASSPASS_TESTS_DIR ${CMAKE_CURRENT_LIST_DIR})

# classpass_run_command(OUT CASE): runs the program end to end in CASE,
# against the fixtures (end-to-end.sh), through the emulator where it is
# cross-compiled.  The program's path goes after it.
function(classpass_run_command out case)
	if(WIN32)
		set(os windows)
	else()
		set(os posix)
	endif()
	set(${out} sh ${CLASSPASS_TESTS_DIR}/end-to-end.sh ${case}
		${CLASSPASS_TESTS_DIR}/expected.big5
		${CLASSPASS_TESTS_DIR}/expected.utf8 ${os}
		${CMAKE_CROSSCOMPILING_EMULATOR} PARENT_SCOPE)
endfunction()

# classpass_libraries_command(OUT PROGRAM): PROGRAM loads at start the C
# library and nothing more, by the soname of glibc (and, on 64-bit Arm,
# its loader) or musl; nothing at all when linked statically; on Windows,
# only Windows' own DLLs.  OUT is empty where objdump, which reads it, is not there.
function(classpass_libraries_command out program)
	set(${out} "" PARENT_SCOPE)
	if(NOT CMAKE_OBJDUMP)
		return()
	endif()
	if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
		if(CLASSPASS_STATIC)
			set(allowed "")
		else()
			set(allowed "libc\\.so(\\.[0-9]+)?|libc\\.musl-[a-z0-9_]+\\.so\\.1")
			# On 64-bit Arm, glibc's loader too: the stack
			# protector's guard is its variable (__stack_chk_guard).
			if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
				string(APPEND allowed "|ld-linux-aarch64\\.so\\.1")
			endif()
		endif()
	elseif(MINGW)
		set(allowed "advapi32\\.dll|kernel32\\.dll|msvcrt\\.dll|ucrtbase\\.dll|api-ms-win-.*\\.dll")
	else()
		return()
	endif()
	set(${out} sh ${CLASSPASS_TESTS_DIR}/libraries.sh ${CMAKE_OBJDUMP}
		${program} "${allowed}" PARENT_SCOPE)
endfunction()

# The checks of a man page (man-page.sh), by name.
set(CLASSPASS_MAN_CHECKS lint widths breaks overstrike)

# classpass_man_command(OUT CHECK PAGE LANG SOURCE): the man-page check
# CHECK of PAGE, a page in LANG (en, zh_TW) made from SOURCE, which a
# failure names.
function(classpass_man_command out check page lang source)
	set(${out} sh ${CLASSPASS_TESTS_DIR}/man-page.sh ${check} ${page}
		${lang} ${source} PARENT_SCOPE)
endfunction()
