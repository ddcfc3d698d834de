#!/usr/bin/env bash
# Builds the native reader fuzz target with clang's libFuzzer (plus ASan and UBSan) and runs it.
#   fuzz/run_fuzz.sh [seconds]      (default 600)
# Crashes are written to fuzz/artifacts/; the corpus grows in fuzz/corpus/ (both untracked).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
seconds=${1:-600}
out="$root/build-fuzz"
mkdir -p "$out" "$here/corpus" "$here/artifacts"
cp "$root"/tests/data/*.txt "$here/corpus/" 2>/dev/null || true
sources=$(find "$root/src" -name '*.cpp' ! -name main.cpp)
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root/src" $sources "$here/native_reader_fuzz.cpp" -o "$out/native_reader_fuzz"
"$out/native_reader_fuzz" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
  -artifact_prefix="$here/artifacts/" -dict="$here/native.dict" "$here/corpus"
