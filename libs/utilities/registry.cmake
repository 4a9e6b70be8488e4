# RegistryUtility: string values, subkey listings and key deletion in the registry.
torva_library(libs_utilities_registry
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/RegistryUtility.cpp
  DEPS platform_registry platform_files platform_automation platform_runtime
)
torva_test(libs_utilities_registry_tests
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/registry_utility_test.cpp
  DEPS libs_utilities_registry
)
