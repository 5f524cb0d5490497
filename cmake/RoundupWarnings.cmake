# Warning set shared by every target of the tree.
function(roundup_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local
    -Wnon-virtual-dtor -Woverloaded-virtual -Wno-missing-field-initializers)
  if(ROUNDUP_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
