# Run by cpack on each package it has made, before it copies the package
# out and writes its checksum: the package is packed again to the same
# bytes whoever builds it, then checked as a user would get it.  Either
# failing fails cpack.  cpack would still copy out what it has, so a
# package that failed is removed, here and where cpack puts it, lest it
# pass for a good one.
foreach(pkg ${CPACK_PACKAGE_FILES})
	get_filename_component(name ${pkg} NAME)
	set(out ${CPACK_PACKAGE_DIRECTORY}/${name})
	file(REMOVE ${out} ${out}.sha256)
	set(dir ${CPACK_CLASSPASS_SOURCE}/packaging)
	execute_process(COMMAND sh ${dir}/repack.sh ${pkg} RESULT_VARIABLE rc)
	if(rc EQUAL 0)
		execute_process(COMMAND sh ${dir}/check.sh ${pkg}
			${CPACK_CLASSPASS_SOURCE} ${CPACK_CLASSPASS_OBJDUMP}
			${CPACK_CLASSPASS_WINESERVER} -- ${CPACK_CLASSPASS_EMULATOR}
			RESULT_VARIABLE rc)
	endif()
	if(NOT rc EQUAL 0)
		file(REMOVE ${pkg})
		message(FATAL_ERROR "${name} failed; it is removed")
	endif()
endforeach()
