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

# The test projects of CMake's checks (try_compile) run nothing under Wine.
if(PROJECT_NAME STREQUAL "CMAKE_TRY_COMPILE")
	return()
endif()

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
	# Wine's server makes the folder for its socket in TMPDIR and never
	# removes it: given the build folder as TMPDIR, it leaves it there.
	# Some Wines' servers (Debian 13's 10.0) abort as they start whenever
	# TMPDIR is set: those get none, and use /tmp, where the tests remove
	# the folder of their own server once it has ended (wine.sh, beside
	# this file).
	# Which of the two this Wine is, its server shows, started once with a
	# TMPDIR in a prefix of its own (and ended); once a configure.
	get_property(_probed GLOBAL PROPERTY CLASSPASS_WINE_TMPDIR SET)
	if(NOT _probed)
		set(_probe ${CMAKE_BINARY_DIR}/wine-probe)
		file(REMOVE_RECURSE ${_probe})
		file(MAKE_DIRECTORY ${_probe}/prefix ${_probe}/tmp)
		set(_server env WINEPREFIX=${_probe}/prefix TMPDIR=${_probe}/tmp
			HOME=${_probe} ${CLASSPASS_WINESERVER})
		# Into files, not pipes, which the server would keep open.
		execute_process(COMMAND ${_server} -p0 RESULT_VARIABLE _rc
			INPUT_FILE /dev/null OUTPUT_FILE ${_probe}/log
			ERROR_FILE ${_probe}/log TIMEOUT 60)
		if(_rc STREQUAL "0")
			set(_tmpdir ON)
			execute_process(COMMAND ${_server} -k
				OUTPUT_QUIET ERROR_QUIET)
			execute_process(COMMAND ${_server} -w TIMEOUT 60
				OUTPUT_QUIET ERROR_QUIET)
			message(STATUS "Wine's server, tried with a TMPDIR of "
				"its own, started: the tests give it the build folder")
		else()
			set(_tmpdir OFF)
			message(STATUS "Wine's server, tried with a TMPDIR of "
				"its own, did not start (status ${_rc}): the tests "
				"run it without one")
		endif()
		file(REMOVE_RECURSE ${_probe})
		set_property(GLOBAL PROPERTY CLASSPASS_WINE_TMPDIR ${_tmpdir})
	endif()
	get_property(_tmpdir GLOBAL PROPERTY CLASSPASS_WINE_TMPDIR)
	if(_tmpdir)
		set(_wine_tmp TMPDIR=${CMAKE_BINARY_DIR})
	else()
		set(_wine_tmp -u TMPDIR)
	endif()
	# Wine runs the program in a prefix of the build's own, so that the
	# user's ~/.wine is neither needed nor touched; without Mono or Gecko,
	# which nothing here needs and which are downloads; without its menu
	# builder, which writes menu entries and file types into the user's
	# home; and without a display, so that no window opens on the user's
	# desktop.  (One override, as a list in CMake can hold no ';'.)  Wine's
	# fontconfig writes its caches into the home, where the system's are
	# missing, and a new prefix links its Desktop and Documents to the
	# home's: the build folder stands in for the home, for the server and
	# every client.  wine-run.sh, beside this file, runs the loader: with
	# none of Wine's diagnostics but those that tell a failed start, so
	# that standard error holds only the program's words; and once more
	# where Wine failed to start it.
	set(_wine_env ${_wine_tmp} WINEPREFIX=${CMAKE_BINARY_DIR}/wine
		HOME=${CMAKE_BINARY_DIR})
	get_filename_component(_run
		"${CMAKE_CURRENT_LIST_DIR}/wine-run.sh" ABSOLUTE)
	set(CMAKE_CROSSCOMPILING_EMULATOR env -u DISPLAY -u WAYLAND_DISPLAY
		${_wine_env}
		WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=d
		sh ${_run} ${CLASSPASS_WINE})
	# The prefix's Wine server: the fixture of emulator.cmake makes the
	# prefix, starts it and stops it in steps of its own (wine.sh, which
	# finds the prefix in this command).
	set(CLASSPASS_WINESERVER_COMMAND env ${_wine_env}
		${CLASSPASS_WINESERVER})
endif()
