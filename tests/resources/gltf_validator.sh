#!/usr/bin/env bash
# gltf_validator.sh <models folder> <cache folder>: checks the generated models
# with the reference glTF 2.0 validator (npm package gltf-validator), which is
# installed into the cache folder on first use.
set -euo pipefail
models=$1
cache=$2
here=$(cd "$(dirname "$0")" && pwd)
for tool in node npm; do
  if ! command -v "$tool" > /dev/null; then
    echo "gltf_validator: '$tool' is missing; install Node.js and npm to check the models" >&2
    exit 1
  fi
done
if [ ! -f "$cache/node_modules/gltf-validator/package.json" ]; then
  mkdir -p "$cache"
  npm install --prefix "$cache" --no-audit --no-fund --no-save gltf-validator@2.0.0-dev.3.10 > "$cache/install.log" 2>&1 || {
    echo "gltf_validator: npm could not install gltf-validator (is the npm registry reachable?):" >&2
    cat "$cache/install.log" >&2
    exit 1
  }
fi
NODE_PATH="$cache/node_modules" node "$here/validate_gltf.js" "$models/shoe.glb" "$models/belt.glb" "$models/ring.glb"
