#!/bin/sh
# qxtrans in its default UTF-8: a text with letters inside and outside
# Latin-1 comes back byte for byte from a library that does not translate
# yet, or translated with every tag in place from one that does; the same
# in reads of one byte; invalid UTF-8 is reported with its byte offset and
# replaced by U+FFFD.   utf8_check.sh QXTRANS DIRECTION SAMPLE [translates]
set -u
q=$1 d=$2 sample=$3 translates=${4:-}
tmp=${TMPDIR:-/tmp}/qxutf8.$$
mkdir -p "$tmp" || exit 1
trap 'rm -rf "$tmp"' EXIT
fail() { echo "utf8_check: $*"; exit 1; }

"$q" -d "$d" -o '*format=html' "$sample" > "$tmp/whole" || fail "run failed"
if [ -n "$translates" ]; then
  grep -o '<[^>]*>' "$tmp/whole" > "$tmp/tags" && grep -o '<[^>]*>' "$sample" > "$tmp/wanttags" || fail "no tags"
  cmp "$tmp/tags" "$tmp/wanttags" || fail "one read: the tags are not those of the page"
  cmp -s "$tmp/whole" "$sample" && fail "one read: the page came back untranslated"
else
  cmp "$tmp/whole" "$sample" || fail "one read: not byte-identical"
fi
"$q" -d "$d" -r 1 -o '*format=html' < "$sample" > "$tmp/bytes" || fail "run of 1-byte reads failed"
cmp "$tmp/bytes" "$tmp/whole" || fail "1-byte reads differ from one read"

# 0xFF at offset 2 and a sequence cut by the end at offset 10.
printf 'ab\377cd e\303\251 \342\202' > "$tmp/bad"
"$q" -d "$d" "$tmp/bad" > "$tmp/badout" 2> "$tmp/baderr" || fail "invalid input: run failed"
printf 'ab\357\277\275cd e\303\251 \357\277\275' > "$tmp/badwant"
cmp "$tmp/badout" "$tmp/badwant" || { od -c "$tmp/badout"; fail "invalid bytes not replaced by U+FFFD"; }
grep -q "Invalid UTF-8 at byte offset 2 of $tmp/bad" "$tmp/baderr" || { cat "$tmp/baderr"; fail "no message for offset 2"; }
grep -q "Invalid UTF-8 at byte offset 10 of $tmp/bad" "$tmp/baderr" || { cat "$tmp/baderr"; fail "no message for offset 10"; }

# -e latin1 keeps the byte behaviour; -h names every option.
printf 'Est\341 aqu\355\n' | "$q" -d "$d" -e latin1 > "$tmp/latin" || fail "latin1 run failed"
if [ -n "$translates" ]; then
  printf 'It is here\n' | cmp - "$tmp/latin" || fail "latin1 text not translated as bytes"
else
  printf 'Est\341 aqu\355\n' | cmp - "$tmp/latin" || fail "latin1 bytes changed"
fi
"$q" -h > "$tmp/help" || fail "-h failed"
for o in -d -l -p -o -e -r -h; do grep -q -- "^  $o " "$tmp/help" || fail "-h does not list $o"; done
exit 0
