# What `cmake --install` puts where, and the packages that CPack makes of it.
#
# A plain install is the usual Unix tree: bin/classpass, its man page and,
# under share/doc/classpass, the copyright and the changelog in Debian's
# formats.  CLASSPASS_BUNDLE makes one folder to unpack anywhere instead,
# with LICENSE and README beside the program's folder (beside the program
# itself on Windows, where the executable sits at the top).

set(pkgdir ${CMAKE_CURRENT_SOURCE_DIR}/packaging)

# The latest entry of the changelog names the version being packaged, and
# its date stamps what the packages hold where SOURCE_DATE_EPOCH does not
# say otherwise, as Debian's own tools do.
file(STRINGS ${pkgdir}/changelog top LIMIT_COUNT 1)
if(NOT top MATCHES "^classpass \\(${PROJECT_VERSION}\\) ")
	message(FATAL_ERROR "The latest entry of packaging/changelog is not "
		"for version ${PROJECT_VERSION}: \"${top}\"")
endif()
file(STRINGS ${pkgdir}/changelog trailer LIMIT_COUNT 1 REGEX "^ -- ")
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
if(NOT trailer MATCHES
		", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ([0-9]+):([0-9]+):([0-9]+) ([-+])([0-9][0-9])([0-9][0-9])$")
	message(FATAL_ERROR "No date in packaging/changelog: \"${trailer}\"")
endif()
list(FIND months ${CMAKE_MATCH_2} m)
# Days since 1970-01-01 of a date in the Gregorian calendar, counting
# years from March so that the leap day comes last.
math(EXPR m "${m} + 1")
set(y ${CMAKE_MATCH_3})
if(m LESS_EQUAL 2)
	math(EXPR y "${y} - 1")
	math(EXPR m "${m} + 9")
else()
	math(EXPR m "${m} - 3")
endif()
math(EXPR days "${y} * 365 + ${y} / 4 - ${y} / 100 + ${y} / 400 + (153 * ${m} + 2) / 5 + ${CMAKE_MATCH_1} - 1 - 719468")
math(EXPR CPACK_CLASSPASS_EPOCH "${days} * 86400 + ${CMAKE_MATCH_4} * 3600 + ${CMAKE_MATCH_5} * 60 + ${CMAKE_MATCH_6} - (${CMAKE_MATCH_7}1) * (${CMAKE_MATCH_8} * 3600 + ${CMAKE_MATCH_9} * 60)")

# Directories made by the install are 755, less what the umask takes away;
# those in the packages are 755 whatever the umask (packaging/repack.sh).
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
	OWNER_READ OWNER_WRITE OWNER_EXECUTE
	GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS classpass RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

include(${CMAKE_CURRENT_LIST_DIR}/docs.cmake)

# A bundle linked statically, and so every Windows one, holds code of the C
# run-time and of GCC's own library: it carries their notices, found from
# the linker's map of what it put in.
if(CLASSPASS_BUNDLE AND (CLASSPASS_STATIC OR MINGW))
	set(map ${CMAKE_CURRENT_BINARY_DIR}/classpass.map)
	set(notices ${CMAKE_CURRENT_BINARY_DIR}/notices)
	target_link_options(classpass PRIVATE LINKER:-Map=${map})
	add_custom_command(TARGET classpass POST_BUILD
		COMMAND ${CMAKE_COMMAND} -DMAP=${map}
			-DSOURCE=${CMAKE_CURRENT_SOURCE_DIR} -DOUT=${notices}
			-DWINDOWS=$<BOOL:${WIN32}>
			-P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/notices.cmake
		VERBATIM)
	install(DIRECTORY ${notices}/ DESTINATION .)
endif()

# Packages.  An archive holds one folder, named for the version, the system
# and the processor.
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
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${CMAKE_CURRENT_SOURCE_DIR}/README.md)
string(TOLOWER ${CMAKE_SYSTEM_NAME} system)
set(CPACK_PACKAGE_FILE_NAME
	${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-${system}-${CMAKE_SYSTEM_PROCESSOR})
# Plain cpack makes an archive; the presets name the generator they use.
if(WIN32)
	set(CPACK_GENERATOR ZIP)
else()
	set(CPACK_GENERATOR TGZ)
endif()
set(CPACK_STRIP_FILES ON)
# Settings read when cpack runs: the time stamps of what it packs; then each
# package is packed again, with the owners and modes it should have, and
# checked, and a checksum file in sha256sum's format goes beside it.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/cmake/cpack-time.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/cmake/cpack-finish.cmake)
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_CLASSPASS_SOURCE ${CMAKE_CURRENT_SOURCE_DIR})
set(CPACK_CLASSPASS_OBJDUMP ${CMAKE_OBJDUMP})
set(CPACK_CLASSPASS_EMULATOR ${CMAKE_CROSSCOMPILING_EMULATOR})
set(CPACK_CLASSPASS_WINESERVER ${CLASSPASS_WINESERVER_COMMAND})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
