# Script mode: writes OUTPUT, a C++ file holding the text of INPUT as a raw string literal.
file(READ ${INPUT} content)
string(FIND "${content}" ")velmora_text\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} contains the raw-string delimiter")
endif()
file(WRITE ${OUTPUT}
  "// Generated from ${INPUT}; do not edit.\n"
  "#include <string_view>\n"
  "namespace ${NAMESPACE} {\n"
  "extern const std::string_view ${SYMBOL};\n"
  "const std::string_view ${SYMBOL} = R\"velmora_text(${content})velmora_text\";\n"
  "}  // namespace ${NAMESPACE}\n")
