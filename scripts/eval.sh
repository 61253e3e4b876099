#!/usr/bin/env bash
# Translates the aligned development text with qxtrans and scores it against
# its reference: chrF2 and BLEU (scripts/score.py gives their definitions),
# the line count (every line must come back as one line) and the speed.
# Usage: scripts/eval.sh [BUILD_DIR] [DEV_DIR] [OUT]
# (defaults: build, ../shared/eval/dev; the translation is kept in OUT when
# one is named). Spanish to English. qxtrans reads
# its input as one string, where a line break is white space, so each line
# goes in followed by a blank line, which ends a segment under spacelinecut
# (the key takes any value but "1"), and each blank-line block of the output
# comes back as one line.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
dev=${2:-$root/../shared/eval/dev}
src=$(ls "$dev"/*.es | head -1)
ref=${src%.es}.en
out=$(mktemp)
trap 'rm -f "$out"' EXIT
t0=$(date +%s.%N)
sed 's/$/\n/' "$src" | "$build/tools/host/qxtrans" -d esen -p "$build/data" -o '*spacelinecut=on' |
  awk 'BEGIN { RS = "\n\n" } { gsub(/\n/, " "); print }' >"$out"
t1=$(date +%s.%N)
lines_in=$(wc -l <"$src")
lines_out=$(wc -l <"$out")
words=$(wc -w <"$src")
echo "lines: $lines_in in, $lines_out out"
awk -v w="$words" -v a="$t0" -v b="$t1" 'BEGIN { printf "speed: %d source words in %.2f s, %.0f words/s\n", w, b - a, w / (b - a) }'
python3 "$root/scripts/score.py" "$out" "$ref"
if [ -n "${3:-}" ]; then cp "$out" "$3"; fi
