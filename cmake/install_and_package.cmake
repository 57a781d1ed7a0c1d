# What `cmake --install` puts in place, and the Debian package that cpack
# builds from it (`cpack -G DEB`), with its run-time dependencies read off
# the built program by dpkg-shlibdeps.
include(GNUInstallDirs)

install(TARGETS wavepick RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(NOT WIN32)
  install(FILES ${PROJECT_SOURCE_DIR}/man/wavepick.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

set(CPACK_PACKAGE_NAME wavepick)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pick one WAVE file in an Open dialog and print the choice")
set(CPACK_PACKAGE_CONTACT "wavepick developers <wavepick@localhost>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
