#!/usr/bin/env bash
# Memory held after "close": opens the native file of run.sh (10,000 objects of 100
# three-dimensional landmarks), closes it, and reads the program's resident memory (VmRSS) and
# data segment (VmData) from /proc while it waits at the prompt, how much of the memory after
# "open" is in 2 MB pages (AnonHugePages), and the time "open" took.
# Each binary runs with the large heap pages and without them (TALVEX_LARGE_PAGES=0).
#   bench/native_file/close_memory.sh build/talvex [runs] [other-talvex]
# Prints medians over the runs.
set -eu
runs=${2:-3}
binaries=("$(realpath "$1")")
[ -n "${3:-}" ] && binaries+=("$(realpath "$3")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
awk 'BEGIN {
  srand(1)
  print "DIM 3"
  for (o = 1; o <= 10000; o++) {
    printf "OBJ \"specimen%d\"\n", o
    for (p = 1; p <= 100; p++)
      printf " P \"%d\" %.6f %.6f %.6f\n", p, rand() * 100, rand() * 100, rand() * 100
    print "ENDOBJ"
  }
}' > big.txt
printf 'file: %d bytes\n' "$(wc -c < big.txt)"

python3 - "$runs" "${binaries[@]}" <<'PY'
import os, statistics, subprocess, sys, time

runs = int(sys.argv[1])

def status(pid):
    fields = {}
    for name in ("status", "smaps_rollup"):
        with open(f"/proc/{pid}/{name}") as f:
            for line in f:
                key, _, value = line.partition(":")
                if key in ("VmRSS", "VmData", "AnonHugePages"):
                    fields[key] = int(value.split()[0]) / 1024.0
    return fields

def wait_for(proc, text):
    seen = b""
    while text not in seen:
        chunk = os.read(proc.stdout.fileno(), 65536)
        if not chunk:
            raise SystemExit(f"the program ended before printing {text!r}")
        seen += chunk

def one_run(binary, large_pages):
    env = dict(os.environ)
    if not large_pages:
        env["TALVEX_LARGE_PAGES"] = "0"
    proc = subprocess.Popen([binary, "-stealth"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, env=env, cwd=os.getcwd())
    start = time.perf_counter()
    # An unknown command is answered with an error, which shows even in stealth mode: it
    # marks the end of the command before it.
    proc.stdin.write(b"open big.txt\nmark\n")
    proc.stdin.flush()
    wait_for(proc, b"Unrecognized command")
    opened = time.perf_counter() - start
    loaded = status(proc.pid)
    proc.stdin.write(b"close\ny\nmark\n")
    proc.stdin.flush()
    wait_for(proc, b"Unrecognized command")
    closed = status(proc.pid)
    proc.stdin.write(b"quit\ny\n")
    proc.stdin.close()
    proc.wait()
    return (opened, loaded["VmRSS"], loaded["AnonHugePages"], closed["VmRSS"],
            closed["VmData"])

print(f"runs: {runs} (medians)")
print(f"{'binary':40} {'pages':6} {'open s':>7} {'RSS open MB':>12} {'of it 2 MB pages':>17} "
      f"{'RSS closed MB':>14} {'VmData closed MB':>17}")
for binary in sys.argv[2:]:
    for large_pages in (True, False):
        rows = [one_run(binary, large_pages) for _ in range(runs)]
        med = [statistics.median(column) for column in zip(*rows)]
        print(f"{binary[-40:]:40} {'2 MB' if large_pages else '4 kB':6} {med[0]:7.3f} "
              f"{med[1]:12.1f} {med[2]:17.1f} {med[3]:14.1f} {med[4]:17.1f}")
PY
