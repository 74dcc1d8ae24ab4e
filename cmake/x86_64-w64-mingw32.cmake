# Cross-compiles the same sources as 64-bit Windows images, for testing on a machine that
# runs no 32-bit code.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
