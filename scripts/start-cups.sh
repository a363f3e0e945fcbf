#!/usr/bin/env bash
# Starts the CUPS daemon when it is not running and makes sure a PDF queue named "PDF"
# (cups-pdf, files land in ~/PDF/) exists and is the default printer. Idempotent. Exits 0 with a
# message on standard error when CUPS cannot be started: the printing test then skips itself.
set -uo pipefail

sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo -n"

if ! command -v cupsd >/dev/null || ! command -v lpadmin >/dev/null; then
  echo "start-cups: CUPS is not installed" >&2
  exit 0
fi

cups_running() { lpstat -r 2>/dev/null | grep -q "is running"; }

if ! cups_running; then
  $sudo_cmd service cups start >/dev/null 2>&1 || $sudo_cmd cupsd >/dev/null 2>&1 || true
  for _ in $(seq 1 50); do
    cups_running && break
    sleep 0.1
  done
fi
if ! cups_running; then
  echo "start-cups: the CUPS daemon could not be started" >&2
  exit 0
fi

# The Debian package creates the queue only when cupsd ran at install time.
if ! lpstat -p PDF >/dev/null 2>&1; then
  if ! $sudo_cmd lpadmin -p PDF -v cups-pdf:/ -E -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd; then
    echo "start-cups: the PDF queue could not be created" >&2
    exit 0
  fi
fi
$sudo_cmd lpadmin -d PDF >/dev/null 2>&1 || true
$sudo_cmd cupsenable PDF >/dev/null 2>&1 || true
$sudo_cmd cupsaccept PDF >/dev/null 2>&1 || true
echo "start-cups: CUPS is running with the PDF queue" >&2
