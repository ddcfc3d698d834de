#!/usr/bin/env bash
# Runs one transcript: a session of the real program in a scratch directory holding the
# fixtures; the whole console output must match exactly.
#
# A transcript file holds header lines, then sections:
#   # ...                 a comment (only in the header)
#   args: -v -cfg x.cfg   the program parameters
#   fixture: wings.txt    a file of tests/data copied into the scratch directory
#   --- session           the session as a terminal shows it (see below)
#   --- file NAME         the expected contents of a file the session leaves behind
#
# The session: a line "> COMMAND" is a typed command and stands where its prompt stood; the
# lines after it are its output. An answer to a question stands after the question on the
# same line (" QUESTION: Data exists! Quit anyway? (y/n) y"); "^D" typed there, or as a
# command, is the end of input. "[banner]" stands for the start-up banner of
# tests/transcripts/banner.txt, and a BEL character is written <BEL>. The typed lines are
# taken from the session itself, so each stands right before the output it produces. The
# program must write nothing to standard error.
set -u
binary=$(realpath "$1")
transcript=$2
data_dir=$3
here=$(dirname "$(realpath "$0")")

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/sections" "$scratch/work"

awk -v dir="$scratch/sections" '
  /^--- session$/ { out = dir "/session"; printf "" > out; next }
  /^--- file /    { n++; name = substr($0, 10); print name > (dir "/file" n ".name");
                    out = dir "/file" n; printf "" > out; next }
  out == ""       { print > (dir "/header"); next }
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
[ -f "$scratch/sections/session" ] || : > "$scratch/sections/session"

# The typed lines: every "> " line, and every answer after a question's prompt.
perl -ne '
  chomp;
  my $typed;
  if (/^> (.*)$/) { $typed = $1 }
  elsif (/^(.*(?:\(y\/n\) |\(o\/a\/c\) |\(a\/i\)\? | ! Press <Enter> to continue\.\.\.))(.*)$/) { $typed = $2 }
  next unless defined $typed;
  exit if $typed eq "^D";
  print "$typed\n";
' "$scratch/sections/session" > "$scratch/stdin"

(cd "$scratch/work" && TALVEX_ECHO_INPUT=1 timeout 120 "$binary" "${args[@]}" \
  < "$scratch/stdin" > "$scratch/actual.raw" 2> "$scratch/actual.err")
status=$?

# What a terminal shows, folded as the session is written: the rule and "Command: " prompt of
# each typed command become its "> " line, and the usual banner becomes "[banner]".
BANNER="$here/banner.txt" perl -0777 -pe '
  BEGIN { local $/; open my $f, "<", $ENV{BANNER} or die "no banner.txt"; $banner = <$f> }
  s/\x07/<BEL>/g;
  $_ = "[banner]\n" . substr($_, length $banner) if substr($_, 0, length $banner) eq $banner;
  s/\n={79}\nCommand: (> [^\n]*)\n\n/$1\n/g;
' < "$scratch/actual.raw" > "$scratch/actual"

failed=0
if ! diff -u --label expected --label actual "$scratch/sections/session" "$scratch/actual"; then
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
