#!/usr/bin/env bash
# Times "model shape ~ log(CSize) * species" with 999 permutations as a whole program run
# (talvex -btc, start and end included) against geomorph's procD.lm(iter = 999) timed inside R
# on the same fitted coordinates, side by side in one run:
#   500 objects of 30 two-dimensional landmarks, 4 species, shape changing with size.
#   bench/model/run.sh build-rel/talvex [runs] [iter]
# The data are made here, fitted by Talvex (super gpa, csize) and saved; both programs read that
# file. Prints the two tables (Df, SS, MS, Rsq, F with every digit; Z and P), their largest
# relative difference for the statistics that are not random, and the medians of the times.
set -eu
binary=$(realpath "$1")
runs=${2:-3}
iter=${3:-999}
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

awk 'BEGIN {
  srand(11)
  print "DIM 2"
  for (o = 1; o <= 500; o++) {
    g = (o - 1) % 4
    size = 1 + 0.5 * rand() + 0.1 * g
    printf "OBJ \"s%d\"\n USERTEXT \"species\" sp%d\n", o, g + 1
    for (p = 1; p <= 30; p++) {
      a = 6.283185307179586 * p / 30
      u = rand(); v = rand(); if (u < 1e-12) u = 1e-12
      z1 = sqrt(-2 * log(u)) * cos(6.283185307179586 * v)
      z2 = sqrt(-2 * log(u)) * sin(6.283185307179586 * v)
      # Allometry: the outline stretches with size, a little more in some species.
      x = size * (cos(a) * (1 + 0.05 * size * (1 + 0.2 * g)) + 0.02 * z1)
      y = size * (sin(a) + 0.02 * z2 + 0.01 * g * (p % 3))
      printf " P \"%d\" %.8f %.8f\n", p, x, y
    }
    print "ENDOBJ"
  }
}' > raw.txt
printf 'open raw.txt\nsuper gpa\ncsize\nsave as fitted.txt\n' > fit.btc
"$binary" -btc fit.btc < /dev/null > fit.out 2>&1
printf 'open fitted.txt\nset model permutations %d\nset model seed 1\nmodel shape ~ log(CSize) * species +fp\n' \
  "$iter" > model.btc

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
TIMEFORMAT='%R'
: > talvex.times
: > r.times
for ((r = 1; r <= runs; r++)); do
  { time "$binary" -btc model.btc < /dev/null > model.out 2>&1; } 2>> talvex.times
  if command -v Rscript > /dev/null; then
    Rscript "$here/procd_lm.R" fitted.txt "$iter" > r.out 2> r.err
    awk '/^seconds/ { print $2 }' r.out >> r.times
  fi
done
echo "Talvex table:"
grep -A6 "Df" model.out | sed -n 1,6p
if [ -s r.out ]; then
  echo "R (OLS; then procD.lm):"
  cat r.out
  # The largest relative difference of Df, SS, MS, Rsq, F between Talvex and ordinary least
  # squares in R.
  grep -A5 "  Df" model.out | awk 'NR > 1 && NR <= 4 { print $(NF-6), $(NF-5), $(NF-4), $(NF-3), $(NF-2) }' > ours
  awk '/^OLS/ { on = 1; next } on && NF == 5 { print $1, $2, $3, $4, $5; n++ } n == 3 { exit }' r.out > theirs
  paste -d' ' ours theirs | awk '{ for (i = 1; i <= 5; i++) { d = $i - $(i + 5); if (d < 0) d = -d;
      s = $(i + 5); if (s < 0) s = -s; if (s > 0 && d / s > m) m = d / s } }
      END { printf "largest relative difference (Df SS MS Rsq F, vs lm): %.3g\n", m }'
fi
echo "talvex whole run (s): $(median < talvex.times)  [$(tr '\n' ' ' < talvex.times)]"
if [ -s r.times ]; then
  t=$(median < talvex.times)
  R=$(median < r.times)
  echo "procD.lm inside R (s): $R  [$(tr '\n' ' ' < r.times)]"
  awk -v t="$t" -v r="$R" 'BEGIN { printf "ratio talvex / procD.lm: 1/%.0f\n", r / t }'
fi
