# Wine, which runs the program and its tests in a cross build for Windows,
# where no emulator is named (CMAKE_CROSSCOMPILING_EMULATOR, which wins
# where given).  Debian's wine64 keeps its loader, wine64, off the PATH, in
# /usr/lib/wine, with its server, wineserver, beside it: Debian 12's Wine 8
# and Debian 13's Wine 10 alike.  Both are looked for at every configure,
# so that a Wine removed since is not run; a path given on the command line
# (-DCLASSPASS_WINE=... -DCLASSPASS_WINESERVER=...) stands.  Nothing runs
# here: the tests' fixture makes the prefix and starts and ends its server
# (cmake/emulator.cmake, with wine.sh beside this file).
#
# Wine runs the program in a prefix of the build's own, so that the user's
# ~/.wine is neither needed nor touched; without Mono or Gecko, which
# nothing here needs and which are downloads; without its menu builder,
# which writes menu entries and file types into the user's home; and
# without a display, so that no window opens on the user's desktop.  (One
# override, as a list in CMake can hold no ';'.)  Wine's fontconfig writes
# its caches into the home, where the system's are missing, and a new
# prefix links its Desktop and Documents to the home's: the build folder
# stands in for the home, for the server and every client.
#
# Wine's server makes a folder for its socket in TMPDIR, or in /tmp, and
# never removes it.  Debian 13's Wine 10 aborts as it starts whenever
# TMPDIR is set (free(): invalid pointer), so every Wine of the tests runs
# without one, on either release: the folder is made in /tmp, and wine.sh
# removes it once the server has ended.
#
# wine-run.sh, beside this file, runs the loader: with none of Wine's
# diagnostics but those that tell a failed start, so that standard error
# holds only the program's words; and once more where Wine failed to start
# it.  The program runs under it (CMAKE_CROSSCOMPILING_EMULATOR), and
# wine.sh runs the prefix's server (CLASSPASS_WINESERVER_COMMAND).
# Where Wine is missing, CLASSPASS_NO_EMULATOR says so, and what to
# install, and CLASSPASS_NO_EMULATOR_SHORT in a few words, for a test's
# name.
function(classpass_wine)
	if(NOT CMAKE_CROSSCOMPILING OR NOT CMAKE_SYSTEM_NAME STREQUAL "Windows"
			OR CMAKE_CROSSCOMPILING_EMULATOR)
		return()
	endif()
	find_program(CLASSPASS_WINE NAMES wine64 wine PATHS /usr/lib/wine
		NO_CACHE)
	if(CLASSPASS_WINE)
		get_filename_component(dir "${CLASSPASS_WINE}" DIRECTORY)
		find_program(CLASSPASS_WINESERVER NAMES wineserver
			HINTS "${dir}" PATHS /usr/lib/wine NO_CACHE)
	endif()
	if(NOT CLASSPASS_WINE OR NOT CLASSPASS_WINESERVER)
		string(CONCAT why "Wine runs the Windows tests and is not "
			"installed: Debian's wine64 brings it. Install it and "
			"configure again.")
		message(STATUS "${why}")
		set(CLASSPASS_NO_EMULATOR "${why}" PARENT_SCOPE)
		set(CLASSPASS_NO_EMULATOR_SHORT "wine64 not installed" PARENT_SCOPE)
		return()
	endif()
	set(env -u TMPDIR WINEPREFIX=${CMAKE_BINARY_DIR}/wine
		HOME=${CMAKE_BINARY_DIR})
	set(CMAKE_CROSSCOMPILING_EMULATOR env -u DISPLAY -u WAYLAND_DISPLAY
		${env} WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=d
		sh ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/wine-run.sh ${CLASSPASS_WINE}
		PARENT_SCOPE)
	set(CLASSPASS_WINESERVER_COMMAND env ${env} ${CLASSPASS_WINESERVER}
		PARENT_SCOPE)
	message(STATUS "The Windows program and its tests run under "
		"${CLASSPASS_WINE}, in the prefix ${CMAKE_BINARY_DIR}/wine")
endfunction()
classpass_wine()
