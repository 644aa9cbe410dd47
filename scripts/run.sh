#!/usr/bin/env bash
# Sets up, builds and runs the module in the host stand-in on the local demo database.
# Without a display, it runs offscreen and writes screenshots of the windows to
# build/screenshots. Extra arguments go to the host (see: build/bin/trelm_host --help).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$ROOT/scripts/install-deps.sh"
source "$ROOT/scripts/env.sh"
bash "$ROOT/scripts/db.sh" build "$TRELM_DEMO_DB" --demo
# The demo's replication master, reached through the database link MASTER.
export TRELM_DBLINK_MASTER="${TRELM_DBLINK_MASTER:-${TRELM_DEMO_DB}_master}"
bash "$ROOT/scripts/db.sh" build "$TRELM_DBLINK_MASTER" --master
bash "$ROOT/scripts/build.sh"
BUILD="${TRELM_BUILD_DIR:-$ROOT/build}"
# The password never goes on the host's command line (any user of the machine reads that): libpq
# takes it from a password file only this user can read, removed when the run ends.
PASSFILE=""
FAKE_PID=""
cleanup() {
  [ -z "$PASSFILE" ] || rm -f "$PASSFILE"
  if [ -n "$FAKE_PID" ]; then kill "$FAKE_PID" 2>/dev/null || true; wait "$FAKE_PID" 2>/dev/null || true; fi
}
trap cleanup EXIT
PASSFILE="$(umask 077 && mktemp "${TMPDIR:-/tmp}/trelm-run-XXXXXX")"
pgpass_field() { local v="${1//\\/\\\\}"; printf '%s' "${v//:/\\:}"; }
printf '*:*:%s:%s:%s\n' "$(pgpass_field "$TRELM_DEMO_DB")" "$(pgpass_field "$TRELM_DEMO_USER")" \
  "$(pgpass_field "$TRELM_DEMO_PASSWORD")" > "$PASSFILE"
export PGPASSFILE="$PASSFILE"
CONN="host=$TRELM_PGHOST port=$TRELM_PGPORT dbname=$TRELM_DEMO_DB user=$TRELM_DEMO_USER"
# The fake manager's own database (its NFS-e table) is the demo database, reached as the demo user.
export TRELM_EDOCNFSE_SERVIDOR="${TRELM_EDOCNFSE_SERVIDOR:-$TRELM_PGHOST:$TRELM_PGPORT/$TRELM_DEMO_DB}"
export TRELM_EDOCNFSE_USUARIO="${TRELM_EDOCNFSE_USUARIO:-$TRELM_DEMO_USER}"
args=(--conn "$CONN")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display: running offscreen, screenshots in $BUILD/screenshots"
  args+=(--offscreen --screenshots "$BUILD/screenshots" --close-after 4000)
fi
# The demo company's e-document manager: the fake manager on its loopback port, for this run only.
if [ -x "$BUILD/bin/trelm_fake_edoc_manager" ]; then
  "$BUILD/bin/trelm_fake_edoc_manager" --port 18980 &
  FAKE_PID=$!
fi
"$BUILD/bin/trelm_host" "${args[@]}" "$@"
