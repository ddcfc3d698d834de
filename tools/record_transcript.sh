#!/usr/bin/env bash
# Writes the console output of a transcript's session into its stdout section, for a new
# scenario. Read the result line by line before committing it: it is what the test will demand.
#   tools/record_transcript.sh build/talvex tests/transcripts/shell/new.t
set -eu
binary=$(realpath "$1")
transcript=$2
data_dir=$(realpath tests/data)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/work"
awk '/^--- stdout$/ { exit } { print }' "$transcript" > "$scratch/head"
awk '/^--- stdin$/ { on = 1; next } /^--- / { on = 0 } on { print }' "$transcript" > "$scratch/stdin"
args=()
while IFS= read -r line; do
  case "$line" in
    args:*) read -ra args <<< "${line#args:}" ;;
    fixture:*) cp "$data_dir/$(echo "${line#fixture:}" | xargs)" "$scratch/work/" ;;
  esac
done < <(awk '/^--- / { exit } { print }' "$transcript")
(cd "$scratch/work" && "$binary" "${args[@]}" < "$scratch/stdin" > "$scratch/out" 2>&1) || true
{ cat "$scratch/head"; echo "--- stdout"; sed 's/\x07/<BEL>/g' "$scratch/out"; } > "$transcript"
