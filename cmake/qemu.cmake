# The emulator that runs the program and its tests in a cross build for
# Linux on another processor, where neither a toolchain file nor the
# command line names one: qemu-user's qemu-ARCH.  A dynamic program looks for its loader and C library at
# their paths on its own system, /lib/ld-linux-aarch64.so.1 and so on;
# qemu finds them under the cross C library's folder, its prefix (-L):
# the compiler's sysroot where it has one, or else, as Debian's cross
# compilers have it, /usr/TRIPLET, by the compiler's GNU triplet.  A
# static program needs none.  Where none can run the program,
# CLASSPASS_NO_EMULATOR says why, as the configure line does, and
# CLASSPASS_NO_EMULATOR_SHORT in a few words, for a test's name.
set(CLASSPASS_NO_EMULATOR "")
set(CLASSPASS_NO_EMULATOR_SHORT "")
if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR
		AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
	# qemu's name for the processor, from CMake's (uname -m's, or a
	# toolchain file's).
	string(TOLOWER "${CMAKE_SYSTEM_PROCESSOR}" cpu)
	if(cpu MATCHES "^(aarch64|arm64)$")
		set(cpu aarch64)
	elseif(cpu MATCHES "^(x86_64|amd64)$")
		set(cpu x86_64)
	elseif(cpu MATCHES "^i[3-6]86$")
		set(cpu i386)
	elseif(cpu MATCHES "^arm")
		set(cpu arm)
	elseif(cpu MATCHES "^(ppc64le|powerpc64le)$")
		set(cpu ppc64le)
	endif()
	# A qemu found once and removed since is looked for again.
	if(CLASSPASS_QEMU AND NOT EXISTS "${CLASSPASS_QEMU}")
		unset(CLASSPASS_QEMU CACHE)
	endif()
	find_program(CLASSPASS_QEMU NAMES qemu-${cpu} qemu-${cpu}-static)
	# The processor that qemu emulates: its oldest that the program is
	# built for, where a preset names it.
	set(CLASSPASS_QEMU_CPU "" CACHE STRING
		"The CPU that qemu emulates to run the tests (qemu's -cpu)")
	set(qemu ${CLASSPASS_QEMU})
	if(CLASSPASS_QEMU_CPU)
		list(APPEND qemu -cpu ${CLASSPASS_QEMU_CPU})
	endif()
	set(prefix "")
	if(NOT CLASSPASS_QEMU)
		set(CLASSPASS_NO_EMULATOR "qemu-${cpu} runs the ${cpu} tests "
			"and is not installed: Debian's qemu-user brings it. "
			"Install it and configure again.")
		set(CLASSPASS_NO_EMULATOR_SHORT "qemu-${cpu} not installed")
	elseif(CLASSPASS_STATIC OR CLASSPASS_LINKER_FLAGS_STATIC)
		set(CMAKE_CROSSCOMPILING_EMULATOR ${qemu})
	elseif(CMAKE_SYSROOT)
		set(prefix ${CMAKE_SYSROOT})
	else()
		execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-sysroot
			OUTPUT_VARIABLE prefix OUTPUT_STRIP_TRAILING_WHITESPACE
			ERROR_QUIET)
		if(NOT prefix OR prefix STREQUAL "/")
			# The folder of the libraries, as CMake found it among
			# the compiler's; else the compiler's own triplet.
			set(triplet ${CMAKE_CXX_LIBRARY_ARCHITECTURE})
			if(NOT triplet)
				execute_process(COMMAND ${CMAKE_CXX_COMPILER}
					-dumpmachine OUTPUT_VARIABLE triplet
					OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
			endif()
			set(prefix /usr/${triplet})
		endif()
	endif()
	if(prefix)
		file(GLOB loaders "${prefix}/lib/ld-*.so*" "${prefix}/lib64/ld-*.so*")
		if(loaders)
			set(CMAKE_CROSSCOMPILING_EMULATOR ${qemu} -L ${prefix})
		else()
			set(CLASSPASS_NO_EMULATOR "${CLASSPASS_QEMU} is installed, "
				"but the ${cpu} C library that it would run the program "
				"with is not in ${prefix}: set CMAKE_SYSROOT to the "
				"folder that holds it, or CMAKE_CROSSCOMPILING_EMULATOR, "
				"and configure again.")
			set(CLASSPASS_NO_EMULATOR_SHORT "no ${cpu} C library for qemu")
		endif()
	endif()
	if(CMAKE_CROSSCOMPILING_EMULATOR)
		string(REPLACE ";" " " line "${CMAKE_CROSSCOMPILING_EMULATOR}")
		message(STATUS "The ${cpu} program and its tests run under ${line}")
	else()
		string(CONCAT CLASSPASS_NO_EMULATOR ${CLASSPASS_NO_EMULATOR})
		message(STATUS "${CLASSPASS_NO_EMULATOR}")
	endif()
endif()
