# Turns text files into a C++ source file that holds their bytes, so the
# program carries its own story text and needs no files beside it.
#   cmake -DOUT=out.cpp -DINPUTS="a.txt;b.txt" -DNAMES="kA;kB" -P embed.cmake
set(body "// Generated at build time from the text files named below: edit those.\n#include <string_view>\n\nnamespace ostrel {\n")
list(LENGTH INPUTS count)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  list(GET INPUTS ${i} input)
  list(GET NAMES ${i} name)
  file(READ ${input} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  get_filename_component(shown ${input} NAME)
  string(APPEND body "\n// ${shown}\nstatic const char ${name}Bytes[] = {${bytes} 0};\n")
  string(APPEND body "extern const std::string_view ${name}(${name}Bytes, sizeof ${name}Bytes - 1);\n")
endforeach()
string(APPEND body "\n}  // namespace ostrel\n")
file(WRITE ${OUT}.tmp "${body}")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
