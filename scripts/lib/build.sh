#!/usr/bin/env bash
# Configures and builds into build/ (warnings are errors in the project's own code).
set -euo pipefail
cd "$(dirname "$0")/../.."
# Arguments name the targets to build; without any, everything is built.
# A compiler cache, where the machine has one, makes rebuilds in other clones cheap.
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOFFER_VIEWER_WERROR=ON "${launcher[@]}"
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build -j"$(nproc)" "${targets[@]}"
