#!/usr/bin/env bash
# Installs the Debian packages that are missing, for one purpose:
#   scripts/deps.sh run    what building and running the application needs (./run.sh)
#   scripts/deps.sh test   that, and the test, fuzz and benchmark toolchain (./test.sh)
# Add a package to the list of the purpose that needs it; `test` takes both lists.
set -euo pipefail

run_packages=(
  cmake ninja-build g++ pkg-config
  nlohmann-json3-dev libssl-dev libarchive-dev
  qt6-base-dev libjavascriptcoregtk-4.1-dev
  # the Japanese font; the hand-overs' URL opener; the Shortcuts service's session bus
  fonts-noto-cjk xdg-utils dbus
  # the window: Qt Quick, its controls and effects, Qt's own Japanese texts, the icon font
  qt6-declarative-dev qt6-declarative-dev-tools qt6-shadertools-dev
  qml6-module-qtquick qml6-module-qtquick-window qml6-module-qtquick-layouts
  qml6-module-qtquick-controls qml6-module-qtquick-templates qml6-module-qtqml
  qml6-module-qtqml-workerscript qml6-module-qtqml-models qml6-module-qt5compat-graphicaleffects
  qt6-translations-l10n fonts-material-design-icons-iconfont
  # the 3D models: Qt Quick 3D and balsam (models and the baked sky)
  qt6-quick3d-dev qt6-quick3d-dev-tools qt6-quick3d-assetimporters-plugin
  qml6-module-quick3d fonts-dejavu-core
  # OpenGL without a screen: the build bakes the sky under a virtual X server
  # (xvfb-run), and --snap runs there on a machine without a display
  xvfb xauth libgl1-mesa-dri
)

test_packages=(
  clang libclang-rt-14-dev            # libFuzzer for the fuzz targets
  libgtest-dev libgmock-dev libbenchmark-dev
  x11-utils                           # xwininfo: the bus tests look for the window on the display
  libxcb-damage0-dev                  # bench/frames/xframes: the window's frames seen through the X server
  nodejs                              # the reference glTF validator (with the npm that comes with Node.js here)
  desktop-file-utils appstream        # test.sh's checks of the installed desktop entry and metainfo
  libglib2.0-bin                      # gdbus: the bus tests and the README's bus examples
)

purpose=${1:-test}
case $purpose in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac

# A check that found everything leaves a stamp; it stays good until this
# script or the package database changes, so an unchanged set-up costs no query.
root=$(cd "$(dirname "$0")/.." && pwd)
stamp=$root/build/.deps-$purpose
database=/var/lib/dpkg/status
if [ -f "$stamp" ] && [ "$stamp" -nt "$0" ] && { [ ! -e "$database" ] || [ "$stamp" -nt "$database" ]; }; then
  exit 0
fi

# One query for the whole list; a package it does not list as installed is missing.
installed=$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null | awk '/ install ok installed$/ {print $1}' || true)
missing=()
for p in "${packages[@]}"; do
  grep -qxF "$p" <<<"$installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}" >&2
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  # What installing says goes to standard error: standard output is the
  # caller's (./run.sh --templates prints only the mode's lines there).
  "${sudo_cmd[@]}" apt-get update -qq >&2
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi
mkdir -p "$(dirname "$stamp")"
touch "$stamp"
