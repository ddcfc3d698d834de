#!/usr/bin/env bash
# Builds a reader's fuzz target with clang's libFuzzer (plus ASan and UBSan) and runs it.
#   fuzz/run_fuzz.sh [seconds]              the native reader (default 600 s)
#   fuzz/run_fuzz.sh TARGET [seconds]       TARGET: native, tps, ntsys, kale, morphometrika,
#                                           rkdigit, morphologika, fcsv, mrk, csv (the file
#                                           fuzz/TARGET_reader(s)_fuzz.cpp)
# Crashes are written to fuzz/artifacts/; each target's corpus grows in fuzz/corpus/TARGET/
# (both untracked). The seeds come from tests/data and fuzz/seeds/TARGET/; a dictionary
# fuzz/TARGET.dict, where there is one, gives the format's words.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
target=native
if [ $# -gt 0 ] && ! [[ $1 =~ ^[0-9]+$ ]]; then
  target=$1
  shift
fi
seconds=${1:-600}
source_file=$(ls "$here/${target}"_reader*_fuzz.cpp | head -1)
out="$root/build-fuzz"
corpus="$here/corpus/$target"
mkdir -p "$out" "$corpus" "$here/artifacts"
if [ "$target" = native ]; then
  cp "$root"/tests/data/*.txt "$corpus/" 2>/dev/null || true
  dict=(-dict="$here/native.dict")
else
  cp "$here/seeds/$target"/* "$corpus/" 2>/dev/null || true
  dict=()
  [ -f "$here/$target.dict" ] && dict=(-dict="$here/$target.dict")
fi
binary="$out/${target}_fuzz"
flags=(-std=c++20 -O1 -g -fsanitize=fuzzer-no-link,address,undefined
  -fno-sanitize-recover=undefined -I"$root/src")
# The program's sources are compiled once for all targets; again only when the source or a
# header it includes (as its .d file lists them) has changed.
stale() {  # object, dependency file
  [ -f "$1" ] && [ -f "$2" ] || return 0
  for dependency in $(sed -e 's/^[^:]*://' -e 's/\\$//' "$2"); do
    [ "$dependency" -nt "$1" ] && return 0
  done
  return 1
}
objects=()
mkdir -p "$out/obj"
for source in $(find "$root/src" -name '*.cpp' ! -name main.cpp); do
  object="$out/obj/$(echo "${source#$root/src/}" | tr / _).o"
  if stale "$object" "${object%.o}.d"; then
    clang++ "${flags[@]}" -MMD -MF "${object%.o}.d" -c "$source" -o "$object"
  fi
  objects+=("$object")
done
clang++ "${flags[@]}" -fsanitize=fuzzer "${objects[@]}" "$source_file" -o "$binary"
"$binary" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$here/artifacts/$target-" "${dict[@]}" "$corpus"
