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
# Qt's code generation keeps a cache per library that can miss headers added since the last
# build (new classes then fail to link for want of their generated code): start it anew when
# the set of headers changed.
headers=$(cd "$TRELM_ROOT" && find . \( -path './build*' -o -path ./.git \) -prune -o -name '*.h' -print | sort | sha1sum | cut -c1-40)
if [ "$(cat "$BUILD/.headers" 2>/dev/null)" != "$headers" ]; then
  find "$BUILD" -type d -name '*_autogen' -prune -exec rm -rf {} + 2>/dev/null || true
  echo "$headers" > "$BUILD/.headers"
fi
cmake --build "$BUILD" --parallel "${TRELM_JOBS:-$(nproc)}"
