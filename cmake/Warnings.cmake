# Warnings for the project's own targets; errors in CI so nothing slips in unseen.
add_library(project_warnings INTERFACE)
target_compile_options(project_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(DEFINED ENV{CI} AND NOT "$ENV{CI}" STREQUAL "" AND NOT "$ENV{CI}" STREQUAL "false")
  target_compile_options(project_warnings INTERFACE -Werror)
endif()

# A build type with AddressSanitizer and UndefinedBehaviorSanitizer: cmake -DCMAKE_BUILD_TYPE=Asan
set(CMAKE_CXX_FLAGS_ASAN "-O1 -g -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined")
set(CMAKE_C_FLAGS_ASAN "${CMAKE_CXX_FLAGS_ASAN}")
set(CMAKE_EXE_LINKER_FLAGS_ASAN "-fsanitize=address,undefined")
set(CMAKE_SHARED_LINKER_FLAGS_ASAN "-fsanitize=address,undefined")

# A build type with ThreadSanitizer, for the tests that use threads: cmake -DCMAKE_BUILD_TYPE=Tsan
set(CMAKE_CXX_FLAGS_TSAN "-O1 -g -fsanitize=thread -fno-omit-frame-pointer")
set(CMAKE_C_FLAGS_TSAN "${CMAKE_CXX_FLAGS_TSAN}")
set(CMAKE_EXE_LINKER_FLAGS_TSAN "-fsanitize=thread")
set(CMAKE_SHARED_LINKER_FLAGS_TSAN "-fsanitize=thread")

# The fuzzing build type (clang): cmake -DCMAKE_BUILD_TYPE=Fuzz -DPROJECT_FUZZ=ON. Every object is
# instrumented for coverage; only the NAME_fuzzer binaries link libFuzzer itself.
set(CMAKE_CXX_FLAGS_FUZZ "-O1 -g -fsanitize=address,undefined,fuzzer-no-link -fno-omit-frame-pointer -fno-sanitize-recover=undefined")
set(CMAKE_C_FLAGS_FUZZ "${CMAKE_CXX_FLAGS_FUZZ}")
set(CMAKE_EXE_LINKER_FLAGS_FUZZ "-fsanitize=address,undefined")

# Every project target gets the warnings (while it is built here; an installed copy carries none).
function(project_target target)
  target_link_libraries(${target} PRIVATE $<BUILD_INTERFACE:project_warnings>)
endfunction()

# Adds every existing child folder given; lets each concern own its CMakeLists.
macro(add_existing_subdirectories)
  foreach(child ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endmacro()

# Test code is built for a short build, not for speed: the code under test keeps its own
# optimisation in its libraries, while the tests' own files are compiled without optimisation,
# all of a target's in one translation unit, so the test framework's and JSON library's headers
# and templates are parsed and instantiated once per target instead of once per file (game_tests:
# half the compile time of batches of 8). Files whose file-local names clash stay out of it.
function(project_fast_build target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
  target_compile_options(${target} PRIVATE -O0)
endfunction()

# A library's files compiled 16 to a translation unit, so the headers they all include (engine,
# JSON library) are parsed once per batch: the game library's compile takes a quarter of the time
# it takes file by file. SKIP names files (relative to the caller's folder) whose file-local names
# another file has too: they are compiled on their own.
function(project_unity_library target)
  cmake_parse_arguments(ARG "" "" "SKIP" ${ARGN})
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  list(TRANSFORM ARG_SKIP PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  set_source_files_properties(${ARG_SKIP} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# A fast-built target in two translation units: its SOURCES whose path matches the regular
# expression APART, and the rest. For test files whose file-local names clash with the others'.
function(project_unity_apart target apart)
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
  foreach(source ${ARGN})
    if(source MATCHES "${apart}")
      set_source_files_properties(${source} PROPERTIES UNITY_GROUP apart)
    else()
      set_source_files_properties(${source} PROPERTIES UNITY_GROUP rest)
    endif()
  endforeach()
endfunction()

# A GoogleTest executable registered with CTest; LABELS are CTest labels (e.g. integration, slow).
function(project_test_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT ARG_SOURCES)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main project_warnings)
  project_fast_build(${name})
  file(RELATIVE_PATH own ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  project_include_root(${name} ${own} tests/support)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  include(GoogleTest)
  # Parameterised cases are named by their suites' name generators; the printed parameter (raw
  # bytes for most structs) stays out of the CTest name.
  if(ARG_LABELS)
    gtest_discover_tests(${name} NO_PRETTY_VALUES PROPERTIES LABELS "${ARG_LABELS}" DISCOVERY_TIMEOUT 60)
  else()
    gtest_discover_tests(${name} NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# A target's include root holds only the folders it owns (a link to each, at its path in the
# source tree), so a target reaches exactly the headers of itself and of what it links.
function(project_include_root target)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  foreach(folder ${ARGN})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT EXISTS ${root}/${folder})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    endif()
  endforeach()
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "EXECUTABLE")
    target_include_directories(${target} PRIVATE ${root})
  else()
    target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${root}>)
  endif()
endfunction()

# The .cpp files below the given folders of the source tree, found again when files come or go.
function(project_sources out)
  set(found)
  foreach(folder ${ARGN})
    file(GLOB_RECURSE part CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND found ${part})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
