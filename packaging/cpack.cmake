# The packages that CPack makes of the install, and the source release.
# When cpack runs, the release time is read (release-time.cmake); once a
# package is made, it is packed again (repack.cmake, with repack.sh).  Its
# checks are tests that run after cpack (checks.cmake), and the
# last of them writes its checksum beside it, in sha256sum's format, when
# all of them passed.

# The latest entry of the changelog names the version being packaged; its
# date is the release time.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/changelog top LIMIT_COUNT 1)
if(NOT top MATCHES "^classpass \\(${PROJECT_VERSION}\\) ")
	message(FATAL_ERROR "The latest entry of packaging/changelog is not "
		"for version ${PROJECT_VERSION}: \"${top}\"")
endif()

# An archive holds one folder, named for the version, the system and the
# processor.
set(CPACK_PACKAGE_NAME classpass)
set(CPACK_PACKAGE_VENDOR "The classpass authors")
set(CPACK_PACKAGE_CONTACT "The classpass authors <classpass@example.org>"
	CACHE STRING "Who answers for the packages: Debian's Maintainer field")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
	"exam pass counts of three school classes, in Big5")
# Debian's extended description: lines of at most 80 columns, "." alone
# for an empty line.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
	"classpass writes three lines, one for each of the school classes A, B\n"
	"and C: the class, its headcount and how many of its students passed\n"
	"their exam (a score above 59). The scores are built into the program.\n"
	".\n"
	"The text is Traditional Chinese encoded in Big5, for a terminal that\n"
	"decodes Big5, such as a Windows console on code page 950; iconv or\n"
	"luit shows it in a UTF-8 terminal.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
string(TOLOWER ${CMAKE_SYSTEM_NAME} system)
set(CPACK_PACKAGE_FILE_NAME
	${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-${system}-${CMAKE_SYSTEM_PROCESSOR})
# For the package's checks: include(CPack) leaves the source release's name
# in CPACK_PACKAGE_FILE_NAME.
set(CLASSPASS_PACKAGE_FILE_NAME ${CPACK_PACKAGE_FILE_NAME})
# Plain cpack makes an archive; the presets name the generator they use.
if(WIN32)
	set(CPACK_GENERATOR ZIP)
else()
	set(CPACK_GENERATOR TGZ)
endif()
set(CPACK_STRIP_FILES ON)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/release-time.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/repack.cmake)
set(CPACK_CLASSPASS_SOURCE ${PROJECT_SOURCE_DIR})
set(CPACK_CLASSPASS_EPOCH ${CLASSPASS_RELEASE_EPOCH})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# The source release, cpack --config CPackSourceConfig.cmake: the tracked
# files, which the target source-tree has copied out of the work tree, in
# one folder named for the version.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION})
set(tree ${PROJECT_BINARY_DIR}/source-tree)
set(CPACK_SOURCE_INSTALLED_DIRECTORIES "${tree};/")
add_custom_target(source-tree
	COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/source-tree.sh
		${PROJECT_SOURCE_DIR} ${tree}
	VERBATIM)

include(CPack)
