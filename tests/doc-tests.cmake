# The documents that quote the report, checked against its text: a report
# line changed in the program and its fixtures, and not in a document, or
# the other way round, fails here, naming the document and its line.  Each
# document with the quotes that it must hold (tests/quotes.cmake): zh, the
# three lines; en, their English; en1, the English of the first alone.  It
# needs neither GoogleTest nor the built program.
add_test(NAME docs.report
	COMMAND ${CMAKE_COMMAND} -DREPORT=${CMAKE_CURRENT_SOURCE_DIR}/expected.utf8
		-DSOURCE=${PROJECT_SOURCE_DIR}
		-P ${CMAKE_CURRENT_SOURCE_DIR}/quotes.cmake --
		README.md:zh+en1
		doc/classpass.1.in:en
		doc/classpass.zh_TW.1.in:zh
		doc/README-linux.txt.in:zh+en1
		doc/README-windows.txt:zh+en1)
