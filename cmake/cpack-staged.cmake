# Run by cpack once the files to pack are staged.  mkdir gives directories
# the mode that the umask leaves, so a user's umask of 077 or 002 would end
# up in the package; every directory is 755 instead, as Debian expects.
file(GLOB_RECURSE dirs LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
list(APPEND dirs "${CPACK_TEMPORARY_DIRECTORY}")
foreach(d ${dirs})
	if(IS_DIRECTORY "${d}" AND NOT IS_SYMLINK "${d}")
		file(CHMOD "${d}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
			GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
	endif()
endforeach()
