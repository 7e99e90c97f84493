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

# A test program of ours, registered test by test with CTest. Under Wine the list is read
# when CTest runs, which needs the prefix that the test command prepares. The 32-bit programs
# run in the emulated machine instead (tests/guest).
function(varnolt_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  varnolt_defaults(${target})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest_main)
  if(VARNOLT_GUEST_TESTS)
    varnolt_guest_test(${target} CODE_PAGE cp1252 LIMIT 600 TEST_PREFIX "${VARNOLT_TEST_PREFIX}")
  else()
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
      TEST_PREFIX "${VARNOLT_TEST_PREFIX}")
  endif()
endfunction()

# A test program for the emulated machine, where tests/guest runs it once under Wine in the
# prefix of CODE_PAGE, stopped after LIMIT seconds, and registers each of its tests with CTest
# as TEST_PREFIX + its gtest name.
function(varnolt_guest_test target)
  cmake_parse_arguments(ARG "" "CODE_PAGE;LIMIT;TEST_PREFIX" "" ${ARGN})
  file(RELATIVE_PATH folder ${CMAKE_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR})
  set_property(GLOBAL APPEND PROPERTY VARNOLT_GUEST_DRIVERS
    "${target}|${ARG_CODE_PAGE}|${ARG_LIMIT}|${ARG_TEST_PREFIX}|${folder}")
endfunction()
