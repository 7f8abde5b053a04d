# One library per layer. Sources include headers as "<folder>/<Header>.h";
# each layer library sees only its own folders and those of the layers it
# links, through an include root of its own that holds a link to each of its
# folders. A file that includes a header of a layer it may not use fails to
# compile.
function(quire_layer_includes target)
  set(root ${PROJECT_BINARY_DIR}/layers/${target})
  foreach(folder ${ARGN})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
