# LnsPathParser, LnsConnector and PlugInRegistrar: object paths, the LNS connection chain and
# the plug-in's registry entry.
torva_library(libs_utilities_lns
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/LnsPathParser.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/LnsConnector.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/PlugInRegistrar.cpp
  DEPS platform_lns platform_registry platform_automation platform_runtime
)
torva_test(libs_utilities_lns_tests
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/lns_path_parser_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/lns_connector_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/lns_registrar_test.cpp
  DEPS libs_utilities_lns torva_pg_cluster
)
