# Nearly every file includes the engine's object headers, which bring in nlohmann-json and
# the standard containers: precompiling those once per target halves the build.
function(hunter_precompile target)
  target_precompile_headers(${target} PRIVATE <nlohmann/json.hpp> <string> <vector> <memory> <functional>
    <unordered_map> <map> <algorithm> <optional> <string_view>)
endfunction()

# With HUNTER_UNITY_BUILD a target's files compile in batches; helpers private to a file must
# then have names of their own within their module.
function(hunter_unity target)
  if(HUNTER_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    # GCC takes a file's own types for a header's once the file is included by a batch, and
    # warns about every test fixture and private member type it sees.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# hunter_module(NAME [SUBDIRS ...] DEPS ...): one shared library per source folder, built from every
# .cpp under it. Shared, so that the component types each module registers from static
# initialisers are always present in the executable and the test programs.
# With SUBDIRS only the .cpp files under those subfolders are built.
function(hunter_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;SUBDIRS" ${ARGN})
  if(ARG_SUBDIRS)
    set(patterns "")
    foreach(sub ${ARG_SUBDIRS})
      list(APPEND patterns "${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp")
    endforeach()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  endif()
  add_library(${name} SHARED ${sources})
  hunter_unity(${name})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/lib")
  hunter_precompile(${name})
endfunction()

# hunter_test_suite(NAME DIR PCH_FROM TARGET DEPS ...): one GoogleTest program from every
# .cpp in DIR, reusing TARGET's precompiled header (made once with the suites' flags).
function(hunter_test_suite name dir)
  cmake_parse_arguments(ARG "" "PCH_FROM" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  hunter_unity(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/tests")
  target_precompile_headers(${name} REUSE_FROM ${ARG_PCH_FROM})
  target_compile_definitions(${name} PRIVATE HUNTER_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")
  hunter_add_test_shards(${name})
endfunction()

# A test program runs as HUNTER_TEST_SHARDS ctest entries (NAME.0, NAME.1, ...), each a
# GoogleTest shard of its tests, rather than one process per test: a sanitized program that
# loads every module takes about 0.35 s to start, which over a thousand tests was most of the
# run. A failing shard's output names the failing tests; run one alone with --gtest_filter.
# What the game caches (navigation meshes it builds) stays in the build folder, not the user's.
set(HUNTER_TEST_SHARDS 4 CACHE STRING "ctest entries each test program is split into")
function(hunter_add_test_shards name)
  math(EXPR last "${HUNTER_TEST_SHARDS} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${name}.${shard} COMMAND ${name})
    set_tests_properties(${name}.${shard} PROPERTIES TIMEOUT 600
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${HUNTER_TEST_SHARDS};GTEST_SHARD_INDEX=${shard};SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp;ASAN_OPTIONS=detect_leaks=1;XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/test-cache")
  endforeach()
endfunction()
