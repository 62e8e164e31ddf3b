#!/usr/bin/env bash
# Installs what is missing, builds the optimised application and starts it;
# every argument goes to the application (for example ./run.sh --templates).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DORBEL_TESTS=OFF >/dev/null
cmake --build build/release -j "$(nproc)" >&2
exec build/release/app/orbel-composer "$@"
