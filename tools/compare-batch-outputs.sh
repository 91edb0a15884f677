#!/bin/sh
# Compares the batch outputs of two builds: records every output of the sample structures
# with tools/batch-outputs.sh for BUILD_A and then for BUILD_B, in temporary directories,
# prints which files differ or exist in one record only (diff -r, brief; a is BUILD_A's
# record, b BUILD_B's, as <structure>/<run>/<file>) and one line of summary.
# Exit status 0 when both records are equal, 1 when they differ, 2 on trouble.
# Set KEEP=1 to keep the two records (their place is printed) for a closer look.
# Usage: compare-batch-outputs.sh BUILD_A BUILD_B
usage="usage: compare-batch-outputs.sh BUILD_A BUILD_B"
a=${1:?$usage}
b=${2:?$usage}
tools=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/compare-batch-outputs.XXXXXX")
if [ "${KEEP:-0}" = 1 ]; then
  echo "records kept in $scratch/a and $scratch/b"
else
  trap 'rm -rf "$scratch"' EXIT
fi
trap 'exit 130' INT TERM
start=$(date +%s)
echo "a: $a"
"$tools/batch-outputs.sh" "$a" "$scratch/a" || exit 2
echo "b: $b"
"$tools/batch-outputs.sh" "$b" "$scratch/b" || exit 2
files=$(cd "$scratch/a" && find . -type f | wc -l)
runs=$(cd "$scratch/a" && find . -name status | wc -l)
cd "$scratch" && diff -r --brief a b > differences
status=$?
[ "$status" -le 1 ] || exit 2
cat differences
seconds=$(($(date +%s) - start))
if [ "$status" = 0 ]; then
  echo "equal: $files files of $runs runs are the same for both builds (${seconds} s)"
  exit 0
fi
changed=$(sed -n 's#^Files a/\([^/]*/[^/]*\)/.*#\1#p; s#^Only in [ab]/\([^/]*/[^/:]*\).*#\1#p' \
  differences | sort -u | wc -l)
echo "differ: $(wc -l < differences) files in $changed of $runs runs (${seconds} s)"
exit 1
