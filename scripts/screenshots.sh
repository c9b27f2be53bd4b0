#!/usr/bin/env bash
# Builds, then refreshes the README's pictures (docs/*.png) from the French
# run of the first-hour browser test, in the light and the dark theme.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
GRIVO_CAPTURES_DOCS=1 node --test --test-timeout=300000 --test-name-pattern='"fr"' e2e/first-hour.test.js
