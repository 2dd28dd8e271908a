#!/usr/bin/env bash
# Configures and builds into build/ (warnings are errors in the project's own code).
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOFFER_VIEWER_WERROR=ON "$@"
cmake --build build -j"$(nproc)"
