#!/usr/bin/env bash
# Builds the web edition into build-web/site/: the core as a WebAssembly module (Debian's
# emscripten, single-threaded), the page (its modules in js/), its worker, manifest and service
# worker. The site is a folder of static files for any static host.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install_web_deps.sh

# Debian's emscripten runs its JS tools (acorn-optimizer.js) with the system node, which finds
# Debian's node modules only when told where they are.
export NODE_PATH=/usr/share/nodejs:/usr/lib/nodejs${NODE_PATH:+:$NODE_PATH}

# Built for size: the download, not the engine's speed, is what a phone waits for.
emcmake cmake -S . -B build-web/cmake -DCMAKE_BUILD_TYPE=MinSizeRel \
    "-DCMAKE_CXX_FLAGS_MINSIZEREL=-Oz -DNDEBUG" -DCMAKE_EXE_LINKER_FLAGS=-Oz -DZORVANE_BUILD_GUI=OFF \
    -DZORVANE_BUILD_TESTS=OFF -DZORVANE_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build-web/cmake -j"$(nproc)" --target zorvane_core_wasm

site=build-web/site
rm -rf "$site"
mkdir -p "$site"
cp -R web/site/. "$site/"
cp packaging/icons/zorvane.svg "$site/icon.svg"
cp packaging/icons/zorvane-256.png "$site/icon-256.png"
cp build-web/cmake/web/zorvane-core.js build-web/cmake/web/zorvane-core.wasm "$site/"

# The service worker caches every file of the site under a name that changes with their content,
# so a new build replaces the old cache.
files=$(cd "$site" && find . -type f ! -name sw.js | sed 's|^\./||' | sort)
version=$(cd "$site" && sha256sum $files | sha256sum | cut -c1-16)
list=$(printf '"./%s",' $files)
sed -i -e "s|\"__SITE_FILES__\"|${list%,}|" -e "s|__SITE_VERSION__|$version|" "$site/sw.js"

# A first call into the module under node. Node's own fetch cannot read a file path, which the
# module would try for its .wasm, so the bytes are handed over directly.
node web/tools/smoke_check.cjs "$site"
# A phone downloads all of it: the whole site stays under 300 KB gzipped.
total=$(find "$site" -type f -exec sh -c 'gzip -9c "$1" | wc -c' _ {} \; | awk '{s += $1} END {print s}')
echo "Built $site ($(gzip -9c "$site/zorvane-core.wasm" | wc -c) bytes of gzipped .wasm, $total in all)"
if ((total > 300 * 1024)); then
    echo "The site is $total bytes gzipped, over 300 KB" >&2
    exit 1
fi
