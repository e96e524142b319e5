# Read by cpack as it runs.  The times that the packages record come from
# SOURCE_DATE_EPOCH; where it is not set, from the date of the latest
# changelog entry.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
	set(ENV{SOURCE_DATE_EPOCH} ${CPACK_CLASSPASS_EPOCH})
endif()
