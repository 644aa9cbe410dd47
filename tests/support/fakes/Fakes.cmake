# Local fake peers of the tests: include this file and link trelm_test_fakes.
include_guard(GLOBAL)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
add_library(trelm_test_fakes STATIC ${CMAKE_CURRENT_LIST_DIR}/FakeCerts.cpp)
target_compile_definitions(trelm_test_fakes PRIVATE TRELM_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
target_link_libraries(trelm_test_fakes PUBLIC PkgConfig::HTTPLIB OpenSSL::SSL Threads::Threads)
