#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  clang libclang-rt-14-dev            # libFuzzer for the fuzz targets
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libssl-dev libarchive-dev
  qt6-base-dev libjavascriptcoregtk-4.1-dev
  fonts-noto-cjk xdg-utils dbus
  # The window's 3D models: Qt Quick 3D, balsam (models and the baked sky)
  # and the shader compiler; OpenGL without a screen for the bake and the
  # window tests; Node.js for the glTF validator (npm comes with it).
  qt6-declarative-dev qt6-shadertools-dev qt6-quick3d-dev qt6-quick3d-dev-tools
  qt6-quick3d-assetimporters-plugin qml6-module-qtquick qml6-module-qtquick-window
  qml6-module-qtqml-workerscript qml6-module-quick3d qml6-module-qt5compat-graphicaleffects
  xvfb xauth libgl1-mesa-dri fonts-dejavu-core nodejs
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}" >&2
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
