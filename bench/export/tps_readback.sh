#!/usr/bin/env bash
# Checks that R's readers take back what "export tps" writes: a generated TPS file (labels
# with blanks, IMAGE=, SCALE=, a curve on each specimen) is imported and exported by talvex, and
# geomorph's readland.tps (and Momocs' import_tps, when installed) must read the exported
# file with the same coordinates and specimen names as the original.
#   bench/export/tps_readback.sh build/talvex
# Needs Rscript with geomorph; prints what each reader found and exits non-zero on a mismatch.
set -eu
binary=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
awk 'BEGIN {
  srand(7)
  for (o = 1; o <= 30; o++) {
    print "LM=8"
    for (p = 1; p <= 8; p++) printf "%.3f %.3f\n", rand() * 900, rand() * 600
    print "CURVES=1"
    print "POINTS=5"
    for (p = 1; p <= 5; p++) printf "%.3f %.3f\n", rand() * 900, rand() * 600
    printf "IMAGE=wing %d.jpg\nID=wing %d left\nSCALE=%.6f\n", o, o, 0.002 + rand() * 0.01
  }
}' > original.tps
printf 'import tps original.tps\nexport tps exported.tps\n' > run.btc
"$binary" -btc run.btc < /dev/null > talvex.out 2>&1
if [ ! -s exported.tps ]; then
  echo "talvex did not export; its output:" >&2
  tail -20 talvex.out >&2
  exit 1
fi
Rscript --vanilla - <<'RS'
suppressPackageStartupMessages(library(geomorph))
a <- suppressWarnings(readland.tps("original.tps", specID = "ID", readcurves = TRUE, warnmsg = FALSE))
b <- suppressWarnings(readland.tps("exported.tps", specID = "ID", readcurves = TRUE, warnmsg = FALSE))
ok <- identical(dim(a), dim(b)) && !anyNA(b) && identical(dimnames(a)[[3]], dimnames(b)[[3]])
difference <- if (ok) max(abs(a - b)) else NA
cat(sprintf("geomorph readland.tps: %d specimens of %d points; names equal: %s; NA: %s; max |difference| %g\n",
            dim(b)[3], dim(b)[1], identical(dimnames(a)[[3]], dimnames(b)[[3]]), anyNA(b), difference))
failed <- !ok || difference > 1e-6
if (requireNamespace("Momocs", quietly = TRUE)) {
  ma <- Momocs::import_tps("original.tps", curves = TRUE)
  mb <- Momocs::import_tps("exported.tps", curves = TRUE)
  d <- max(mapply(function(x, y) max(abs(x - y)), ma$coo, mb$coo))
  cat(sprintf("Momocs import_tps: %d specimens; max |difference| %g\n", length(mb$coo), d))
  failed <- failed || d > 1e-6
} else {
  cat("Momocs is not installed: its reader was not tried\n")
}
if (failed) quit(status = 1)
RS
