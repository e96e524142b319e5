# What runs the program and its tests in a cross build for Linux on another
# processor, unless CMAKE_CROSSCOMPILING_EMULATOR names it (which wins):
# the kernel itself, or qemu-user's qemu-ARCH.
#
# A probe decides: a small program, compiled and linked as classpass is,
# and run once.
# - Where it runs, the kernel runs the target's programs (natively, as
#   x86-64 runs 32-bit x86 ones, or through binfmt_misc, as with
#   qemu-user-static or in an sbuild chroot whose host has it), and the
#   tests run the program directly.
# - Else qemu runs it.  A dynamic program names its loader by its path,
#   /lib/ld-linux-aarch64.so.1 and so on, read from the probe.  Where the
#   loader is there (multiarch: libc6:arm64 for arm64), qemu runs the
#   program with the system's own paths (-L /), so that the loader and the
#   C library come from one package: without -L, Debian's qemu would look
#   first in /etc/qemu-binfmt/ARCH, or in QEMU_LD_PREFIX where that is
#   set.  Where the loader is only under the compiler's sysroot, or in the
#   folder of Debian's *-cross packages, /usr/TRIPLET, qemu takes it from
#   there (-L PREFIX).  A static program needs none.
# qemu is looked for at every configure, so that one removed since is not
# run; a path given on the command line (-DCLASSPASS_QEMU=...) stands.
#
# CLASSPASS_QEMU_CPU names the CPU that qemu emulates (-cpu MODEL, one of
# those that qemu-ARCH -cpu help lists), for a package that claims to run
# on a CPU older than qemu's default: the tests then run under qemu, even
# where the kernel runs the program.
#
# Where nothing runs the program, CLASSPASS_NO_EMULATOR says why, and what
# to install, as the configure line does, and CLASSPASS_NO_EMULATOR_SHORT
# in a few words, for a test's name.
set(CLASSPASS_QEMU_CPU "" CACHE STRING
	"The CPU that qemu emulates for the tests of a cross build (qemu's -cpu)")

function(classpass_qemu)
	if(NOT CMAKE_CROSSCOMPILING OR NOT CMAKE_SYSTEM_NAME STREQUAL "Linux"
			OR CMAKE_CROSSCOMPILING_EMULATOR)
		return()
	endif()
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

	# The probe writes a line, linked as the program is.
	set(dir ${CMAKE_BINARY_DIR}/CMakeFiles/classpass-probe)
	file(WRITE ${dir}/probe.cpp "#include <stdio.h>\n"
		"int main() { return puts(\"classpass\") < 0; }\n")
	set(static OFF)
	set(options "")
	if(CLASSPASS_STATIC OR CLASSPASS_LINKER_FLAGS_STATIC)
		set(static ON)
	endif()
	if(CLASSPASS_STATIC)
		set(options LINK_OPTIONS -static-pie)
	endif()
	try_compile(built ${dir}/build SOURCES ${dir}/probe.cpp ${options}
		COPY_FILE ${dir}/probe)
	set(ran "")
	set(loader "")
	if(built)
		execute_process(COMMAND ${dir}/probe OUTPUT_VARIABLE ran
			RESULT_VARIABLE rc ERROR_QUIET TIMEOUT 30)
		if(NOT rc STREQUAL "0")
			set(ran "")
		endif()
		# The loader that a dynamic program names, in its .interp:
		# a path that may follow other printable bytes of the file.
		if(NOT static)
			set(path "(/[^/ ]+)+/ld[^/ ]*\\.so[.0-9]*$")
			file(STRINGS ${dir}/probe loader LIMIT_COUNT 1
				REGEX "${path}")
			string(REGEX MATCH "${path}" loader "${loader}")
		endif()
	endif()
	if(ran STREQUAL "classpass\n" AND NOT CLASSPASS_QEMU_CPU)
		message(STATUS "The ${cpu} program and its tests run directly: "
			"this system runs ${cpu} programs")
		return()
	endif()

	find_program(CLASSPASS_QEMU NAMES qemu-${cpu} qemu-${cpu}-static
		NO_CACHE)
	set(qemu ${CLASSPASS_QEMU})
	if(CLASSPASS_QEMU_CPU)
		list(APPEND qemu -cpu ${CLASSPASS_QEMU_CPU})
	endif()
	# Where the loader is, if the program needs one: its own path, or
	# under a prefix.
	set(prefix "")
	if(static OR NOT loader)
	elseif(EXISTS ${loader})
		set(prefix /)
	else()
		# The folder of the libraries, as CMake found it among the
		# compiler's; else the compiler's own triplet.
		set(triplet ${CMAKE_CXX_LIBRARY_ARCHITECTURE})
		if(NOT triplet)
			execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpmachine
				OUTPUT_VARIABLE triplet
				OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
		endif()
		if(CMAKE_SYSROOT)
			set(prefix ${CMAKE_SYSROOT})
		else()
			execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-sysroot
				OUTPUT_VARIABLE prefix
				OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
		endif()
		if(NOT prefix OR prefix STREQUAL "/")
			set(prefix /usr/${triplet})
		endif()
		if(NOT EXISTS ${prefix}${loader})
			set(prefix "")
		endif()
	endif()

	set(want "")
	set(them it)
	set(short "")
	if(NOT CLASSPASS_QEMU)
		set(want "qemu-${cpu} (Debian's qemu-user)")
		set(short "qemu-${cpu} not installed")
	endif()
	if(loader AND NOT prefix)
		# Debian's name for the architecture, where dpkg-dev is there
		# to say it.
		execute_process(COMMAND dpkg-architecture -qDEB_HOST_ARCH
			-t ${triplet} OUTPUT_VARIABLE arch
			OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
		if(NOT arch)
			set(arch ARCH)
		endif()
		set(add "after dpkg --add-architecture ${arch} and apt-get update")
		if(loader MATCHES "musl")
			set(package "musl:${arch}, ${add}")
		else()
			set(package "libc6:${arch}, ${add}, or libc6-${arch}-cross")
		endif()
		if(want)
			string(APPEND want ", and ")
			set(them them)
			set(short "no qemu-${cpu}, no ${cpu} C library")
		else()
			set(short "no ${cpu} C library for qemu")
		endif()
		string(APPEND want "the ${cpu} C library, whose loader "
			"${loader} the program asks for (Debian's ${package})")
	endif()
	if(want)
		string(CONCAT why "No ${cpu} program runs on this system, and "
			"the ${cpu} tests need " "${want}" ": install ${them} and "
			"configure again.")
		message(STATUS "${why}")
		set(CLASSPASS_NO_EMULATOR "${why}" PARENT_SCOPE)
		set(CLASSPASS_NO_EMULATOR_SHORT "${short}" PARENT_SCOPE)
		return()
	endif()
	if(prefix)
		list(APPEND qemu -L ${prefix})
	endif()
	set(CMAKE_CROSSCOMPILING_EMULATOR ${qemu} PARENT_SCOPE)
	string(REPLACE ";" " " line "${qemu}")
	message(STATUS "The ${cpu} program and its tests run under ${line}")
endfunction()
classpass_qemu()
