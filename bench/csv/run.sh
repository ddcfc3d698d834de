#!/usr/bin/env bash
# Times the table commands against opening the same data as a native file, as whole commands
# run from batch files (talvex -btc), side by side in one run:
#   - merge: a table of 100,000 rows (a key column and 10 more: 7 numbers, 3 texts) joined to
#     100,000 objects of 10 landmarks. Its time is that of "open + merge" less that of "open".
#   - import csv: 10,000 specimens of 100 3-dimensional landmarks, against "open" of the native
#     file that talvex itself writes ("save as") after importing the table.
# Each figure is compared with "open" of its own data less the start and end of the program (a
# batch file holding only a remark).
#   bench/csv/run.sh build-bench/talvex [runs]
# Prints medians of wall time and of CPU time (user + system).
set -eu
binary=$(realpath "$1")
runs=${2:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

awk 'BEGIN {
  srand(1)
  print "DIM 2"
  for (o = 1; o <= 100000; o++) {
    printf "OBJ \"s%d\"\n", o
    for (p = 1; p <= 10; p++) printf " P \"\" %.5f %.5f\n", rand() * 5000, rand() * 3000
    print "ENDOBJ"
  }
}' > objects.txt
awk 'BEGIN {
  srand(2)
  print "ID,mass,length,width,age,ratio,depth,score,species,site,collector"
  split("Apis mellifera,Apis cerana,Bombus terrestris", sp, ",")
  for (o = 100000; o >= 1; o--) {
    printf "s%d,%.6f,%.4f,%.4f,%d,%.8f,%.3f,%.2f,%s,site %d,\"Smith, J.\"\n", o, rand() * 100,
      rand() * 12, rand() * 5, int(rand() * 30), rand(), rand() * 3, rand() * 1000,
      sp[int(rand() * 3) + 1], int(rand() * 40)
  }
}' > table.csv
awk 'BEGIN {
  srand(3)
  printf "label,group"
  for (p = 1; p <= 100; p++) printf ",x%d,y%d,z%d", p, p, p
  printf "\n"
  for (o = 1; o <= 10000; o++) {
    printf "skull %d,%s", o, (o % 3 == 0 ? "male" : "female")
    for (p = 1; p <= 300; p++) printf ",%.5f", rand() * 200 - 100
    printf "\n"
  }
}' > skulls.csv
printf 'import csv skulls.csv\nsave as skulls.txt\n' > save.btc
"$binary" -btc save.btc < /dev/null > save.out 2>&1
if ! grep -q "10000 3-dimensional objects loaded from ./skulls.csv" skulls.txt 2> /dev/null; then
  echo "talvex did not import and save skulls.csv; its output:" >&2
  tail -20 save.out >&2
  exit 1
fi
printf 'open objects.txt\nmerge table.csv\n' > check.btc
"$binary" -btc check.btc < /dev/null > check.out 2>&1
if ! grep -q "100000 of 100000 objects matched" check.out; then
  echo "talvex did not merge table.csv; its output:" >&2
  tail -20 check.out >&2
  exit 1
fi

echo "rem nothing" > empty.btc
printf 'open objects.txt\n' > open_objects.btc
printf 'open objects.txt\nmerge table.csv\n' > merge.btc
printf 'open skulls.txt\n' > open_skulls.btc
printf 'import csv skulls.csv\n' > import.btc
printf 'objects.txt %d bytes, table.csv %d bytes, skulls.csv %d bytes, skulls.txt %d bytes\n' \
  "$(wc -c < objects.txt)" "$(wc -c < table.csv)" "$(wc -c < skulls.csv)" "$(wc -c < skulls.txt)"

TIMEFORMAT='%R %U %S'
timed() {
  { time "$binary" -btc "$1.btc" < /dev/null > /dev/null 2>&1; } 2>&1 |
    awk '{ print $1, $2 + $3 }' >> "$1.t"
}
names=(empty open_objects merge open_skulls import)
for n in "${names[@]}"; do : > "$n.t"; done
for _ in $(seq "$runs"); do
  for n in "${names[@]}"; do timed "$n"; done
done

median() {  # of column $2 in file $1
  awk -v c="$2" '{ print $c }' "$1" | sort -g |
    awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
printf 'runs: %d (medians)                         wall       cpu\n' "$runs"
for n in "${names[@]}"; do
  printf '%-40s %7.3f s %7.3f s\n' "$n" "$(median "$n.t" 1)" "$(median "$n.t" 2)"
done
ratio() {  # column: (a - b) / (c - d) of the medians
  echo "($(median "$2.t" "$1") - $(median "$3.t" "$1")) / ($(median "$4.t" "$1") - $(median "$5.t" "$1"))" | bc -l
}
printf '%-40s %7.2f   %7.2f\n' "merge / open (objects)" \
  "$(ratio 1 merge open_objects open_objects empty)" "$(ratio 2 merge open_objects open_objects empty)"
printf '%-40s %7.2f   %7.2f\n' "import csv / open (skulls)" \
  "$(ratio 1 import empty open_skulls empty)" "$(ratio 2 import empty open_skulls empty)"
printf 'load average after the runs: %s\n' "$(cut -d' ' -f1-3 /proc/loadavg)"
