# The documents installed beside the program: its man page and, for a plain
# install, its copyright and changelog; for a bundle, the licence and the
# readme.  Included by install.cmake, which sets pkgdir.

# gz FILE OUT: OUT is FILE compressed when gzip is there, FILE otherwise.
# gzip -n keeps the file's name and time out of what it writes.
function(classpass_gz file out)
	get_filename_component(name ${file} NAME)
	if(CLASSPASS_GZIP)
		set(gz ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz)
		add_custom_command(OUTPUT ${gz}
			COMMAND ${CLASSPASS_GZIP} -n -9 -c ${file} > ${gz}
			DEPENDS ${file} VERBATIM)
		set(${out} ${gz} PARENT_SCOPE)
	else()
		set(${out} ${file} PARENT_SCOPE)
	endif()
endfunction()

if(NOT WIN32)
	find_program(CLASSPASS_GZIP gzip)
	classpass_gz(${CMAKE_CURRENT_SOURCE_DIR}/doc/classpass.1 man)
	install(FILES ${man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
	set(docs ${man})
	if(NOT CLASSPASS_BUNDLE)
		classpass_gz(${pkgdir}/changelog changelog)
		install(FILES ${pkgdir}/copyright ${changelog}
			DESTINATION ${CMAKE_INSTALL_DOCDIR})
		list(APPEND docs ${changelog})
	endif()
	add_custom_target(docs ALL DEPENDS ${docs})
endif()

if(CLASSPASS_BUNDLE)
	if(WIN32)
		# Named so that a double click opens them.
		install(FILES LICENSE DESTINATION . RENAME LICENSE.txt)
		install(FILES README.md DESTINATION . RENAME README.txt)
	else()
		install(FILES LICENSE README.md DESTINATION .)
	endif()
endif()

