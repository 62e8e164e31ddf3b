#!/usr/bin/env bash
# Installs what running needs, builds the optimised application when something
# changed and starts it in the caller's working folder; every argument goes to
# the application (for example ./run.sh --check items.json). Build output is
# shown only when the build fails.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$here/build/release

"$here/scripts/deps.sh" run

log=$build/last-build.log
mkdir -p "$build"
# Configured once; ninja re-runs CMake by itself when a CMakeLists changes.
if [ ! -f "$build/build.ninja" ]; then
  if ! cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
         -DORBEL_TESTS=OFF -DORBEL_BENCH=OFF >"$log" 2>&1; then
    cat "$log" >&2
    exit 1
  fi
fi
# Nothing in the tree newer than the last good build: no build to ask for.
built=$build/.built
if [ ! -f "$built" ] || [ -n "$(find "$here" \( -path "$here/build" -o -path "$here/.git" \) -prune \
                                     -o -newer "$built" -print -quit)" ]; then
  touch "$log.start"
  if ! cmake --build "$build" --target orbel-composer -j "$(nproc)" >"$log" 2>&1; then
    cat "$log" >&2
    exit 1
  fi
  mv "$log.start" "$built" # files changed during the build are seen next time
fi
exec "$build/app/orbel-composer" "$@"
