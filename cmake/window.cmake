# The pixel side of Kordex: the full screen font generated from a Debian
# console font at build time, and the desktop window back end as the module
# libkordex_window.so (SDL2), which the kordex executable loads only when the
# window is chosen and never links.

# --- ScreenFont: the program's glyphs merged with a console font's ---------
set(KORDEX_CONSOLE_FONT /usr/share/consolefonts/FullGreek-VGA16.psf.gz
    CACHE FILEPATH "8 x 16 PSF console font with a Unicode table (console-setup-linux)")
if(NOT EXISTS ${KORDEX_CONSOLE_FONT})
  message(FATAL_ERROR "Console font ${KORDEX_CONSOLE_FONT} not found: install console-setup-linux")
endif()

# The PSF reader (src/screen/font/psf_font.cpp) serves the generator and is
# tested in test_screen.
set(KORDEX_PSF_FONT_SOURCE ${CMAKE_SOURCE_DIR}/src/screen/font/psf_font.cpp)
add_executable(kordex_make_screen_font
  ${CMAKE_SOURCE_DIR}/src/screen/font/make_screen_font.cpp
  ${KORDEX_PSF_FONT_SOURCE}
  ${CMAKE_SOURCE_DIR}/src/screen/screen_font.cpp
  ${CMAKE_SOURCE_DIR}/src/screen/glyphs.cpp)
target_include_directories(kordex_make_screen_font PRIVATE ${KORDEX_VIEWS}/screen)
set_target_properties(kordex_make_screen_font PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
if(TARGET test_screen)
  target_sources(test_screen PRIVATE ${KORDEX_PSF_FONT_SOURCE})
endif()

set(KORDEX_SCREEN_FONT_CPP ${CMAKE_BINARY_DIR}/generated/screen_font_table.cpp)
add_custom_command(
  OUTPUT ${KORDEX_SCREEN_FONT_CPP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND sh -c "gzip -dc \"$1\" | \"$2\" \"$3\"" make-screen-font
          ${KORDEX_CONSOLE_FONT} $<TARGET_FILE:kordex_make_screen_font> ${KORDEX_SCREEN_FONT_CPP}
  DEPENDS kordex_make_screen_font ${KORDEX_CONSOLE_FONT}
  COMMENT "Generating ScreenFont from ${KORDEX_CONSOLE_FONT}"
  VERBATIM)
# One target makes the table; the libraries that compile it wait for it, so
# parallel builds never run the generator twice at once.
add_custom_target(kordex_screen_font DEPENDS ${KORDEX_SCREEN_FONT_CPP})
target_sources(kordex_screen PRIVATE ${KORDEX_SCREEN_FONT_CPP})
add_dependencies(kordex_screen kordex_screen_font)

# --- The window module -----------------------------------------------------
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)

# The pure parts (key mapping, layout) as their own library for the tests.
add_library(kordex_window_core STATIC
  ${CMAKE_SOURCE_DIR}/src/window/sdl_keys.cpp
  ${CMAKE_SOURCE_DIR}/src/window/window_layout.cpp)
kordex_include_view(window ${KORDEX_SEES_window})
target_include_directories(kordex_window_core PUBLIC ${KORDEX_VIEWS}/window ${SDL2_INCLUDE_DIRS})
target_link_libraries(kordex_window_core PUBLIC kordex_screen)
set_target_properties(kordex_window_core PROPERTIES
  POSITION_INDEPENDENT_CODE ON CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)

# The module links its own copy of the screen and os libraries it draws and
# maps with (their symbols kept inside it), so it needs nothing from the
# executable but the Backend vtable.
add_library(kordex_window SHARED
  ${CMAKE_SOURCE_DIR}/src/window/window_backend.cpp
  ${CMAKE_SOURCE_DIR}/src/window/x11_errors.cpp)
target_link_libraries(kordex_window PRIVATE kordex_window_core kordex_screen kordex_os
  PkgConfig::SDL2 PkgConfig::X11)
target_link_options(kordex_window PRIVATE -Wl,--exclude-libs,ALL)
set_target_properties(kordex_window PROPERTIES
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
  CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
target_link_options(kordex_window PRIVATE -Wl,-Bsymbolic)
if(NOT KORDEX_ANY_SANITIZER)
  # Every symbol resolved inside the module (clang's sanitizer runtime lives
  # in the executable, so not under the sanitizers).
  target_link_options(kordex_window PRIVATE -Wl,--no-undefined)
endif()
add_dependencies(kordex kordex_window)
include(GNUInstallDirs)
install(TARGETS kordex_window LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/kordex)

# --- Tests -----------------------------------------------------------------
if(BUILD_TESTING)
  find_package(GTest REQUIRED)
  include(GoogleTest)
  file(GLOB window_test_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/window/*_test.cpp)
  add_executable(test_window ${window_test_sources})
  target_link_libraries(test_window PRIVATE kordex_window_core kordex_test_support GTest::gtest GTest::gtest_main)
  target_include_directories(test_window PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  gtest_discover_tests(test_window DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${KORDEX_TEST_ENVIRONMENT}")

  # The built editor in a window on a private Xvfb display, compared with the
  # same editor on the scripted back end.
  file(GLOB window_e2e_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/window/*_test.cpp)
  add_executable(test_window_e2e ${window_e2e_sources})
  target_link_libraries(test_window_e2e PRIVATE kordex_window_core kordex_test_support_app
    GTest::gtest GTest::gtest_main)
  target_include_directories(test_window_e2e PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(test_window_e2e PRIVATE
    KORDEX_BINARY="$<TARGET_FILE:kordex>"
    KORDEX_TEST_ARTEFACTS="${CMAKE_BINARY_DIR}/window-screenshots"
    KORDEX_LSAN_SUPPRESSIONS="${CMAKE_SOURCE_DIR}/tests/e2e/window/lsan.supp")
  add_dependencies(test_window_e2e kordex kordex_window)
  target_link_libraries(test_window_e2e PRIVATE PkgConfig::X11)
  gtest_discover_tests(test_window_e2e DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${KORDEX_TEST_ENVIRONMENT}")
  # A terminal start must not map SDL: the executable links none of it.
  add_test(NAME KordexLinksNoSdl
    COMMAND sh -c "readelf -d \"$1\" | grep NEEDED | grep -qi sdl && exit 1 || exit 0" kordex-readelf $<TARGET_FILE:kordex>)
endif()

# --- Benchmark (bench/window_bench.cpp is built by bench/) -------------------
if(TARGET window_bench)
  target_include_directories(window_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(window_bench PRIVATE kordex_test_support)
  target_compile_definitions(window_bench PRIVATE KORDEX_BINARY="$<TARGET_FILE:kordex>")
  add_dependencies(window_bench kordex kordex_window)
endif()
