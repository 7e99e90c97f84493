# Windows test programs that run once, whole, and then one CTest test per gtest test that reads
# its result from the program's results (tools/batch_tests.py): a Wine process takes a second or
# more to start, ten times that in the emulated machine. The 64-bit programs run so under Wine
# here (varnolt_wine_test), the 32-bit ones in the emulated machine (tests/guest).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(VARNOLT_BATCH_TOOL ${PROJECT_SOURCE_DIR}/tools/batch_tests.py)
set(VARNOLT_WINE_DIR "${PROJECT_SOURCE_DIR}/build/wine" CACHE PATH
    "Folder of the Wine prefixes that tools/wine-env.sh prepares")

# Adds a program to those whose tests varnolt_declare_batch_tests declares: each is
# TEST_PREFIX + its gtest name, needs the test FIXTURE (which runs the program) and reads
# RESULTS/<target>.xml. PLACE says where the program runs (here, or guest: the emulated
# machine); LISTER lists the tests: the program itself, or its 64-bit twin.
function(varnolt_batch_program target)
  cmake_parse_arguments(ARG "" "CODE_PAGE;TEST_PREFIX;FIXTURE;RESULTS;PLACE;LISTER" "" ${ARGN})
  set(line "${target} ${ARG_CODE_PAGE} ${ARG_TEST_PREFIX} ${ARG_FIXTURE} ${ARG_RESULTS}")
  set_property(GLOBAL APPEND PROPERTY VARNOLT_BATCH_PROGRAMS "${line} ${ARG_PLACE} ${ARG_LISTER}")
endfunction()

# A 64-bit test program that the CTest test RUN_NAME (by default TEST_PREFIX + the target) runs
# once under Wine here, in CODE_PAGE's prefix, within LIMIT seconds (default 300), holding
# RESOURCE_LOCK when given (the desktop, for the programs that use it).
function(varnolt_wine_test target)
  cmake_parse_arguments(ARG "" "CODE_PAGE;TEST_PREFIX;RUN_NAME;RESOURCE_LOCK;LIMIT" "" ${ARGN})
  if(NOT ARG_RUN_NAME)
    set(ARG_RUN_NAME "${ARG_TEST_PREFIX}${target}")
  endif()
  if(NOT ARG_LIMIT)
    set(ARG_LIMIT 300)
  endif()
  set(results ${CMAKE_BINARY_DIR}/results)
  # By its path: CMake would put the cross-compiling emulator (Wine) before an imported program.
  add_test(NAME ${ARG_RUN_NAME}
           COMMAND ${Python3_EXECUTABLE} ${VARNOLT_BATCH_TOOL} here ${target} ${ARG_CODE_PAGE}
                   $<TARGET_FILE:${target}> ${results}
                   ${PROJECT_SOURCE_DIR}/tests/e2e/wine-run.sh ${VARNOLT_WINE_DIR})
  set_tests_properties(${ARG_RUN_NAME} PROPERTIES FIXTURES_SETUP ${ARG_RUN_NAME}
                       TIMEOUT ${ARG_LIMIT})
  if(ARG_RESOURCE_LOCK)
    set_tests_properties(${ARG_RUN_NAME} PROPERTIES RESOURCE_LOCK ${ARG_RESOURCE_LOCK})
  endif()
  varnolt_batch_program(${target} CODE_PAGE ${ARG_CODE_PAGE} TEST_PREFIX ${ARG_TEST_PREFIX}
    FIXTURE ${ARG_RUN_NAME} RESULTS ${results} PLACE here LISTER $<TARGET_FILE:${target}>)
endfunction()

# Declares the tests of the programs added so far when CTest starts (as gtest_discover_tests
# does for native programs), in this folder.
function(varnolt_declare_batch_tests)
  get_property(programs GLOBAL PROPERTY VARNOLT_BATCH_PROGRAMS)
  list(JOIN programs "\n" lines)
  set(programs ${CMAKE_CURRENT_BINARY_DIR}/batch_programs.txt)
  set(declared ${CMAKE_CURRENT_BINARY_DIR}/declared_tests.cmake)
  file(GENERATE OUTPUT ${programs} CONTENT "${lines}\n")
  set(python ${Python3_EXECUTABLE})
  configure_file(${PROJECT_SOURCE_DIR}/cmake/declare_batch_tests.cmake.in
                 ${CMAKE_CURRENT_BINARY_DIR}/declare_batch_tests.cmake @ONLY)
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES
               ${CMAKE_CURRENT_BINARY_DIR}/declare_batch_tests.cmake)
endfunction()
