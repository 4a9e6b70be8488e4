# torva_resource_files(<target> NAME <name> FILES <file>...)
# Compiles files (pictures, icons) into <target> as the program's binary resources. Code reaches
# them through
#   #include "resource_files/<name>.h"
#   for (const forms::ResourceFile& file : resource_files::<name>()) ... file.Name ("splash.png"), file.Bytes
function(torva_resource_files target)
  cmake_parse_arguments(ARG "" "NAME" "FILES" ${ARGN})
  if(NOT ARG_NAME OR NOT ARG_FILES)
    message(FATAL_ERROR "torva_resource_files(${target}): NAME and FILES are required")
  endif()
  set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/resource_file_gen.cmake)
  set(out_dir ${CMAKE_BINARY_DIR}/generated/resource_files)
  set(inputs)
  foreach(file ${ARG_FILES})
    get_filename_component(input ${file} ABSOLUTE)
    list(APPEND inputs ${input})
  endforeach()
  string(REPLACE ";" "|" joined "${inputs}")
  add_custom_command(
    OUTPUT ${out_dir}/${ARG_NAME}.cpp ${out_dir}/${ARG_NAME}.h
    COMMAND ${CMAKE_COMMAND} -DNAME=${ARG_NAME} -DINPUTS=${joined} -DOUT_DIR=${out_dir}
            -P ${script}
    DEPENDS ${inputs} ${script}
    COMMENT "Resource files ${ARG_NAME}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out_dir}/${ARG_NAME}.cpp ${out_dir}/${ARG_NAME}.h)
  target_include_directories(${target} PUBLIC ${CMAKE_BINARY_DIR}/generated)
endfunction()
