# Joins the layer's script files (SCRIPTS, in order) into OUTPUT. Each file
# but the first and the last gets a scope of its own, so their local names
# never meet; all of them share `compat` and `settings`.
list(LENGTH SCRIPTS count)
math(EXPR last "${count} - 1")
set(bundle "// Generated from src/compat by BundleScripts.cmake: edit those files.\n")
set(index 0)
foreach(script IN LISTS SCRIPTS)
  file(READ ${script} text)
  get_filename_component(name ${script} NAME)
  if(index EQUAL 0 OR index EQUAL last)
    string(APPEND bundle "// ${name}\n${text}\n")
  else()
    string(APPEND bundle "// ${name}\n(function () {\n${text}\n})();\n")
  endif()
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUTPUT} "${bundle}")
