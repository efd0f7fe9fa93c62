# rk_add_library(NAME [DEPS target...] [EXCLUDE file.cpp...])
#   A static library of every .cpp in the calling folder but the excluded ones; includes are
#   written from the source root ("platform/rtl/Format.h").
function(rk_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(excluded ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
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

# rk_add_version_note(TARGET VERSION)
#   Embeds the product version (up to four dot-separated numbers) in TARGET as the ELF note
#   that GetProductVersion (platform/win/VersionInfo.h) reads back.
function(rk_add_version_note target version)
  string(REPLACE "." ";" parts "${version}")
  list(APPEND parts 0 0 0 0)
  list(SUBLIST parts 0 4 parts)
  list(GET parts 0 RK_VERSION_MAJOR)
  list(GET parts 1 RK_VERSION_MINOR)
  list(GET parts 2 RK_VERSION_RELEASE)
  list(GET parts 3 RK_VERSION_BUILD)
  set(note ${CMAKE_CURRENT_BINARY_DIR}/${target}_version_note.c)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/VersionNote.c.in ${note} @ONLY)
  target_sources(${target} PRIVATE ${note})
endfunction()

# rk_add_plugin_library(TARGET VERSION SOURCES... DEPS...)
#   A plug-in shared object as the host loads it: TARGET.so without the "lib" prefix, with
#   the product version note and SvpInitializeV2 as its only dynamic symbol.
function(rk_add_plugin_library target)
  cmake_parse_arguments(ARG "" "VERSION;OUTPUT_DIRECTORY" "SOURCES;DEPS" ${ARGN})
  add_library(${target} SHARED ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${target})
  if(ARG_OUTPUT_DIRECTORY)
    set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${ARG_OUTPUT_DIRECTORY})
  endif()
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS})
  set(script ${PROJECT_SOURCE_DIR}/cmake/plugin.map)
  target_link_options(${target} PRIVATE -Wl,--version-script=${script})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${script})
  rk_add_version_note(${target} ${ARG_VERSION})
endfunction()
