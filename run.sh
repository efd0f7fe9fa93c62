#!/usr/bin/env bash
# Sets up what is missing, builds, and exports the example cutting solution to result.xlsx
# through the host stand-in, which loads the plug-in as the host does.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
build/hostsim/sarvel-sim export examples/solution.json result.xlsx --library build/RendalKoviant.so
