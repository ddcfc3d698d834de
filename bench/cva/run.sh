#!/usr/bin/env bash
# Times "cva" with 10,000 permutations and leave-one-out cross-validation as a whole program run
# (talvex -btc: start, reading the superimposed data, grouping, the analysis and its report)
# against R on the same principal component scores, side by side in one run:
#   MASS::lda(CV = TRUE) with equal priors, plus 10,000 permutations of the group labels, each
#   recomputing the group means, the pooled covariance and the Mahalanobis distances of every
#   pair of groups (the statistics whose P-values cva reports).
# Data: 500 objects of 30 two-dimensional landmarks in 4 groups, superimposed (super gpa) and
# saved once before the timing. Before timing, the cva results are checked against MASS::lda
# with check_against_mass.R (stops beyond 1e-8).
#   bench/cva/run.sh build-rel/talvex [runs]
# Prints the median wall seconds of each side and their ratio. Without Rscript and MASS the R
# column is skipped.
set -eu
binary=$(realpath "$1")
runs=${2:-3}
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Normal deviates about a landmark grid; the groups differ slightly in mean shape.
awk -v n=500 -v k=30 -v d=2 'BEGIN {
  srand(7)
  print "DIM " d > "raw.txt"
  for (o = 1; o <= n; o++) {
    g = int((o - 1) * 4 / n)
    printf "OBJ \"s%d\"\n", o > "raw.txt"
    for (p = 1; p <= k; p++) {
      line = sprintf(" P \"%d\"", p)
      for (c = 1; c <= d; c++) {
        u = rand(); v = rand(); if (u < 1e-12) u = 1e-12
        z = sqrt(-2 * log(u)) * cos(6.283185307179586 * v)
        line = line sprintf(" %.8f", p * 0.1 + c * 0.05 + 0.02 * z + 0.003 * g * (p % 3))
      }
      print line > "raw.txt"
    }
    print "ENDOBJ" > "raw.txt"
  }
}'
printf 'open raw.txt\nsuper gpa\nsave as fitted.txt\n' > fit.btc
"$binary" -btc fit.btc < /dev/null > fit.out 2>&1
printf 'open fitted.txt\ngroup 125 125 125\nset cva seed 1\ncva\n' > cva.btc
printf 'open fitted.txt\ngroup 125 125 125\nset cva seed 1\ncva\npca\npca save scores pcs.csv\ncva save scores cv.csv\ncva save classification cl.csv\ncva save distances d.csv\n' > check.btc
"$binary" -btc check.btc < /dev/null > check.out 2>&1
q=$(sed -n 's/^ Principal components: \(all \|the first \)\([0-9]*\).*/\2/p' check.out)
[ -n "$q" ] && [ -f d.csv ] || { echo "cva failed:"; tail -20 check.out; exit 1; }
echo "cva used $q principal components"

have_r=0
if command -v Rscript > /dev/null && Rscript -e 'library(MASS)' > /dev/null 2>&1; then
  have_r=1
  Rscript "$here/check_against_mass.R" pcs.csv cv.csv cl.csv d.csv "$q"
fi

TIMEFORMAT='%R'
: > talvex.t
: > r.t
for _ in $(seq "$runs"); do
  { time "$binary" -btc cva.btc < /dev/null > /dev/null 2>&1; } 2>> talvex.t
  if [ "$have_r" = 1 ]; then
    Rscript -e '
      suppressMessages(library(MASS))
      args <- commandArgs(TRUE)
      pcs <- read.csv(args[1], check.names = FALSE)
      q <- as.integer(args[2])
      X <- as.matrix(pcs[, 2 + seq_len(q)])
      g <- factor(pcs$group, levels = unique(pcs$group))
      n <- nrow(X); G <- nlevels(g)
      distances <- function(labels) {
        means <- rowsum(X, labels) / as.vector(table(labels))
        W <- crossprod(X - means[as.integer(labels), ]) / (n - G)
        d <- numeric(0)
        for (i in 2:G) for (j in 1:(i - 1)) d <- c(d, sqrt(mahalanobis(means[i, ], means[j, ], W)))
        d
      }
      set.seed(1)
      t <- system.time({
        posterior <- lda(X, g, prior = rep(1 / G, G), CV = TRUE, tol = 1e-12)$posterior
        observed <- distances(g)
        reached <- numeric(length(observed))
        for (k in 1:10000) reached <- reached + (distances(sample(g)) >= observed)
      })
      cat(t[["elapsed"]], "\n", file = args[3], append = TRUE)
      cat(sprintf("R permutation P of D: %s\n", paste(format((1 + reached) / 10001, digits = 3), collapse = " ")))
    ' pcs.csv "$q" r.t
  fi
done
echo "talvex P of D (same pair order):"
cut -d, -f4 d.csv | tail -n +2 | tr '\n' ' '
echo

median() { sort -g "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
printf 'runs: %d (median wall seconds)\n' "$runs"
t=$(median talvex.t)
if [ "$have_r" = 1 ]; then
  r=$(median r.t)
  printf '%-44s %10s %10s %8s\n' "data" "talvex" "R" "ratio"
  printf '%-44s %10.3f %10.3f   1/%.0f\n' "500 x 30 x 2D, 4 groups, 10,000 permutations" "$t" "$r" \
    "$(echo "$r / $t" | bc -l)"
else
  printf '%-44s %10.3f %10s\n' "500 x 30 x 2D, 4 groups" "$t" "(no R)"
fi
