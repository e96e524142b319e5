# Read by cpack as it starts.  The times that the packages record are
# SOURCE_DATE_EPOCH; where it is not set, the date of the latest changelog
# entry, as Debian's own tools take it.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
	execute_process(COMMAND dpkg-parsechangelog
		-l ${CPACK_CLASSPASS_SOURCE}/packaging/changelog -STimestamp
		OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
		RESULT_VARIABLE rc)
	if(NOT rc EQUAL 0 OR NOT epoch MATCHES "^[0-9]+$")
		message(FATAL_ERROR "No release time: set SOURCE_DATE_EPOCH, or "
			"install dpkg-parsechangelog (Debian's dpkg-dev) to read "
			"it from packaging/changelog")
	endif()
	set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()
