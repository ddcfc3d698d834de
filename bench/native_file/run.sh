#!/usr/bin/env bash
# Times "open" and "save as" of a native file of 10,000 objects of 100 three-dimensional
# landmarks (3 million numbers) as whole commands run from a batch file (talvex -btc), against
# awk summing the same numbers, side by side in one run. A second binary (an older build, say)
# is timed in the same rounds when given.
#   bench/native_file/run.sh build/talvex [runs] [other-talvex]
# Prints medians of wall time and of CPU time (user + system; less disturbed by other work on
# a shared machine). Every talvex figure includes starting and ending the program.
set -eu
binary=$(realpath "$1")
runs=${2:-7}
other=${3:+$(realpath "$3")}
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
printf 'file: %d bytes\n' "$(wc -c < big.txt)"
printf 'open big.txt\n' > open.btc
printf 'open big.txt\nsave as saved.txt\n' > save.btc

# A figure is worth nothing if the commands failed: check both once per binary.
check() {
  rm -f saved.txt
  "$1" -btc save.btc < /dev/null > check.out 2>&1
  if ! grep -q "10000 3-dimensional objects loaded from ./big.txt" saved.txt 2> /dev/null ||
    [ "$(grep -c '^ P ' saved.txt)" -ne 1000000 ]; then
    echo "$1 did not open and save the file; its output:" >&2
    tail -20 check.out >&2
    exit 1
  fi
}
check "$binary"
[ -z "$other" ] || check "$other"

# Appends "wall cpu" of one command to the file named first.
TIMEFORMAT='%R %U %S'
timed() {
  local into=$1
  shift
  { time "$@" > /dev/null 2>&1; } 2>&1 | awk '{ print $1, $2 + $3 }' >> "$into"
}
talvex() { "$1" -btc "$2" < /dev/null; }

: > awk.t; : > open.t; : > save.t; : > open.other.t; : > save.other.t
for _ in $(seq "$runs"); do
  timed awk.t awk '{ for (i = 3; i <= NF; i++) s += $i } END { print s }' big.txt
  timed open.t talvex "$binary" open.btc
  rm -f saved.txt
  timed save.t talvex "$binary" save.btc
  if [ -n "$other" ]; then
    timed open.other.t talvex "$other" open.btc
    rm -f saved.txt
    timed save.other.t talvex "$other" save.btc
  fi
done

median() {  # of column $2 in file $1
  awk -v c="$2" '{ print $c }' "$1" | sort -g |
    awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
row() {  # label, file
  printf '%-22s %7.3f s %7.3f s' "$1" "$(median "$2" 1)" "$(median "$2" 2)"
}
a_wall=$(median awk.t 1); a_cpu=$(median awk.t 2)
ratio() { echo "$(median "$1" "$2") / $3" | bc -l; }
printf 'runs: %d (medians)     wall       cpu\n' "$runs"
printf '%s\n' "$(row 'awk sum' awk.t)"
printf '%s   ratio open/awk: wall %.2f, cpu %.2f\n' "$(row open open.t)" \
  "$(ratio open.t 1 "$a_wall")" "$(ratio open.t 2 "$a_cpu")"
printf '%s\n' "$(row 'open + save as' save.t)"
if [ -n "$other" ]; then
  printf '%s   ratio open/awk: wall %.2f, cpu %.2f\n' "$(row 'other: open' open.other.t)" \
    "$(ratio open.other.t 1 "$a_wall")" "$(ratio open.other.t 2 "$a_cpu")"
  printf '%s\n' "$(row 'other: open + save as' save.other.t)"
fi
printf 'load average after the runs: %s\n' "$(cut -d' ' -f1-3 /proc/loadavg)"
