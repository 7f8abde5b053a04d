# Writes OUTPUT, a C++ source whose CVbScriptSource::Translator() gives the
# text of INPUT, in raw literals of a few kilobytes (compilers bound the
# length of one literal).
file(READ ${INPUT} text)
string(LENGTH "${text}" length)
set(pieces "")
set(at 0)
while(at LESS length)
  string(SUBSTRING "${text}" ${at} 8000 piece)
  string(APPEND pieces "\n        R\"quire(${piece})quire\"")
  math(EXPR at "${at} + 8000")
endwhile()
get_filename_component(name ${INPUT} NAME)
file(WRITE ${OUTPUT} "// Generated from ${name} by EmbedScript.cmake: edit that file.\n"
                     "#include \"compat/CVbScriptSource.h\"\n\n"
                     "const char* CVbScriptSource::Translator()\n{\n    return${pieces};\n}\n")
