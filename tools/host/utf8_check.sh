#!/bin/sh
# qxtrans in its default UTF-8: a text with letters inside and outside
# Latin-1 comes back translated with every tag and every letter the
# translation does not touch in place; the same in reads of one byte;
# invalid UTF-8 is reported with its byte offset and replaced by U+FFFD.
#   utf8_check.sh QXTRANS DIRECTION SAMPLE
set -u
q=$1 d=$2 sample=$3
tmp=${TMPDIR:-/tmp}/qxutf8.$$
mkdir -p "$tmp" || exit 1
trap 'rm -rf "$tmp"' EXIT
fail() { echo "utf8_check: $*"; exit 1; }

"$q" -d "$d" -o '*format=html' "$sample" > "$tmp/whole" || fail "run failed"
grep -o '<[^>]*>' "$tmp/whole" > "$tmp/tags" && grep -o '<[^>]*>' "$sample" > "$tmp/wanttags" || fail "no tags"
cmp "$tmp/tags" "$tmp/wanttags" || fail "one read: the tags are not those of the page"
cmp -s "$tmp/whole" "$sample" && fail "one read: the page came back untranslated"
# Letters outside Latin-1 and symbols the translation keeps.
for k in ČSSD € 😀 naïve; do grep -q "$k" "$tmp/whole" || { cat "$tmp/whole"; fail "one read lost $k"; }; done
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
if [ "$d" = esen ]; then
  printf 'Est\341 aqu\355\n' | "$q" -d "$d" -e latin1 > "$tmp/latin" || fail "latin1 run failed"
  printf 'It is here\n' | cmp - "$tmp/latin" || fail "latin1 text not translated as bytes"
else
  printf 'The dog eats?\n' | "$q" -d "$d" -e latin1 > "$tmp/latin" || fail "latin1 run failed"
  printf '\277El perro come?\n' | cmp - "$tmp/latin" || fail "latin1 text not translated as bytes"
fi
"$q" -h > "$tmp/help" || fail "-h failed"
for o in -d -l -p -o -e -r -h; do grep -q -- "^  $o " "$tmp/help" || fail "-h does not list $o"; done
exit 0
