#!/usr/bin/env bash
# Sets up, builds and runs every test: installs the Debian packages when missing, starts the
# local PostgreSQL cluster, builds in parallel, runs ctest in parallel.
#   --sanitize  the same suite in its own build folder (build-san, or $TRELM_SAN_BUILD_DIR) built
#               with AddressSanitizer, UndefinedBehaviorSanitizer and float-cast-overflow; any
#               report fails its test. The benchmarks are left out of that build.
#   --build-only  builds (and checks that a second build does nothing), runs no test and leaves
#               the database cluster alone.
#   --clock WHEN  runs the suite on another day: the tests and their database server both see
#               the clock moved to WHEN (anything `date -d` reads, e.g. "2028-02-29 23:45"),
#               and it runs on from there. The server is a cluster of its own for that run
#               (port TRELM_PGPORT + 10, data under TRELM_PGBASE-clock), started under the moved
#               clock and stopped at the end; the usual cluster is left alone.
# Other arguments go to ctest.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cmake_args=()
build_only=0
clock=""
while [ $# -gt 0 ]; do
  case "$1" in
    --sanitize)
      export TRELM_BUILD_DIR="${TRELM_SAN_BUILD_DIR:-$ROOT/build-san}"
      cmake_args=(-DTRELM_SANITIZE=ON -DTRELM_BUILD_BENCHMARKS=OFF)
      shift ;;
    --build-only) build_only=1; shift ;;
    --clock)
      [ $# -ge 2 ] || { echo "test.sh: --clock needs a date and time" >&2; exit 2; }
      clock="$2"; shift 2 ;;
    *) break ;;
  esac
done
bash "$ROOT/scripts/install-deps.sh"
if [ -n "$clock" ]; then
  target=$(date -d "$clock" +%s) || { echo "test.sh: --clock: not a date: $clock" >&2; exit 2; }
  # A cluster of its own: the usual one may be serving a run on the real day.
  source "$ROOT/scripts/env.sh"
  export TRELM_PGPORT=$(( TRELM_PGPORT + 10 ))
  export TRELM_PGBASE="$TRELM_PGBASE-clock"
fi
source "$ROOT/scripts/env.sh"
[ "$build_only" = 1 ] || [ -n "$clock" ] || bash "$ROOT/scripts/pg.sh" start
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
ctest_cmd=(ctest --output-on-failure --parallel "${TRELM_TEST_JOBS:-$(( 2 * $(nproc) ))}" --timeout 900 "$@")
[ -n "$clock" ] || exec "${ctest_cmd[@]}"

# The moved clock: libfaketime preloaded into every process from here on (the server, psql, the
# tests and what they start), as a fixed offset from the real clock so that every process agrees
# and time runs on, across midnight too. The build above ran on the real clock.
lib=$(ls /usr/lib/*/faketime/libfaketimeMT.so.1 2>/dev/null | head -n1)
[ -n "$lib" ] || { echo "test.sh: libfaketime is not installed (scripts/install-deps.sh)" >&2; exit 1; }
export LD_PRELOAD="$lib${LD_PRELOAD:+:$LD_PRELOAD}"
export FAKETIME="+$(( target - $(date +%s) ))"
export FAKETIME_DISABLE_SHM=1 FAKETIME_DONT_FAKE_MONOTONIC=1
# The sanitizer runtimes want to come first among the loaded libraries; the preload comes before.
export ASAN_OPTIONS="verify_asan_link_order=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
echo "test.sh: the clock of the tests and of their server: $(date '+%Y-%m-%d %H:%M:%S')"
bash "$ROOT/scripts/pg.sh" stop
trap 'bash "$ROOT/scripts/pg.sh" stop' EXIT
bash "$ROOT/scripts/pg.sh" start
status=0
"${ctest_cmd[@]}" || status=$?
exit "$status"
