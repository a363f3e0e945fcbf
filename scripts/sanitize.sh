#!/usr/bin/env bash
# Builds the program and its tests with clang under AddressSanitizer and UndefinedBehaviorSanitizer
# (in build-sanitize/, or $TESSALY_SANITIZE_BUILD_DIR) and runs every test once headless. A
# sanitizer finding ends the test that caused it, so the run fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TESSALY_SANITIZE_BUILD_DIR:-$root/build-sanitize}"

bash "$root/scripts/install-deps.sh"
# Unoptimised: the build is what takes the time on a small machine, the instrumented tests run fast
# enough without optimisation.
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTESSALY_SANITIZE=ON
cmake --build "$build" --parallel "$(nproc)"
bash "$root/scripts/start-cups.sh" || true

# Leaks count as findings too; no outside library needs a suppression here.
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
