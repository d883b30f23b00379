#!/usr/bin/env bash
# Builds the whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer
# (preset "asan": clang 14, build-asan/) and runs it through CTest; any sanitizer
# report fails its test. Leaks in system libraries are suppressed by
# scripts/sanitizers/lsan.supp. Not part of .ci/run: it takes several times as
# long as the normal run. Arguments go to ctest (for example -R Money).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-sanitizer-deps.sh
cmake --preset asan >/dev/null
cmake --build --preset asan

export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/sanitizers/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --preset asan -j2 "$@"
