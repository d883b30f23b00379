#!/usr/bin/env bash
# Installs, besides what the normal build needs, the Debian 12 packages of the
# sanitizer and fuzzing builds: clang 14 with its sanitizer runtimes, libFuzzer
# and llvm-symbolizer (readable stack traces). Only missing packages.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

PACKAGES=(clang-14 libfuzzer-14-dev llvm-14)

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if ((${#missing[@]})); then
    SUDO=""
    if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
    echo "Instalando: ${missing[*]}"
    $SUDO apt-get -o DPkg::Lock::Timeout=900 update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=900 install -y -qq \
        --no-install-recommends "${missing[@]}"
fi
