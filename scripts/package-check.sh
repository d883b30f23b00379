#!/usr/bin/env bash
# Builds the Debian package from a build folder (default build/, configured
# and built by scripts/build.sh) and checks it: lintian with no error or
# warning, the AppStream metadata accepted by appstreamcli (alone and with the
# desktop file and icon of the package), the changelog and the metadata naming
# the package's version, and the installed command starting from the unpacked
# package (--version, with a data folder readable by its owner only).
#
#   bash scripts/package-check.sh [BUILD_FOLDER]
#
# Needs the Debian packages lintian and appstream. Prints what failed and
# ends with an error when anything did.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

for tool in cpack lintian appstreamcli dpkg-deb; do
    if ! command -v "$tool" >/dev/null; then
        echo "Falta o comando $tool (pacotes Debian lintian e appstream)." >&2
        exit 1
    fi
done
if [[ ! -f "$build/CMakeCache.txt" ]]; then
    echo "A pasta $build não está configurada: rode scripts/build.sh antes." >&2
    exit 1
fi

work=$(mktemp -d /tmp/morven-package.XXXXXX)
trap 'rm -rf "$work"' EXIT

cmake --build "$build"
(cd "$build" && cpack -G DEB -B "$work/out")
deb=$(ls "$work"/out/morven_*.deb)
echo "Pacote: $(basename "$deb")"
failed=0

echo "== lintian"
if ! lintian --fail-on error,warning "$deb"; then
    echo "lintian encontrou erros ou avisos."
    failed=1
fi

tree="$work/tree"
dpkg-deb -x "$deb" "$tree"
version=$(dpkg-deb -f "$deb" Version)

echo "== appstreamcli"
metainfo=("$tree"/usr/share/metainfo/*.metainfo.xml)
if ! appstreamcli validate --strict --no-net "${metainfo[@]}" ||
    ! appstreamcli validate-tree --strict --no-net "$tree"; then
    echo "appstreamcli recusou os metadados AppStream."
    failed=1
fi

echo "== versão"
changelog=$(zcat "$tree/usr/share/doc/morven/changelog.gz" | head -n 1)
if [[ $changelog != "morven ($version) "* ]]; then
    echo "A primeira entrada do packaging/debian/changelog não é a versão $version: $changelog"
    failed=1
fi
release=$(grep -o -m 1 '<release version="[^"]*"' "${metainfo[@]}" | cut -d '"' -f 2)
if [[ $release != "$version" ]]; then
    echo "O primeiro <release> dos metadados AppStream é $release, não $version."
    failed=1
fi

echo "== comando instalado"
shown=$(HOME="$work/home" XDG_DATA_HOME="" "$tree/usr/bin/morven" --version) || shown="(falhou)"
echo "$shown"
if [[ $shown != "Morven $version" ]]; then
    echo "O comando instalado não mostrou a versão $version."
    failed=1
fi
mode=$(stat -c %a "$work/home/.local/share/morven" 2>/dev/null || echo "ausente")
if [[ $mode != 700 ]]; then
    echo "A pasta de dados criada pelo comando instalado tem permissões $mode, não 700."
    failed=1
fi

if ((failed)); then
    echo "O pacote não passou na verificação."
    exit 1
fi
echo "O pacote passou: lintian sem erros nem avisos, metadados AppStream válidos."
