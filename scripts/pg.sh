#!/usr/bin/env bash
# The local PostgreSQL cluster of the demo and the tests.
#   pg.sh start   start it (creating it when new) unless it already answers
#   pg.sh stop    stop it
#   pg.sh psql    open psql on it as the administrator
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"

die() { echo "pg.sh: $*" >&2; exit 1; }

[ -n "$PGBIN" ] && [ -x "$PGBIN/initdb" ] || die "PostgreSQL 15 is not installed (run scripts/install-deps.sh)."

as_owner() {
  # The server refuses to run as root: root runs it as the postgres system user.
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

answers() { "$PGBIN/pg_isready" -q -h "$TRELM_PGSOCK" -p "$TRELM_PGPORT" -U "$TRELM_PGADMIN" 2>/dev/null; }

prepared_off() {
  [ "$("$PGBIN/psql" -X -tA -h "$TRELM_PGSOCK" -p "$TRELM_PGPORT" -U "$TRELM_PGADMIN" -d postgres \
        -c 'show max_prepared_transactions' 2>/dev/null)" = 0 ]
}

start() {
  if answers; then
    # A cluster created before prepared transactions were needed: enable them (one restart).
    if prepared_off; then
      grep -q '^max_prepared_transactions' "$TRELM_PGDATA/postgresql.conf" 2>/dev/null ||
        echo "max_prepared_transactions = 64" | as_owner tee -a "$TRELM_PGDATA/postgresql.conf" >/dev/null
      echo "pg.sh: restarting the local cluster to allow prepared transactions"
      as_owner "$PGBIN/pg_ctl" -D "$TRELM_PGDATA" -l "$TRELM_PGBASE/server.log" -m fast -w -t 60 restart >/dev/null
    fi
    return 0
  fi
  mkdir -p "$TRELM_PGBASE"
  if [ "$(id -u)" -eq 0 ]; then chown postgres: "$TRELM_PGBASE"; fi
  chmod 755 "$TRELM_PGBASE"
  if [ ! -s "$TRELM_PGDATA/PG_VERSION" ]; then
    echo "pg.sh: creating the local cluster in $TRELM_PGDATA (port $TRELM_PGPORT)"
    as_owner mkdir -p "$TRELM_PGDATA" "$TRELM_PGSOCK"
    # Local socket: the administrator, trusted (the socket's folder is private to the server's
    # user). TCP on loopback: every role with its password, as a real installation checks it.
    as_owner "$PGBIN/initdb" -D "$TRELM_PGDATA" -U "$TRELM_PGADMIN" -E UTF8 --locale=C.UTF-8 \
      --auth-local=trust --auth-host=scram-sha-256 >"$TRELM_PGBASE/initdb.log" 2>&1 \
      || die "initdb failed, see $TRELM_PGBASE/initdb.log"
    as_owner tee -a "$TRELM_PGDATA/postgresql.conf" >/dev/null <<CONF
# Local demo and test cluster; every database in it is rebuilt by the project's scripts.
listen_addresses = '127.0.0.1'
port = $TRELM_PGPORT
unix_socket_directories = '$TRELM_PGSOCK'
unix_socket_permissions = 0770
max_connections = 400
shared_buffers = 256MB
fsync = off
synchronous_commit = off
full_page_writes = off
max_locks_per_transaction = 256
max_prepared_transactions = 64
lc_messages = 'C'
log_min_messages = warning
CONF
  fi
  # Work split between a database and its replication master commits in two phases: the cluster
  # must allow prepared transactions (clusters created before this setting get it here).
  if ! grep -q '^max_prepared_transactions' "$TRELM_PGDATA/postgresql.conf" 2>/dev/null; then
    echo "max_prepared_transactions = 64" | as_owner tee -a "$TRELM_PGDATA/postgresql.conf" >/dev/null
  fi
  as_owner mkdir -p "$TRELM_PGSOCK"
  # A server killed a moment ago may still be on its way out: try again for a little while.
  local try
  for try in 1 2 3 4 5 6; do
    if as_owner "$PGBIN/pg_ctl" -D "$TRELM_PGDATA" -l "$TRELM_PGBASE/server.log" -w -t 60 start >/dev/null 2>&1; then
      break
    fi
    [ $try -eq 6 ] && die "the server did not start, see $TRELM_PGBASE/server.log"
    sleep 2
  done
  answers || die "the server started but does not answer on port $TRELM_PGPORT"
}

case "${1:-start}" in
  start) start ;;
  stop) answers && as_owner "$PGBIN/pg_ctl" -D "$TRELM_PGDATA" -m fast -w stop >/dev/null || true ;;
  psql) shift; start; exec "$PGBIN/psql" -h "$TRELM_PGSOCK" -p "$TRELM_PGPORT" -U "$TRELM_PGADMIN" "$@" ;;
  *) die "unknown command $1 (start, stop, psql)" ;;
esac
