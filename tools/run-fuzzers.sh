#!/bin/sh
# Runs every libFuzzer harness of a sanitizer build (fuzz_* in BUILD) for SECONDS each,
# starting from its seed corpus in tests/fuzz/corpus/<name>. New inputs go to a scratch
# corpus in BUILD/fuzz-corpus, so the seeds in the repository stay as they are; an input
# that breaks a harness is kept as BUILD/fuzz-crashes/<name>-crash-... and the script
# fails. Usage: run-fuzzers.sh BUILD [SECONDS]
set -e
build=${1:?usage: run-fuzzers.sh BUILD [SECONDS]}
seconds=${2:-5}
here=$(cd "$(dirname "$0")/.." && pwd)
found=0
mkdir -p "$build/fuzz-crashes"
for harness in "$build"/fuzz_*; do
  [ -x "$harness" ] || continue
  found=1
  name=$(basename "$harness" | sed 's/^fuzz_//')
  scratch="$build/fuzz-corpus/$name"
  mkdir -p "$scratch"
  echo "fuzzing $name for $seconds s"
  "$harness" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/fuzz-crashes/$name-" "$scratch" "$here/tests/fuzz/corpus/$name" \
    2> "$build/fuzz-crashes/$name.log" || {
      tail -n 40 "$build/fuzz-crashes/$name.log"
      echo "fuzz_$name found a fault; the input is in $build/fuzz-crashes"
      exit 1
    }
  grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$build/fuzz-crashes/$name.log" |
    sed 's/^/  /'
done
[ "$found" = 1 ] || { echo "no fuzz_* harness in $build"; exit 1; }
