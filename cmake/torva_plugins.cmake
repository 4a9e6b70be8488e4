# The shapes every plug-in folder repeats: its program with its data, and the program with a
# scripted user that its tests start as a network tool would.

# torva_plugin_program(name LIBRARY lib INI files... [DATA files...])
# The plug-in program (main.cpp on the device layer's library), shown in real windows when it
# has a display. Its INI files, help pages and DATA files are installed beside it and copied
# beside the programs of the build tree too, so that they run from there.
function(torva_plugin_program name)
  cmake_parse_arguments(ARG "" "LIBRARY" "INI;DATA" ${ARGN})
  if(TORVA_QT)
    torva_program(${name}
      SOURCES main.cpp
      DEPS ${ARG_LIBRARY}
      DATA ${ARG_INI} help ${ARG_DATA}
    )
    torva_windowed(${name})
  endif()
  foreach(ini IN LISTS ARG_INI)
    configure_file(${ini} ${CMAKE_CURRENT_BINARY_DIR}/${ini} COPYONLY)
  endforeach()
  file(COPY help ${ARG_DATA} DESTINATION ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

# torva_scripted_plugin(name DEPS libs... [HEADLESS])
# The plug-in program with a scripted user (scripted_plugin.cpp of the tests' folder), beside
# the real one so that it finds the same INI file. It shows real windows when it has a display,
# unless HEADLESS.
function(torva_scripted_plugin name)
  cmake_parse_arguments(ARG "HEADLESS" "" "DEPS" ${ARGN})
  add_executable(${name} scripted_plugin.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  if(TORVA_QT AND NOT ARG_HEADLESS)
    torva_windowed(${name})
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/..)
endfunction()
