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

# Every program is one image: the project's libraries are linked into it statically, so a start
# maps only the system's libraries. With TORVA_SHARED (the release preset) each library is also
# made a shared library from the same objects (torva_link_dynamic_form): the installed form of
# the libraries, in <prefix>/lib/torva, beside the modules the programs load when they need them
# (the window renderer, the database server's client). The test builds make the static
# libraries only, which keeps them quick to build.
include(GNUInstallDirs)
set(TORVA_INSTALL_LIBDIR ${CMAKE_INSTALL_LIBDIR}/torva)
# The installed modules' folder as seen from an installed program's.
file(RELATIVE_PATH TORVA_MODULES_FROM_PROGRAMS ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${TORVA_INSTALL_LIBDIR})
if(TORVA_SHARED)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()

# torva_library(name SOURCES ... [DEPS ...] [OUTPUT_NAME file] [TESTING] [MODULE])
# A folder's library; every include is written from the repository root. Its installed shared
# form is lib<OUTPUT_NAME>.so (the deliverables' own names) or libtorva_<name>.so; TESTING
# libraries serve the tests only and have none. A MODULE library is installed as a module that
# a program loads when it needs it: it takes the project's code it calls from that program.
function(torva_library name)
  cmake_parse_arguments(ARG "TESTING;MODULE" "OUTPUT_NAME" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
  if(NOT ARG_OUTPUT_NAME)
    set(ARG_OUTPUT_NAME torva_${name})
  endif()
  set_target_properties(${name} PROPERTIES OUTPUT_NAME ${ARG_OUTPUT_NAME})
  if(ARG_MODULE)
    set_property(GLOBAL APPEND PROPERTY TORVA_MODULE_LIBRARIES ${name})
  elseif(NOT ARG_TESTING)
    set_property(GLOBAL APPEND PROPERTY TORVA_SHARED_LIBRARIES ${name})
  endif()
  if(TORVA_SHARED AND (ARG_MODULE OR NOT ARG_TESTING))
    cmake_language(EVAL CODE "cmake_language(DEFER CALL torva_link_dynamic_form ${name})")
  endif()
endfunction()

# The project's libraries among `items` (link items of a library), each once, with those of
# the interface libraries that group them (libs_utilities).
function(torva_project_libraries out)
  get_property(libraries GLOBAL PROPERTY TORVA_SHARED_LIBRARIES)
  set(found)
  foreach(item IN LISTS ARGN)
    if(item IN_LIST libraries)
      list(APPEND found ${item})
    elseif(TARGET ${item})
      get_target_property(kind ${item} TYPE)
      get_target_property(imported ${item} IMPORTED)
      if(kind STREQUAL "INTERFACE_LIBRARY" AND NOT imported)
        get_target_property(members ${item} INTERFACE_LINK_LIBRARIES)
        torva_project_libraries(inner ${members})
        list(APPEND found ${inner})
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES found)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The other link items of a library: the system's libraries it needs.
function(torva_system_libraries out)
  set(found)
  foreach(item IN LISTS ARGN)
    if(TARGET ${item})
      get_target_property(kind ${item} TYPE)
      get_target_property(imported ${item} IMPORTED)
      if(kind STREQUAL "INTERFACE_LIBRARY" AND NOT imported)
        continue()  # one of ours (torva_project_libraries)
      endif()
      get_property(libraries GLOBAL PROPERTY TORVA_SHARED_LIBRARIES)
      get_property(modules GLOBAL PROPERTY TORVA_MODULE_LIBRARIES)
      if(item IN_LIST libraries OR item IN_LIST modules)
        continue()
      endif()
    endif()
    list(APPEND found ${item})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Every project library's object files (and nothing else) in a shared library or module.
function(torva_whole_library_options out)
  set(files)
  foreach(library IN LISTS ARGN)
    list(APPEND files "$<TARGET_FILE:${library}>")
  endforeach()
  list(JOIN files " " files)
  set(${out} "SHELL:-Wl,--whole-archive ${files} -Wl,--no-whole-archive" PARENT_SCOPE)
endfunction()

# The dynamic form of the static library `name`: `target` of `kind` (SHARED or MODULE) beside
# it, under its file name, installed in <prefix>/lib/torva.
function(torva_dynamic_form name target kind)
  # Written only when its text changes, so that a new configure links nothing again.
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/torva_dynamic_form.cpp
       CONTENT "// The code of a dynamic library comes whole from its static library.\n")
  add_library(${target} ${kind} ${CMAKE_BINARY_DIR}/torva_dynamic_form.cpp)
  torva_whole_library_options(whole ${name})
  target_link_options(${target} PRIVATE ${whole})
  # Linked again whenever the static library changes.
  target_link_libraries(${target} PRIVATE $<TARGET_FILE:${name}>)
  add_dependencies(${target} ${name})
  get_target_property(file ${name} OUTPUT_NAME)
  get_target_property(folder ${name} BINARY_DIR)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${file} LIBRARY_OUTPUT_DIRECTORY ${folder}
                                             INSTALL_RPATH "$ORIGIN")
  install(TARGETS ${target} LIBRARY DESTINATION ${TORVA_INSTALL_LIBDIR})
