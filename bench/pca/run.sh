#!/usr/bin/env bash
# Principal components, Talvex's "pca" against R's prcomp, side by side in one run.
#   bench/pca/run.sh build/talvex [runs]
# Data: 2,000 objects of 60 three-dimensional landmarks (a random mean shape plus landmark
# noise, then a random size, rotation and translation; fixed seed), fitted once by "super gpa"
# and saved. Both sides then work on those fitted coordinates.
# Talvex: the pca command's own time is the median whole program run of "open fitted.txt, pca"
# minus the median run of "open fitted.txt" alone (runs interleaved). R: prcomp(x) timed
# inside R (reading the data not counted). Prints the medians, the ratio, and the largest
# relative difference between the two sets of variances. Skips R when Rscript is missing.
set -eu
binary=$(realpath "$1")
runs=${2:-9}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

awk -v n=2000 -v k=60 -v d=3 -v seed=17 '
  function gauss() { return sqrt(-2 * log(1 - rand())) * cos(6.283185307179586 * rand()) }
  BEGIN {
    srand(seed)
    for (p = 1; p <= k; p++) for (j = 1; j <= d; j++) mean[p, j] = gauss()
    print "DIM " d > "raw.txt"
    for (o = 1; o <= n; o++) {
      for (a = 1; a <= d; a++) {
        for (j = 1; j <= d; j++) r[a, j] = gauss()
        for (b = 1; b < a; b++) {
          dot = 0; for (j = 1; j <= d; j++) dot += r[a, j] * r[b, j]
          for (j = 1; j <= d; j++) r[a, j] -= dot * r[b, j]
        }
        len = 0; for (j = 1; j <= d; j++) len += r[a, j] ^ 2
        len = sqrt(len); for (j = 1; j <= d; j++) r[a, j] /= len
      }
      s = 0.5 + 3 * rand()
      for (j = 1; j <= d; j++) shift[j] = 20 * gauss()
      printf "OBJ \"o%d\"\n", o > "raw.txt"
      for (p = 1; p <= k; p++) {
        for (j = 1; j <= d; j++) v[j] = mean[p, j] + 0.2 * gauss()
        line = ""
        for (c = 1; c <= d; c++) {
          x = shift[c]; for (j = 1; j <= d; j++) x += s * v[j] * r[j, c]
          line = line sprintf(" %.10f", x)
        }
        printf " P \"%d\"%s\n", p, line > "raw.txt"
      }
      print "ENDOBJ" > "raw.txt"
    }
  }'
printf 'open raw.txt\nsuper gpa\nsave as fitted.txt\n' > fit.btc
"$binary" -btc fit.btc < /dev/null > fit.out 2>&1
grep -q '^OBJ' fitted.txt || { echo "the GPA did not save fitted.txt:" >&2; tail -20 fit.out >&2; exit 1; }
printf 'open fitted.txt\n' > open.btc
printf 'open fitted.txt\npca\n' > pca.btc
"$binary" -btc pca.btc < /dev/null > pca.out 2>&1
grep -q 'components carry variance' pca.out || { echo "pca did not run:" >&2; tail -20 pca.out >&2; exit 1; }

have_r=0
if command -v Rscript > /dev/null; then have_r=1; else echo "Rscript not found: timing Talvex only."; fi

TIMEFORMAT='%R %U %S'
timed() {
  local into=$1
  shift
  { time "$@" > /dev/null 2>&1; } 2>&1 | awk '{ print $1, $2 + $3 }' >> "$into"
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: > with.t; : > without.t; : > r.t
for _ in $(seq "$runs"); do
  timed with.t "$binary" -btc pca.btc
  timed without.t "$binary" -btc open.btc
  if [ "$have_r" = 1 ]; then Rscript "$here/prcomp_time.R" fitted.txt pca.out >> r.t; fi
done
ww=$(cut -d' ' -f1 with.t | median); wc=$(cut -d' ' -f2 with.t | median)
ow=$(cut -d' ' -f1 without.t | median); oc=$(cut -d' ' -f2 without.t | median)
awk -v ww="$ww" -v ow="$ow" -v wc="$wc" -v oc="$oc" 'BEGIN {
  printf "talvex: open+pca %.3fs wall (%.3fs cpu), open alone %.3fs wall (%.3fs cpu)\n", ww, wc, ow, oc
  printf "talvex: pca own time %.4fs wall, %.4fs cpu\n", ww - ow, wc - oc }'
if [ "$have_r" = 1 ]; then
  rw=$(cut -d' ' -f1 r.t | median); rc=$(cut -d' ' -f2 r.t | median)
  diff=$(tail -1 r.t | cut -d' ' -f3-)
  awk -v ww="$ww" -v ow="$ow" -v wc="$wc" -v oc="$oc" -v rw="$rw" -v rc="$rc" -v diff="$diff" 'BEGIN {
    printf "R prcomp: median %.4fs wall, %.4fs cpu\n", rw, rc
    printf "pca / prcomp: wall %.3f, cpu %.3f\n", (ww - ow) / rw, (wc - oc) / rc
    printf "variances: %s\n", diff }'
fi
