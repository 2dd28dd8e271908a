#!/usr/bin/env bash
# Configures and builds the project: the one way every script builds.
#
#   scripts/lib/build.sh [--dir DIR] [-DNAME=VALUE]... [TARGET]...
#
# DIR is the build folder, relative to the repository (default build/). Every build is
# RelWithDebInfo with warnings as errors in the project's own code; each -D is passed to
# cmake after those and so can change them (-DCMAKE_BUILD_TYPE=Release). The compiler is
# cmake's choice, or what CC and CXX name. Without targets, everything is built.
set -euo pipefail
cd "$(dirname "$0")/../.."

dir=build
options=()
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --dir) dir=${2:?"scripts/lib/build.sh: --dir needs a folder"}; shift 2 ;;
    --dir=*) dir=${1#--dir=}; shift ;;
    -D) options+=("-D${2:?"scripts/lib/build.sh: -D needs NAME=VALUE"}"); shift 2 ;;
    -D*) options+=("$1"); shift ;;
    -*) echo "scripts/lib/build.sh: unknown option $1" >&2; exit 2 ;;
    *) targets+=(--target "$1"); shift ;;
  esac
done

# A compiler cache, where the machine has one, makes rebuilds in other clones cheap.
command -v ccache >/dev/null 2>&1 && options=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache "${options[@]}")
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOFFER_VIEWER_WERROR=ON "${options[@]}"
cmake --build "$dir" -j"$(nproc)" "${targets[@]}"
