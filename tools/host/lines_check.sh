#!/bin/sh
# qxtrans keeps the lines of plain text: every input line is one output
# line (a headline without final punctuation too), blank lines stay where
# they were, and reads of any size give the same text; -j joins the lines
# of a hard-wrapped paragraph.   lines_check.sh QXTRANS DIRECTION [translates]
set -u
q=$1 d=$2 translates=${3:-}
tmp=${TMPDIR:-/tmp}/qxlines.$$
mkdir -p "$tmp" || exit 1
trap 'rm -rf "$tmp"' EXIT
fail() { echo "lines_check: $*"; exit 1; }

printf 'Titular sin punto\nLa casa es grande. El perro come.\n\n\nOtro titular\nEl gato\nduerme.\nsin final' > "$tmp/in"
"$q" -d "$d" "$tmp/in" > "$tmp/whole" || fail "run failed"
# The same shape: line count, and the blank lines in their places.
awk '{ print (NF ? "x" : "") }' "$tmp/in" > "$tmp/shape.in"
awk '{ print (NF ? "x" : "") }' "$tmp/whole" > "$tmp/shape.out"
cmp "$tmp/shape.in" "$tmp/shape.out" || { cat "$tmp/whole"; fail "lines not kept"; }
for r in 1 2 7 14; do
  "$q" -d "$d" -r "$r" < "$tmp/in" > "$tmp/r$r" || fail "run of $r-byte reads failed"
  cmp "$tmp/r$r" "$tmp/whole" || { cat "$tmp/r$r"; fail "$r-byte reads differ from one read"; }
done
[ -n "$translates" ] || exit 0
# Joined, a paragraph's lines may merge, but the paragraphs stay apart.
"$q" -d "$d" -j "$tmp/in" > "$tmp/joined" || fail "-j run failed"
test "$(grep -c '^$' "$tmp/joined")" -ge 2 || { cat "$tmp/joined"; fail "-j lost the blank lines"; }
test "$(wc -l < "$tmp/joined")" -lt "$(wc -l < "$tmp/in")" || { cat "$tmp/joined"; fail "-j joined no line"; }
exit 0
