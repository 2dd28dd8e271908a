#!/usr/bin/env bash
# Configures and builds into build/ (warnings are errors in the project's own code).
set -euo pipefail
cd "$(dirname "$0")/../.."
# Arguments name the targets to build; without any, everything is built.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOFFER_VIEWER_WERROR=ON
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build -j"$(nproc)" "${targets[@]}"
