#!/usr/bin/env bash
# The checks that keep the tree clean, run by scripts/test.sh after the
# build: every C++ file formatted as .clang-format says, and the clang-tidy
# checks of .clang-tidy on src/ (any finding fails). Needs build/ configured
# (its compile_commands.json). Prints each difference or finding.
#
#   bash scripts/lint.sh            # everything
#   bash scripts/lint.sh src/cash   # clang-tidy on one folder (formatting: everything)
set -euo pipefail
cd "$(dirname "$0")/.."
failed=0

mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' \
    'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h')
unformatted=()
for f in "${files[@]}"; do
    clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || unformatted+=("$f")
done
if ((${#unformatted[@]})); then
    echo "Arquivos fora do formato (.clang-format): rode clang-format -i neles:"
    printf '  %s\n' "${unformatted[@]}"
    failed=1
fi

folder=${1:-src}
jobs=$(nproc)
if ! run-clang-tidy -p build -j "$jobs" -quiet "$PWD/$folder/.*\.cpp$" >build/clang-tidy.log 2>&1; then
    grep -a -E "(error|warning):" build/clang-tidy.log | sed 's/\x1b\[[0-9;]*m//g' | sort -u
    echo "clang-tidy encontrou problemas (lista completa em build/clang-tidy.log)."
    failed=1
fi
exit $failed
