#!/usr/bin/env bash
# Configures (once) and builds the project in build/ (or $TRELM_BUILD_DIR), in parallel.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
BUILD="${TRELM_BUILD_DIR:-$TRELM_ROOT/build}"
if [ ! -f "$BUILD/build.ninja" ]; then
  cmake -S "$TRELM_ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
fi
cmake --build "$BUILD" --parallel "${TRELM_JOBS:-$(nproc)}"
