# x86_64 Windows, see mingw.cmake.
set(WAVEPICK_MINGW_ARCH x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
