# A library is made of the .cpp files found in its folders (most have one; the
# gameplay has four), so that adding a file never needs an edit here; a folder
# without sources is a header-only interface library. A library names the
# libraries it may use (DEPS); the layering check (cmake/CheckLayers.cmake, the
# ctest test `layering`) holds every #include to that table, read from the
# layers file written at configure time.
set(NK_LAYERS_FILE ${CMAKE_BINARY_DIR}/layers.txt)
file(WRITE ${NK_LAYERS_FILE} "# library: its folders | the libraries it may use (written by CMake)\n")

# nk_module(name folder [folder ...] [DEPS target ...])
function(nk_module name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set(srcs)
  foreach(dir ${ARG_UNPARSED_ARGUMENTS})
    file(GLOB_RECURSE dir_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
    list(APPEND srcs ${dir_srcs})
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    set(scope PUBLIC)
  else()
    # A folder without sources is a header-only library.
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} ${scope} nk_options ${ARG_DEPS})
  list(JOIN ARG_UNPARSED_ARGUMENTS " " dirs)
  list(JOIN ARG_DEPS " " deps)
  file(APPEND ${NK_LAYERS_FILE} "${name}: ${dirs} | ${deps}\n")
endfunction()

# Every folder of tests/ is one GoogleTest program made of the .cpp files in it.
# Tests find the checkout through NK_SOURCE_DIR, built in, so that a program
# runs the same from any folder. ENV is at most one NAME=value for the tests'
# environment: test discovery passes its properties through a command line
# that splits on ';', so a list would lose all but its first entry. SERIAL is a
# filter of the program's tests that run alone (ctest's RUN_SERIAL): they move
# the pointer and press keys on the display that every test program shares,
# where a window another program maps under the pointer would take them.
function(nk_tests name dir)
  cmake_parse_arguments(ARG "" "SERIAL" "DEPS;ENV" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT srcs)
    message(FATAL_ERROR "tests/${dir} holds no test sources")
  endif()
  list(LENGTH ARG_ENV env_count)
  if(env_count GREATER 1)
    message(FATAL_ERROR "nk_tests(${name}): ENV takes one NAME=value")
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE NK_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE nk_options ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  set(properties "")
  if(ARG_ENV)
    set(properties ENVIRONMENT ${ARG_ENV})
  endif()
  if(ARG_SERIAL)
    nk_discover(${name} "-${ARG_SERIAL}" ${properties})
    nk_discover(${name} "${ARG_SERIAL}" ${properties} RUN_SERIAL TRUE)
  else()
    nk_discover(${name} "" ${properties})
  endif()
endfunction()

# Registers the program's tests that pass the filter (all for an empty one),
# with the test properties that follow it.
function(nk_discover name filter)
  set(options DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
  if(filter)
    list(APPEND options TEST_FILTER "${filter}")
  endif()
  if(ARGN)
    list(APPEND options PROPERTIES ${ARGN})
  endif()
  gtest_discover_tests(${name} ${options})
endfunction()

# Every .cpp file directly in bench/<dir>/ is one Google Benchmark program.
function(nk_bench dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/${dir}/*.cpp)
  foreach(src ${srcs})
    get_filename_component(stem ${src} NAME_WE)
    add_executable(bench_${stem} ${src})
    target_link_libraries(bench_${stem} PRIVATE nk_options ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  endforeach()
endfunction()

# nk_inside(folder [folder or folder/Header.hpp ...]): inside a library of
# several folders, what a folder's files may include of the others: whole
# folders, or single headers of a folder it may not use whole. The layering
# check holds the folders to these rows; folders without one are not checked.
function(nk_inside folder)
  list(JOIN ARGN " " uses)
  file(APPEND ${NK_LAYERS_FILE} "inside ${folder}: | ${uses}\n")
endfunction()
