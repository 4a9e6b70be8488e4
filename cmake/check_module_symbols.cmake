# cmake -DPROGRAM=file -DMODULE=file -P check_module_symbols.cmake
# Fails when MODULE, loaded into PROGRAM, would leave a symbol unresolved. The dynamic loader
# itself answers: it maps the program with the module preloaded, binds every symbol at once and
# names the ones it cannot find, without running the program.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env LD_PRELOAD=${MODULE} LD_TRACE_LOADED_OBJECTS=1 LD_BIND_NOW=1 LD_WARN=1
          ${PROGRAM}
  OUTPUT_VARIABLE loaded ERROR_VARIABLE loaded RESULT_VARIABLE status)
string(REGEX MATCHALL "undefined symbol: [^\n]*" missing "${loaded}")
if(NOT status EQUAL 0 OR missing OR NOT loaded MATCHES "libQt6")
  list(JOIN missing "\n  " missing)
  message(FATAL_ERROR "${MODULE} cannot be loaded into ${PROGRAM}:\n  ${missing}\n${loaded}")
endif()
