# i686 (32-bit) Windows, see mingw.cmake.
set(WAVEPICK_MINGW_ARCH i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
