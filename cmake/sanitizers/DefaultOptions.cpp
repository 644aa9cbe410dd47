// The sanitizer runtimes ask every program for its default options at start-up. Compiled into
// each program of the sanitizer build, so that a test, the host stand-in or a program a test
// starts behaves the same whether ctest or a developer runs it. The environment's own
// ASAN_OPTIONS / UBSAN_OPTIONS / LSAN_OPTIONS still come on top.
#define TRELM_SAN_EXPORT extern "C" __attribute__((visibility("default"), used))

TRELM_SAN_EXPORT const char* __asan_default_options()
{
    return "detect_leaks=1:check_initialization_order=1:strict_init_order=1"
           ":detect_stack_use_after_return=1:halt_on_error=1:abort_on_error=0"
           ":suppressions=" TRELM_SANITIZER_DIR "/asan.supp";
}

TRELM_SAN_EXPORT const char* __lsan_default_options()
{
    return "suppressions=" TRELM_SANITIZER_DIR "/lsan.supp:print_suppressions=0";
}

TRELM_SAN_EXPORT const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1"
           ":suppressions=" TRELM_SANITIZER_DIR "/ubsan.supp";
}
