#!/usr/bin/env bash
# Installs, builds and starts Tessaly.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TESSALY_BUILD_DIR:-$root/build}"

bash "$root/scripts/build.sh"
exec "$build/bin/tessaly" "$@"
