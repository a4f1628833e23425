# One static library per layer, made of every .cpp below the layer's folder.
# Adding a file needs no CMake edit; CONFIGURE_DEPENDS re-globs on the next build.
#
# The layers stack app -> minigames -> game -> services -> framework -> platform, and a layer
# sees only its own headers and those of the layers it links (which are all below it). Each
# layer exports an include folder of its own, under the build tree, that holds nothing but a
# link to the layer's source folder; an include of a higher layer's header therefore fails to
# compile ("No such file"), where an include folder at the repository root would let it
# compile and then fail to link. Includes keep their full form ("game/core/SceneMgr.h").

# The include folder of the layer `name` whose sources are in `dir` (a folder of the source
# tree, e.g. platform or app): a folder holding one link, named like `dir`, to `dir`.
function(beatmix_layer_include_root name dir out)
  file(RELATIVE_PATH relative "${CMAKE_SOURCE_DIR}" "${dir}")
  set(root "${CMAKE_BINARY_DIR}/layers/${name}")
  file(MAKE_DIRECTORY "${root}")
  if(NOT IS_SYMLINK "${root}/${relative}")
    file(CREATE_LINK "${dir}" "${root}/${relative}" SYMBOLIC)
  endif()
  set(${out} "${root}" PARENT_SCOPE)
endfunction()

# Gives `target` the include folder `root` (PUBLIC or INTERFACE as `scope` says). File names
# seen through the link are mapped back to the source tree, so asserts and debug info name the
# real file.
function(beatmix_layer_include target scope root)
  target_include_directories(${target} ${scope} "${root}")
  target_compile_options(${target} ${scope} "-ffile-prefix-map=${root}/=${CMAKE_SOURCE_DIR}/")
endfunction()

function(beatmix_layer name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  beatmix_layer_include_root(${name} "${dir}" root)
  if(sources)
    add_library(${name} STATIC ${sources})
    beatmix_layer_include(${name} PUBLIC "${root}")
    beatmix_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    beatmix_layer_include(${name} INTERFACE "${root}")
  endif()
endfunction()

# Links a layer to the layers and libraries below it (PUBLIC when the layer has sources).
function(beatmix_layer_link name)
  get_target_property(type ${name} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${name} INTERFACE ${ARGN})
  else()
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
endfunction()
