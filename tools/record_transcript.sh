#!/usr/bin/env bash
# Drafts the session of a new transcript. Write the header and a "--- session" section holding
# only what is typed, in order: "> COMMAND" for each command and "? ANSWER" for each answer to a
# question or pause; this replaces the section with the session as the program shows it. Read
# the result line by line before committing it: it is what the test will demand.
#   tools/record_transcript.sh build/talvex tests/transcripts/shell/new.t
set -eu
binary=$(realpath "$1")
transcript=$2
here=$(cd "$(dirname "$0")/.." && pwd)
data_dir=$here/tests/data
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/work"
awk '/^--- session$/ { exit } { print }' "$transcript" > "$scratch/head"
awk '/^--- session$/ { on = 1; next } /^--- / { on = 0 } on' "$transcript" |
  sed -n 's/^> //p; s/^? //p' > "$scratch/stdin"
awk '/^--- file / { on = 1 } on' "$transcript" > "$scratch/files"
args=()
while IFS= read -r line; do
  case "$line" in
    args:*) read -ra args <<< "${line#args:}" ;;
    fixture:*) cp "$data_dir/$(echo "${line#fixture:}" | xargs)" "$scratch/work/" ;;
  esac
done < "$scratch/head"
(cd "$scratch/work" && TALVEX_ECHO_INPUT=1 "$binary" "${args[@]}" < "$scratch/stdin" \
  > "$scratch/out" 2>&1) || true
{
  cat "$scratch/head"
  echo "--- session"
  BANNER="$here/tests/transcripts/banner.txt" perl -0777 -pe '
    BEGIN { local $/; open my $f, "<", $ENV{BANNER} or die; $banner = <$f> }
    s/\x07/<BEL>/g;
    $_ = "[banner]\n" . substr($_, length $banner) if substr($_, 0, length $banner) eq $banner;
    s/\n={79}\nCommand: (> [^\n]*)\n\n/$1\n/g;
  ' "$scratch/out"
  cat "$scratch/files"
} > "$transcript.new"
mv "$transcript.new" "$transcript"
