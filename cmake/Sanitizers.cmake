# The sanitizer build (scripts/test.sh --sanitize): every target compiled and linked with
# AddressSanitizer (leaks included), UndefinedBehaviorSanitizer and float-cast-overflow, any
# report ending the program with an error. Suppressions live in cmake/sanitizers/ and name
# third-party frames only.
set(TRELM_SANITIZE_FLAGS
  -fsanitize=address,undefined,float-cast-overflow
  -fno-sanitize-recover=all
  -fno-omit-frame-pointer)
add_compile_options(${TRELM_SANITIZE_FLAGS})
# -O1 keeps the reports' stacks exact and builds far quicker than -O2; line tables (the build's
# default debug information) are all the reports need.
add_compile_options(-O1)
add_link_options(${TRELM_SANITIZE_FLAGS})

# Every program of the build carries the default options (see DefaultOptions.cpp): linked in by
# trelm_program().
add_library(trelm_sanitizer_options OBJECT ${PROJECT_SOURCE_DIR}/cmake/sanitizers/DefaultOptions.cpp)
set_target_properties(trelm_sanitizer_options PROPERTIES AUTOMOC OFF)
target_compile_definitions(trelm_sanitizer_options PRIVATE
  TRELM_SANITIZER_DIR="${PROJECT_SOURCE_DIR}/cmake/sanitizers")
