#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time on its seed corpus.
# Usage: scripts/fuzz.sh [seconds per target, default 60]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
build="${TESSALY_FUZZ_BUILD_DIR:-$root/build-fuzz}"

bash "$root/scripts/install-deps.sh"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DTESSALY_FUZZ=ON -DBUILD_TESTING=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --target label_reader_fuzzer picture_loader_fuzzer rtf_reader_fuzzer csv_reader_fuzzer

# A leak fails the run, except the outside libraries' own listed in fuzz/lsan.supp.
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp:print_suppressions=0"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
cd "$build"

# Each fuzzer adds what it finds to a scratch copy of its corpus, never to the repository.
run_fuzzer() {
  local target="$1" seeds="$2"
  local corpus
  corpus="$(mktemp -d)"
  cp "$seeds"/* "$corpus"/
  "$build/bin/$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
    -print_final_stats=1 "$corpus"
}
run_fuzzer label_reader_fuzzer "$root/fuzz/corpus"
run_fuzzer picture_loader_fuzzer "$root/fuzz/picture-corpus"
run_fuzzer rtf_reader_fuzzer "$root/fuzz/rtf-corpus"
run_fuzzer csv_reader_fuzzer "$root/fuzz/csv-corpus"
