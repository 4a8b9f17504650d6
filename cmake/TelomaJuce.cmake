# The JUCE modules, compiled once per build into one static library that the plug-in and every program
# and test on JUCE link. Hosting of VST3 and LV2 is compiled in, so the host-level tests link it too;
# the modules see the plug-in's definitions, as they would inside the plug-in's own code. Modal loops are
# permitted so that tests and benchmarks can run the message loop for a while.
add_library(teloma_juce STATIC)
target_link_libraries(teloma_juce PRIVATE
    juce::juce_audio_utils
    juce::juce_audio_processors
    juce::juce_audio_formats
    juce::juce_gui_extra
    juce::juce_recommended_config_flags)

set(TELOMA_JUCE_MODULES juce_audio_basics juce_audio_devices juce_audio_formats juce_audio_processors
    juce_audio_utils juce_core juce_data_structures juce_events juce_graphics juce_gui_basics juce_gui_extra)
set(TELOMA_JUCE_DEFINITIONS
    JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_PLUGINHOST_VST3=1
    JUCE_PLUGINHOST_LV2=1
    JucePlugin_Build_Standalone=1
    JucePlugin_Name="QUARNE Teloma")
foreach(module IN LISTS TELOMA_JUCE_MODULES)
    list(APPEND TELOMA_JUCE_DEFINITIONS JUCE_MODULE_AVAILABLE_${module}=1)
endforeach()
target_compile_definitions(teloma_juce PUBLIC ${TELOMA_JUCE_DEFINITIONS})
target_include_directories(teloma_juce PUBLIC $<TARGET_PROPERTY:juce::juce_audio_processors,INTERFACE_INCLUDE_DIRECTORIES>)

find_package(PkgConfig REQUIRED)
pkg_check_modules(TELOMA_JUCE_SYSTEM REQUIRED IMPORTED_TARGET freetype2 libpng libjpeg
    flac vorbisenc vorbisfile vorbis ogg)
target_link_libraries(teloma_juce PUBLIC PkgConfig::TELOMA_JUCE_SYSTEM z rt ${CMAKE_DL_LIBS} Threads::Threads)

# Inside a plug-in binary, JUCE's symbols stay private to it.
set_target_properties(teloma_juce PROPERTIES
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)

# The Standalone plays through ALSA and through JACK (or PipeWire's JACK). JUCE opens the JACK library
# at run time: building needs only its headers. Only the audio devices module sees the two switches.
find_path(TELOMA_JACK_HEADERS jack/jack.h)
if(NOT TELOMA_JACK_HEADERS)
    message(FATAL_ERROR "JACK's headers are missing: tools/deps.sh installs them (libjack-jackd2-dev)")
endif()
set_property(SOURCE ${JUCE_MODULES_DIR}/juce_audio_devices/juce_audio_devices.cpp
    TARGET_DIRECTORY teloma_juce APPEND PROPERTY COMPILE_DEFINITIONS JUCE_JACK=1 JUCE_ALSA=1)
