# SpareUtility, AboutWindow, ExtensionStore and DocumentViewer: the objects a plug-in creates at
# start for its window frame and device layer.
torva_library(libs_utilities_objects
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/SpareUtility.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/AboutWindow.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/ExtensionStore.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/DocumentViewer.cpp
  DEPS libs_utilities_text platform_lns platform_forms platform_automation platform_runtime
)
torva_test(libs_utilities_objects_tests
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/objects_test.cpp
  DEPS libs_utilities_objects
)