endfunction()

# torva_link_dynamic_form(name): with TORVA_SHARED, the library's shared form (<name>_shared, on
# the shared forms of the libraries it uses), or for a MODULE library its module (<name>_module,
# on the system's libraries only). Run at the end of the library's folder, so that what the
# folder adds to the library after making it counts too, and the system's libraries it found
# are still in sight.
function(torva_link_dynamic_form name)
  get_target_property(items ${name} LINK_LIBRARIES)
  torva_system_libraries(system ${items})
  get_property(modules GLOBAL PROPERTY TORVA_MODULE_LIBRARIES)
  if(name IN_LIST modules)
    torva_dynamic_form(${name} ${name}_module MODULE)
    target_link_libraries(${name}_module PRIVATE ${system})
  else()
    torva_dynamic_form(${name} ${name}_shared SHARED)
    torva_project_libraries(ours ${items})
    list(TRANSFORM ours APPEND _shared)
    target_link_libraries(${name}_shared PRIVATE ${ours} ${system})
  endif()
endfunction()

# torva_own_runtime(program): in the installed form a program carries the parts of the C++
# runtime it uses instead of loading the runtime's shared library, whose loading and binding was
# about a tenth of a plug-in's start. Those parts stay private to the program:
# the window renderer's module and the toolkit it brings bind to the shared runtime as before,
# and nothing crosses between the two but memory (both allocate with the C library) and our own
# classes. The system's unwinder stays shared, so an exception unwinds through the module's
# frames as it did.
function(torva_own_runtime name)
  if(TORVA_SHARED AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_link_options(${name} PRIVATE -static-libstdc++ -Wl,--exclude-libs,libstdc++.a)
  endif()
endfunction()

# torva_program(name SOURCES ... [DEPS ...] [DATA files...])
# A plug-in program or tool, installed in <prefix>/bin; DATA files (its INI file and help pages)
# go to <prefix>/share/torva/<name>, where the program looks for them when it runs installed.
function(torva_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;DATA" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  torva_own_runtime(${name})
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
# with a display (forms::Desktop). A test build links the renderer in and exports its entry
# points. With TORVA_SHARED the program loads the renderer's module only then, so a headless
# start loads no Qt at all; the module takes our layers from the program (one copy of each
# layer's state), which therefore carries those layers whole and exports them. The build checks
# that the module's every symbol is found once it is loaded into the program: a symbol missing
# there would otherwise show first at a user's display.
function(torva_windowed name)
  if(NOT TORVA_SHARED)
    target_link_libraries(${name} PRIVATE platform_forms_qt)
    target_link_options(${name} PRIVATE -Wl,--undefined=torva_forms_qt_open -Wl,--undefined=torva_forms_qt_close)
    set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
    return()
  endif()
  get_target_property(items platform_forms_qt LINK_LIBRARIES)
  set(layers)
  while(items)
    list(POP_FRONT items item)
    torva_project_libraries(found ${item})
    foreach(library IN LISTS found)
      if(NOT library IN_LIST layers)
        list(APPEND layers ${library})
        get_target_property(more ${library} LINK_LIBRARIES)
        if(more)
          list(APPEND items ${more})
        endif()
      endif()
    endforeach()
  endwhile()
  torva_whole_library_options(whole ${layers})
  target_link_options(${name} PRIVATE ${whole})
  torva_own_runtime(${name})
  target_link_libraries(${name} PRIVATE ${layers})
  set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
  add_dependencies(${name} platform_forms_qt_module)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${name}> -DMODULE=$<TARGET_FILE:platform_forms_qt_module>
            -P ${PROJECT_SOURCE_DIR}/cmake/check_module_symbols.cmake
    VERBATIM)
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

# torva_bench_modules(prefix module ...): the pkg-config modules a benchmark compares against, as
# the imported target PkgConfig::<prefix>. Asked for only with TORVA_BENCH, so that a build without
# the benchmarks needs none of them; a missing one is named in one line.
function(torva_bench_modules prefix)
  if(NOT TORVA_BENCH)
    return()
  endif()
  find_package(PkgConfig QUIET)
  if(NOT PKG_CONFIG_FOUND)
    message(FATAL_ERROR " The benchmarks need pkg-config to find ${ARGN}; install it or configure with -DTORVA_BENCH=OFF.")
  endif()
  set(missing)
  foreach(module IN LISTS ARGN)
    pkg_check_modules(TORVA_BENCH_PROBE_${module} QUIET ${module})
    if(NOT TORVA_BENCH_PROBE_${module}_FOUND)
      list(APPEND missing ${module})
    endif()
  endforeach()
  if(missing)
    list(JOIN missing ", " names)
    # The leading blank keeps CMake from wrapping the sentence over several lines.
    message(FATAL_ERROR " The benchmarks need the pkg-config module(s) ${names}, not found; install them or configure with -DTORVA_BENCH=OFF.")
  endif()
  pkg_check_modules(${prefix} REQUIRED QUIET IMPORTED_TARGET ${ARGN})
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
