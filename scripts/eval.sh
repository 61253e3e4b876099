#!/usr/bin/env bash
# Translates the aligned development text with qxtrans and scores it with
# chrF2 against its reference. Usage: scripts/eval.sh [BUILD_DIR] [DEV_DIR]
# (defaults: build, ../shared/eval/dev). Spanish to English, one segment a line.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
dev=${2:-$root/../shared/eval/dev}
src=$(ls "$dev"/*.es | head -1)
ref=${src%.es}.en
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$build/tools/host/qxtrans" -d esen -p "$build/data" -o '*linemode=1' <"$src" >"$out"
python3 "$root/scripts/chrf.py" "$out" "$ref"
