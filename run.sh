#!/usr/bin/env bash
# Sets up what is missing, builds, and shows what the host sees of the plug-in.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
build/hostsim/sarvel-sim info build/RendalKoviant.so
