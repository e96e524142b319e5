# Cross-compiles classpass.exe for 64-bit Windows with MinGW-w64 (Debian's
# g++-mingw-w64-x86-64) and runs it under Wine (Debian's wine64), so that
# CTest tests the Windows executable on Linux.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Debian's wine64 keeps its loader off the PATH.
find_program(CLASSPASS_WINE NAMES wine64 wine PATHS /usr/lib/wine)
if(CLASSPASS_WINE)
	# Wine runs the program in a prefix of the build's own, so that the
	# user's ~/.wine is neither needed nor touched; with none of its own
	# diagnostics, so that standard error holds only the program's words;
	# and without Mono or Gecko, which nothing here needs and which are
	# downloads.
	set(CMAKE_CROSSCOMPILING_EMULATOR env WINEPREFIX=${CMAKE_BINARY_DIR}/wine
		WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= ${CLASSPASS_WINE})
endif()
