#!/usr/bin/env bash
# Generalized Procrustes analysis, Talvex against R's shapes::procGPA, side by side in one run.
#   bench/superimposition/run.sh build/talvex [runs] ["small large"]
# Two generated data sets (fixed seeds): 500 objects of 30 two-dimensional landmarks and 2,000
# objects of 60 three-dimensional landmarks. Every object is a random mean shape plus
# independent landmark noise (sd 0.2 of the mean's spread), then a random size (0.5 to 3.5),
# rotation and translation.
# Talvex: a whole program run from a batch file (start, open, "super gpa" with glscritical
# 1e-10 and no iteration limit that could stop it earlier). R: procGPA(x, scale=TRUE,
# tol1=1e-10) timed inside R on the same coordinates (reading the data is not counted).
# Prints the median wall and CPU times, their ratio and the full Procrustes distance between
# the two means. Skips R when Rscript or the shapes package is missing.
set -eu
binary=$(realpath "$1")
runs=${2:-5}
sets=${3:-small large}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# name objects points dimension seed
generate() {
  awk -v n="$2" -v k="$3" -v d="$4" -v seed="$5" -v native="$1.txt" -v table="$1.tab" '
    function gauss() { return sqrt(-2 * log(1 - rand())) * cos(6.283185307179586 * rand()) }
    BEGIN {
      srand(seed)
      for (p = 1; p <= k; p++) for (j = 1; j <= d; j++) mean[p, j] = gauss()
      print "DIM " d > native
      for (o = 1; o <= n; o++) {
        # A random rotation: Gram-Schmidt on random vectors.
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
        printf "OBJ \"o%d\"\n", o > native
        for (p = 1; p <= k; p++) {
          for (j = 1; j <= d; j++) v[j] = mean[p, j] + 0.2 * gauss()
          line = ""
          for (c = 1; c <= d; c++) {
            x = shift[c]; for (j = 1; j <= d; j++) x += s * v[j] * r[j, c]
            line = line sprintf(" %.10f", x)
          }
          printf " P \"%d\"%s\n", p, line > native
          print o, p, line > table
        }
        print "ENDOBJ" > native
      }
    }'
}
generate small 500 30 2 13
generate large 2000 60 3 17

for name in $sets; do
  cat > "$name.btc" << END
set superimposition glscritical 1e-10
set superimposition maxiterations 100000
open $name.txt
super gpa
save super means ${name}_mean.txt
END
  # Untimed: the mean when the fit runs until the sum of squares stops falling.
  sed -e 's/1e-10/1e-20/' -e "s/${name}_mean/${name}_tight/" "$name.btc" > "$name.tight.btc"
done

have_r=0
if command -v Rscript > /dev/null && Rscript -e 'library(shapes)' > /dev/null 2>&1; then
  have_r=1
else
  echo "Rscript with the shapes package not found: timing Talvex only."
fi

TIMEFORMAT='%R %U %S'
timed() {
  local into=$1
  shift
  { time "$@" > /dev/null 2>&1; } 2>&1 | awk '{ print $1, $2 + $3 }' >> "$into"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for name in $sets; do
  "$binary" -btc "$name.btc" < /dev/null > "$name.out" 2>&1
  if ! grep -q "Grand Mean" "${name}_mean.txt" 2> /dev/null; then
    echo "talvex did not run the GPA on $name; its output:" >&2
    tail -20 "$name.out" >&2
    exit 1
  fi
  iterations=$(grep -c '^ criterion:' "$name.out")
  "$binary" -btc "$name.tight.btc" < /dev/null > "$name.tight.out" 2>&1
  tight=$(grep -c '^ criterion:' "$name.tight.out")
  : > "$name.talvex.t"; : > "$name.r.t"
  for _ in $(seq "$runs"); do
    timed "$name.talvex.t" "$binary" -btc "$name.btc"
    if [ "$have_r" = 1 ]; then
      Rscript "$here/procgpa_time.R" "$name.tab" "${name}_mean.txt" "${name}_tight.txt" \
        >> "$name.r.t" 2> "$name.r.err" ||
        { cat "$name.r.err" >&2; exit 1; }
    fi
  done
  tw=$(cut -d' ' -f1 "$name.talvex.t" | median)
  tc=$(cut -d' ' -f2 "$name.talvex.t" | median)
  echo "$name: talvex whole run: median wall ${tw}s, cpu ${tc}s ($iterations GPA fits)"
  if [ "$have_r" = 1 ]; then
    rw=$(cut -d' ' -f1 "$name.r.t" | median)
    rc=$(cut -d' ' -f2 "$name.r.t" | median)
    last=$(tail -1 "$name.r.t")
    awk -v n="$name" -v tw="$tw" -v tc="$tc" -v rw="$rw" -v rc="$rc" -v last="$last" \
        -v tight="$tight" 'BEGIN {
      split(last, f, " ")
      printf "%s: procGPA inside R: median wall %ss, cpu %ss\n", n, rw, rc
      printf "%s: talvex / procGPA: wall %.4f (1/%.0f), cpu %.4f (1/%.0f)\n", n, tw / rw, rw / tw, tc / rc, rc / tc
      printf "%s: full Procrustes distance to the procGPA mean: timed run %s, run to %d fits with glscritical 1e-20 %s\n", n, f[3], tight, f[4]
      if (f[5] != "NA")
        printf "%s: distance to the closed-form mean: talvex (1e-20) %s, procGPA %s\n", n, f[5], f[6]
    }'
  fi
done
