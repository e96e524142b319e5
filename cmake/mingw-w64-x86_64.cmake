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

# Debian's wine64 keeps its loader off the PATH, and its wineserver beside
# it.  A Wine found once and removed since is looked for again, so that a
# configure never keeps a path to nothing.
foreach(var CLASSPASS_WINE CLASSPASS_WINESERVER)
	if(${var} AND NOT EXISTS "${${var}}")
		unset(${var} CACHE)
	endif()
endforeach()
find_program(CLASSPASS_WINE NAMES wine64 wine PATHS /usr/lib/wine)
if(CLASSPASS_WINE)
	get_filename_component(_wine_dir "${CLASSPASS_WINE}" DIRECTORY)
	find_program(CLASSPASS_WINESERVER NAMES wineserver
		HINTS "${_wine_dir}" PATHS /usr/lib/wine)
endif()
if(CLASSPASS_WINE AND CLASSPASS_WINESERVER)
	# Wine runs the program in a prefix of the build's own, so that the
	# user's ~/.wine is neither needed nor touched; with none of its own
	# diagnostics, so that standard error holds only the program's words;
	# without Mono or Gecko, which nothing here needs and which are
	# downloads; without its menu builder, which writes menu entries and
	# file types into the user's home; and without a display, so that no
	# window opens on the user's desktop.  (One override, as a list in
	# CMake can hold no ';'.)  Wine's server makes the folder for its
	# socket in TMPDIR, named in the prefix, and never removes it; Wine's
	# fontconfig writes its caches into the home, where the system's are
	# missing; and a new prefix links its Desktop and Documents to the
	# home's: the build folder stands in for both, for the server and
	# every client.
	set(_wine_env WINEPREFIX=${CMAKE_BINARY_DIR}/wine
		TMPDIR=${CMAKE_BINARY_DIR} HOME=${CMAKE_BINARY_DIR})
	set(CMAKE_CROSSCOMPILING_EMULATOR env -u DISPLAY -u WAYLAND_DISPLAY
		${_wine_env} WINEDEBUG=-all
		WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=d
		${CLASSPASS_WINE})
	# The prefix's Wine server: the tests make the prefix, start it and
	# stop it in steps of their own (tests/wine.sh, which finds the
	# prefix in this command).
	set(CLASSPASS_WINESERVER_COMMAND env ${_wine_env}
		${CLASSPASS_WINESERVER})
endif()
