# fc_module(NAME DIR [DEPS ...]): a static library of every .cpp directly in DIR.
function(fc_module name dir)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    # A module not written yet still links, so dependants build.
    set(stub ${CMAKE_BINARY_DIR}/stubs/${name}.cpp)
    file(WRITE ${stub} "")
    set(srcs ${stub})
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${M_DEPS})
endfunction()

# fc_test(NAME DIR [LOCK resource] [DEPS ...]): one GoogleTest executable of
# every .cpp in DIR; tests sharing a LOCK never run at the same time.
function(fc_test name dir)
  cmake_parse_arguments(T "" "LOCK" "DEPS" ${ARGN})
  set(lock "")
  if(T_LOCK)
    # One at a time, so they start first: a chain of them left to the end of
    # a parallel run keeps one job busy while the others idle. (A cost for
    # every test of the program: names with spaces get none from ctest's data.)
    set(lock RESOURCE_LOCK ${T_LOCK} COST 60)
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE FC_SOURCE_DIR="${CMAKE_SOURCE_DIR}" FC_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_dependencies(${name} fc_assets)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES
    ENVIRONMENT "FC_ASSET_DIR=${CMAKE_BINARY_DIR}/assets" ${lock})
endfunction()
include(GoogleTest)
