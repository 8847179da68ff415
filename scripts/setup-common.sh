# Shared by scripts/run and scripts/test: install what is missing, then configure and build.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${LUMEKO_BUILD_DIR:-$ROOT/build}"
JOBS="${LUMEKO_JOBS:-$(nproc)}"

PACKAGES=(qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-multimedia-dev gstreamer1.0-plugins-good
          gstreamer1.0-plugins-bad gstreamer1.0-libav libssl-dev libavformat-dev libavcodec-dev
          libavfilter-dev libswscale-dev libswresample-dev libavutil-dev ffmpeg libplist-dev libcpp-httplib-dev
          fonts-wqy-microhei qt6-translations-l10n fonts-noto-color-emoji xvfb xauth libbenchmark-dev cmake g++ make
          pkg-config openssl libmimalloc-dev clazy clang-format git libqt6sql6-sqlite)

install_packages() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
    cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    cmake --build "$BUILD" -j "$JOBS"
}
