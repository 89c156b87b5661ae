# `cmake --install build [--prefix DIR]` (DESTDIR honoured) lays out:
#   bin/kordex                          the editor
#   lib/kordex/libkordex_*.so           its modules (cmake/modules.cmake, window.cmake)
#   share/man/man1/kordex.1             the manual page
#   share/applications/kordex.desktop   the menu entries: in a terminal, and
#   share/applications/kordex-window.desktop  in a window
#   share/mime/packages/kordex.xml      the .KDX file type
#   share/doc/kordex/README.md
# and `cpack -G DEB` (in the build folder) packs the same into a Debian package
# whose dependencies dpkg-shlibdeps reads from the executable and the modules.
include(GNUInstallDirs)

install(TARGETS kordex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/data/kordex.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/data/kordex.desktop ${CMAKE_SOURCE_DIR}/data/kordex-window.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/kordex.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kordex)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kordex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen tablature editor for guitar, bass and banjo")
set(CPACK_PACKAGE_DESCRIPTION "Kordex edits tablature in a terminal or a window: up to four \
tracks of 4, 5 or 6 strings, note and track effects, bar lines, repeats, playback on an \
emulated FM chip, export as text tab and Standard MIDI File, import of text tab.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Kordex developers <kordex@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# The shell (File, DOS shell) opens in the desktop's terminal from the window.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "x-terminal-emulator")
include(CPack)
