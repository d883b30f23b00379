#!/usr/bin/env bash
# A throwaway PostgreSQL server for the tests: a cluster in a temporary
# folder, reachable through a Unix socket only, run as the postgres user.
#   pg-test-server.sh start DIR   prints the connection line for MORVEN_TEST_PG
#   pg-test-server.sh stop DIR    stops it and removes DIR
set -euo pipefail
cmd=${1:-}
dir=${2:-}
if [[ -z "$cmd" || -z "$dir" ]]; then
  echo "uso: $0 start|stop PASTA" >&2
  exit 2
fi
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [[ -z "$bin" || ! -x "$bin/initdb" ]]; then
  echo "PostgreSQL não está instalado (pacote postgresql)." >&2
  exit 1
fi
as_postgres() {
  if [[ $(id -u) -eq 0 ]]; then runuser -u postgres -- "$@"; else "$@"; fi
}
port=${MORVEN_TEST_PG_PORT:-54329}
case "$cmd" in
  start)
    mkdir -p "$dir"
    owner=$(id -un)
    if [[ $(id -u) -eq 0 ]]; then chown postgres: "$dir"; owner=postgres; fi
    as_postgres "$bin/initdb" -D "$dir/data" -U "$owner" -E UTF8 --locale=C.UTF-8 \
      --auth=trust >"$dir/initdb.log" 2>&1
    as_postgres "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -o \
      "-c listen_addresses='' -c unix_socket_directories='$dir' -p $port -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \
      start >/dev/null
    echo "host=$dir port=$port user=$owner dbname=postgres"
    ;;
  stop)
    if [[ -d "$dir/data" ]]; then
      as_postgres "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$dir"
    ;;
  *)
    echo "uso: $0 start|stop PASTA" >&2
    exit 2
    ;;
esac
