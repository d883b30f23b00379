#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz": clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) into build-fuzz/ and runs them one after the
# other, each for SECONDS (default 60) or RUNS executions, whichever comes
# first. Prints one line per target: executions, seconds, crashes.
#
#   bash scripts/fuzz.sh                  # one minute each
#   bash scripts/fuzz.sh 3600 10000000    # an hour or 10 million executions each
#   FUZZ_TARGETS="fuzz_money fuzz_filter" bash scripts/fuzz.sh 300
#
# FUZZ_TIMEOUT (default 10) is the seconds one input may take before it is
# reported as a hang; raise it when the runs share a busy machine (a process
# run with nice may wait that long for a processor).
#
# New inputs found go to build-fuzz/corpus/<target>/ (the seeds in
# fuzz/corpus/<target>/ are only read); the slowest input seen is kept as
# slow-unit-… (a figure, not a failure); a crash is saved in
# build-fuzz/crashes/<target>/ and is rerun with
#   ./build-fuzz/fuzz/<target> build-fuzz/crashes/<target>/crash-…
set -euo pipefail
cd "$(dirname "$0")/.."
limit_seconds=${1:-60}
limit_runs=${2:--1}
targets=(fuzz_filter fuzz_dialect fuzz_typed_values fuzz_money fuzz_listing fuzz_settings
  fuzz_change_notice fuzz_pix_code fuzz_barcode)
if [[ -n ${FUZZ_TARGETS:-} ]]; then read -ra targets <<<"$FUZZ_TARGETS"; fi

bash scripts/install-sanitizer-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen

failed=0
summary=()
for t in "${targets[@]}"; do
    work=build-fuzz/corpus/$t
    crashes=build-fuzz/crashes/$t
    log=build-fuzz/logs/$t.log
    mkdir -p "$work" "$crashes" build-fuzz/logs
    before=$(find "$crashes" -type f ! -name "slow-unit-*" | wc -l)
    echo "== $t (${limit_seconds} s, ${limit_runs} execuções)"
    status=0
    ./build-fuzz/fuzz/"$t" "$work" "fuzz/corpus/$t" -max_total_time="$limit_seconds" \
        -runs="$limit_runs" -max_len=2048 -timeout="${FUZZ_TIMEOUT:-10}" -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$crashes/" >"$log" 2>&1 || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    secs=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
    found=$(($(find "$crashes" -type f ! -name "slow-unit-*" | wc -l) - before))
    summary+=("$(printf '%-20s %12s execuções %6s s  %s falhas' "$t" "${runs:-?}" "${secs:-?}" "$found")")
    if ((status != 0)); then
        failed=1
        tail -40 "$log"
    fi
done

printf '%s\n' "${summary[@]}"
exit $failed
