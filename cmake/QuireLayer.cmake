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

# A layer that must not touch the toolkit's windows: wxWidgets' GUI headers
# do not compile in it. Private, so the windows that use the layer keep the
# full toolkit.
function(quire_gui_free target)
  target_compile_definitions(${target} PRIVATE wxUSE_GUI=0)
endfunction()
