# The game's two fonts come from Debian's font packages (fonts-quicksand, fonts-cherrybomb,
# installed by scripts/setup) and are copied into the generated content at build time, so
# the program reads them from its content and never from the system's font folders.
find_file(BEATMIX_FONT_QUICKSAND_BOLD Quicksand-Bold.ttf
  PATHS /usr/share/fonts/truetype/quicksand NO_DEFAULT_PATH
  DOC "Quicksand Bold (package fonts-quicksand)")
find_file(BEATMIX_FONT_CHERRYBOMB CherryBomb-Regular.otf
  PATHS /usr/share/fonts/opentype/cherrybomb NO_DEFAULT_PATH
  DOC "Cherry Bomb (package fonts-cherrybomb)")
foreach(var BEATMIX_FONT_QUICKSAND_BOLD BEATMIX_FONT_CHERRYBOMB)
  if(NOT ${var})
    message(FATAL_ERROR "${var}: font not found; run scripts/setup (fonts-quicksand, fonts-cherrybomb)")
  endif()
endforeach()

set(font_dir "${BEATMIX_GENERATED_CONTENT}/Fonts")
set(font_outputs "${font_dir}/Quicksand-Bold.ttf" "${font_dir}/CherryBomb.otf")
add_custom_command(
  OUTPUT ${font_outputs}
  COMMAND ${CMAKE_COMMAND} -E make_directory "${font_dir}"
  COMMAND ${CMAKE_COMMAND} -E copy "${BEATMIX_FONT_QUICKSAND_BOLD}" "${font_dir}/Quicksand-Bold.ttf"
  COMMAND ${CMAKE_COMMAND} -E copy "${BEATMIX_FONT_CHERRYBOMB}" "${font_dir}/CherryBomb.otf"
  DEPENDS "${BEATMIX_FONT_QUICKSAND_BOLD}" "${BEATMIX_FONT_CHERRYBOMB}"
  COMMENT "Copying the fonts into the content")
add_custom_target(fonts ALL DEPENDS ${font_outputs})
# Everything that runs the engine (tests, benchmarks, the game) links the platform library.
add_dependencies(platform fonts)
