#!/usr/bin/env bash
# Times "open" and "save as" of a native file of 10,000 objects of 100 three-dimensional
# landmarks (3 million numbers) as whole commands, against awk summing the same numbers.
# The commands go in on standard input (the batch command is not there yet).
#   bench/native_file/run.sh build/talvex [runs]
set -eu
binary=$(realpath "$1")
runs=${2:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
awk 'BEGIN {
  srand(1)
  print "DIM 3"
  for (o = 1; o <= 10000; o++) {
    printf "OBJ \"specimen%d\"\n", o
    for (p = 1; p <= 100; p++)
      printf " P \"%d\" %.6f %.6f %.6f\n", p, rand() * 100, rand() * 100, rand() * 100
    print "ENDOBJ"
  }
}' > big.txt
ls -l big.txt | awk '{ printf "file: %d bytes\n", $5 }'
printf 'open big.txt\n' > open.cmd
printf 'open big.txt\nsave as saved.txt\n' > save.cmd

seconds() {  # wall time of a command, in seconds
  local start end
  start=$(date +%s.%N)
  "$@" > /dev/null
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

: > awk.t; : > open.t; : > save.t
for _ in $(seq "$runs"); do
  seconds awk '{ for (i = 3; i <= NF; i++) s += $i } END { print s }' big.txt >> awk.t
  seconds sh -c "'$binary' < open.cmd" >> open.t
  rm -f saved.txt
  seconds sh -c "'$binary' < save.cmd" >> save.t
done
a=$(median < awk.t); o=$(median < open.t); s=$(median < save.t)
printf 'runs: %d (medians)\n' "$runs"
printf 'awk sum:            %.3f s\n' "$a"
printf 'open:               %.3f s   (ratio open/awk %.2f)\n' "$o" "$(echo "$o / $a" | bc -l)"
printf 'open + save as:     %.3f s   (save as alone about %.3f s)\n' "$s" "$(echo "$s - $o" | bc -l)"
