#!/usr/bin/env bash
# Times "import tps" against "open" of the same data as a native file, as whole commands run
# from a batch file (talvex -btc), side by side in one run:
#   - a generated TPS file of 10,000 specimens of 100 landmarks (IMAGE=, ID=, SCALE= each);
#   - the largest of the published files in ../shared/realfiles (when that folder exists),
#     imported and opened 20 times in each run.
# The native file of each is what talvex itself writes when it saves the imported data.
#   bench/import/run.sh build/talvex [runs]
# Prints medians of wall time and of CPU time (user + system). Every figure includes starting
# and ending the program.
set -eu
binary=$(realpath "$1")
runs=${2:-7}
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
awk 'BEGIN {
  srand(1)
  for (o = 1; o <= 10000; o++) {
    print "LM=100"
    for (p = 1; p <= 100; p++) printf "%.5f %.5f\n", rand() * 5000, rand() * 3000
    printf "IMAGE=specimen%d.jpg\nID=specimen %d\nSCALE=%.6f\n", o, o, 0.0003 + rand() * 0.005
  }
}' > big.tps

real=""
for folder in "$root/../shared/realfiles" "$root/../../shared/realfiles"; do
  if [ -d "$folder" ]; then
    real=$(ls -S "$folder"/*.[tT][pP][sS] | head -1)
    break
  fi
done
[ -z "$real" ] || cp "$real" real.tps

# The native files, and a check that both ways give the same objects.
prepare() {  # name, objects
  printf 'import tps %s.tps\nsave as %s.txt\n' "$1" "$1" > "save_$1.btc"
  "$binary" -btc "save_$1.btc" < /dev/null > "save_$1.out" 2>&1
  if ! grep -q "$2 2-dimensional objects loaded from ./$1.tps" "$1.txt" 2> /dev/null; then
    echo "talvex did not import and save $1.tps; its output:" >&2
    tail -20 "save_$1.out" >&2
    exit 1
  fi
  # A small file is read $3 times in one run, so that starting the program does not hide it.
  { echo "set asktoreplace off"; for _ in $(seq "$3"); do echo "import tps $1.tps"; done; } \
    > "import_$1.btc"
  { echo "set asktoreplace off"; for _ in $(seq "$3"); do echo "open $1.txt"; done; } \
    > "open_$1.btc"
}
prepare big 10000 1
if [ -n "$real" ]; then
  objects=$(grep -ci '^ *lm3\?=' real.tps)
  prepare real "$objects" 20
fi
printf 'generated TPS: %d bytes, native: %d bytes\n' "$(wc -c < big.tps)" "$(wc -c < big.txt)"
[ -z "$real" ] ||
  printf '%s: %d bytes, native: %d bytes\n' "$(basename "$real")" "$(wc -c < real.tps)" \
    "$(wc -c < real.txt)"

TIMEFORMAT='%R %U %S'
timed() {
  local into=$1
  shift
  { time "$@" > /dev/null 2>&1; } 2>&1 | awk '{ print $1, $2 + $3 }' >> "$into"
}
sets=(big)
[ -z "$real" ] || sets+=(real)
for s in "${sets[@]}"; do : > "import_$s.t"; : > "open_$s.t"; done
for _ in $(seq "$runs"); do
  for s in "${sets[@]}"; do
    timed "import_$s.t" "$binary" -btc "import_$s.btc"
    timed "open_$s.t" "$binary" -btc "open_$s.btc"
  done
done

median() {  # of column $2 in file $1
  awk -v c="$2" '{ print $c }' "$1" | sort -g |
    awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
printf 'runs: %d (medians)                    wall       cpu\n' "$runs"
for s in "${sets[@]}"; do
  label=$([ "$s" = big ] && echo "generated" || echo "$(basename "$real") x20")
  for what in import open; do
    printf '%-40s %7.3f s %7.3f s\n' "$what $label" "$(median "${what}_$s.t" 1)" \
      "$(median "${what}_$s.t" 2)"
  done
  printf '%-40s %7.2f   %7.2f\n' "ratio import/open" \
    "$(echo "$(median "import_$s.t" 1) / $(median "open_$s.t" 1)" | bc -l)" \
    "$(echo "$(median "import_$s.t" 2) / $(median "open_$s.t" 2)" | bc -l)"
done
printf 'load average after the runs: %s\n' "$(cut -d' ' -f1-3 /proc/loadavg)"
