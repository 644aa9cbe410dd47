# Sourced by the scripts: the project's settings with the environment winning.
TRELM_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export TRELM_ROOT
: "${TRELM_SETTINGS_FILE:=$TRELM_ROOT/config/settings.env}"
export TRELM_SETTINGS_FILE
while IFS='=' read -r key value; do
  case "$key" in ''|\#*) continue ;; esac
  key="${key// /}"
  if [ -z "${!key+x}" ]; then export "$key=$value"; fi
done < "$TRELM_SETTINGS_FILE"
PGBIN="$(ls -d /usr/lib/postgresql/15/bin 2>/dev/null || true)"
export PGBIN
export TRELM_PGSOCK="$TRELM_PGBASE/run"
export TRELM_PGDATA="$TRELM_PGBASE/data"
# Qt wants a private runtime folder; machines without a login session have none.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="/tmp/runtime-$(id -u)"
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
fi
