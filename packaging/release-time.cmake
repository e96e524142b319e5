# Read by cpack as it starts.  The times that the packages record are
# SOURCE_DATE_EPOCH; where it is not set, the time of the latest changelog
# entry, as the configure read it (cmake/docs.cmake).
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
	set(ENV{SOURCE_DATE_EPOCH} ${CPACK_CLASSPASS_EPOCH})
endif()
