# MultiDeviceWindow: the modal choice of LonMark objects a parameter set is copied to.
torva_library(libs_utilities_multidev
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/MultiDeviceWindow.cpp
  DEPS platform_forms platform_lns platform_runtime
)
torva_test(libs_utilities_multidev_tests
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/multi_device_window_test.cpp
  DEPS libs_utilities_multidev tools_lnsnet
)
if(TARGET platform_forms_qt)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  torva_test(libs_utilities_multidev_qt_tests
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/multi_device_window_qt_test.cpp
    DEPS libs_utilities_multidev platform_forms_qt platform_forms_qt_testing Qt6::Test
  )
endif()
