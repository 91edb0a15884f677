#!/bin/sh
# Prepares a working directory for LAMBRO: the sub-directories it works in and the
# data that ships with it. Usage: prepare-workdir.sh DIR BUILDDIR
set -e
dir=${1:-run}
build=${2:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
case $build in /*) built=$build ;; *) built=$here/$build ;; esac
mkdir -p "$dir"
for d in CELL SYSTEM REPORT PS ASCII PPF DIFF MEASURED PHOTO; do mkdir -p "$dir/$d"; done
# Tables, help file and background picture always come fresh from the program.
for f in "$here"/data/SYSTEM/* "$built"/data/SYSTEM/*; do
  [ -f "$f" ] && cp "$f" "$dir/SYSTEM/"
done
# Sample structures and other shipped files are copied only where missing, so
# that the user's edits survive.
for sub in CELL PPF; do
  for f in "$here"/data/$sub/*; do
    [ -f "$f" ] || continue
    [ -e "$dir/$sub/$(basename "$f")" ] || cp "$f" "$dir/$sub/"
  done
done
exit 0
