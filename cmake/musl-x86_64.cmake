# classpass for any x86-64 Linux: static-pie with musl (cmake/musl.cmake).
set(CLASSPASS_MUSL x86_64)
set(CLASSPASS_MUSL_PACKAGE "musl-dev")
set(CMAKE_CXX_COMPILER g++)
include(${CMAKE_CURRENT_LIST_DIR}/musl.cmake)
