# Project-wide compiler flags, applied to every target through bv_target_defaults().
add_library(bv_flags INTERFACE)
target_compile_options(bv_flags INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
  -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wconversion -Wno-sign-conversion -Wimplicit-fallthrough)
if(BV_WARNINGS_AS_ERRORS)
  target_compile_options(bv_flags INTERFACE -Werror)
endif()
if(BV_SANITIZE)
  target_compile_options(bv_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(bv_flags INTERFACE -fsanitize=address,undefined)
endif()

function(bv_target_defaults target)
  target_link_libraries(${target} PRIVATE bv_flags)
endfunction()
