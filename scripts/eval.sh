#!/usr/bin/env bash
# Translates the aligned development text with qxtrans and scores it against
# its reference: chrF2 and BLEU (scripts/score.py gives their definitions),
# the line count (every line must come back as one line) and the speed.
# Usage: scripts/eval.sh [BUILD_DIR] [DEV_DIR] [OUT]
# (defaults: build, ../shared/eval/dev; the translation is kept in OUT when
# one is named). Spanish to English. qxtrans keeps the lines of plain
# text (each input line is one output line, whatever its punctuation), so
# the translation lines up with the reference line by line.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
dev=${2:-$root/../shared/eval/dev}
src=$(ls "$dev"/*.es | head -1)
ref=${src%.es}.en
out=$(mktemp)
trap 'rm -f "$out"' EXIT
t0=$(date +%s.%N)
"$build/tools/host/qxtrans" -d esen -p "$build/data" <"$src" >"$out"
t1=$(date +%s.%N)
lines_in=$(wc -l <"$src")
lines_out=$(wc -l <"$out")
words=$(wc -w <"$src")
echo "lines: $lines_in in, $lines_out out"
if [ "$lines_in" != "$lines_out" ]; then
  echo "*** eval.sh: the translation has $lines_out lines for $lines_in." >&2
  exit 1
fi
awk -v w="$words" -v a="$t0" -v b="$t1" 'BEGIN { printf "speed: %d source words in %.2f s, %.0f words/s\n", w, b - a, w / (b - a) }'
python3 "$root/scripts/score.py" "$out" "$ref"
if [ -n "${3:-}" ]; then cp "$out" "$3"; fi
