# veska_test(NAME SOURCES ... LIBS ... [LABELS unit] [ENV VAR=VALUE ...]
#            [UNPRIVILEGED_CASES Suite.Case ...] [OWN_CASES Suite.Case ...])
# One GoogleTest executable registered as one CTest test. Test programs live
# in tests-bin/ so that bin/ holds only what a user runs.
#
# A case that skips itself inside that test would leave CTest saying Passed,
# so a skip fails it. Cases that may have to skip are registered one by one
# instead, as NAME.Suite.Case, where CTest reports a skip as a skipped test:
# UNPRIVILEGED_CASES need the system to refuse an access, which it never does
# to root, so under root they run as the user nobody; OWN_CASES need something
# a platform may lack (symbolic links, Unix sockets).
if(VESKA_BUILD_TESTS)
  if(WIN32 AND CMAKE_CROSSCOMPILING)
    include(${CMAKE_CURRENT_LIST_DIR}/WineTest.cmake)
  else()
    find_package(GTest REQUIRED)
  endif()
endif()

function(veska_test name)
  if(NOT VESKA_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS;ENV;UNPRIVILEGED_CASES;OWN_CASES" ${ARGN})
  if(NOT T_LABELS)
    set(T_LABELS unit)
  endif()
  if(VESKA_WINE_TESTS)
    # The Windows build runs the unit tests and its own tests, all under Wine.
    if(NOT T_LABELS MATCHES "unit|windows")
      return()
    endif()
    list(APPEND T_LABELS windows)
    list(REMOVE_DUPLICATES T_LABELS)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} veska_test_support GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    VESKA_SOURCE_DIR="${PROJECT_SOURCE_DIR}" VESKA_BIN_DIR="${VESKA_BIN_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests-bin)
  set(own_cases ${T_UNPRIVILEGED_CASES} ${T_OWN_CASES})
  set(rest)
  if(own_cases)
    list(JOIN own_cases ":" filter)
    set(rest --gtest_filter=-${filter})
  endif()
  add_test(NAME ${name} COMMAND ${name} ${rest})
  set_tests_properties(${name} PROPERTIES FAIL_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
  set(registered ${name})
  foreach(case IN LISTS own_cases)
    if(case IN_LIST T_UNPRIVILEGED_CASES AND NOT VESKA_WINE_TESTS)
      add_test(NAME ${name}.${case}
        COMMAND bash ${PROJECT_SOURCE_DIR}/tests/support/run-unprivileged.sh
                $<TARGET_FILE:${name}> --gtest_filter=${case})
    else()
      add_test(NAME ${name}.${case} COMMAND ${name} --gtest_filter=${case})
    endif()
    # A case name that matches nothing would pass without running.
    set_tests_properties(${name}.${case} PROPERTIES
      SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]" FAIL_REGULAR_EXPRESSION "Running 0 tests")
    list(APPEND registered ${name}.${case})
  endforeach()
  set_tests_properties(${registered} PROPERTIES LABELS "${T_LABELS}" TIMEOUT 600)
  if(VESKA_WINE_TESTS)
    set_tests_properties(${registered} PROPERTIES FIXTURES_REQUIRED wine)
  endif()
  if(T_ENV)
    set_tests_properties(${registered} PROPERTIES ENVIRONMENT "${T_ENV}")
  endif()
endfunction()
