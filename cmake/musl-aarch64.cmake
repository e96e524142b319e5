# classpass for any 64-bit Arm Linux: cross-compiled with Debian's
# g++-aarch64-linux-gnu, static-pie with musl (cmake/musl.cmake), and
# tested under qemu-aarch64 (Debian's qemu-user).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CLASSPASS_MUSL aarch64)
set(CLASSPASS_MUSL_PACKAGE
	"musl-dev:arm64, after dpkg --add-architecture arm64 and apt-get update")
# A tool found once and removed since is looked for again.
if(CLASSPASS_AARCH64_CXX AND NOT EXISTS "${CLASSPASS_AARCH64_CXX}")
	unset(CLASSPASS_AARCH64_CXX CACHE)
endif()
find_program(CLASSPASS_AARCH64_CXX aarch64-linux-gnu-g++)
if(NOT CLASSPASS_AARCH64_CXX)
	message(FATAL_ERROR "No compiler for 64-bit Arm: install Debian's "
		"g++-aarch64-linux-gnu")
endif()
set(CMAKE_CXX_COMPILER ${CLASSPASS_AARCH64_CXX})
include(${CMAKE_CURRENT_LIST_DIR}/musl.cmake)

# qemu-aarch64 runs it for the tests, as cmake/qemu.cmake finds it: a
# static program needs no Arm libraries under the emulator.
