# `cmake --install build [--prefix DIR]` (DESTDIR honoured) lays out:
#   bin/kordex                          the editor
#   lib/kordex/libkordex_*.so           its modules (cmake/modules.cmake, window.cmake)
#   share/man/man1/kordex.1.gz          the manual page (gzip -9n, as Debian's)
#   share/applications/kordex.desktop   the menu entries: in a terminal, and
#   share/applications/kordex-window.desktop  in a window
#   share/mime/packages/kordex.xml      the .KDX file type
#   share/doc/kordex/README.md
#   share/doc/kordex/copyright          who holds the rights (Debian's format)
#   share/doc/kordex/changelog.gz
#   share/lintian/overrides/kordex      zlib linked in on purpose
# and `cpack -G DEB` (in the build folder) packs the same into a Debian package
# whose dependencies dpkg-shlibdeps reads from the executable and the modules,
# recommending the soundfont of the General MIDI card and a font that draws
# the circled frets; lintian finds no error in it (.ci/run checks).
include(GNUInstallDirs)

install(TARGETS kordex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# gzip -n leaves out the name and time, so the same page packs the same.
find_program(KORDEX_GZIP gzip REQUIRED)
set(KORDEX_COMPRESSED_DOCS ${CMAKE_BINARY_DIR}/compressed-docs)
foreach(doc kordex.1 changelog)
  add_custom_command(OUTPUT ${KORDEX_COMPRESSED_DOCS}/${doc}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KORDEX_COMPRESSED_DOCS}
    COMMAND sh -c "'${KORDEX_GZIP}' -9nc '${CMAKE_SOURCE_DIR}/data/${doc}' > '${KORDEX_COMPRESSED_DOCS}/${doc}.gz'"
    DEPENDS ${CMAKE_SOURCE_DIR}/data/${doc} VERBATIM)
endforeach()
add_custom_target(kordex_compressed_docs ALL
  DEPENDS ${KORDEX_COMPRESSED_DOCS}/kordex.1.gz ${KORDEX_COMPRESSED_DOCS}/changelog.gz)
install(FILES ${KORDEX_COMPRESSED_DOCS}/kordex.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/data/kordex.desktop ${CMAKE_SOURCE_DIR}/data/kordex-window.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/kordex.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/data/copyright
              ${KORDEX_COMPRESSED_DOCS}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kordex)
# zlib is linked statically on purpose (the start maps no library it does
# not need); the override tells lintian so.
install(FILES ${CMAKE_SOURCE_DIR}/data/lintian/kordex
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kordex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen tablature editor for guitar, bass and banjo")
# Lines of at most 80 characters, as a terminal of 80 x 25 shows them.
set(CPACK_PACKAGE_DESCRIPTION "Kordex edits tablature in a terminal or a window: up to four tracks
of 4, 5 or 6 strings, note and track effects, bar lines, repeats, playback on
an emulated FM chip, export as text tab and Standard MIDI File, import of text
tab.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Kordex developers <kordex@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# The shell (File, DOS shell) opens in the desktop's terminal from the window.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "x-terminal-emulator")
# The soundfont of "SB MIDI Out" and --card gm, and a font with the circled
# numbers 10 to 20 (Symbola is small; Noto's symbols come with the desktop).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "timgm6mb-soundfont, fonts-symbola | fonts-noto-core")
include(CPack)
