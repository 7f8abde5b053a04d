# Joins the layer's script files into OUTPUT: SCRIPTS, in order, are its core,
# run at document start; each file but the first and the last gets a scope of
# its own, so their local names never meet, and all of them share `compat`
# and `settings`. PARTS, as NAME=FILE, are kept as source texts in
# `compat.parts`, put before the last script, and compiled only in a page that
# needs them.
list(LENGTH SCRIPTS count)
math(EXPR last "${count} - 1")
set(bundle "// Generated from src/compat by BundleScripts.cmake: edit those files.\n")
set(index 0)
foreach(script IN LISTS SCRIPTS)
  file(READ ${script} text)
  get_filename_component(name ${script} NAME)
  if(index EQUAL last)
    foreach(part IN LISTS PARTS)
      string(REPLACE "=" ";" pair "${part}")
      list(GET pair 0 part_name)
      list(GET pair 1 part_file)
      file(READ ${part_file} source)
      get_filename_component(part_file_name ${part_file} NAME)
      # A JavaScript string: the text with its backslashes, quotes and line
      # ends escaped, named for the console by its file.
      string(REPLACE "\\" "\\\\" source "'use strict';\n${source}\n//# sourceURL=quire-compat/${part_file_name}\n")
      string(REPLACE "\"" "\\\"" source "${source}")
      string(REPLACE "\r" "" source "${source}")
      string(REPLACE "\n" "\\n" source "${source}")
      string(APPEND bundle "// ${part_file_name}\ncompat.parts.${part_name} = \"${source}\";\n")
    endforeach()
  endif()
  if(index EQUAL 0 OR index EQUAL last)
    string(APPEND bundle "// ${name}\n${text}\n")
  else()
    string(APPEND bundle "// ${name}\n(function () {\n${text}\n})();\n")
  endif()
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUTPUT} "${bundle}")
