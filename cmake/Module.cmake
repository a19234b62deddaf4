# The module: everything the host loads from lumireel.qsm.
lumireel_sources(MODULE_SOURCES MODULE_TESTS extension codegen publish editor controls)

# One set of objects serves the module and the module's tests, so tests see the
# hidden classes that the module does not export.
add_library(lumireel_objs OBJECT ${MODULE_SOURCES} ${LUMIREEL_RES_CPP})
lumireel_quote_root(lumireel_objs PUBLIC)
target_link_libraries(lumireel_objs PUBLIC qsplatform)
target_compile_options(lumireel_objs PRIVATE -fvisibility=hidden -fvisibility-inlines-hidden)
target_compile_definitions(lumireel_objs PRIVATE LUMIREEL_BUILDING_MODULE)
add_dependencies(lumireel_objs lumireel_resources)

add_library(lumireel MODULE $<TARGET_OBJECTS:lumireel_objs>)
set_target_properties(lumireel PROPERTIES PREFIX "" OUTPUT_NAME lumireel SUFFIX ".qsm"
  LINK_DEPENDS ${CMAKE_SOURCE_DIR}/extension/exports.map)
target_link_libraries(lumireel PRIVATE qsplatform)
target_link_options(lumireel PRIVATE
  -Wl,--version-script=${CMAKE_SOURCE_DIR}/extension/exports.map -Wl,--no-undefined)

if(MODULE_TESTS)
  add_executable(module_tests ${MODULE_TESTS})
  target_link_libraries(module_tests PRIVATE lumireel_objs qsplatform GTest::gtest_main)
  target_compile_definitions(module_tests PRIVATE LUMIREEL_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                                 LUMIREEL_SCREENSHOT_DIR="${CMAKE_BINARY_DIR}/screenshots"
                                                 LUMIREEL_TEST_FONTS_CONF="${CMAKE_BINARY_DIR}/testfonts/fonts.conf")
  # The font list's tests add fonts of their own (tools/make_test_fonts.cpp).
  add_dependencies(module_tests lumireel_test_fonts)
  add_test(NAME module_tests COMMAND module_tests)
endif()
