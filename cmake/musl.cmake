# Shared by the musl toolchain files, which set CLASSPASS_MUSL (musl's
# name for the processor: x86_64, aarch64), CLASSPASS_MUSL_PACKAGE (the
# Debian package with it) and the GCC that compiles for that processor.
#
# classpass is linked as static-pie with musl (Debian's musl-dev): no
# program interpreter and no shared library, so it runs on any Linux of
# its processor, and still at a random address.
#
# Debian's musl-gcc cannot do it: its specs file replaces GCC's start
# files and link options with its own, which know no static-pie, so
# -static-pie gets Scrt1.o and a program interpreter.  GCC's own specs
# do know it (rcrt1.o, which relocates the program itself, and
# --no-dynamic-linker); -B only has GCC look for the start files, and
# libc.a, in musl's folder before its own.  -nostdinc drops the GNU C
# library's headers for musl's.  The program uses no C++ library, and
# Debian's musl has none, so the C++ driver's default libraries give way
# to musl's libc and GCC's libgcc (which holds the 128-bit floating point
# arithmetic of musl's printf on arm64).

set(_musl_lib /usr/lib/${CLASSPASS_MUSL}-linux-musl)
set(_musl_include /usr/include/${CLASSPASS_MUSL}-linux-musl)
if(NOT EXISTS ${_musl_lib}/rcrt1.o OR NOT EXISTS ${_musl_lib}/libc.a
		OR NOT EXISTS ${_musl_include}/stdio.h)
	message(FATAL_ERROR "musl for ${CLASSPASS_MUSL} is not installed: "
		"install Debian's ${CLASSPASS_MUSL_PACKAGE}")
endif()

set(CMAKE_CXX_FLAGS_INIT "-nostdinc -isystem ${_musl_include}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static-pie -B${_musl_lib}/ -nodefaultlibs")
# The two libraries end every link, CMake's own programs that probe the
# compiler as well as classpass: so they are part of the link rule, which
# is CMake's own but for them.  (CMake's probe of the compiler's ABI and
# of the libraries that it links by itself leaves the standard libraries
# out, CMAKE_CXX_STANDARD_LIBRARIES, and its link would fail.)
set(CMAKE_CXX_LINK_EXECUTABLE "<CMAKE_CXX_COMPILER> <FLAGS> \
<CMAKE_CXX_LINK_FLAGS> <LINK_FLAGS> <OBJECTS> -o <TARGET> <LINK_LIBRARIES> \
-Wl,--start-group -lc -lgcc -Wl,--end-group")
