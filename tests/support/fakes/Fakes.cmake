# Local fake peers of the tests: include this file and link trelm_test_fakes.
include_guard(GLOBAL)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
add_library(trelm_test_fakes INTERFACE)
target_link_libraries(trelm_test_fakes INTERFACE PkgConfig::HTTPLIB OpenSSL::SSL Threads::Threads)
