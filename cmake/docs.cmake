# The documents installed beside the program: its man pages, in English and
# in Traditional Chinese, and, for a plain install, its copyright and
# changelog; for a one-folder install (CLASSPASS_ONE_FOLDER), the licence
# and the readme.

# The release's date and time, read here alone: the latest entry of
# packaging/changelog, as its trailer line writes it (Tue, 22 Dec 2026
# 00:00:00 +0000).  classpass_release_date(DATE EPOCH) gives DATE, the
# man pages' date (mdoc's .Dd), the day as the line writes it with the
# month's English name (December 22, 2026), and EPOCH, its time in seconds
# since 1970 (UTC), which cpack gives the packages' files where
# SOURCE_DATE_EPOCH is not set (packaging/release-time.cmake).  The clock,
# the time zone and the locale of the build do not show in them; a new
# entry dates them anew, at the next configure.
function(classpass_release_date date epoch)
	set(log ${PROJECT_SOURCE_DIR}/packaging/changelog)
	set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY
		CMAKE_CONFIGURE_DEPENDS ${log})
	file(READ ${log} text)
	set(day "([0-9]?[0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
	set(time "([0-9][0-9]):([0-9][0-9]):([0-9][0-9]) ([-+])([0-9][0-9])([0-9][0-9])")
	set(abbr Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
	set(names January February March April May June July August
		September October November December)
	set(month -1)
	if(text MATCHES "\n -- [^\n]*>  [A-Z][a-z][a-z], ${day}${time}\n")
		foreach(i RANGE 1 9)
			set(n${i} ${CMAKE_MATCH_${i}})
		endforeach()
		# Each number as a decimal, without its leading zero.
		foreach(i 1 3 4 5 6 8 9)
			string(REGEX REPLACE "^0+([0-9])" "\\1" n${i} ${n${i}})
		endforeach()
		list(FIND abbr ${n2} month)
	endif()
	if(month EQUAL -1)
		message(FATAL_ERROR "packaging/changelog: the latest entry "
			"ends in no line \" -- NAME <EMAIL>  Day, D Mon YYYY "
			"HH:MM:SS +ZZZZ\" with a month in English")
	endif()
	list(GET names ${month} name)
	set(${date} "${name} ${n1}, ${n3}" PARENT_SCOPE)
	# The days since 1970-01-01 of the proleptic Gregorian calendar, in
	# years that start on 1 March, so that a leap day ends its year.
	set(y ${n3})
	if(month LESS 2)
		math(EXPR y "${y} - 1")
	endif()
	math(EXPR era "${y} / 400")
	math(EXPR yoe "${y} - ${era} * 400")
	math(EXPR doy "(153 * ((${month} + 10) % 12) + 2) / 5 + ${n1} - 1")
	math(EXPR doe "${yoe} * 365 + ${yoe} / 4 - ${yoe} / 100 + ${doy}")
	math(EXPR days "${era} * 146097 + ${doe} - 719468")
	math(EXPR zone "${n7}(${n8} * 3600 + ${n9} * 60)")
	math(EXPR seconds
		"${days} * 86400 + ${n4} * 3600 + ${n5} * 60 + ${n6} - (${zone})")
	set(${epoch} ${seconds} PARENT_SCOPE)
endfunction()
classpass_release_date(CLASSPASS_MAN_DATE CLASSPASS_RELEASE_EPOCH)

# The man pages, one for each language of CLASSPASS_MAN_LANGS: en, and
# zh_TW.  classpass_man_page(LANG SOURCE SUB) gives LANG's source in doc/,
# and its folder in a manual's tree (man1, or LANG/man1): where it is
# built under CLASSPASS_MAN_DIR, and installed under CMAKE_INSTALL_MANDIR,
# as classpass.1, and classpass.1${CLASSPASS_MAN_SUFFIX} once compressed.
set(CLASSPASS_MAN_LANGS en zh_TW)
set(CLASSPASS_MAN_DIR ${CMAKE_CURRENT_BINARY_DIR}/man)
function(classpass_man_page lang source sub)
	if(lang STREQUAL "en")
		set(${source} ${PROJECT_SOURCE_DIR}/doc/classpass.1.in PARENT_SCOPE)
		set(${sub} man1 PARENT_SCOPE)
	else()
		set(${source} ${PROJECT_SOURCE_DIR}/doc/classpass.${lang}.1.in
			PARENT_SCOPE)
		set(${sub} ${lang}/man1 PARENT_SCOPE)
	endif()
endfunction()

# classpass_man(SOURCE DIR OUT): SOURCE, configured with the date and the
# version (@CLASSPASS_MAN_DATE@ and @PROJECT_VERSION@), into
# DIR/classpass.1 at build time, with the points where a line of Chinese
# may break (han-breaks.cmake, which uses lines.cmake, both beside this
# file).  The page's path goes into OUT.
set(CLASSPASS_HAN_BREAKS ${CMAKE_CURRENT_LIST_DIR}/han-breaks.cmake)
function(classpass_man source dir out)
	get_filename_component(name ${source} NAME_WLE)
	set(versioned ${CMAKE_CURRENT_BINARY_DIR}/doc/${name})
	configure_file(${source} ${versioned} @ONLY)
	set(breaks ${CLASSPASS_HAN_BREAKS})
	add_custom_command(OUTPUT ${dir}/classpass.1
		COMMAND ${CMAKE_COMMAND} -DIN=${versioned}
			-DOUT=${dir}/classpass.1 -P ${breaks}
		DEPENDS ${versioned} ${breaks}
			${CMAKE_CURRENT_FUNCTION_LIST_DIR}/lines.cmake VERBATIM)
	set(${out} ${dir}/classpass.1 PARENT_SCOPE)
endfunction()

# classpass_gz(FILE DIR OUT): OUT is FILE compressed into DIR when gzip
# is there, FILE otherwise.  gzip -n keeps the file's name and time out of what it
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

# The documents of a Unix install, in a function, which keeps its names to
# itself.  The configured pages sit in the build tree as in a manual's
# tree, each compressed beside itself.
function(classpass_unix_docs)
	set(docs "")
	foreach(lang ${CLASSPASS_MAN_LANGS})
		classpass_man_page(${lang} source sub)
		set(dir ${CLASSPASS_MAN_DIR}/${sub})
		classpass_man(${source} ${dir} page)
		classpass_gz(${page} ${dir} man)
		install(FILES ${man} DESTINATION ${CMAKE_INSTALL_MANDIR}/${sub})
		list(APPEND docs ${man})
	endforeach()
	if(NOT CLASSPASS_ONE_FOLDER)
		classpass_gz(${PROJECT_SOURCE_DIR}/packaging/changelog
			${CMAKE_CURRENT_BINARY_DIR} changelog)
		install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${changelog}
			DESTINATION ${CMAKE_INSTALL_DOCDIR})
		list(APPEND docs ${changelog})
	endif()
	add_custom_target(docs ALL DEPENDS ${docs})
endfunction()

# The documents of a one-folder install on Windows: Windows text, named so
# that a double click opens it in Notepad: the licence, and a readme for
# whoever unzipped the folder (README.md is for those who build the
# program).
function(classpass_windows_docs)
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
				${CMAKE_CURRENT_FUNCTION_LIST_DIR}/wintext.cmake
			DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${in}
				${CMAKE_CURRENT_FUNCTION_LIST_DIR}/wintext.cmake
			VERBATIM)
		list(APPEND docs ${out})
	endforeach()
	add_custom_target(docs ALL DEPENDS ${docs})
	install(FILES ${docs} DESTINATION .)
endfunction()

if(NOT WIN32)
	find_program(CLASSPASS_GZIP gzip)
	if(CLASSPASS_GZIP)
		set(CLASSPASS_MAN_SUFFIX .gz)
	else()
		set(CLASSPASS_MAN_SUFFIX "")
	endif()
	classpass_unix_docs()
endif()

if(CLASSPASS_ONE_FOLDER)
	if(WIN32)
		classpass_windows_docs()
	else()
		# The readme for whoever unpacked the tarball, as the zip has
		# its own, configured with the version that it names the
		# tarball by.
		install(FILES LICENSE DESTINATION .)
		configure_file(doc/README-linux.txt.in doc/README @ONLY)
		install(FILES ${CMAKE_CURRENT_BINARY_DIR}/doc/README DESTINATION .)
	endif()
endif()
