# Kordex's optional modules: shared libraries the editor loads with dlopen
# (platform::LoadModule) the first time it needs them, so the executable links
# none of their libraries. Each lands beside the executable in the build tree
# and in ${CMAKE_INSTALL_LIBDIR}/kordex once installed.
include(GNUInstallDirs)

# kordex_module(<target> OUTPUT_NAME <name> SOURCES <files...> [PKG_CONFIG <modules...>])
# builds lib<name>.so from the sources, linked against the pkg-config modules,
# with only symbols marked visibility("default") exported. The editor and the
# tests depend on it, so building either builds the module.
function(kordex_module target)
  cmake_parse_arguments(MODULE "" "OUTPUT_NAME" "SOURCES;PKG_CONFIG" ${ARGN})
  add_library(${target} MODULE ${MODULE_SOURCES})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${MODULE_OUTPUT_NAME}
    PREFIX "lib"
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  # The module sees what its include view shows (os and audio).
  kordex_include_view(${target} ${KORDEX_SEES_audio_module})
  target_include_directories(${target} PRIVATE ${KORDEX_VIEWS}/${target})
  foreach(package ${MODULE_PKG_CONFIG})
    string(MAKE_C_IDENTIFIER "KORDEX_MODULE_${package}" prefix)
    pkg_check_modules(${prefix} REQUIRED IMPORTED_TARGET ${package})
    target_link_libraries(${target} PRIVATE PkgConfig::${prefix})
  endforeach()
  if(NOT KORDEX_ANY_SANITIZER)
    # Every symbol resolved at link time, not at the first dlopen.
    target_link_options(${target} PRIVATE -Wl,-z,defs)
  endif()
  install(TARGETS ${target} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/kordex)
  foreach(user kordex test_audio test_sound test_app)
    if(TARGET ${user})
      add_dependencies(${user} ${target})
    endif()
  endforeach()
endfunction()

# The sound output: SDL2's audio device, the Nuked OPL3 chip of libadplug,
# FluidSynth's General MIDI synthesiser and RtMidi's system MIDI ports (ALSA
# sequencer, JACK).
file(GLOB sound_module_sources CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/audio/module/*.cpp)
kordex_module(kordex_sound_module
  OUTPUT_NAME kordex_sound
  SOURCES ${sound_module_sources}
  PKG_CONFIG sdl2 adplug fluidsynth rtmidi jack alsa)
foreach(bench audio_bench midi_bench)
  if(TARGET ${bench})
    add_dependencies(${bench} kordex_sound_module)
  endif()
endforeach()
