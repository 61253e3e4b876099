#!/usr/bin/env bash
# Translates the aligned development text with qxtrans and scores it against
# its reference: chrF2 and BLEU (scripts/score.py gives their definitions),
# the line count (every line must come back as one line) and the speed.
# Usage: scripts/eval.sh [-d esen|enes] [BUILD_DIR] [DEV] [OUT]
# (defaults: esen, build, ../shared/eval/dev; DEV is a folder, whose first
# text is taken, or one text named without its language suffix, such as
# ../shared/eval/dev/newstest2011-dev2; the translation is kept in OUT when
# one is named). -d esen translates the Spanish side into English, -d enes
# the English side into Spanish. qxtrans keeps the lines of plain text
# (each input line is one output line, whatever its punctuation), so the
# translation lines up with the reference line by line.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=esen
if [ "${1:-}" = "-d" ]; then
  dir=${2:-}
  shift 2
fi
case $dir in
  esen) from=es to=en ;;
  enes) from=en to=es ;;
  *) echo "*** eval.sh: -d takes esen or enes, not '$dir'." >&2; exit 2 ;;
esac
build=${1:-$root/build}
dev=${2:-$root/../shared/eval/dev}
if [ -d "$dev" ]; then
  src=$(ls "$dev"/*."$from" | head -1)
else
  src=$dev.$from
fi
ref=${src%.$from}.$to
for f in "$src" "$ref"; do
  if [ ! -f "$f" ]; then
    echo "*** eval.sh: no file $f." >&2
    exit 2
  fi
done
out=$(mktemp)
trap 'rm -f "$out"' EXIT
t0=$(date +%s.%N)
"$build/tools/host/qxtrans" -d "$dir" -p "$build/data" <"$src" >"$out"
t1=$(date +%s.%N)
lines_in=$(wc -l <"$src")
lines_out=$(wc -l <"$out")
words=$(wc -w <"$src")
echo "$(basename "$src") ($dir)"
echo "lines: $lines_in in, $lines_out out"
if [ "$lines_in" != "$lines_out" ]; then
  echo "*** eval.sh: the translation has $lines_out lines for $lines_in." >&2
  exit 1
fi
awk -v w="$words" -v a="$t0" -v b="$t1" 'BEGIN { printf "speed: %d source words in %.2f s, %.0f words/s\n", w, b - a, w / (b - a) }'
python3 "$root/scripts/score.py" "$out" "$ref"
if [ -n "${3:-}" ]; then cp "$out" "$3"; fi
