# Run by cpack on each package it has made, before it copies the package
# out: the package is packed again to the same bytes whoever builds it.
# Its checks are tests that run after cpack (checks.cmake).  A
# package made again is not checked yet, so its old checksum goes.  A
# repack that fails fails cpack; cpack would still copy out what it has,
# so the package is removed, here and where cpack puts it, lest it pass
# for a good one.
foreach(pkg ${CPACK_PACKAGE_FILES})
	get_filename_component(name ${pkg} NAME)
	set(out ${CPACK_PACKAGE_DIRECTORY}/${name})
	file(REMOVE ${out} ${out}.sha256)
	execute_process(COMMAND sh ${CPACK_CLASSPASS_SOURCE}/packaging/repack.sh
		${pkg} RESULT_VARIABLE rc)
	if(NOT rc EQUAL 0)
		file(REMOVE ${pkg})
		message(FATAL_ERROR "${name} failed to pack again; it is removed")
	endif()
endforeach()
