# Builds the standard type file into the program as a text constant, so the catalogue needs no
# file at run time; editing the file and rebuilding adds types.
#   cmake -DINPUT=... -DOUTPUT=... -P embed.cmake
file(READ ${INPUT} text)
string(FIND "${text}" ")types\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} must not hold the text )types\"")
endif()
file(WRITE ${OUTPUT} "#include <string_view>\nnamespace lns {\nextern const std::string_view kStandardTypesText;\nconst std::string_view kStandardTypesText = R\"types(${text})types\";\n}  // namespace lns\n")
