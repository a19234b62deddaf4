# Turns the compiled .res file INPUT into the C++ source OUTPUT that defines
# SYMBOL and SYMBOLSize (SYMBOL g_lumireelResources unless given). OUTPUT is
# replaced only when its text changes, so an unchanged image does not
# recompile the module.
if(NOT SYMBOL)
  set(SYMBOL g_lumireelResources)
endif()
get_filename_component(input_name ${INPUT} NAME)
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
# Twenty bytes a line keeps the file readable.
set(lines "")
set(offset 0)
while(offset LESS hex_length)
  string(SUBSTRING "${hex}" ${offset} 40 chunk)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," chunk "${chunk}")
  string(APPEND lines "  ${chunk}\n")
  math(EXPR offset "${offset} + 40")
endwhile()
file(WRITE ${OUTPUT}.tmp
"// Generated from ${input_name} by res/embed_res.cmake. Do not edit.\n"
"#include <cstddef>\n\n"
"extern const unsigned char ${SYMBOL}[];\n"
"extern const std::size_t ${SYMBOL}Size;\n\n"
"// Entries of a .res stream are DWORD-aligned from its start.\n"
"alignas(4) const unsigned char ${SYMBOL}[] = {\n${lines}};\n"
"const std::size_t ${SYMBOL}Size = ${size};\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUTPUT}.tmp ${OUTPUT})
file(REMOVE ${OUTPUT}.tmp)
