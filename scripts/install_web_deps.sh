#!/usr/bin/env bash
# Installs what the web edition needs, when missing: Debian's emscripten (with the node modules
# its tools load), node and npm, Chromium for the browser tests, and the page's npm packages at
# the versions web/package-lock.json pins.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(emscripten node-acorn chromium gzip)
missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
# A node from elsewhere may bring its own npm; Debian's come as two packages.
for tool in node npm; do
    if ! command -v "$tool" >/dev/null; then
        missing+=("$([[ $tool == node ]] && echo nodejs || echo npm)")
    fi
done
if ((${#missing[@]} > 0)); then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    if [[ $(id -u) -ne 0 ]]; then
        sudo_cmd=(sudo)
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# npm ci again only when the lock file changed since the last install.
stamp=web/node_modules/.package-lock.json
if [[ ! -f $stamp || web/package-lock.json -nt $stamp ]]; then
    (cd web && npm ci --no-audit --no-fund --loglevel=error)
fi
