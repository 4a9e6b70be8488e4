# FormUtility: values as text, range marks, loaded forms, centring, combo choices; the texts of a
# window's controls from the ids in their tags.
torva_library(libs_utilities_forms
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/FormUtility.cpp ${CMAKE_CURRENT_SOURCE_DIR}/tag_texts.cpp
  DEPS platform_forms platform_automation platform_runtime
)
torva_test(libs_utilities_forms_tests
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/form_utility_test.cpp ${CMAKE_CURRENT_SOURCE_DIR}/tests/tag_texts_test.cpp
  DEPS libs_utilities_forms
)
