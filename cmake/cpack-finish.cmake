# Run by cpack on each package it has made, before it copies the package
# out and writes its checksum: the package is packed again to the same
# bytes whoever builds it, then checked as a user would get it.  Either
# failing fails cpack, so no broken or unchecked package leaves it.
foreach(pkg ${CPACK_PACKAGE_FILES})
	execute_process(COMMAND sh ${CPACK_CLASSPASS_SOURCE}/packaging/repack.sh
		${pkg} RESULT_VARIABLE rc)
	if(NOT rc EQUAL 0)
		message(FATAL_ERROR "Packing ${pkg} again failed")
	endif()
	execute_process(COMMAND sh ${CPACK_CLASSPASS_SOURCE}/packaging/check.sh
		${pkg} ${CPACK_CLASSPASS_SOURCE} ${CPACK_CLASSPASS_OBJDUMP}
		${CPACK_CLASSPASS_EMULATOR} RESULT_VARIABLE rc)
	if(CPACK_CLASSPASS_WINESERVER)
		# The Wine server that ran the program ends before cpack does.
		execute_process(COMMAND ${CPACK_CLASSPASS_WINESERVER} -w)
	endif()
	if(NOT rc EQUAL 0)
		message(FATAL_ERROR "${pkg} failed its checks")
	endif()
endforeach()
