# Project-wide compile settings and the helpers every folder uses.

add_compile_options(-Wall -Wextra -Wpedantic -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12 at -O2/-O3 reports impossible overlaps inside std::string's own copies (a known
  # false positive of its -Wrestrict); the warning says nothing about our code there.
  add_compile_options(-Wno-restrict)
endif()

if(TORVA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

if(TORVA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TORVA_FUZZ needs clang (use the fuzz preset)")
  endif()
  # Instrument everything so that the fuzzer sees coverage inside the libraries too.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(TORVA_TESTS AND NOT TORVA_FUZZ)
  enable_testing()
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()

if(TORVA_BENCH)
  find_package(benchmark REQUIRED)
endif()

# With TORVA_SHARED (the release preset) every library is a shared library, so a program and the
# libraries it loads share one copy of each layer's state (the class table, the open networks,
# the forms); installed programs find them in <prefix>/lib/torva. The test builds link the same
# libraries statically, which keeps them quick to build.
include(GNUInstallDirs)
set(TORVA_INSTALL_LIBDIR ${CMAKE_INSTALL_LIBDIR}/torva)
if(TORVA_SHARED)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  set(TORVA_LIBRARY_KIND SHARED)
  # Programs find the libraries from bin/, and the libraries each other in their own folder.
  set(CMAKE_INSTALL_RPATH "$ORIGIN/../${TORVA_INSTALL_LIBDIR};$ORIGIN")
else()
  set(TORVA_LIBRARY_KIND STATIC)
endif()

# torva_library(name SOURCES ... [DEPS ...] [OUTPUT_NAME file] [TESTING])
# A folder's library; every include is written from the repository root. The file is
# lib<OUTPUT_NAME>.so (the deliverables' own names) or libtorva_<name>.so; TESTING libraries
# serve the tests only and are not installed.
function(torva_library name)
  cmake_parse_arguments(ARG "TESTING" "OUTPUT_NAME" "SOURCES;DEPS" ${ARGN})
  add_library(${name} ${TORVA_LIBRARY_KIND} ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
  if(NOT ARG_OUTPUT_NAME)
    set(ARG_OUTPUT_NAME torva_${name})
  endif()
  set_target_properties(${name} PROPERTIES OUTPUT_NAME ${ARG_OUTPUT_NAME})
  if(TORVA_SHARED AND NOT ARG_TESTING)
    install(TARGETS ${name} LIBRARY DESTINATION ${TORVA_INSTALL_LIBDIR})
  endif()
endfunction()

# torva_program(name SOURCES ... [DEPS ...] [DATA files...])
# A plug-in program or tool, installed in <prefix>/bin; DATA files (its INI file and help pages)
# go to <prefix>/share/torva/<name>, where the program looks for them when it runs installed.
function(torva_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;DATA" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  foreach(file IN LISTS ARG_DATA)
    get_filename_component(absolute ${file} ABSOLUTE)
    if(IS_DIRECTORY ${absolute})
      install(DIRECTORY ${absolute} DESTINATION ${CMAKE_INSTALL_DATADIR}/torva/${name})
    else()
      install(FILES ${absolute} DESTINATION ${CMAKE_INSTALL_DATADIR}/torva/${name})
    endif()
  endforeach()
endfunction()

# torva_windowed(program): the program shows real windows through the Qt renderer when it runs
# with a display (forms::Desktop). The shared build loads the renderer's library only then, so a
# headless start loads no Qt at all; a static build links it in and exports its entry points.
function(torva_windowed name)
  if(TORVA_SHARED)
    add_dependencies(${name} platform_forms_qt)
  else()
    target_link_libraries(${name} PRIVATE platform_forms_qt)
    target_link_options(${name} PRIVATE -Wl,--undefined=torva_forms_qt_open -Wl,--undefined=torva_forms_qt_close)
    set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
  endif()
endfunction()

# torva_test(name SOURCES ... [DEPS ...])
# A GoogleTest program; every test case runs as its own ctest entry in a fresh TORVA_HOME
# (made by platform/testing's main).
function(torva_test name)
  if(NOT TORVA_TESTS OR TORVA_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} torva_test_main GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE TORVA_TEST_SOURCE_DIR_DEFAULT="${CMAKE_CURRENT_SOURCE_DIR}"
                                             TORVA_TEST_BINARY_DIR_DEFAULT="${CMAKE_CURRENT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    # One variable per property: a list in ENVIRONMENT would be split into separate arguments.
    PROPERTIES ENVIRONMENT "TORVA_TEST_SOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR}"
               ENVIRONMENT_MODIFICATION "TORVA_TEST_BINARY_DIR=set:${CMAKE_CURRENT_BINARY_DIR}")
endfunction()

# torva_fuzzer(name SOURCES ... [DEPS ...]): a libFuzzer target, built only in the fuzz preset.
# The name ends in _fuzzer; seeds go in fuzz/<folder>/corpus/.
function(torva_fuzzer name)
  if(NOT TORVA_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  set_property(GLOBAL APPEND PROPERTY TORVA_FUZZERS ${name})
endfunction()

# torva_benchmark(name SOURCES ... [DEPS ...]): a Google Benchmark program, built with TORVA_BENCH.
function(torva_benchmark name)
  if(NOT TORVA_BENCH)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
