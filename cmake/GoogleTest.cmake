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
elseif(CMAKE_CROSSCOMPILING)
  set(VARNOLT_TEST_PREFIX "win64.")
else()
  set(VARNOLT_TEST_PREFIX "native.")
endif()

# A test program of ours, registered test by test with CTest. Under Wine the list is read
# when CTest runs, which needs the prefix that the test command prepares.
function(varnolt_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  varnolt_defaults(${target})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest_main)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
    TEST_PREFIX "${VARNOLT_TEST_PREFIX}")
endfunction()
