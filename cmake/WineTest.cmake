# Tests of the Windows cross build: GoogleTest built from Debian's source
# package with the cross compiler, and every test program run under Wine in
# a prefix of its own inside the build tree, on a virtual X server. The test
# `wine_start` starts the server and makes the prefix afresh once per CTest
# run, `wine_stop` ends both; every other test needs them.
set(VESKA_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources (Debian package googletest)")
set(VESKA_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)

set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(${VESKA_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(lib gtest gtest_main gmock gmock_main)
  # Third-party code: its warnings are not ours to fail on.
  target_compile_options(${lib} PRIVATE -Wno-error)
  if(NOT TARGET GTest::${lib})
    add_library(GTest::${lib} ALIAS ${lib})
  endif()
endforeach()

find_program(VESKA_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_program(VESKA_WINESERVER NAMES wineserver64 wineserver PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(VESKA_WINE_KEEPALIVE ${CMAKE_BINARY_DIR}/tests-bin/wine_keepalive.exe)
set(VESKA_WINDOW_PROBE ${CMAKE_BINARY_DIR}/tests-bin/window_probe.exe)
configure_file(${PROJECT_SOURCE_DIR}/tests/windows/wine-run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# Every test program (and any build step running a program we built) goes through Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
set(VESKA_WINE_TESTS ON)

add_test(NAME wine_start COMMAND ${CMAKE_BINARY_DIR}/wine-run --start)
set_tests_properties(wine_start PROPERTIES FIXTURES_SETUP wine LABELS windows TIMEOUT 300)
add_test(NAME wine_stop COMMAND ${CMAKE_BINARY_DIR}/wine-run --stop)
set_tests_properties(wine_stop PROPERTIES FIXTURES_CLEANUP wine LABELS windows TIMEOUT 60)
