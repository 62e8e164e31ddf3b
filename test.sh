#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, builds the fuzz targets with clang, and runs
# every test (unit tests, command-line checks, bounded fuzz runs) and
# qmllint over every QML module.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh test

jobs=$(nproc)
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
      -DORBEL_SANITIZE=ON -DORBEL_BENCH=OFF
cmake --build build/test -j "$jobs"

cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DORBEL_FUZZ_ONLY=ON
cmake --build build/fuzz -j "$jobs"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen
status=0
# Every QML module through qmllint: a warning fails it (each module is linted,
# whatever another one says).
cmake --build build/test --target all_qmllint -- -k 0 || status=1
ctest --test-dir build/test --output-on-failure --timeout 900 -j "$jobs" || status=1
ctest --test-dir build/fuzz --output-on-failure --timeout 900 -j "$jobs" || status=1

# The installed application: its desktop entry and metainfo must validate.
install_root=$(mktemp -d)
trap 'rm -rf "$install_root"' EXIT
cmake --install build/test --prefix "$install_root" >/dev/null || status=1
for entry in "$install_root"/share/applications/*.desktop; do
  desktop-file-validate "$entry" || status=1
done
for info in "$install_root"/share/metainfo/*.metainfo.xml; do
  appstreamcli validate --no-net "$info" >/dev/null || { appstreamcli validate --no-net "$info"; status=1; }
done
[ -x "$install_root/bin/orbel-composer" ] || { echo "install: no executable" >&2; status=1; }
# The installed application finds its script worker and checks a script with it.
"$install_root/bin/orbel-composer" --check tests/fixtures/check/tov.orbelext | grep -q '"ok":true' ||
  { echo "install: the installed application cannot check a script" >&2; status=1; }
exit $status
