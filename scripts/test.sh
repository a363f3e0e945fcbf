#!/usr/bin/env bash
# Installs, builds and runs every test headless.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TESSALY_BUILD_DIR:-$root/build}"

bash "$root/scripts/build.sh"
# A CUPS daemon with a PDF queue for the printing test; where it cannot start, that test skips.
bash "$root/scripts/start-cups.sh" || true

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 120
