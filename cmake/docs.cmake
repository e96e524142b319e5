# The documents installed beside the program: its man pages, in English and
# in Traditional Chinese, and, for a plain install, its copyright and
# changelog; for a bundle, the licence and the readme.  Included by
# install.cmake, which sets pkgdir.

# man SOURCE DIR: configures SOURCE into DIR/classpass.1 when CMake runs.
# Its @PROJECT_VERSION@ becomes the version, for the footer.
#
# groff 1.22 breaks lines only at spaces, and Chinese has none.  So in text
# lines (not in macro lines, whose words man-db's whatis reads), between
# two wide characters (CJK, full-width forms) the page gets \:, a point
# where a line may break; between two text lines that end and start with
# one, \:\c at the end of the first joins them with no space.  No point
# goes before punctuation that may not start a line, nor after one that
# may not end it.
function(classpass_man source dir)
	file(READ ${source} text)
	set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
	# A wide character in UTF-8: a lead byte E3 to E9 or EF, then two
	# continuation bytes.
	string(ASCII 227 228 229 230 231 232 233 239 lead)
	set(cont "")
	foreach(byte RANGE 128 191)
		string(ASCII ${byte} c)
		string(APPEND cont "${c}")
	endforeach()
	set(w "[${lead}][${cont}][${cont}]")
	set(close "(，|。|、|；|：|？|！|）|」|』)")
	set(open "(（|「|『)")
	set(out "")
	set(prev "")
	set(join OFF)
	while(NOT text STREQUAL "")
		string(FIND "${text}" "\n" n)
		if(n EQUAL -1)
			set(line "${text}")
			set(text "")
		else()
			string(SUBSTRING "${text}" 0 ${n} line)
			math(EXPR n "${n} + 1")
			string(SUBSTRING "${text}" ${n} -1 text)
		endif()
		if(line MATCHES "^[.']")
			set(words OFF)
		else()
			set(words ON)
			# Two passes, as each match takes up the character
			# after the point.
			foreach(pass 1 2)
				string(REGEX REPLACE "(${w})(${w})" "\\1\\\\:\\2"
					line "${line}")
			endforeach()
			string(REGEX REPLACE "\\\\:${close}" "\\1" line "${line}")
			string(REGEX REPLACE "${open}\\\\:" "\\1" line "${line}")
		endif()
		if(join AND words AND line MATCHES "^${w}")
			if(line MATCHES "^${close}" OR prev MATCHES "${open}$")
				string(APPEND prev "\\c")
			else()
				string(APPEND prev "\\:\\c")
			endif()
		endif()
		string(APPEND out "${prev}\n")
		set(prev "${line}")
		set(join OFF)
		if(words AND line MATCHES "${w}$")
			set(join ON)
		endif()
	endwhile()
	# The first line out is the empty one before the first line in.
	string(SUBSTRING "${out}${prev}\n" 1 -1 out)
	file(CONFIGURE OUTPUT ${dir}/classpass.1 CONTENT "${out}" @ONLY)
endfunction()

# gz FILE DIR OUT: OUT is FILE compressed into DIR when gzip is there,
# FILE otherwise.  gzip -n keeps the file's name and time out of what it
# writes.
function(classpass_gz file dir out)
	get_filename_component(name ${file} NAME)
	if(CLASSPASS_GZIP)
		set(gz ${dir}/${name}.gz)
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
	# The configured pages sit in the build tree as in a manual's tree,
	# man/man1 and man/zh_TW/man1, each compressed beside itself.
	set(docs "")
	foreach(lang IN ITEMS "" zh_TW)
		if(lang)
			set(source doc/classpass.${lang}.1.in)
			set(sub ${lang}/man1)
		else()
			set(source doc/classpass.1.in)
			set(sub man1)
		endif()
		set(dir ${CMAKE_CURRENT_BINARY_DIR}/man/${sub})
		classpass_man(${CMAKE_CURRENT_SOURCE_DIR}/${source} ${dir})
		classpass_gz(${dir}/classpass.1 ${dir} man)
		install(FILES ${man} DESTINATION ${CMAKE_INSTALL_MANDIR}/${sub})
		list(APPEND docs ${man})
	endforeach()
	if(NOT CLASSPASS_BUNDLE)
		classpass_gz(${pkgdir}/changelog ${CMAKE_CURRENT_BINARY_DIR}
			changelog)
		install(FILES ${pkgdir}/copyright ${changelog}
			DESTINATION ${CMAKE_INSTALL_DOCDIR})
		list(APPEND docs ${changelog})
	endif()
	add_custom_target(docs ALL DEPENDS ${docs})
endif()

if(CLASSPASS_BUNDLE)
	if(WIN32)
		# Windows text, named so that a double click opens it in
		# Notepad: the licence, and a readme for whoever unzipped the
		# folder (README.md is for those who build the program).
		set(docs "")
		foreach(pair IN ITEMS LICENSE:LICENSE.txt
				doc/README-windows.txt:README.txt)
			string(REPLACE ":" ";" pair ${pair})
			list(GET pair 0 in)
			list(GET pair 1 out)
			set(out ${CMAKE_CURRENT_BINARY_DIR}/${out})
			add_custom_command(OUTPUT ${out}
				COMMAND ${CMAKE_COMMAND}
					-DIN=${CMAKE_CURRENT_SOURCE_DIR}/${in}
					-DOUT=${out} -P
					${CMAKE_CURRENT_LIST_DIR}/wintext.cmake
				DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${in}
					${CMAKE_CURRENT_LIST_DIR}/wintext.cmake
				VERBATIM)
			list(APPEND docs ${out})
		endforeach()
		add_custom_target(docs ALL DEPENDS ${docs})
		install(FILES ${docs} DESTINATION .)
	else()
		install(FILES LICENSE README.md DESTINATION .)
	endif()
endif()
