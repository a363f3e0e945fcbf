#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks it as apt would take it: the files
# it installs, the Depends line computed from the shared libraries, and the batch tool it
# installs, run from a scratch root.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TESSALY_BUILD_DIR:-$root/build}"

rm -f "$build"/tessaly_*.deb
cmake --build "$build" --target package > /dev/null
deb="$(ls "$build"/tessaly_*.deb)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch"

fail() { echo "check-package: $*" >&2; exit 1; }
for file in usr/bin/tessaly usr/bin/tessaly-batch usr/share/tessaly/QZTPL.dat \
    usr/share/applications/tessaly.desktop usr/share/mime/packages/tessaly.xml \
    usr/share/icons/hicolor/scalable/apps/tessaly.svg \
    usr/share/icons/hicolor/scalable/mimetypes/application-x-tessaly-label.svg \
    usr/share/man/man1/tessaly.1 usr/share/man/man1/tessaly-batch.1; do
  [ -f "$scratch/$file" ] || fail "the package lacks /$file"
done

depends="$(dpkg-deb -f "$deb" Depends)"
for package in libqt6widgets6 libqt6printsupport6 libqt6svg6 libzint libcups2 libmagick++ libcsv \
    fonts-liberation shared-mime-info; do
  grep -q "$package" <<< "$depends" || fail "Depends names no $package: $depends"
done

batch="$scratch/usr/bin/tessaly-batch"
version="$("$batch" --version 2> /dev/null)"
[[ "$version" == "tessaly-batch "* ]] || fail "the installed batch tool gave no version"
QT_QPA_PLATFORM=offscreen "$batch" info "$root/fuzz/corpus/rectangle.QZ" 2> /dev/null | grep -q '"TGLabelShapes"' \
  || fail "the installed batch tool could not read a label file"
echo "check-package: $(basename "$deb") installs every file, depends on its libraries and runs ($version)"
