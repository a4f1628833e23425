# Warnings for our own targets. Third-party headers come in as SYSTEM includes.
function(beatmix_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Wcast-align
    -Wno-missing-field-initializers)
endfunction()
