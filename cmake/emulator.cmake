# The emulator that runs the cross-compiled program, brought up before the
# first test that runs it and ended after the last: the fixture "emulator",
# which the program's tests and a package's checks alike require.
#
# qemu.cmake and wine.cmake, beside this file, have found what runs the
# program on Linux and on Windows, or said why nothing does
# (CLASSPASS_NO_EMULATOR, and CLASSPASS_NO_EMULATOR_SHORT in a few words,
# for a test's name); on Linux, the kernel may run it with none.  For
# another system, this says that nothing runs it.
if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR
		AND NOT CLASSPASS_NO_EMULATOR
		AND NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
	string(CONCAT CLASSPASS_NO_EMULATOR "No emulator runs "
		"${CMAKE_SYSTEM_NAME} programs here: set "
		"CMAKE_CROSSCOMPILING_EMULATOR.")
	set(CLASSPASS_NO_EMULATOR_SHORT "none")
	message(STATUS "${CLASSPASS_NO_EMULATOR}")
endif()

# Under Wine, the tests' Wine prefix is made and checked first, and made
# again once where it fails to come up (its limit holds both tries, each
# step in them limited on its own); one Wine server runs every test, and
# has ended when CTest returns (wine.sh, beside this file).  Another
# emulator's first start may set itself up and talk about it: one run gets
# that out of the way of the tests.
if(CLASSPASS_WINESERVER_COMMAND)
	set(wine sh ${CMAKE_CURRENT_LIST_DIR}/wine.sh)
	add_test(NAME program.wine.start
		COMMAND ${wine} start ${CLASSPASS_WINESERVER_COMMAND}
			-- ${CMAKE_CROSSCOMPILING_EMULATOR})
	set_tests_properties(program.wine.start PROPERTIES
		FIXTURES_SETUP emulator TIMEOUT 600)
	add_test(NAME program.wine.stop
		COMMAND ${wine} stop ${CLASSPASS_WINESERVER_COMMAND})
	set_tests_properties(program.wine.stop PROPERTIES
		FIXTURES_CLEANUP emulator TIMEOUT 120)
elseif(CMAKE_CROSSCOMPILING_EMULATOR)
	add_test(NAME program.emulator COMMAND classpass)
	set_tests_properties(program.emulator PROPERTIES
		FIXTURES_SETUP emulator TIMEOUT 120)
endif()
