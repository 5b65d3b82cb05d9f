# zyl_add_test(<name> LABEL <label> SOURCES <files...> [LIBS <targets...>])
# One GoogleTest binary, registered with CTest under the given label. Tests use the
# headless display even when run from a desktop session.
include(GoogleTest)

function(zyl_add_test name)
  cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS" ${ARGN})
  if(NOT T_LABEL)
    message(FATAL_ERROR "zyl_add_test(${name}): LABEL is required")
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} zyl_testing GTest::gtest GTest::gtest_main GTest::gmock)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(ZYL_SANITIZE)
    # The code under test keeps its optimisation; the tests themselves, unoptimised
    # and with the test framework's headers precompiled, build in a third of the time.
    target_compile_options(${name} PRIVATE -O0)
    target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
  endif()
  # Tests draw in memory whatever display is there. In the checked build the leaks of
  # system libraries are known: ctest alone runs clean.
  set(environment "ZYL_DISPLAY=headless")
  if(ZYL_SANITIZE)
    list(APPEND environment "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan.supp")
  endif()
  gtest_discover_tests(${name}
    PROPERTIES LABELS ${T_LABEL} ENVIRONMENT "${environment}"
    DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()
