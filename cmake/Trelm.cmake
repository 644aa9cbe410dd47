# Helpers shared by every folder of the module.

# trelm_module_library(<folder> [SOURCES <files...>] [DEPENDS <targets...>])
# Defines the static library trelm_<folder>, adds it to the module, and lets sources include
# headers by their path from the project root ("platform/db/Session.h"). Without SOURCES, every
# .cpp and .h below the folder is taken, so sub-folders need no list of their own.
function(trelm_module_library folder)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  set(target trelm_${folder})
  if(NOT ARG_SOURCES)
    file(GLOB_RECURSE ARG_SOURCES CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  endif()
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
  set_property(GLOBAL APPEND PROPERTY TRELM_MODULE_LIBS ${target})
  trelm_precompiled_headers(${target} qt)
endfunction()

# trelm_pch_target(<kind> <header> <libraries...>): the one target that precompiles <header>
# (cmake/pch), built with the flags of the targets that reuse it. One precompiled header per kind
# serves every target: each is ~170 MB, and making one costs as much as ten units.
function(trelm_pch_target kind header)
  if(TRELM_PCH)
    add_library(trelm_pch_${kind} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch/Vazio.cpp)
    set_target_properties(trelm_pch_${kind} PROPERTIES AUTOMOC OFF)
    target_include_directories(trelm_pch_${kind} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(trelm_pch_${kind} PRIVATE ${ARGN})
    target_precompile_headers(trelm_pch_${kind} PRIVATE ${header})
  endif()
endfunction()

# trelm_precompiled_headers(<target> <kind>): the target's units start from the precompiled
# header of <kind> (qt or testes), when the build uses precompiled headers (TRELM_PCH).
function(trelm_precompiled_headers target kind)
  if(TRELM_PCH)
    target_precompile_headers(${target} REUSE_FROM trelm_pch_${kind})
  endif()
endfunction()

# trelm_program(<target>): what every program of the project (host, tests, benchmarks) gets.
function(trelm_program target)
  if(TARGET trelm_sanitizer_options)
    target_link_libraries(${target} PRIVATE trelm_sanitizer_options)
  endif()
endfunction()

# trelm_add_test(<name> SOURCES <files...> [LIBS <targets...>] [DATABASE] [SCREENS <WxH...>])
# A GoogleTest program run under ctest, one ctest entry per test case. Programs link the
# module's shared library and the test support library (Qt offscreen, test databases).
# DATABASE: the tests need the test cluster and its template database.
# SCREENS: the cases run once on an offscreen screen of each size ("1280x800"), their ctest
# names ending in ".1280x800".
function(trelm_add_test name)
  cmake_parse_arguments(ARG "DATABASE" "" "SOURCES;LIBS;SCREENS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  trelm_program(${name})
  target_link_libraries(${name} PRIVATE trelm_test_support Faturamento ${ARG_LIBS})
  trelm_precompiled_headers(${name} testes)
  set(fixtures)
  if(ARG_DATABASE)
    set(fixtures FIXTURES_REQUIRED trelm_template_db)
  endif()
  if(NOT ARG_SCREENS)
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${fixtures})
  endif()
  foreach(screen IN LISTS ARG_SCREENS)
    string(REPLACE "x" ";" size "${screen}")
    list(GET size 0 width)
    list(GET size 1 height)
    set(config "${CMAKE_CURRENT_BINARY_DIR}/${name}-screen-${screen}.json")
    file(CONFIGURE OUTPUT "${config}" CONTENT "{\"screens\": [{\"name\": \"tela\", \"x\": 0, \"y\": 0, \"width\": ${width}, \"height\": ${height}, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}\n")
    gtest_discover_tests(${name}
      TEST_SUFFIX ".${screen}"
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen:configfile=${config}" ${fixtures})
  endforeach()
endfunction()

# trelm_add_benchmark(<name> SOURCES <files...> [LIBS <targets...>])
function(trelm_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  trelm_program(${name})
  target_link_libraries(${name} PRIVATE benchmark::benchmark Faturamento ${ARG_LIBS})
  trelm_precompiled_headers(${name} qt)
  if(TARGET trelm_test_support_nomain)
    target_link_libraries(${name} PRIVATE trelm_test_support_nomain)
  endif()
endfunction()
