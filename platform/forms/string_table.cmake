# torva_string_table(<target> <file.txt> NAME <name>)
# Compiles a string table ("id<TAB>text" lines, UTF-8) into <target>. Code reaches it through
#   #include "string_tables/<name>.h"
#   const forms::StringTable& table = string_tables::<name>();
# A malformed file fails the build with the line at fault.
if(NOT TARGET torva_string_table_gen)
  torva_library(platform_forms_strtab
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/string_table.cpp ${CMAKE_CURRENT_LIST_DIR}/utf8.cpp
    DEPS platform_runtime)
  add_executable(torva_string_table_gen ${CMAKE_CURRENT_LIST_DIR}/tools/string_table_gen.cpp)
  target_link_libraries(torva_string_table_gen PRIVATE platform_forms_strtab)
endif()

function(torva_string_table target file)
  cmake_parse_arguments(ARG "" "NAME" "" ${ARGN})
  if(NOT ARG_NAME)
    message(FATAL_ERROR "torva_string_table(${target} ${file}): NAME is required")
  endif()
  get_filename_component(input ${file} ABSOLUTE)
  set(out_dir ${CMAKE_BINARY_DIR}/generated/string_tables)
  set(out_cpp ${out_dir}/${ARG_NAME}.cpp)
  set(out_h ${out_dir}/${ARG_NAME}.h)
  add_custom_command(
    OUTPUT ${out_cpp} ${out_h}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND torva_string_table_gen ${input} ${ARG_NAME} ${out_cpp} ${out_h}
    DEPENDS torva_string_table_gen ${input}
    COMMENT "String table ${ARG_NAME}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out_cpp} ${out_h})
  target_include_directories(${target} PUBLIC ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(${target} PUBLIC platform_forms)
endfunction()
