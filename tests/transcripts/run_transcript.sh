#!/usr/bin/env bash
# Runs one transcript: a session of the real program, typed lines on standard input, in a
# scratch directory holding the fixtures; the whole console output must match exactly.
#
# A transcript file holds header lines, then sections:
#   # ...                 a comment (only before the first section)
#   args: -v -cfg x.cfg   the program parameters
#   fixture: wings.txt    a file of tests/data copied into the scratch directory
#   --- stdin             the lines typed, in order (end of input follows the last one)
#   --- stdout            the expected console output; a BEL character is written <BEL>
#   --- file NAME         the expected contents of a file the session leaves behind
# Every section line ends with a line break; the program must write nothing to stderr.
set -u
binary=$(realpath "$1")
transcript=$2
data_dir=$3

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/sections" "$scratch/work"

awk -v dir="$scratch/sections" '
  /^--- stdin$/  { out = dir "/stdin"; printf "" > out; next }
  /^--- stdout$/ { out = dir "/stdout"; printf "" > out; next }
  /^--- file /   { n++; name = substr($0, 10); print name > (dir "/file" n ".name");
                   out = dir "/file" n; printf "" > out; next }
  out == ""      { print > (dir "/header"); next }
                 { print > out }
' "$transcript"

args=()
if [ -f "$scratch/sections/header" ]; then
  while IFS= read -r line; do
    case "$line" in
      args:*) read -ra args <<< "${line#args:}" ;;
      fixture:*)
        name=$(echo "${line#fixture:}" | xargs)
        cp "$data_dir/$name" "$scratch/work/" || { echo "missing fixture $name"; exit 1; } ;;
      '#'*|'') ;;
      *) echo "unknown header line: $line"; exit 1 ;;
    esac
  done < "$scratch/sections/header"
fi

[ -f "$scratch/sections/stdin" ] || : > "$scratch/sections/stdin"
(cd "$scratch/work" && timeout 120 "$binary" "${args[@]}" \
  < "$scratch/sections/stdin" > "$scratch/actual.raw" 2> "$scratch/actual.err")
status=$?

failed=0
sed 's/\x07/<BEL>/g' "$scratch/actual.raw" > "$scratch/actual"
if ! diff -u --label expected --label actual "$scratch/sections/stdout" "$scratch/actual"; then
  failed=1
fi
if [ "$status" -ne 0 ]; then
  echo "exit status $status"
  failed=1
fi
if [ -s "$scratch/actual.err" ]; then
  echo "standard error:"
  cat "$scratch/actual.err"
  failed=1
fi
for expected in "$scratch"/sections/file[0-9]*; do
  case "$expected" in *.name) continue ;; esac
  [ -e "$expected" ] || continue
  name=$(cat "$expected.name")
  if [ ! -f "$scratch/work/$name" ]; then
    echo "file $name was not written"
    failed=1
  elif ! diff -u --label "expected $name" --label "actual $name" "$expected" \
        "$scratch/work/$name"; then
    failed=1
  fi
done
exit $failed
