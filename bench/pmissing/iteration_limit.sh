#!/usr/bin/env bash
# Peak memory and wall time of "pmissing test" (GPA fit, every known landmark estimated in
# turn) on a small data set under iteration limits of 1 and 1,000,000: what a run keeps must
# grow with the passes it makes, never with the limit. Give one binary, or two to compare them
# side by side in one run (an older build first):
#   bench/pmissing/iteration_limit.sh build/talvex [other/talvex]
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/tests/data/pmissing_quads.txt" "$work/"
cd "$work"
printf '%-40s %10s %12s %8s\n' binary limit "peak RSS" seconds
for binary in "$@"; do
  binary=$(realpath "$binary")
  for limit in 1 1000000; do
    printf 'open pmissing_quads.txt\nset pmissing superimposition gpa\nset pmissing maxiterations %s\npmissing test\nquit\ny\n' \
      "$limit" > session.txt
    /usr/bin/time -f "%M %e" -o time.txt "$binary" < session.txt > /dev/null
    read -r kb seconds < time.txt
    printf '%-40s %10s %9s KB %8s\n' "$binary" "$limit" "$kb" "$seconds"
  done
done
