#!/usr/bin/env bash
# Installs what building and testing need, only when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO="sudo"; fi

PAQUETS=(cmake g++ make pkg-config libboost-dev libcurl4-openssl-dev libzip-dev
         nlohmann-json3-dev libgtest-dev googletest chromium procps)
manquants=()
for p in "${PAQUETS[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || manquants+=("$p")
done
command -v node >/dev/null 2>&1 || manquants+=(nodejs)
command -v npm >/dev/null 2>&1 || manquants+=(npm)
if [ ${#manquants[@]} -gt 0 ]; then
  echo "Installing: ${manquants[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${manquants[@]}"
fi

if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund
fi
