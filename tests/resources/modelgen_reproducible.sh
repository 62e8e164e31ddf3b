#!/usr/bin/env bash
# modelgen_reproducible.sh <orbel-modelgen> <models folder of the build>: two
# runs of the generator write the same bytes as the build did.
set -euo pipefail
generator=$1
built=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/a" "$work/b"
"$generator" "$work/a"
"$generator" "$work/b"
for f in shoe.glb belt.glb ring.glb sky.hdr; do
  cmp "$work/a/$f" "$work/b/$f"
  cmp "$work/a/$f" "$built/$f"
done
# A folder that cannot be written is an error, not a silent success.
if "$generator" "$work/missing/folder" 2> /dev/null; then
  echo "modelgen_reproducible: writing into a missing folder did not fail" >&2
  exit 1
fi
echo "the models are the same on every run"
