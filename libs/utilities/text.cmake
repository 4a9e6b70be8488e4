# StringTokenizer and FileUtility: texts, byte texts and paths.
torva_library(libs_utilities_text
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/StringTokenizer.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/FileUtility.cpp
  DEPS platform_runtime platform_files platform_automation
)
torva_test(libs_utilities_text_tests
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/tokenizer_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/file_utility_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/text_classes_test.cpp
  DEPS libs_utilities_text
)
