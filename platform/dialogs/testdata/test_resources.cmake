# The platform's test dialogs: dialog_tests.rc compiled by GNU windres into
# the binary .res form and embedded in the platform's test program as
# g_dialogTestResources, as the module embeds its own resources.
find_program(LUMIREEL_WINDRES NAMES x86_64-w64-mingw32-windres)
if(NOT LUMIREEL_WINDRES)
  message(FATAL_ERROR "x86_64-w64-mingw32-windres not found: it compiles the test dialogs. "
                      "Install the Debian package binutils-mingw-w64-x86-64 (scripts/bootstrap does).")
endif()
find_program(LUMIREEL_CPP NAMES cpp REQUIRED)

set(dialog_test_dir ${CMAKE_CURRENT_SOURCE_DIR}/dialogs/testdata)
set(dialog_test_res ${CMAKE_CURRENT_BINARY_DIR}/dialog_tests.res)
set(DIALOG_TEST_RES_CPP ${CMAKE_CURRENT_BINARY_DIR}/dialog_tests_res.cpp)

add_custom_command(
  OUTPUT ${dialog_test_res}
  COMMAND ${LUMIREEL_WINDRES} --preprocessor=${LUMIREEL_CPP}
          --input-format=rc --output-format=res
          -I ${dialog_test_dir} -I ${CMAKE_SOURCE_DIR}/res -i ${dialog_test_dir}/dialog_tests.rc -o ${dialog_test_res}
  DEPENDS ${dialog_test_dir}/dialog_tests.rc ${dialog_test_dir}/test_resource.h ${dialog_test_dir}/test_defs.h
          ${CMAKE_SOURCE_DIR}/res/winres_defs.h
  COMMENT "Compiling the test dialogs"
  VERBATIM)

add_custom_command(
  OUTPUT ${DIALOG_TEST_RES_CPP}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${dialog_test_res} -DOUTPUT=${DIALOG_TEST_RES_CPP} -DSYMBOL=g_dialogTestResources
          -P ${CMAKE_SOURCE_DIR}/res/embed_res.cmake
  DEPENDS ${dialog_test_res} ${CMAKE_SOURCE_DIR}/res/embed_res.cmake
  COMMENT "Embedding the test dialogs"
  VERBATIM)
