#!/usr/bin/env bash
# Reading one curve whose coordinates fill a single line: the time must grow linearly with the
# line. Opens files of one line of 1, 2 and 4 million numbers and prints each whole program
# run's wall time and its time per million numbers (which stays flat when reading is linear).
#   bench/native_file/long_line.sh build/talvex
set -eu
binary=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
for millions in 1 2 4; do
  awk -v n=$((millions * 1000000)) 'BEGIN {
    printf "DIM 2\nOBJ \"a\"\nCURVE \"c\""
    for (i = 0; i < n; i++) printf " %.4f", (i % 1000) / 7
    printf "\nENDOBJ\n"
  }' > line.txt
  printf 'open line.txt\n' > open.btc
  start=$(date +%s.%N)
  "$binary" -btc open.btc </dev/null >out.txt
  end=$(date +%s.%N)
  grep -q "Points: 0 total" out.txt || grep -q "loaded" out.txt ||
    { echo "open failed for $millions million numbers" >&2; exit 1; }
  awk -v m="$millions" -v s="$start" -v e="$end" \
    'BEGIN { printf "%d million numbers on one line: %.3f s, %.3f s per million\n", m, e - s, (e - s) / m }'
done
