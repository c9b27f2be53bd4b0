#!/usr/bin/env bash
# Builds and starts Tableur Grivo.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
exec build/TableurGrivo.app/Contents/MacOS/TableurGrivo "$@"
