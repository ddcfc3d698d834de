#!/usr/bin/env bash
# Sliding semilandmarks: Talvex's fitted coordinates against geomorph's gpagen, coordinate by
# coordinate, on generated data and (when ../shared/realfiles exists) the trilobite file.
#   bench/superimposition/sliding_compare.sh build/talvex
# Generated: 40 objects of 6 landmarks and 2 curves of 10 points in 2-D (the second curve
# closed), 25 objects of 8 landmarks and 2 open curves of 9 points in 3-D. Trilobites: the 285
# specimens without missing landmarks, SCALE applied, every curve resampled to 20 points.
# Each fit runs K sliding iterations (slidecritical 0) against gpagen(max.iter = K + 1,
# tol = 0, PrinAxes = FALSE), by bending energy and by Procrustes distance. Then the tangent
# projection after a GPA of landmarks only (12 in 2-D, 10 in 3-D), both sides run to
# convergence, against gpagen(Proj = TRUE). Prints the largest coordinate difference of each.
set -eu
binary=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
realfiles=$(cd "$here/../../.." && pwd)/shared/realfiles
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
if ! Rscript -e 'library(geomorph)' > /dev/null 2>&1; then
  echo "Rscript with geomorph not found: nothing to compare."
  exit 0
fi
Rscript "$here/sliding_data.R" gen2.txt 40 6 2 10 2 5
Rscript "$here/sliding_data.R" gen3.txt 25 8 2 9 3 7

# data criterion K projection [commands run before the fit]
compare() {
  local data=$1 criterion=$2 K=$3 projection=$4 prepare=${5:-}
  rm -f input.txt fitted.txt
  {
    echo "$prepare" | tr ';' '\n'
    echo "saveas input.txt"
    echo "set super semilandmarks $criterion"
    echo "set super glscritical 1e-14"
    echo "set super maxiterations 1000"
    echo "set super slidecritical 0"
    echo "set super maxslides $K"
    echo "set super projection $projection"
    echo "super gpa"
    echo "saveas fitted.txt"
  } > run.btc
  "$binary" -btc run.btc < /dev/null > run.out 2>&1
  if [ ! -f fitted.txt ]; then
    echo "talvex did not fit $data; its output:" >&2
    tail -20 run.out >&2
    exit 1
  fi
  echo "== $data"
  Rscript "$here/sliding_compare.R" input.txt fitted.txt "$criterion" "$K" "$projection" 2>&1 |
    grep -v '^Loading\|rgl\|Warning\|X11\|useNULL'
}

for criterion in bending procd; do
  for K in 1 3 10; do
    compare gen2.txt "$criterion" "$K" none "open gen2.txt"
    compare gen3.txt "$criterion" "$K" none "open gen3.txt"
  done
done
# The tangent projection after a fit without sliding (gpagen projects its slid configurations
# before they are centred and scaled again, so only these compare).
Rscript "$here/sliding_data.R" plain2.txt 40 12 0 0 2 3
Rscript "$here/sliding_data.R" plain3.txt 30 10 0 0 3 4
for data in plain2.txt plain3.txt; do
  compare "$data" off 0 tangent "open $data"
  compare "$data" off 0 none "open $data"
done
if [ -f "$realfiles/ktch_trilobite_cephala.tps" ]; then
  # gpagen takes no missing landmarks: the specimens with "nan" are left out.
  awk 'BEGIN { RS = "ID=[^\n]*\n"; ORS = "" } $0 !~ /nan/ { print $0 RT }' \
    "$realfiles/ktch_trilobite_cephala.tps" > trilobites.tps
  for criterion in bending procd; do
    compare trilobites.tps "$criterion" 3 none \
      "import tps scale=apply trilobites.tps;curves resample 20"
  done
else
  echo "No $realfiles: the trilobite comparison is skipped."
fi
