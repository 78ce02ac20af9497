# shellcheck shell=bash
# Sourced after scripts/lib.sh by the scripts of the program on Windows: the cached Windows
# libraries, the cross build of tillsetup.exe, and Wine in a prefix of its own.
install_packages "$ROOT/scripts/packages.d/windows.txt"

BUILD_WINDOWS="${TILLSETUP_WINDOWS_BUILD_DIR:-$ROOT/build-windows}"
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver64
# No debug noise, no download of Mono or Gecko, no menu entries in the real home.
export WINE WINESERVER WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# Sets QT, CURL, SEVENZIP and FBCLIENT to the prefixes of the cached Windows libraries, building
# what is missing.
windows_libraries() {
    local libraries assignment
    libraries=$(bash "$ROOT/scripts/build-windows-libs" | tail -1)
    QT="" CURL="" SEVENZIP="" FBCLIENT=""
    for assignment in $libraries; do
        case "$assignment" in
            QT=* | CURL=* | SEVENZIP=* | FBCLIENT=*) declare -g "$assignment" ;;
        esac
    done
    [ -n "$QT" ] && [ -n "$CURL" ] && [ -n "$SEVENZIP" ] && [ -n "$FBCLIENT" ] || {
        echo "$(basename "$0"): the Windows libraries are missing ($libraries)" >&2
        exit 1
    }
}

# Cross-builds the contract tests and tillsetup.exe into $BUILD_WINDOWS (needs windows_libraries).
build_windows_program() {
    cmake -S "$ROOT" -B "$BUILD_WINDOWS" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchains/mingw-w64-x86_64.cmake" \
        -DTILLSETUP_WINDOWS_PROGRAM=ON -DTILLSETUP_WINDOWS_LIBS="$QT;$CURL" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >/dev/null
    nice cmake --build "$BUILD_WINDOWS" -j "${TILLSETUP_WINDOWS_JOBS:-4}" "$@"
}

# The program's version, as its project names it.
program_version() {
    sed -n 's/^project(tillsetup VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt"
}

# Makes $WINEPREFIX (a new folder) a booted Wine prefix. Without a display it is booted
# headless; a window needs the prefix started again under X (wine_under_xvfb).
boot_wine_prefix() {
    mkdir -p "$WINEPREFIX"
    "$WINE" wineboot -i >/dev/null 2>&1
    "$WINESERVER" -w
    own_profile_folders
}

# Wine links the profile's Desktop, Documents and the like to the real home: the station's
# shortcuts and files would land there. Folders of the prefix's own take their places.
own_profile_folders() {
    local link
    for link in "$WINEPREFIX/drive_c/users/$(id -un)"/*; do
        [ -L "$link" ] || continue
        rm "$link"
        mkdir "$link"
    done
}

# The Windows path of a Linux path through Wine's Z: drive.
windows_path() {
    printf 'Z:%s' "${1//\//\\}"
}
