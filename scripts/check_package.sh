#!/usr/bin/env bash
# Checks what an install and the Debian package deliver, from a built folder (build/ or the
# first argument):
#   - cmake --install into a temporary DESTDIR puts both programs, the desktop entry, the icons,
#     the metainfo and the copyright file in place, and the installed zorvane tells its version;
#   - desktop-file-validate and appstreamcli validate --no-net accept the entry and the metainfo;
#   - cpack -G DEB makes zorvane_*.deb whose Depends names the Qt 6 libraries and which holds the
#     same files;
#   - lintian finds no error and no warning in the package.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
id=$(sed -n 's/^constexpr const char\* kAppId = "\(.*\)";$/\1/p' "$build/generated/engine/version.h")
version=$(sed -n 's/^constexpr const char\* kVersion = "\(.*\)";$/\1/p' \
    "$build/generated/engine/version.h")
[[ -n $id && -n $version ]] || { echo "no id or version in $build/generated/engine/version.h"; exit 1; }

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null

expected=(
    usr/bin/zorvane
    usr/bin/zorvane-cli
    "usr/share/applications/$id.desktop"
    "usr/share/metainfo/$id.metainfo.xml"
    "usr/share/icons/hicolor/scalable/apps/$id.svg"
    "usr/share/icons/hicolor/48x48/apps/$id.png"
    "usr/share/icons/hicolor/128x128/apps/$id.png"
    "usr/share/icons/hicolor/256x256/apps/$id.png"
    usr/share/doc/zorvane/copyright
    usr/share/doc/zorvane/changelog.gz
    usr/share/man/man1/zorvane.1.gz
    usr/share/man/man1/zorvane-cli.1.gz
)
status=0
for f in "${expected[@]}"; do
    if [[ ! -s $stage/$f ]]; then
        echo "FAIL: the install has no $f"
        status=1
    fi
done
for size in 48 128 256; do
    got=$(identify -format '%wx%h' "$stage/usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
    if [[ $got != "${size}x${size}" ]]; then
        echo "FAIL: the ${size}x${size} icon is $got"
        status=1
    fi
done
got=$(env -u DISPLAY -u WAYLAND_DISPLAY "$stage/usr/bin/zorvane" --version)
if [[ $got != "zorvane $version" ]]; then
    echo "FAIL: the installed zorvane --version says [$got]"
    status=1
fi
if ! grep -qx "Icon=$id" "$stage/usr/share/applications/$id.desktop"; then
    echo "FAIL: the desktop entry does not name the icon $id"
    status=1
fi
if ! grep -q "<release version=\"$version\"" "$stage/usr/share/metainfo/$id.metainfo.xml"; then
    echo "FAIL: the metainfo has no release entry for $version"
    status=1
fi
desktop-file-validate "$stage/usr/share/applications/$id.desktop" || status=1
appstreamcli validate --no-net "$stage/usr/share/metainfo/$id.metainfo.xml" || status=1

rm -f "$build"/zorvane_*.deb
if ! log=$(cd "$build" && cpack -G DEB 2>&1); then
    echo "FAIL: cpack -G DEB"
    echo "$log"
    exit 1
fi
debs=("$build"/zorvane_"$version"_*.deb)
if [[ ${#debs[@]} -ne 1 || ! -f ${debs[0]} ]]; then
    echo "FAIL: cpack made no zorvane_${version}_*.deb"
    exit 1
fi
deb=${debs[0]}
depends=$(dpkg-deb --field "$deb" Depends)
for library in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins qt6-translations-l10n; do
    if [[ $depends != *"$library"* ]]; then
        echo "FAIL: $deb does not depend on $library (Depends: $depends)"
        status=1
    fi
done
contents=$(dpkg-deb --contents "$deb")
for f in "${expected[@]}"; do
    if [[ $contents != *" ./$f"* ]]; then
        echo "FAIL: $deb does not hold /$f"
        status=1
    fi
done
for program in zorvane zorvane-cli; do
    if ! zcat "$stage/usr/share/man/man1/$program.1.gz" | grep -q 'print the version'; then
        echo "FAIL: the manual page of $program does not describe its options"
        status=1
    fi
done
# Root runs lintian in CI; it says so on stderr, which is not a finding.
findings=$(lintian --tag-display-limit 0 "$deb" 2>/dev/null | grep -E '^[EW]: ' || true)
if [[ -n $findings ]]; then
    echo "FAIL: lintian:"
    echo "$findings"
    status=1
fi
if ((status == 0)); then
    echo "install and package checks passed: $deb"
    echo "  Depends: $depends"
fi
exit $status
