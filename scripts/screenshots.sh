#!/usr/bin/env bash
# Renews the screenshots that the metainfo names (resources/screenshots/*.png)
# from what --snap makes now, under a virtual X server. Run it after a change
# to the window's looks; snap_end_to_end fails while they no longer match.
# Usage: scripts/screenshots.sh [executable]   (default: the one ./run.sh builds)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
app=${1:-$root/run.sh}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! xvfb-run -a "$app" --snap "$work/pictures" > "$work/log" 2>&1; then
  cat "$work/log" >&2
  exit 1
fi
for picture in "$root"/resources/screenshots/*.png; do
  cp "$work/pictures/$(basename "$picture")" "$picture"
done
echo "renewed: $(cd "$root/resources/screenshots" && echo *.png)"
