#!/usr/bin/env bash
# Times the "efa" command (20 harmonics, error estimates off) on 2,000 outlines of 500 points
# against a vectorized numpy computation of the same coefficients, side by side in one run.
#   bench/efa/run.sh build/talvex [runs]
# The command's own time is a whole program run of open + efa minus the same run with open
# only (both through a batch file); numpy's time is that of its coefficient calls alone, the
# reading of the file not timed. Prints medians of wall and CPU time (user + system).
set -eu
binary=$(realpath "$1")
runs=${2:-15}
here=$(dirname "$(realpath "$0")")
python=/usr/bin/python3
have_numpy=1
if ! "$python" -c 'import numpy' 2> /dev/null; then
  echo "numpy is not installed for $python (Debian python3-numpy): talvex figures only" >&2
  have_numpy=0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# Each outline a star-shaped blob: a radius made of a few random harmonics, sampled at 500
# angles, so that every segment has a length.
awk 'BEGIN {
  srand(1)
  pi = 3.14159265358979
  print "DIM 2"
  for (o = 1; o <= 2000; o++) {
    printf "OBJ \"outline%d\"\n", o
    print " CURVE \"edge\""
    cx = rand() * 100; cy = rand() * 100; r = 10 + rand() * 10
    for (k = 2; k <= 5; k++) { a[k] = (rand() - 0.5) * r / (2 * k); p[k] = rand() * 2 * pi }
    for (i = 0; i < 500; i++) {
      u = 2 * pi * i / 500
      rr = r
      for (k = 2; k <= 5; k++) rr += a[k] * cos(k * u + p[k])
      printf "  %.6f %.6f\n", cx + rr * cos(u), cy + rr * sin(u)
    }
    print "ENDOBJ"
  }
}' > outlines.txt
printf 'open outlines.txt\nset efa computeerror off\nset efa nharmonics 20\n' > open.btc
cp open.btc check.btc
printf 'efa\nefa save coefficients coeffs.txt\n' >> check.btc

# A figure is worth nothing if the command failed: check the run once.
rm -f coeffs.txt
"$binary" -btc check.btc < /dev/null > check.out 2>&1 || true
if ! grep -qx '1 2000 84 0' coeffs.txt 2> /dev/null ||
  grep -q 'ERROR' check.out; then
  echo "$binary did not run efa on the outlines; its output:" >&2
  tail -20 check.out >&2
  exit 1
fi
rm -f coeffs.txt
cp open.btc efa.btc
printf 'efa\n' >> efa.btc

TIMEFORMAT='%R %U %S'
timed() {
  local into=$1
  shift
  { time "$@" > /dev/null 2>&1; } 2>&1 | awk '{ print $1, $2 + $3 }' >> "$into"
}
: > open.t; : > efa.t; : > numpy.t
# The order of the two Talvex runs alternates from round to round: on this kind of shared
# machine a run's speed depends on what ran just before it.
for round in $(seq "$runs"); do
  if [ $((round % 2)) = 1 ]; then
    timed open.t "$binary" -btc open.btc
    timed efa.t "$binary" -btc efa.btc
  else
    timed efa.t "$binary" -btc efa.btc
    timed open.t "$binary" -btc open.btc
  fi
  if [ "$have_numpy" = 1 ]; then
    "$python" "$here/efa_numpy.py" outlines.txt 20 | awk '{ print $1, $2 }' >> numpy.t
  fi
done

median() {  # of column $2 in file $1
  awk -v c="$2" '{ print $c }' "$1" | sort -g |
    awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
ow=$(median open.t 1); oc=$(median open.t 2)
ew=$(median efa.t 1); ec=$(median efa.t 2)
printf 'runs: %d (medians)          wall       cpu\n' "$runs"
printf '%-26s %7.3f s %7.3f s\n' 'talvex open' "$ow" "$oc"
printf '%-26s %7.3f s %7.3f s\n' 'talvex open + efa' "$ew" "$ec"
cw=$(echo "$ew - $ow" | bc -l); cc=$(echo "$ec - $oc" | bc -l)
printf '%-26s %7.3f s %7.3f s\n' 'efa alone (difference)' "$cw" "$cc"
if [ "$have_numpy" = 1 ]; then
  nw=$(median numpy.t 1); nc=$(median numpy.t 2)
  printf '%-26s %7.3f s %7.3f s\n' 'numpy coefficients' "$nw" "$nc"
  printf 'ratio efa/numpy: wall %.3f, cpu %.3f\n' "$(echo "$cw / $nw" | bc -l)" \
    "$(echo "$cc / $nc" | bc -l)"
fi
printf 'load average after the runs: %s\n' "$(cut -d' ' -f1-3 /proc/loadavg)"
