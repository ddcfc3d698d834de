#!/usr/bin/env bash
# Times "ptest manova" with 999 permutations as a whole program run (talvex -btc, start and end
# included) against vegan's adonis2(dist(Y) ~ group, permutations = 999) timed inside R on the
# same coordinates, side by side in one run, for two generated data sets:
#   A: 500 objects of 30 two-dimensional landmarks in 4 groups (p = 60)
#   B: 2,000 objects of 60 three-dimensional landmarks in 4 groups (p = 180)
#   bench/ptest/run.sh build-rel/talvex [runs]
# Prints medians of wall time. adonis2's sum of squares of the groups must equal the explained
# trace of the MANOVA (both are the between-groups sum of squares); the script checks it. Without
# Rscript and vegan the R column is skipped.
set -eu
binary=$(realpath "$1")
runs=${2:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# objects, landmarks, dimension, name: a native file and the plain matrix of its coordinates
# (one row per object: group, then the coordinates). Groups differ slightly in mean shape.
generate() {
  awk -v n="$1" -v k="$2" -v d="$3" -v txt="$4.txt" -v mat="$4.mat" 'BEGIN {
    srand(7)
    print "DIM " d > txt
    for (o = 1; o <= n; o++) {
      g = int((o - 1) * 4 / n)
      printf "OBJ \"s%d\"\n", o > txt
      row = g
      for (p = 1; p <= k; p++) {
        line = sprintf(" P \"%d\"", p)
        for (c = 1; c <= d; c++) {
          # Box-Muller normal deviates around a landmark grid, shifted by group.
          u = rand(); v = rand(); if (u < 1e-12) u = 1e-12
          z = sqrt(-2 * log(u)) * cos(6.283185307179586 * v)
          x = p * 0.1 + c * 0.05 + 0.02 * z + 0.003 * g * (p % 3)
          line = line sprintf(" %.8f", x)
          row = row sprintf(" %.8f", x)
        }
        print line > txt
      }
      print "ENDOBJ" > txt
      print row > mat
    }
  }'
  local per=$(($1 / 4))
  printf 'open %s.txt\ngroup %d %d %d\nset ptest nsamples 999\nptest manova +fp\n' \
    "$4" "$per" "$per" "$per" > "$4.btc"
}
generate 500 30 2 a
generate 2000 60 3 b

have_r=0
if command -v Rscript > /dev/null && Rscript -e 'library(vegan)' > /dev/null 2>&1; then
  have_r=1
fi

TIMEFORMAT='%R'
: > results
for set in a b; do
  # The explained trace, checked against adonis2 once.
  "$binary" -btc "$set.btc" < /dev/null > "$set.out" 2>&1
  trace=$(awk '/Explained_SS:/ { print $3 }' "$set.out")
  [ -n "$trace" ] || { echo "ptest manova failed on $set:"; tail -20 "$set.out"; exit 1; }
  for _ in $(seq "$runs"); do
    { time "$binary" -btc "$set.btc" < /dev/null > /dev/null 2>&1; } 2>> "$set.talvex.t"
  done
  if [ "$have_r" = 1 ]; then
    Rscript -e '
      suppressMessages(library(vegan))
      args <- commandArgs(TRUE)
      m <- as.matrix(read.table(args[1]))
      group <- factor(m[, 1]); Y <- m[, -1]
      times <- c()
      for (r in seq_len(as.integer(args[2]))) {
        t <- system.time(a <- adonis2(dist(Y) ~ group, permutations = 999))
        times <- c(times, t[["elapsed"]])
      }
      cat(times, sep = "\n", file = args[3])
      cat(sprintf("%.10e\n", a$SumOfSqs[1]), file = args[4])
    ' "$set.mat" "$runs" "$set.r.t" "$set.r.ss"
    awk -v a="$trace" -v b="$(cat "$set.r.ss")" 'BEGIN {
      d = (a - b) / b; if (d < 0) d = -d
      if (d > 1e-8) { printf "explained trace %s differs from adonis2 SS %s\n", a, b; exit 1 }
    }'
  fi
done

median() { sort -g "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
printf 'runs: %d (median wall seconds)\n' "$runs"
printf '%-46s %10s %10s %8s\n' "data" "talvex" "adonis2" "ratio"
for set in a b; do
  label="A: 500 x 30 x 2D, 4 groups"
  [ "$set" = b ] && label="B: 2000 x 60 x 3D, 4 groups"
  t=$(median "$set.talvex.t")
  if [ "$have_r" = 1 ]; then
    r=$(median "$set.r.t")
    printf '%-46s %10.3f %10.3f   1/%.0f\n' "$label" "$t" "$r" "$(echo "$r / $t" | bc -l)"
  else
    printf '%-46s %10.3f %10s\n' "$label" "$t" "(no R)"
  fi
done
