# 32-bit Windows test programs: the release toolchain (mingw-i686.cmake) with the posix thread
# model, whose std::mutex GoogleTest needs. The programs run in the emulated machine.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-i686.cmake)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
