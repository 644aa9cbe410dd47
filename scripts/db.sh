#!/usr/bin/env bash
# Builds a database of the product from database/: roles, schemas, package stand-ins and,
# for the demo, the demo data.
#   db.sh build NAME [--demo] [--test] [--master] [--force]
#   db.sh sweep    drop the databases left by tests that were killed
# The database is rebuilt only when the SQL files changed since it was built (or with --force).
# Files run in order: database/roles.sql, database/schema/*.sql, database/packages/*.sql,
# then database/demo/*.sql with --demo, database/test/*.sql with --test and database/master/*.sql
# with --master (the demo's replication master, reached through the database link MASTER); files named
# *.admin.sql run as the administrator, the others as the schema owner. A failing file stops
# the build, naming the file; psql prints the database's message with the file's line.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"

die() { echo "db.sh: $*" >&2; exit 1; }

cmd="${1:-}"; shift || true

# db.sh sweep: drops the databases of tests whose program is gone (a test killed or crashed
# before it could drop its own). A test database is named t_<pid of its program>_...
if [ "$cmd" = sweep ]; then
  bash "$TRELM_ROOT/scripts/pg.sh" start
  SWEEP=("$PGBIN/psql" -X -q -tA -h "$TRELM_PGSOCK" -p "$TRELM_PGPORT" -U "$TRELM_PGADMIN" -d postgres)
  "${SWEEP[@]}" -c "select datname from pg_database where datname ~ '^t_[0-9]+_'" | while read -r db; do
    pid="${db#t_}"; pid="${pid%%_*}"
    [ -d "/proc/$pid" ] || "${SWEEP[@]}" -c "drop database if exists $db with (force)" >/dev/null
  done
  exit 0
fi

[ "$cmd" = build ] || die "usage: db.sh build NAME [--demo] [--test] [--master] [--force] | db.sh sweep"
name="${1:-}"; shift || true
[[ "$name" =~ ^[a-z_][a-z0-9_]*$ ]] || die "bad database name '$name'"
demo=0; test=0; master=0; force=0
for a in "$@"; do
  case "$a" in --demo) demo=1 ;; --test) test=1 ;; --master) master=1 ;; --force) force=1 ;; *) die "unknown option $a" ;; esac
done

bash "$TRELM_ROOT/scripts/pg.sh" start

PSQL=("$PGBIN/psql" -X -q -v ON_ERROR_STOP=1 -h "$TRELM_PGSOCK" -p "$TRELM_PGPORT" -U "$TRELM_PGADMIN"
      -v "owner_pw=$TRELM_OWNER_PASSWORD" -v "user_role_pw=$TRELM_USER_ROLE_PASSWORD"
      -v "demo_user=$TRELM_DEMO_USER" -v "demo_pw=$TRELM_DEMO_PASSWORD"
      -v "buyer_user=$TRELM_DEMO_BUYER_USER" -v "buyer_pw=$TRELM_DEMO_BUYER_PASSWORD"
      -v "finance_user=$TRELM_DEMO_FINANCE_USER" -v "finance_pw=$TRELM_DEMO_FINANCE_PASSWORD"
      -v "test_user=$TRELM_TEST_USER" -v "test_pw=$TRELM_TEST_PASSWORD")

files=("$TRELM_ROOT/database/roles.sql")
shopt -s nullglob
files+=("$TRELM_ROOT"/database/schema/*.sql "$TRELM_ROOT"/database/packages/*.sql)
[ $demo -eq 1 ] && files+=("$TRELM_ROOT"/database/demo/*.sql)
[ $test -eq 1 ] && files+=("$TRELM_ROOT"/database/test/*.sql)
[ $master -eq 1 ] && files+=("$TRELM_ROOT"/database/master/*.sql)

day=""
# the demo's orders are dated from the day it is built
if [ $demo -eq 1 ] || [ $master -eq 1 ]; then day=$(date +%F); fi
sum=$( { echo "demo=$demo test=$test master=$master day=$day"; cat "$TRELM_ROOT/scripts/db.sh" "${files[@]}"; } | sha1sum | cut -c1-40)
stamp="build:$sum"

current=$("${PSQL[@]}" -d postgres -tA -c \
  "select shobj_description(oid, 'pg_database') from pg_database where datname = '$name'" || true)
if [ $force -eq 0 ] && [ "$current" = "$stamp" ]; then
  exit 0
fi

avail=$("${PSQL[@]}" -d postgres -tA -c "select count(*) from pg_available_extensions where name = 'orafce'")
[ "$avail" = 1 ] || die "the orafce extension is missing from PostgreSQL 15 (install postgresql-15-orafce)."

echo "db.sh: building database $name"
# Roles belong to the whole cluster; the file is idempotent.
"${PSQL[@]}" -d postgres -f "$TRELM_ROOT/database/roles.sql" || die "database/roles.sql failed"
"${PSQL[@]}" -d postgres -c "drop database if exists $name with (force)"
"${PSQL[@]}" -d postgres -c "create database $name owner trelm"
"${PSQL[@]}" -d "$name" -c "create extension orafce" || die "create extension orafce failed"
"${PSQL[@]}" -d "$name" -c "alter database $name set search_path = oracle, \"\$user\", public, pg_catalog"
# The product's statements are short transactional ones: the JIT only slows them down.
"${PSQL[@]}" -d "$name" -c "alter database $name set jit = off"

# Objects are created by the schema owner, with Oracle's meaning of DATE and friends.
# Files named *.admin.sql (login roles of the demo and the tests) run as the administrator.
for f in "${files[@]:1}"; do
  rel="${f#$TRELM_ROOT/}"
  if [[ "$f" == *.admin.sql ]]; then
    "${PSQL[@]}" -d "$name" -f "$f" || die "$rel failed (the database's message is above)"
    continue
  fi
  PGOPTIONS="-c role=trelm -c search_path=oracle,public,pg_catalog -c client_min_messages=warning" \
    "${PSQL[@]}" -d "$name" -f "$f" || die "$rel failed (the database's message is above)"
done

"${PSQL[@]}" -d postgres -c "comment on database $name is '$stamp'"
echo "db.sh: database $name is ready"
