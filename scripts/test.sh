#!/usr/bin/env bash
# Builds, then runs every test layer: host units and black-box tests (ctest),
# page logic (Node), and the page in headless Chromium against the real host.
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh || exit 1

echec=0
couche() {
  echo "==== $1"
  shift
  "$@" || echec=1
}
couche "host (ctest)" bash -c 'cd build && ctest --output-on-failure'
# A test that hangs fails after five minutes instead of holding the run.
couche "page (node)" node --test --test-timeout=300000 page/
# One host at a time: they share the fixed loopback port.
couche "end to end (chromium)" node --test --test-concurrency=1 --test-timeout=300000 e2e/
exit $echec
