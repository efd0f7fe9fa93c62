# rk_add_library(NAME [DEPS target...])
#   A static library of every .cpp in the calling folder; includes are written from the
#   source root ("platform/rtl/Format.h").
function(rk_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${sources} ${headers})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# rk_add_test(NAME [DEPS target...] [ENV VAR=value...])
#   A GoogleTest program of every .cpp in the calling folder, registered with CTest.
#   Tests run in the build folder's scratch area so that no test writes into the sources.
function(rk_add_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;ENV" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    RK_SOURCE_DIR="${PROJECT_SOURCE_DIR}" RK_BINARY_DIR="${PROJECT_BINARY_DIR}")
  set(scratch ${PROJECT_BINARY_DIR}/test-scratch/${name})
  file(MAKE_DIRECTORY ${scratch})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${scratch}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "RK_TEST_SCRATCH=${scratch};${ARG_ENV}")
endfunction()
