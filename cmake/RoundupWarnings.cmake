# Warning set shared by every target of the tree.
function(roundup_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local
    -Wnon-virtual-dtor -Woverloaded-virtual -Wno-missing-field-initializers)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 reports std::string assignments as overlapping copies at -O3
    # (a known false -Wrestrict of its string header).
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(ROUNDUP_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
