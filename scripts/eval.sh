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
# translation lines up with the reference line by line. It also counts
# the lines with a letter that come back as written (untranslated) and the
# segments that ran out of storage.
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
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
t0=$(date +%s.%N)
"$build/tools/host/qxtrans" -d "$dir" -p "$build/data" <"$src" >"$out" 2>"$err" || { cat "$err" >&2; exit 1; }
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
python3 - "$src" "$out" <<'PY'
import sys
src, out = (open(f, encoding='utf-8', errors='replace').read().split('\n') for f in sys.argv[1:3])
lines = [(s, o) for s, o in zip(src, out) if any(c.isalpha() for c in s)]
same = sum(1 for s, o in lines if s.strip() == o.strip())
print('unchanged: %d of %d lines with a letter come back as written' % (same, len(lines)))
PY
storage=$(grep -c 'Insufficient storage' "$err" || true)
if [ "$storage" != 0 ]; then echo "storage: $storage segments ran out of storage"; fi
if [ -n "${3:-}" ]; then cp "$out" "$3"; fi
