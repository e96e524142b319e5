# The documents' tests: README.md and the files in doc/, and the
# descriptions of the project and of its packages, checked against the
# one source of each fact that they repeat, each stale line named as
# FILE:LINE.  They need neither GoogleTest nor the built program, take a
# second, and carry the label docs: ctest -L docs runs them alone.
#
# docs.version: every version of classpass that they quote is
# project(VERSION), and every oldest CMake that they or the build's
# scripts state is cmake_minimum_required's (tests/versions.cmake).
add_test(NAME docs.version
	COMMAND ${CMAKE_COMMAND} -DVERSION=${PROJECT_VERSION}
		-DFLOOR=${CMAKE_MINIMUM_REQUIRED_VERSION}
		-DSOURCE=${PROJECT_SOURCE_DIR}
		-P ${CMAKE_CURRENT_SOURCE_DIR}/versions.cmake)

# docs.report: every quote of the report is the report as the fixtures
# hold it, expected.utf8 and expected.big5, and its English is
# report-english.in's with the class and numbers of each line
# (tests/quotes.cmake).  Each document that quotes the report, with the
# quotes that it must hold: zh, the lines; en, their English; en1, the
# English of the first alone.  One that quotes it and is not listed here
# fails.
add_test(NAME docs.report
	COMMAND ${CMAKE_COMMAND} -DREPORT=${CMAKE_CURRENT_SOURCE_DIR}/expected.utf8
		-DBYTES=${CMAKE_CURRENT_SOURCE_DIR}/expected.big5
		-DENGLISH=${CMAKE_CURRENT_SOURCE_DIR}/report-english.in
		-DSOURCE=${PROJECT_SOURCE_DIR}
		-P ${CMAKE_CURRENT_SOURCE_DIR}/quotes.cmake --
		README.md:zh+en1
		doc/classpass.1.in:en
		doc/classpass.zh_TW.1.in:zh
		doc/README-linux.txt.in:zh+en1
		doc/README-windows.txt:zh+en1)

# docs.shape: every count of the report's lines and every list of its
# classes is the report's, as expected.utf8 holds it, in the documents and
# in the strings of the files after --: the project's description, the
# exe's FileDescription, and the packages' (tests/shape.cmake).
add_test(NAME docs.shape
	COMMAND ${CMAKE_COMMAND} -DREPORT=${CMAKE_CURRENT_SOURCE_DIR}/expected.utf8
		-DSOURCE=${PROJECT_SOURCE_DIR}
		-P ${CMAKE_CURRENT_SOURCE_DIR}/shape.cmake --
		CMakeLists.txt packaging/classpass.rc.in packaging/cpack.cmake)

# docs.releases: the Debian releases that they name are those of
# packaging/debian-releases, on each of which CI runs the README, and the
# README claims them all (tests/releases.cmake).
add_test(NAME docs.releases
	COMMAND ${CMAKE_COMMAND}
		-DRELEASES=${PROJECT_SOURCE_DIR}/packaging/debian-releases
		-DSOURCE=${PROJECT_SOURCE_DIR}
		-P ${CMAKE_CURRENT_SOURCE_DIR}/releases.cmake)

# docs.packages: the packages that README makes, lists and maps are the
# workflow presets of CMakePresets.json, each a package, and the tools
# that it installs for them are those that packaging/build-deps lists
# for each, from which CI installs (tests/presets.cmake).
add_test(NAME docs.packages
	COMMAND ${CMAKE_COMMAND} -DPRESETS=${PROJECT_SOURCE_DIR}/CMakePresets.json
		-DREADME=${PROJECT_SOURCE_DIR}/README.md
		-DDEPS=${PROJECT_SOURCE_DIR}/packaging/build-deps
		-P ${CMAKE_CURRENT_SOURCE_DIR}/presets.cmake)

# docs.plant.shape and docs.plant.packages: the scripts of docs.shape and
# docs.packages, each given a planted fault, fail and name it: a change
# that leaves either blind fails here (tests/plants.cmake).
foreach(check shape packages)
	add_test(NAME docs.plant.${check}
		COMMAND ${CMAKE_COMMAND} -DCHECK=${check}
			-DSOURCE=${PROJECT_SOURCE_DIR}
			-DWORK=${CMAKE_CURRENT_BINARY_DIR}/plant-${check}
			-P ${CMAKE_CURRENT_SOURCE_DIR}/plants.cmake)
endforeach()

set_tests_properties(docs.version docs.report docs.shape docs.releases
	docs.packages docs.plant.shape docs.plant.packages PROPERTIES
	LABELS docs TIMEOUT 60)
