#!/usr/bin/env bash
# "pmissing test" (every landmark of every object hidden and estimated in turn) by two talvex
# binaries side by side in one run: the one before the change and the one after.
#   bench/pmissing/run.sh OLD_TALVEX NEW_TALVEX [runs] [objects]
# Data: like the published trilobite cephala (16 landmarks; 15 specimens lacking landmarks),
# generated with a fixed seed: `objects` specimens (default 60) of a random mean shape plus
# noise, each under a random size, rotation and translation; specimens 5, 10, ..., 75 lack
# landmarks 3 and 11. Settings are the defaults (mean estimate, one pass). Runs alternate
# between the binaries; prints each binary's median wall and CPU time and their ratios, and
# checks that both print the same result matrices. With REAL=path/to/a.tps the data are that
# TPS file instead (imported and saved by the new binary; the objects argument is ignored).
set -eu
old=$(realpath "$1")
new=$(realpath "$2")
runs=${3:-3}
objects=${4:-60}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
awk -v n="$objects" -v k=16 -v seed=5 '
  function gauss() { return sqrt(-2 * log(1 - rand())) * cos(6.283185307179586 * rand()) }
  BEGIN {
    srand(seed)
    for (p = 1; p <= k; p++) { mx[p] = 10 * gauss(); my[p] = 10 * gauss() }
    print "DIM 2"; print "MISSING -999"
    for (o = 1; o <= n; o++) {
      a = 6.283185307179586 * rand(); s = 0.5 + rand(); tx = 50 * gauss(); ty = 50 * gauss()
      printf "OBJ \"s%d\"\n", o
      for (p = 1; p <= k; p++) {
        if (o % 5 == 0 && o <= 75 && (p == 3 || p == 11)) { printf " P \"%d\" -999 -999\n", p; continue }
        x = mx[p] + 0.4 * gauss(); y = my[p] + 0.4 * gauss()
        printf " P \"%d\" %.6f %.6f\n", p, tx + s * (cos(a) * x - sin(a) * y), ty + s * (sin(a) * x + cos(a) * y)
      }
      print "ENDOBJ"
    }
  }' > data.txt
if [ -n "${REAL:-}" ]; then
  # Saved as a native file by the new binary, so that both read the same numbers (the old one
  # scaled only the specimens that carry SCALE).
  cp "$REAL" real.tps
  printf 'import tps real.tps\nsave as real.txt\n' > save.btc
  "$new" -btc save.btc < /dev/null > save.out 2>&1
  printf 'open real.txt\npmissing test\n' > run.btc
  objects=$(grep -c '^LM=' real.tps)
else
  printf 'open data.txt\npmissing test\n' > run.btc
fi
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
: > old.times
: > new.times
: > old.cpu
: > new.cpu
for r in $(seq "$runs"); do
  for which in old new; do
    binary=$old; [ "$which" = new ] && binary=$new
    /usr/bin/time -f "%e %U %S" -o time.txt "$binary" -btc run.btc < /dev/null > "$which.out" 2>&1
    awk '{ print $1 }' time.txt >> "$which.times"
    awk '{ print $2 + $3 }' time.txt >> "$which.cpu"
  done
done
# The result matrices (from the heading on) must be the same; blanks are left out of the
# comparison, as the old binary ran wide numbers together.
for which in old new; do
  sed -n '/^Imputation test results/,$p' "$which.out" | tr -d ' ' > "$which.matrix"
done
if ! cmp -s old.matrix new.matrix; then
  echo "the result matrices differ:" >&2
  diff old.matrix new.matrix | head -20 >&2
  exit 1
fi
[ -s new.matrix ] || { echo "no result matrix; output:" >&2; tail -20 new.out >&2; exit 1; }
o=$(median < old.times)
n=$(median < new.times)
oc=$(median < old.cpu)
nc=$(median < new.cpu)
echo "objects: $objects, 16 landmarks, runs: $runs"
echo "wall: before ${o} s, after ${n} s, ratio $(echo "scale=1; $o / $n" | bc)"
echo "cpu (user + system): before ${oc} s, after ${nc} s, ratio $(echo "scale=1; $oc / $nc" | bc)"
echo "output lines: before $(wc -l < old.out), after $(wc -l < new.out)"
