#!/usr/bin/env bash
# Ctrl-C sent to the real program, its output redirected to a file. At the prompt it clears
# the typed part of the line; during a long command it stops the command, says "Interrupted.",
# puts out what was printed and keeps the data; a second Ctrl-C within a second ends the
# program as the signal would.
#   tests/scripts/interrupt.sh build/talvex tests/data
set -u
binary=$(realpath "$1")
data_dir=$(realpath "$2")
scratch=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
cd "$scratch" || exit 1
cp "$data_dir/ptest_one_landmark.txt" .
mkfifo input
exec 3<>input  # held open, so that the program sees no end of input between lines
"$binary" < input > output 2> errors &
pid=$!

fail() {
  echo "FAILED: $1"
  echo "--- output"
  tr '\a' '!' < output
  echo "--- errors"
  cat errors
  exit 1
}
# Waits until the output holds the text as often as given (the prompt flushes the output).
wait_for() {  # text, count
  for _ in $(seq 300); do
    [ "$(grep -c -F -- "$1" output)" -ge "$2" ] && return 0
    sleep 0.1
  done
  fail "no $2 x '$1' in the output"
}
prompts() { grep -c -F "Command: " output; }

wait_for "Command: " 1
printf 'open ptest_one_landmark.txt\ngroup 4 3\nset ptest nsamples 200000000\n' >&3
wait_for "Command: " 4

# Ctrl-C with half a line typed: the half is dropped and the prompt asked again.
printf 'xyz' >&3
sleep 0.5
kill -INT "$pid"
sleep 0.5
printf 'list groups\n' >&3
wait_for "g2:3: s5, s6, s7" 1
grep -q "Unrecognized command" output && fail "the half-typed line was run"
wait_for "Command: " 6

# Ctrl-C during a long test, more than a second after the last.
sleep 1.2
printf 'ptest manova\n' >&3
sleep 1.5
kill -INT "$pid"
wait_for " Interrupted." 1
wait_for "Randomized samples: 200000000" 1
printf 'list data\n' >&3
wait_for "9 2-dimensional objects loaded" 2
kill -0 "$pid" 2>/dev/null || fail "the program ended at the first Ctrl-C"

# Two within a second end it.
sleep 1.2
printf 'ptest manova\n' >&3
sleep 1
kill -INT "$pid"
sleep 0.2
kill -INT "$pid"
wait "$pid"
status=$?
pid=
[ "$status" -eq 130 ] || fail "exit status $status after two Ctrl-C, not 130"
[ -s errors ] && fail "standard error is not empty"
exit 0
