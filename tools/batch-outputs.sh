#!/bin/sh
# Records every output of lambro-batch for the sample structures, so that two builds can be
# compared file by file (tools/compare-batch-outputs.sh). For each cell file of data/CELL
# (not the editor's template NEW.CEL) and each run of the list below, BUILD/lambro-batch runs
# in a fresh working directory and every file the run wrote or changed is copied into
# OUT/<structure>/<run>/, keeping its sub-directory (REPORT, DIFF, PS, ASCII, PPF; the PNG
# picture at the top), beside the run's standard output (stdout), standard error (stderr) and
# exit status (status). A file the run removed is named in OUT/<structure>/<run>/removed.
# The time stamps of the PostScript page and of the crystal report are replaced by a fixed
# text, so that records made at different times compare equal.
# The working directory is prepared by tools/prepare-workdir.sh of the build's source tree
# (its data/CELL, data/SYSTEM and the build's background picture), once into a template that
# is copied for each run. OUT is emptied first (it must be missing, empty or a record).
# Usage: batch-outputs.sh BUILD_DIR OUT_DIR
set -e
usage="usage: batch-outputs.sh BUILD_DIR OUT_DIR"
build=${1:?$usage}
out=${2:?$usage}
build=$(cd "$build" && pwd)
batch=$build/lambro-batch
[ -x "$batch" ] || { echo "batch-outputs.sh: no $batch" >&2; exit 2; }

# The source tree the build was configured from; this script's own tree when that is unknown.
here=$(cd "$(dirname "$0")/.." && pwd)
source=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
[ -n "$source" ] && [ -x "$source/tools/prepare-workdir.sh" ] || source=$here

# One run a line: its name, then the method and options as on lambro-batch's command line.
# The PNG picture is always written as screen.png in the working directory.
runs='
laue-transmission      laue --orient "1 2 3" --png screen.png
laue-back              laue --back --zoom 1.5 --reverse
precession             precession
precession-001         precession --orient "0 0 1" --indices
weissenberg            weissenberg
weissenberg-001        weissenberg --orient "0 0 1" --png screen.png
powder                 powder --png screen.png
powder-straumanis      powder --straumanis --label-min 20 --ppf --2tl --2tp
diffractogram-profile  diffractogram --window 20 70 --display profile --profile pseudo-voigt --eta 0.4 --fwhm-uvw 0.02 -0.01 0.05 --labels d --png screen.png --ppf --2tl --2tp
diffractogram          diffractogram --2tp
laue-exact-turned      laue --intensities exact --turn "3 -2 1" --png screen.png
precession-turned      precession --orient "0 0 1" --turn "2 1 0"
diffractogram-observed diffractogram --observed MEASURED/made.xy --display profile --png screen.png
diffractogram-exact    diffractogram --intensities exact --observed MEASURED/made.xy --ppf --2tp
'

scratch=$(mktemp -d "${TMPDIR:-/tmp}/batch-outputs.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
trap 'exit 130' INT TERM
template=$scratch/template
"$source/tools/prepare-workdir.sh" "$template" "$build"
# The measured pattern of the runs that hold one against the diffractogram: two peaks on a
# sloping background, 2 theta 20 to 80 degrees.
mkdir -p "$template/MEASURED"
awk 'BEGIN { for (i = 0; i <= 3000; i++) { t = 20 + 0.02 * i
  y = 200 - t + 900 * exp(-((t - 26.6) / 0.12) ^ 2) + 500 * exp(-((t - 50.1) / 0.15) ^ 2)
  printf "%.2f %d\n", t, y } }' > "$template/MEASURED/made.xy"

# OUT is emptied first, so it must be empty, missing or an earlier record.
if [ -d "$out" ] && [ -n "$(ls -A "$out")" ] && ! ls "$out"/*/*/status > /dev/null 2>&1; then
  echo "batch-outputs.sh: $out holds something else than a record; not touched" >&2
  exit 2
fi
rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)

# Replaces the time stamps of the files of a run by fixed texts: the PostScript page carries
# "(HH:MM/D.M.YYYY)" in its second comment line and under the pattern, the crystal report
# "HH:MM   D/M/YYYY" in its heading line.
mask_times() {
  for f in "$1"/PS/*.ps "$1"/REPORT/*.out; do
    [ -f "$f" ] || continue
    sed -e 's#[0-9][0-9]:[0-9][0-9]/[0-9]\{1,2\}\.[0-9]\{1,2\}\.[0-9]\{4\}#hh:mm/d.m.yyyy#g' \
        -e '/^REPORT ON CELL CONTENTS FOR/s#[0-9][0-9]:[0-9][0-9]   [0-9]\{1,2\}/[0-9]\{1,2\}/[0-9]\{4\}#hh:mm   d/m/yyyy#' \
        "$f" > "$f.masked"
    mv "$f.masked" "$f"
  done
}

# Copies what the run in the working directory $1 wrote or changed into $2, and names in
# $2/removed the files of the template it removed.
keep_outputs() {
  (cd "$1" && find . -type f) | sort | while IFS= read -r f; do
    if [ ! -f "$template/$f" ] || ! cmp -s "$template/$f" "$1/$f"; then
      mkdir -p "$2/$(dirname "$f")"
      cp "$1/$f" "$2/$f"
    fi
  done
  (cd "$template" && find . -type f) | sort | while IFS= read -r f; do
    [ -f "$1/$f" ] || echo "$f" >> "$2/removed"
  done
}

for cell in "$source"/data/CELL/*.cel; do
  structure=$(basename "$cell" .cel)
  echo "$runs" | while read -r name line; do
    [ -n "$name" ] || continue
    eval "set -- $line"
    work=$scratch/work
    rm -rf "$work"
    cp -R "$template" "$work"
    dest=$out/$structure/$name
    mkdir -p "$dest"
    status=0
    (cd "$work" && "$batch" "$structure" "$@" > "$dest/stdout" 2> "$dest/stderr" < /dev/null) ||
      status=$?
    echo "$status" > "$dest/status"
    keep_outputs "$work" "$dest"
    mask_times "$dest"
  done
done
runs_done=$(find "$out" -name status | wc -l)
failed=$(find "$out" -name status -exec grep -L '^0$' {} + | wc -l)
echo "batch-outputs.sh: $runs_done runs of $batch recorded in $out ($failed with exit status not 0)"
