# What `cmake --install` puts in place, and the Debian package that cpack
# builds from it (`cpack -G DEB`), with its run-time dependencies read off
# the built program by dpkg-shlibdeps.
include(GNUInstallDirs)

install(TARGETS wavepick RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
if(NOT WIN32)
  install(FILES ${PROJECT_SOURCE_DIR}/man/wavepick.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
          COMPONENT program)
endif()

set(CPACK_PACKAGE_NAME wavepick)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pick one WAVE file in an Open dialog and print the choice")
set(CPACK_PACKAGE_CONTACT "wavepick developers <wavepick@localhost>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Two packages: wavepick (the program and its terminal dialog) and, where
# the desktop module is built, wavepick-desktop with it. Terminal users get
# no toolkit; the desktop package depends on GTK 3 (read off the module)
# and on the program, which only suggests it.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME wavepick)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SUGGESTS wavepick-desktop)
set(CPACK_DEBIAN_DESKTOP_PACKAGE_NAME wavepick-desktop)
set(CPACK_DEBIAN_DESKTOP_PACKAGE_DEPENDS "wavepick (= ${PROJECT_VERSION})")
set(CPACK_COMPONENT_PROGRAM_DESCRIPTION
    "pick one WAVE file in an Open dialog and print the choice\n"
    " The terminal Open dialog; with wavepick-desktop, a desktop window too.")
set(CPACK_COMPONENT_DESKTOP_DESCRIPTION
    "wavepick's desktop Open dialog (GTK 3)\n"
    " Shown when wavepick runs without a terminal on a desktop.")
if(TARGET wavepick_desktop)
  set(CPACK_COMPONENTS_ALL program desktop)
else()
  set(CPACK_COMPONENTS_ALL program)
endif()
include(CPack)
