#!/bin/sh
# A scripted console session through qxdev against its golden transcript:
# flags set by command, a display chosen, sentences parsed and shown, a
# file run with "do" into an output file, "stop" parsed and "stop." ending
# the loop. The report's clock and storage lines are left out: they vary.
# A piped script never runs a shell command.
set -eu
qxdev=$1 data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$data/in.txt" "$work/"
cd "$work"
"$qxdev" -d esen < "$data/script.txt" > transcript.txt 2> err.txt
status=0
grep -v -e '^Time = ' -e '^Max storage usage' transcript.txt > got.txt
if ! diff "$data/transcript.golden" got.txt; then echo "transcript differs (< golden, > got)"; status=1; fi
if ! diff "$data/out.golden" out.txt; then echo "do's output file differs"; status=1; fi
if grep -q shellran transcript.txt err.txt; then echo "a piped script ran a shell command"; status=1; fi
if ! grep -q 'shell commands run only from a terminal' err.txt; then echo "no message for the refused shell command"; status=1; fi
# An unknown switch is a usage error.
if "$qxdev" -d esen -nosuchswitch < /dev/null > /dev/null 2> usage.txt; then echo "an unknown switch was accepted"; status=1; fi
grep -q 'Unknown switch -nosuchswitch' usage.txt || { echo "no usage error"; status=1; }
[ $status -eq 0 ] && echo "console transcript as golden"
exit $status
