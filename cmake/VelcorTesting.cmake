# Test helpers: GoogleTest programs registered with CTest, with labels.
#
# Labels let a developer run a fast subset:
#   unit    code without windows, servers or child programs
#   gui     real Qt widgets on the offscreen platform
#   engine  a built program run on small decks in a temporary folder
#   server  needs the private PostgreSQL cluster (scripts/pg-test-cluster)
# e.g.  ctest --test-dir build -L unit     or     ctest --test-dir build -LE server

enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)

set(VELCOR_TEST_OUTPUT_DIR ${CMAKE_BINARY_DIR}/tests)

# velcor_add_gtest(name SOURCES ... [LIBS ...] LABELS label [QT] [TIMEOUT s])
#   QT: the test program gets one QApplication on the offscreen platform.
function(velcor_add_gtest name)
  cmake_parse_arguments(ARG "QT" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  # The discovered tests' properties travel as one flat list of names and
  # values, so a second label would be read as a property name and push the
  # time limit and the offscreen platform out of place.
  list(LENGTH ARG_LABELS label_count)
  if(NOT label_count EQUAL 1)
    message(FATAL_ERROR "velcor_add_gtest(${name}): give exactly one label")
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VELCOR_TEST_OUTPUT_DIR})
  # Test code itself runs little: unoptimised it compiles in two thirds of the time.
  # The code under test keeps the build's optimisation.
  target_compile_options(${name} PRIVATE -O0)
  if(ARG_QT)
    target_link_libraries(${name} PRIVATE velcor_testing_qt_main ${ARG_LIBS})
  else()
    target_link_libraries(${name} PRIVATE velcor_testing_main ${ARG_LIBS})
  endif()
  if(VELCOR_UNITY_BUILD)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VELCOR_UNITY_BATCH_SIZE})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS "${ARG_LABELS}" TIMEOUT ${ARG_TIMEOUT}
               ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
