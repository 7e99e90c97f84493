# GoogleTest: the host's prebuilt library natively, Debian's sources built for Windows targets.
include(GoogleTest)
if(WIN32)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  # Its project defines the GTest:: names itself.
  add_subdirectory(/usr/src/googletest/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
else()
  find_package(GTest REQUIRED)
endif()

# Every configuration's tests run in one CTest session; the prefix tells them apart.
if(VARNOLT_SANITIZE)
  set(VARNOLT_TEST_PREFIX "sanitize.")
elseif(VARNOLT_GUEST_TESTS)
  set(VARNOLT_TEST_PREFIX "win32.")
elseif(CMAKE_CROSSCOMPILING)
  set(VARNOLT_TEST_PREFIX "win64.")
else()
  set(VARNOLT_TEST_PREFIX "native.")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/BatchTests.cmake)

# A Windows test program declares its DPI awareness, as every Windows program must: the one of
# the program it tests, per-monitor version 2 (tests/test_program.manifest).
function(varnolt_test_program_manifest target)
  if(WIN32)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/test_program.rc)
    set_source_files_properties(${PROJECT_SOURCE_DIR}/tests/test_program.rc PROPERTIES
      OBJECT_DEPENDS ${PROJECT_SOURCE_DIR}/tests/test_program.manifest)
  endif()
endfunction()

# A test program of ours, registered test by test with CTest: a native one test by test, a
# 64-bit one run once under Wine here (cmake/BatchTests.cmake), whose list is read when CTest
# runs, which needs the prefix that the test command prepares. The 32-bit programs run in the
# emulated machine instead (tests/guest), where a WINDOWLESS one (it opens no window and takes
# no input) runs beside the programs that use the display.
function(varnolt_test target)
  cmake_parse_arguments(ARG "WINDOWLESS" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  varnolt_defaults(${target})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest_main)
  varnolt_test_program_manifest(${target})
  if(VARNOLT_GUEST_TESTS)
    set(lane desktop)
    set(limit 600)
    if(ARG_WINDOWLESS)
      # It runs at the lowest priority, in the time the end-to-end tests leave idle, so it may
      # end only when they do: the core's tests needed about a minute there on their own,
      # but beside the end-to-end tests, with the build machine busy, 600 s did not do. It has
      # their limit.
      set(lane beside)
      set(limit 1500)
    endif()
    varnolt_guest_test(${target} CODE_PAGE cp1252 LANE ${lane} LIMIT ${limit}
                       TEST_PREFIX "${VARNOLT_TEST_PREFIX}")
  elseif(CMAKE_CROSSCOMPILING)
    varnolt_wine_test(${target} CODE_PAGE cp1252 TEST_PREFIX "${VARNOLT_TEST_PREFIX}")
  else()
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
      TEST_PREFIX "${VARNOLT_TEST_PREFIX}")
  endif()
endfunction()

# A test program for the emulated machine, where tests/guest runs it once under Wine in the
# prefix of CODE_PAGE, stopped after LIMIT seconds, and registers each of its tests with CTest
# as TEST_PREFIX + its gtest name. LANE: desktop (the default) runs it after the code page's
# programs before it, on its display; beside runs it at the same time as those.
function(varnolt_guest_test target)
  cmake_parse_arguments(ARG "" "CODE_PAGE;LANE;LIMIT;TEST_PREFIX" "" ${ARGN})
  if(NOT ARG_LANE)
    set(ARG_LANE desktop)
  endif()
  file(RELATIVE_PATH folder ${CMAKE_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR})
  set_property(GLOBAL APPEND PROPERTY VARNOLT_GUEST_DRIVERS
    "${target}|${ARG_CODE_PAGE}|${ARG_LANE}|${ARG_LIMIT}|${ARG_TEST_PREFIX}|${folder}")
endfunction()
