# What `cmake --install` puts where.
#
# A plain install is the usual Unix tree: bin/classpass, its man pages and,
# under share/doc/classpass, the copyright and the changelog in Debian's
# formats.  A one-folder build (CLASSPASS_ONE_FOLDER) installs one folder to
# unpack anywhere instead, with LICENSE and a user's README (from doc/, not
# the developers' README.md) beside the program's folder (beside the
# program itself on Windows, where the executable sits at the top).

# Directories made by the install are 755, less what the umask takes away;
# those in the packages are 755 whatever the umask (packaging/repack.sh).
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
	OWNER_READ OWNER_WRITE OWNER_EXECUTE
	GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS classpass RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

include(${CMAKE_CURRENT_LIST_DIR}/docs.cmake)

# A one-folder build linked statically, and so every Windows one, holds
# code of the C run-time and of GCC's own library: it carries their
# notices, found from the linker's map of what it put in.
function(classpass_notices)
	set(map ${CMAKE_CURRENT_BINARY_DIR}/classpass.map)
	set(notices ${CMAKE_CURRENT_BINARY_DIR}/notices)
	target_link_options(classpass PRIVATE LINKER:-Map=${map})
	add_custom_command(TARGET classpass POST_BUILD
		COMMAND ${CMAKE_COMMAND} -DMAP=${map}
			-DOUT=${notices}
			-DWINDOWS=$<BOOL:${WIN32}>
			-P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/notices.cmake
		VERBATIM)
	install(DIRECTORY ${notices}/ DESTINATION .)
endfunction()
if(CLASSPASS_ONE_FOLDER AND (CLASSPASS_STATIC OR MINGW))
	classpass_notices()
endif()
