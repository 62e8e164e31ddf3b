#!/usr/bin/env bash
# The set-up script on a machine that lacks packages: what installing says goes
# to standard error, so that the first ./run.sh <mode> prints only the mode's
# lines on standard output. The package tools are stand-ins that talk on
# standard output as apt does.
set -u
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree/scripts" "$work/bin"
cp "$source_dir/scripts/deps.sh" "$work/tree/scripts/"
for tool in apt-get sudo; do
  printf '#!/bin/sh\n[ "$(basename "$0")" = sudo ] && exec "$@"\necho "Reading package lists... $*"\n' >"$work/bin/$tool"
  chmod +x "$work/bin/$tool"
done
printf '#!/bin/sh\nexit 1\n' >"$work/bin/dpkg-query" # nothing installed
chmod +x "$work/bin/dpkg-query"
PATH=$work/bin:$PATH bash "$work/tree/scripts/deps.sh" run >"$work/out" 2>"$work/err"
status=$?
failures=0
[ "$status" -eq 0 ] || { echo "FAIL deps.sh ended with $status"; failures=1; }
[ -s "$work/out" ] && { echo "FAIL standard output is not empty:"; cat "$work/out"; failures=1; }
grep -q 'Reading package lists... install' "$work/err" || { echo "FAIL apt's output is not on standard error"; failures=1; }
exit $failures
