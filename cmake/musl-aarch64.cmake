# classpass for any 64-bit Arm Linux: cross-compiled with Debian's
# g++-aarch64-linux-gnu, static-pie with musl (cmake/musl.cmake), and
# tested under qemu-aarch64 (Debian's qemu-user).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CLASSPASS_MUSL aarch64)
set(CLASSPASS_MUSL_PACKAGE
	"musl-dev:arm64, after dpkg --add-architecture arm64 and apt-get update")
# A tool found once and removed since is looked for again.
foreach(var CLASSPASS_AARCH64_CXX CLASSPASS_QEMU)
	if(${var} AND NOT EXISTS "${${var}}")
		unset(${var} CACHE)
	endif()
endforeach()
find_program(CLASSPASS_AARCH64_CXX aarch64-linux-gnu-g++)
if(NOT CLASSPASS_AARCH64_CXX)
	message(FATAL_ERROR "No compiler for 64-bit Arm: install Debian's "
		"g++-aarch64-linux-gnu")
endif()
set(CMAKE_CXX_COMPILER ${CLASSPASS_AARCH64_CXX})
include(${CMAKE_CURRENT_LIST_DIR}/musl.cmake)

# A static program needs no Arm libraries under the emulator.
find_program(CLASSPASS_QEMU qemu-aarch64)
if(CLASSPASS_QEMU)
	set(CMAKE_CROSSCOMPILING_EMULATOR ${CLASSPASS_QEMU})
endif()
