#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the program and the tests need.
# Only missing packages are installed; apt waits for the dpkg lock.
set -euo pipefail

PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-translations-l10n libqt6svg6
    qt6-charts-dev libqt6opengl6-dev
    libsqlcipher-dev sqlcipher libsodium-dev libqrencode-dev zbar-tools libgtest-dev
    fonts-dejavu-core fonts-liberation
    xvfb xauth imagemagick poppler-utils libpq-dev postgresql clang-format clang-tidy
    lintian appstream)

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
