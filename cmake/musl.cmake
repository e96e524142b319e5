# The toolchain of the static programs: classpass linked static-pie with
# musl (Debian's musl-dev), for the processor of CLASSPASS_MUSL_TARGET, the
# GNU triple that names Debian's GCC for it: x86_64-linux-gnu,
# aarch64-linux-gnu, arm-linux-gnueabihf, i686-linux-gnu.  A new processor
# is its triple in a preset, and, where CMake's name for it is not the
# triple's first word, a line below.
#
# Static-pie: no program interpreter and no shared library, so the program
# runs on any Linux of its processor, and still at a random address.
# Debian's musl-gcc cannot link it: its specs file replaces GCC's start
# files and link options with its own, which know no static-pie.  GCC's
# own specs do know it (rcrt1.o, which relocates the program itself,
# and -static -pie --no-dynamic-linker -z text for the linker); -B only
# has GCC look for the start files, and libc.a, in musl's folder before
# its own.  Where GCC's link options for the processor lack static-pie
# (32-bit Arm's, in GCC 12), -static-pie still picks its start files, and
# the linker's options are given here.  -nostdinc drops the GNU C
# library's headers for musl's.  The program uses no C++ library, and
# Debian's musl has none, so the C++ driver's default libraries give way
# to musl's libc and GCC's libgcc (which holds the 128-bit floating point
# arithmetic of musl's printf on arm64) and libgcc_eh (32-bit Arm's
# exception tables name its unwinder, __aeabi_unwind_cpp_pr1).
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CLASSPASS_MUSL_TARGET)
set(_triple "${CLASSPASS_MUSL_TARGET}")
if(NOT _triple MATCHES "^([^-]+)-linux-gnu")
	message(FATAL_ERROR "CLASSPASS_MUSL_TARGET is \"${_triple}\", not the "
		"GNU triple of a Linux processor, such as x86_64-linux-gnu")
endif()
set(_processor ${CMAKE_MATCH_1})
if(_triple MATCHES "^arm.*-gnueabihf$")
	set(_processor armhf)
endif()
# Built on a machine of its processor, it is no cross build: its tests
# run it as they run any program.
if(NOT _processor STREQUAL CMAKE_HOST_SYSTEM_PROCESSOR)
	set(CMAKE_SYSTEM_NAME Linux)
	set(CMAKE_SYSTEM_PROCESSOR ${_processor})
endif()

# Debian's package with musl for that processor, in what the messages say.
execute_process(COMMAND dpkg-architecture -t${_triple} -qDEB_HOST_ARCH
	OUTPUT_VARIABLE _arch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
execute_process(COMMAND dpkg --print-architecture
	OUTPUT_VARIABLE _native OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT _arch OR _arch STREQUAL _native)
	set(_package "musl-dev")
else()
	set(_package "musl-dev:${_arch}, after dpkg --add-architecture ${_arch} "
		"and apt-get update")
endif()

find_program(_cxx ${_triple}-g++ NO_CACHE)
if(NOT _cxx)
	message(FATAL_ERROR "No compiler for ${_triple}: install Debian's "
		"g++-${_triple}")
endif()
set(CMAKE_CXX_COMPILER ${_cxx})

# Debian puts musl where its GCC has the processor's libraries, by the
# multiarch name with musl for gnu: /usr/lib/arm-linux-musleabihf for
# arm-linux-gnueabihf, /usr/lib/i386-linux-musl for i686-linux-gnu.
execute_process(COMMAND ${_cxx} -print-multiarch
	OUTPUT_VARIABLE _multiarch OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REPLACE "-gnu" "-musl" _musl "${_multiarch}")
set(_musl_lib /usr/lib/${_musl})
set(_musl_include /usr/include/${_musl})
if(NOT _musl OR NOT EXISTS ${_musl_lib}/rcrt1.o OR NOT EXISTS ${_musl_lib}/libc.a
		OR NOT EXISTS ${_musl_include}/stdio.h)
	message(FATAL_ERROR "musl for ${_triple} is not installed in "
		"${_musl_lib}: install Debian's ${_package}")
endif()

set(_link -static-pie)
execute_process(COMMAND ${_cxx} -dumpspecs OUTPUT_VARIABLE _specs)
if(NOT _specs MATCHES "\n\\*link:\n[^\n]*--no-dynamic-linker")
	string(APPEND _link " -Wl,-static,-pie,--no-dynamic-linker,-z,text")
endif()
set(CMAKE_CXX_FLAGS_INIT "-nostdinc -isystem ${_musl_include}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${_link} -B${_musl_lib}/ -nodefaultlibs")
# The libraries end every link, CMake's own programs that probe the
# compiler as well as classpass: so they are part of the link rule, which
# is CMake's own but for them.  (CMake's probe of the compiler's ABI and
# of the libraries that it links by itself leaves the standard libraries
# out, CMAKE_CXX_STANDARD_LIBRARIES, and its link would fail.)
set(CMAKE_CXX_LINK_EXECUTABLE "<CMAKE_CXX_COMPILER> <FLAGS> \
<CMAKE_CXX_LINK_FLAGS> <LINK_FLAGS> <OBJECTS> -o <TARGET> <LINK_LIBRARIES> \
-Wl,--start-group -lc -lgcc -lgcc_eh -Wl,--end-group")
