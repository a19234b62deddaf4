# Quoted includes name a file by its path from the repository's root
# ("platform/ui/window_record.h", "controls/color_picker.h"); angle brackets are
# for libraries' public headers (<platform/...> from platform/include/), which
# this root never answers, so a private header cannot pass for a public one.
function(lumireel_quote_root target scope)
  target_compile_options(${target} ${scope} "SHELL:-iquote ${CMAKE_SOURCE_DIR}")
endfunction()

# Each folder's sources are found by pattern, so adding a file needs no edit here.
# Files ending in _test.cpp are tests and go into the folder's test program.
function(lumireel_sources out_src out_tests)
  set(src)
  set(tests)
  foreach(dir ${ARGN})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    foreach(f ${found})
      if(f MATCHES "_test\\.cpp$")
        list(APPEND tests ${f})
      else()
        list(APPEND src ${f})
      endif()
    endforeach()
  endforeach()
  set(${out_src} ${src} PARENT_SCOPE)
  set(${out_tests} ${tests} PARENT_SCOPE)
endfunction()
