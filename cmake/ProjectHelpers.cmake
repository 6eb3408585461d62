# Helpers shared by every module's CMakeLists.

# Copies the shared C++ runtime DLLs next to the binaries: all modules use one
# libstdc++, one libgcc and one libwinpthread, hence one heap and one exception runtime.
function(mq_copy_mingw_runtime)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                  OUTPUT_VARIABLE stdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libgcc_s_seh-1.dll
                  OUTPUT_VARIABLE libgcc OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libwinpthread-1.dll
                  OUTPUT_VARIABLE pthread OUTPUT_STRIP_TRAILING_WHITESPACE)
  foreach(dll ${stdcxx} ${libgcc} ${pthread})
    if(NOT EXISTS "${dll}")
      message(FATAL_ERROR "mingw runtime DLL not found: ${dll}")
    endif()
    file(COPY ${dll} DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
  endforeach()
endfunction()

# GoogleTest from the system's sources, built with whichever compiler this configuration uses.
macro(mq_setup_googletest)
  set(MQ_GTEST_SRC /usr/src/googletest CACHE PATH "GoogleTest sources")
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  add_subdirectory(${MQ_GTEST_SRC} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endmacro()

# Source files compiled together in batches (a unity build), in the Windows build only: the
# Windows, framework, grid and GoogleTest headers are parsed once per batch of files instead
# of once per file. GCC's -Wsubobject-linkage spares only types of the file being compiled,
# and in a batch every file is an included one: a type in an anonymous namespace is still
# private to its batch, so the warning says nothing there.
# The batches are written here rather than by CMake's own unity build: they include each file
# by its path from the batch's own folder in the build tree (the build tree stands at the same
# place in every clone), so their text is the same in every clone and the shared compiler cache
# finds them from any checkout, and no target gets the tree's root on its include path (where
# an include spelled from the root would reach any module's headers past the layers).
# Headers, resources, C files, generated files and files marked SKIP_UNITY_BUILD_INCLUSION
# (in the target's own folder) compile as they are.
set(MQ_UNITY_BATCH_SIZE 8)
function(mq_compile_in_batches name)
  if(NOT MQ_WINDOWS)
    return()
  endif()
  get_target_property(sources ${name} SOURCES)
  get_target_property(source_dir ${name} SOURCE_DIR)
  set(kept)
  set(batch)
  set(in_batch 0)
  set(batch_index 0)
  set(batch_files)
  foreach(source IN LISTS sources)
    get_filename_component(absolute ${source} ABSOLUTE BASE_DIR ${source_dir})
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${absolute})
    get_source_file_property(skip ${absolute} DIRECTORY ${source_dir} SKIP_UNITY_BUILD_INCLUSION)
    get_source_file_property(generated ${absolute} DIRECTORY ${source_dir} GENERATED)
    if(NOT source MATCHES "\\.(cpp|cc)$" OR relative MATCHES "^\\.\\." OR skip OR generated)
      list(APPEND kept ${source})
      continue()
    endif()
    file(RELATIVE_PATH from_batch ${CMAKE_CURRENT_BINARY_DIR}/unity ${absolute})
    string(APPEND batch "#include \"${from_batch}\"\n")
    math(EXPR in_batch "${in_batch} + 1")
    if(in_batch EQUAL MQ_UNITY_BATCH_SIZE)
      set(file ${CMAKE_CURRENT_BINARY_DIR}/unity/${name}_${batch_index}.cpp)
      file(CONFIGURE OUTPUT ${file} CONTENT "${batch}" @ONLY)
      list(APPEND batch_files ${file})
      math(EXPR batch_index "${batch_index} + 1")
      set(batch)
      set(in_batch 0)
    endif()
  endforeach()
  if(in_batch GREATER 0)
    set(file ${CMAKE_CURRENT_BINARY_DIR}/unity/${name}_${batch_index}.cpp)
    file(CONFIGURE OUTPUT ${file} CONTENT "${batch}" @ONLY)
    list(APPEND batch_files ${file})
  endif()
  set_property(TARGET ${name} PROPERTY SOURCES ${kept} ${batch_files})
  target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
endfunction()

# Test programs, benches and their support libraries build lighter than the product's
# modules in the Windows build: besides compiling in batches, their debug information is
# line tables only (-g1: a crash still shows functions, files and lines) even where the
# product's is full. The optimisation stays that of the configuration, so benches measure
# optimised code.
function(mq_lighten_test_build name)
  if(NOT MQ_WINDOWS)
    return()
  endif()
  mq_compile_in_batches(${name})
  if(CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo")
    target_compile_options(${name} PRIVATE -g1)
  endif()
endfunction()

# mq_add_test(<name> SOURCES <files...> [LIBS <libs...>] [GUI] [TIMEOUT <s>]
#             [LOCKS <resources...>])
# One test executable is one ctest entry; under Windows ctest runs it through Wine.
# GUI tests need the display and Wine session that tools/test-session starts; they share
# one screen (focus, stacking, the pointer, pixels read back), so ctest runs them one at a
# time. LOCKS names other shared resources (the serial line, the stand-ins' registration)
# held beside the display: give them here, never through set_tests_properties, which would
# drop the display's lock and let a GUI test run beside the others.
function(mq_add_test name)
  cmake_parse_arguments(T "GUI" "TIMEOUT" "SOURCES;LIBS;LOCKS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE mq_test_main ${T_LIBS})
  mq_lighten_test_build(${name})
  if(WIN32)
    target_link_options(${name} PRIVATE -mconsole)
  endif()
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT})
  if(WIN32)
    # A message box no test answered itself is cancelled unseen instead of blocking the run.
    set_tests_properties(${name} PROPERTIES ENVIRONMENT FW_MESSAGEBOX_ANSWER=2)
  endif()
  set(locks ${T_LOCKS})
  if(T_GUI)
    list(PREPEND locks display)
    set_tests_properties(${name} PROPERTIES LABELS gui)
    # Each of its tests starts with the pointer out of the way (tests/support/test_main.cpp).
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT MQ_POINTER_ASIDE=1)
  endif()
  if(locks)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK "${locks}")
  endif()
endfunction()

# mq_add_fuzzer(<name> SOURCES <files...> [LIBS <libs...>] CORPUS <dir>)
# Native clang builds only; tools/run-tests runs every listed fuzzer for a bounded time.
function(mq_add_fuzzer name)
  cmake_parse_arguments(F "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  if(NOT MQ_FUZZERS)
    return()
  endif()
  add_executable(${name} ${F_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  set_property(GLOBAL APPEND PROPERTY MQ_FUZZER_LIST "${name}|${F_CORPUS}")
endfunction()

# mq_add_bench(<name> SOURCES <files...> [LIBS <libs...>])
# Benchmarks are programs that print their figures; they are built, never run as tests.
function(mq_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS})
  mq_lighten_test_build(${name})
  if(WIN32)
    target_link_options(${name} PRIVATE -mconsole)
  endif()
endfunction()

# Writes fuzzers.txt in the build folder: one "<binary> <corpus dir>" line per fuzzer.
function(mq_write_fuzzer_list)
  get_property(list GLOBAL PROPERTY MQ_FUZZER_LIST)
  set(content "")
  foreach(entry ${list})
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 fname)
    list(GET parts 1 corpus)
    string(APPEND content "$<TARGET_FILE:${fname}> ${corpus}\n")
  endforeach()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/fuzzers.txt CONTENT "${content}")
endfunction()
