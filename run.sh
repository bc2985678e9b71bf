#!/usr/bin/env bash
# Installs what is missing, builds (Release, into build/) and starts Zorvane.
# With --web: builds the web edition (build-web/site/) and serves it on 127.0.0.1 instead; the
# URL is printed (PORT picks the port, 8080 by default).
set -euo pipefail
cd "$(dirname "$0")"
if [[ ${1:-} == --web ]]; then
    scripts/web.sh
    exec node web/tools/serve.cjs build-web/site "${PORT:-8080}"
fi
scripts/install_deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)" --target zorvane zorvane-cli
exec build/zorvane "$@"
