#!/usr/bin/env bash
# Installs what is missing, builds (Release, into build/) and starts Zorvane.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install_deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)" --target zorvane zorvane-cli
exec build/zorvane "$@"
