#!/bin/sh
# A scripted console session through qxdev against its golden transcript:
# flags set by command, a display chosen, sentences parsed and shown, a
# file run with "do" into an output file, "stop" parsed and "stop." ending
# the loop. The report's clock and storage lines are left out: they vary;
# so are the parse trees and the analyses average, which follow the
# language data (the console's part is that a tree is shown, and where).
# A piped script never runs a shell command.
set -eu
qxdev=$1 data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$data/in.txt" "$work/"
cd "$work"
"$qxdev" -d esen < "$data/script.txt" > transcript.txt 2> err.txt
status=0
mechanics() {
  grep -v -E -e '^Time = ' -e '^Max storage usage' -e '^Average number of analyses' \
    -e '^(  \.-|\.---|o-|`-|\|)' -e '^  +[.`|]' -e '^-{20,}$' "$1"
}
mechanics transcript.txt > got.txt
mechanics "$data/transcript.golden" > want.txt
if ! diff want.txt got.txt; then echo "transcript differs (< golden, > got)"; status=1; fi
mechanics out.txt > gotout.txt
mechanics "$data/out.golden" > wantout.txt
if ! diff wantout.txt gotout.txt; then echo "do's output file differs"; status=1; fi
# Each parse shows its tree between two rulers.
[ "$(grep -c -E '^o-' transcript.txt)" -ge 3 ] || { echo "parse trees not shown"; status=1; }
if grep -q shellran transcript.txt err.txt; then echo "a piped script ran a shell command"; status=1; fi
if ! grep -q 'shell commands run only from a terminal' err.txt; then echo "no message for the refused shell command"; status=1; fi
# An unknown switch is a usage error.
if "$qxdev" -d esen -nosuchswitch < /dev/null > /dev/null 2> usage.txt; then echo "an unknown switch was accepted"; status=1; fi
grep -q 'Unknown switch -nosuchswitch' usage.txt || { echo "no usage error"; status=1; }
[ $status -eq 0 ] && echo "console transcript as golden"
exit $status
