#!/usr/bin/env bash
# Configures and builds the project in build/ (or $TRELM_BUILD_DIR), in parallel. Configuring
# runs every time: it is quick, and it picks up new folders and options.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
BUILD="${TRELM_BUILD_DIR:-$TRELM_ROOT/build}"
if [ -f "$BUILD/CMakeCache.txt" ]; then
  cmake -S "$TRELM_ROOT" -B "$BUILD" "$@" >/dev/null
else
  cmake -S "$TRELM_ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
fi
cmake --build "$BUILD" --parallel "${TRELM_JOBS:-$(nproc)}"
