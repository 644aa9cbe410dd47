#!/usr/bin/env bash
# Sets up, builds and runs every test: installs the Debian packages when missing, starts the
# local PostgreSQL cluster, builds in parallel, runs ctest in parallel.
#   --sanitize  the same suite in its own build folder (build-san, or $TRELM_SAN_BUILD_DIR) built
#               with AddressSanitizer, UndefinedBehaviorSanitizer and float-cast-overflow; any
#               report fails its test. The benchmarks are left out of that build.
#   --build-only  builds (and checks that a second build does nothing), runs no test and leaves
#               the database cluster alone.
# Other arguments go to ctest.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cmake_args=()
if [ "${1:-}" = "--sanitize" ]; then
  shift
  export TRELM_BUILD_DIR="${TRELM_SAN_BUILD_DIR:-$ROOT/build-san}"
  cmake_args=(-DTRELM_SANITIZE=ON -DTRELM_BUILD_BENCHMARKS=OFF)
fi
build_only=0
if [ "${1:-}" = "--build-only" ]; then
  shift
  build_only=1
fi
bash "$ROOT/scripts/install-deps.sh"
source "$ROOT/scripts/env.sh"
[ "$build_only" = 1 ] || bash "$ROOT/scripts/pg.sh" start
bash "$ROOT/scripts/build.sh" "${cmake_args[@]}"
BUILD="${TRELM_BUILD_DIR:-$ROOT/build}"
# A build right after a build does nothing: no generated file rewritten, nothing compiled or
# linked again (a run command started beside the tests must not relink the module under them).
again=$(bash "$ROOT/scripts/build.sh" "${cmake_args[@]}" 2>&1)
if grep -E 'Building|Linking|Automatic MOC|Generating|Precompil' <<<"$again"; then
  echo "test.sh: a second build right after the first did the work above: the build is not a no-op" >&2
  exit 1
fi
[ "$build_only" = 1 ] && exit 0
cd "$BUILD"
# Twice as many tests as cores: a test spends most of its time waiting on the database, its fake
# peers and its windows' timers, not computing.
exec ctest --output-on-failure --parallel "${TRELM_TEST_JOBS:-$(( 2 * $(nproc) ))}" --timeout 900 "$@"
