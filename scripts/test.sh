#!/usr/bin/env bash
# Sets up, builds and runs every test: installs the Debian packages when missing, starts the
# local PostgreSQL cluster, builds in parallel, runs ctest in parallel.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$ROOT/scripts/install-deps.sh"
source "$ROOT/scripts/env.sh"
bash "$ROOT/scripts/pg.sh" start
bash "$ROOT/scripts/build.sh"
BUILD="${TRELM_BUILD_DIR:-$ROOT/build}"
cd "$BUILD"
exec ctest --output-on-failure --parallel "${TRELM_TEST_JOBS:-$(nproc)}" --timeout 900 "$@"
