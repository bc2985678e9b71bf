#!/usr/bin/env bash
# Installs the Debian packages the build, the tests, the package, the icons and the screenshots
# need, when missing; then what the web edition needs (scripts/install_web_deps.sh).
set -euo pipefail

packages=(
    cmake g++ make pkg-config nlohmann-json3-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev qt6-translations-l10n
    clang libclang-rt-14-dev
    xvfb xauth x11-utils imagemagick fonts-noto-cjk
    desktop-file-utils appstream dpkg-dev librsvg2-bin help2man lintian
)
"$(dirname "$0")/install_debian_packages.sh" "${packages[@]}"
"$(dirname "$0")/install_web_deps.sh"
