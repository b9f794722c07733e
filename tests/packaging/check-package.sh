#!/usr/bin/env bash
# The app as a desktop user gets it, from the build folder as it stands (nothing is built here):
# installed into a scratch prefix, every file is in its place, each program and library finds
# the libraries it links there, the icons have their sizes and the desktop entry and the
# AppStream metadata validate; the Debian package holds the same files, names the packages the
# app links and the ones it loads by name, and once unpacked into a scratch root its program
# starts on an X display, shows its first frame and exits 0.
#
# check-package.sh BUILD_FOLDER LIBDIR VERSION BUILD_NUMBER METAINFO_ID
set -euo pipefail
build=$1 libdir=$2 version=$3 build_number=$4 metainfo_id=$5
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

modules=(liborvane_core.so liborvane_wiring.so liborvane_ui.so liborvane_webpages.so liborvane_artifactmedia.so liborvane_audiocapture.so liborvane_audioplayback.so)
icon_sizes=(16 22 24 32 48 64 128 256 512)

# The files an installation holds, relative to its prefix.
expected_files() {
    echo bin/orvane
    for module in "${modules[@]}"; do echo "$libdir/orvane/$module"; done
    echo share/applications/orvane.desktop
    echo "share/metainfo/$metainfo_id.metainfo.xml"
    for side in "${icon_sizes[@]}"; do echo "share/icons/hicolor/${side}x${side}/apps/orvane.png"; done
    echo share/icons/hicolor/scalable/apps/orvane.svg
}

# Every ELF file under $1 finds each library it links, ours from under $1 itself.
check_links() {
    local root=$1 file out
    for file in "$root/bin/orvane" "$root/$libdir/orvane/"*.so; do
        out=$(env -u LD_LIBRARY_PATH ldd "$file")
        if grep -q "not found" <<<"$out"; then
            fail "$file misses libraries: $(grep "not found" <<<"$out" | tr -s ' \t' ' ')"
        fi
        local name path
        while read -r name path; do
            [[ $(realpath "$path") == "$(realpath "$root/$libdir/orvane")/$name" ]] ||
                fail "$file takes $name from $path"
        done < <(awk '$1 ~ /^liborvane_/ && $3 != "not" { print $1, $3 }' <<<"$out")
    done
}

# A PNG's width and height, from its header.
png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'
}

# --- Installed into a scratch prefix.
prefix=$scratch/prefix
if ! cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1; then
    cat "$scratch/install.log"
    fail "cmake --install failed"
    exit 1
fi
while read -r file; do
    [[ -f $prefix/$file ]] || fail "not installed: $file"
done < <(expected_files)
# Nothing beyond them (no build-only program, header or test library).
unexpected=$(comm -13 <(expected_files | sort) <(cd "$prefix" && find . -type f | sed 's|^\./||' | sort))
[[ -z $unexpected ]] || fail "installed beyond the app: $unexpected"
[[ -x $prefix/bin/orvane ]] || fail "bin/orvane is not executable"
check_links "$prefix"
for side in "${icon_sizes[@]}"; do
    icon=$prefix/share/icons/hicolor/${side}x${side}/apps/orvane.png
    [[ -f $icon && $(png_size "$icon") == "${side}x${side}" ]] || fail "icon ${side}x${side} is $(png_size "$icon" 2>/dev/null)"
done
desktop-file-validate "$prefix/share/applications/orvane.desktop" || fail "desktop entry does not validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$metainfo_id.metainfo.xml" || fail "metainfo does not validate"
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$metainfo_id.metainfo.xml" ||
    fail "metainfo lists no release $version"
# Its screenshots are the gallery's renders (<screen>-<light|dark>.png), of screens it has.
screenshots=$(sed -n 's|.*<image>.*/\([^/<]*\.png\)</image>.*|\1|p' "$prefix/share/metainfo/$metainfo_id.metainfo.xml")
[[ -n $screenshots ]] || fail "metainfo shows no screenshots"
# shellcheck disable=SC2046 # one screen name each
QT_QPA_PLATFORM=offscreen "$build/src/orvane-gallery" "$scratch/gallery" $(sed -E 's/-(light|dark)\.png$//' <<<"$screenshots") >/dev/null
for picture in $screenshots; do
    [[ -f $scratch/gallery/$picture ]] || fail "the gallery renders no $picture"
done

# --- The Debian package.
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/package" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log"
    fail "cpack failed"
    exit 1
fi
deb=$scratch/package/orvane_${version}-${build_number}_$(dpkg --print-architecture).deb
if [[ ! -f $deb ]]; then
    fail "no package $(basename "$deb"); made: $(ls "$scratch/package")"
    exit 1
fi
echo "== $(basename "$deb")"
dpkg-deb --contents "$deb"
depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
echo "Recommends: $(dpkg-deb --field "$deb" Recommends)"
contents=$(dpkg-deb --contents "$deb" | awk '{ print $6 }' | grep -v '/$' | sed 's|^\./usr/||' | sort)
[[ $contents == "$(expected_files | sort)" ]] ||
    fail "package contents differ from the installation: $(diff <(expected_files | sort) - <<<"$contents" || true)"
# Found from the program and each module (the web engine and Qt PDF only the modules link)...
for package in libqt6core6 libqt6widgets6 libqt6network6 libqt6svg6 libcurl4 libqt6webenginecore6 libqt6webchannel6 \
    libqt6pdfwidgets6 libqt6multimediawidgets6 libqt6multimedia6; do
    [[ ", $depends," == *", $package "* || ", $depends," == *", $package,"* ]] || fail "Depends lacks $package"
done
# ...and named: what is loaded by name.
for package in qt6-qpa-plugins fonts-inter fonts-jetbrains-mono fonts-material-design-icons-iconfont \
    fonts-noto-color-emoji gstreamer1.0-plugins-base gstreamer1.0-plugins-good; do
    [[ ", $depends," == *", $package,"* ]] || fail "Depends lacks $package"
done

# --- Unpacked into a scratch root, started on an X display of its own.
root=$scratch/root
dpkg-deb --extract "$deb" "$root"
check_links "$root/usr"
home=$scratch/home
mkdir -p "$home"
mkdir -m 0700 "$home/run"
rc=0
# Neither the test suite's offscreen platform nor a Wayland session of the machine: the program
# takes the X display it is given.
timeout 120 env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" \
    XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$home/run" \
    xvfb-run -a "$root/usr/bin/orvane" --exit-after-first-frame >"$scratch/run.log" 2>&1 || rc=$?
if [[ $rc -ne 0 ]]; then
    cat "$scratch/run.log"
    fail "the unpacked program exited $rc before or without its first frame"
fi

if [[ $failures -gt 0 ]]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "installation and package hold the app, and it starts"
