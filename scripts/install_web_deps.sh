#!/usr/bin/env bash
# Installs what the web edition needs, when missing: Debian's emscripten (with the node modules
# its tools load), node and npm, Chromium for the browser tests, and the page's npm packages at
# the versions web/package-lock.json pins.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(emscripten node-acorn chromium gzip)
# A node from elsewhere may bring its own npm; Debian's come as two packages.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
scripts/install_debian_packages.sh "${packages[@]}"

# npm ci again only when the lock file changed since the last install.
stamp=web/node_modules/.package-lock.json
if [[ ! -f $stamp || web/package-lock.json -nt $stamp ]]; then
    (cd web && npm ci --no-audit --no-fund --loglevel=error)
fi
