#!/usr/bin/env bash
# Start-up and end of the program: `talvex -btc empty.btc` (an empty batch file, standard input
# at its end) against /bin/true, best of N wall times each, in alternating rounds of one run.
#   bench/startup/run.sh build/talvex [runs] [other-talvex]
# Prints the best wall times and their ratio to /bin/true. The help files are read as at any
# start (the program finds them beside itself).
set -eu
binary=$(realpath "$1")
runs=${2:-30}
other=${3:+$(realpath "$3")}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
: > empty.btc
python3 - "$runs" /bin/true "$binary" ${other:+"$other"} <<'PY'
import subprocess, sys, time

runs = int(sys.argv[1])
programs = sys.argv[2:]
best = {p: float("inf") for p in programs}
for _ in range(runs):
    for program in programs:
        command = [program] if program == "/bin/true" else [program, "-btc", "empty.btc"]
        start = time.perf_counter()
        subprocess.run(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=False)
        best[program] = min(best[program], time.perf_counter() - start)
base = best["/bin/true"]
print(f"best of {runs} wall times")
for program in programs:
    print(f"{program:60} {best[program] * 1000:7.2f} ms  ratio to /bin/true {best[program] / base:5.2f}")
PY
