#!/usr/bin/env bash
# Runs a command with a PostgreSQL server of its own: Debian's postgresql package, initdb into a
# temporary folder, listening on a Unix socket only, run as the postgres user, stopped and
# removed at the end. The command finds it by HOBCALC_TEST_POSTGRES (a connection string to its
# postgres database) and can restart it with HOBCALC_TEST_POSTGRES_RESTART.
#
# Usage: with-postgres.sh COMMAND [ARGUMENT...]
set -euo pipefail
bin=${POSTGRES_BIN:-$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n1)}
[ -x "$bin/initdb" ] || { echo "with-postgres: no initdb (the postgresql package)" >&2; exit 1; }
as_postgres=()
[ "$(id -u)" = 0 ] && as_postgres=(runuser -u postgres --)

work=$(mktemp -d /tmp/hobcalc-postgres-XXXXXX)
chmod 755 "$work"
mkdir "$work/data" "$work/socket"
[ ${#as_postgres[@]} -eq 0 ] || chown postgres: "$work/data" "$work/socket"
stop() {
  "${as_postgres[@]}" "$bin/pg_ctl" -D "$work/data" -m immediate -w stop >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap stop EXIT

"${as_postgres[@]}" "$bin/initdb" -D "$work/data" -U postgres --auth=trust -E UTF8 --locale=C.UTF-8 \
  >"$work/initdb.log" 2>&1 || { cat "$work/initdb.log" >&2; exit 1; }
options="-c listen_addresses='' -k $work/socket -c fsync=off -c max_connections=200"
"${as_postgres[@]}" "$bin/pg_ctl" -D "$work/data" -o "$options" -l "$work/data/server.log" -w start \
  >/dev/null || { cat "$work/data/server.log" >&2; exit 1; }

export HOBCALC_TEST_POSTGRES="postgresql:///postgres?host=$work/socket&user=postgres"
restart=("${as_postgres[@]}" "$bin/pg_ctl" -D "$work/data" -m fast -w restart)
export HOBCALC_TEST_POSTGRES_RESTART="${restart[*]} >/dev/null"
status=0
"$@" || status=$?
exit $status
