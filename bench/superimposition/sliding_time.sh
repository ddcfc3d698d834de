#!/usr/bin/env bash
# Sliding semilandmarks by bending energy, Talvex against geomorph's gpagen, side by side:
#   bench/superimposition/sliding_time.sh build/talvex [runs]
# Data (generated, fixed seed): 300 two-dimensional objects of 16 landmarks and 4 curves of 20
# points (the last curve closed). Talvex: a whole program run from a batch file (start, open,
# "super gpa" with set super semilandmarks bending and the default slidecritical 1e-4 and
# maxslides 10). R: gpagen(curves = ..., ProcD = FALSE) with its defaults, timed inside R
# (reading the data not counted). gpagen's own stopping rule runs it to its iteration limit on
# these data, while Talvex's criterion stops earlier, so Talvex is also timed with
# slidecritical 0 (all 10 slides, more sliding than gpagen's default). Prints the medians and
# the ratios.
set -eu
binary=$(realpath "$1")
runs=${2:-3}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
Rscript "$here/sliding_data.R" data.txt 300 16 4 20 2 11
printf 'set super semilandmarks bending\nopen data.txt\nsuper gpa\n' > default.btc
printf 'set super semilandmarks bending\nset super slidecritical 0\nopen data.txt\nsuper gpa\n' \
  > full.btc
"$binary" -btc default.btc < /dev/null > default.out 2>&1
slides=$(grep -c '^ slide[0-9]* criterion' default.out || true)
[ "$slides" -gt 0 ] || { echo "talvex did not slide:" >&2; tail -20 default.out >&2; exit 1; }
TIMEFORMAT='%R %U %S'
timed() {
  local into=$1
  shift
  { time "$@" > /dev/null 2>&1; } 2>&1 | awk '{ print $1, $2 + $3 }' >> "$into"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
: > default.t; : > full.t; : > r.t
for _ in $(seq "$runs"); do
  timed default.t "$binary" -btc default.btc
  timed full.t "$binary" -btc full.btc
  Rscript "$here/sliding_time.R" data.txt bending 2> /dev/null >> r.t
done
for f in default full r; do
  eval "${f}_w=\$(cut -d' ' -f1 $f.t | median)"
  eval "${f}_c=\$(cut -d' ' -f2 $f.t | median)"
done
echo "talvex, default criterion ($slides slides): median wall ${default_w}s, cpu ${default_c}s"
echo "talvex, slidecritical 0 (10 slides): median wall ${full_w}s, cpu ${full_c}s"
echo "gpagen inside R (defaults, $(tail -1 r.t | cut -d' ' -f3) iterations reported): median wall ${r_w}s, cpu ${r_c}s"
awk -v dw="$default_w" -v dc="$default_c" -v fw="$full_w" -v fc="$full_c" -v rw="$r_w" \
    -v rc="$r_c" 'BEGIN {
  printf "ratio default/gpagen: wall %.4f (1/%.0f), cpu %.4f (1/%.0f)\n", dw / rw, rw / dw, dc / rc, rc / dc
  printf "ratio 10 slides/gpagen: wall %.4f (1/%.0f), cpu %.4f (1/%.0f)\n", fw / rw, rw / fw, fc / rc, rc / fc
}'
