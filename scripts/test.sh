#!/usr/bin/env bash
# Installs what is missing, builds and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
# The format of every C++ file and clang-tidy's checks on src/.
bash scripts/lint.sh
# The Debian package: lintian and the AppStream metadata.
bash scripts/package-check.sh build
# A throwaway database server for the tests that also run on it; stopped
# and removed at the end, whatever the tests did.
PG_TEST_DIR=$(mktemp -d /tmp/morven-pg.XXXXXX)
chmod 755 "$PG_TEST_DIR"
trap 'bash scripts/pg-test-server.sh stop "$PG_TEST_DIR"' EXIT
MORVEN_TEST_PG=$(bash scripts/pg-test-server.sh start "$PG_TEST_DIR")
export MORVEN_TEST_PG
ctest --preset default -j2 "$@"
