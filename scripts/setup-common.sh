# Shared by scripts/run and scripts/test: install what is missing, then configure and build.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${LUMEKO_BUILD_DIR:-$ROOT/build}"
JOBS="${LUMEKO_JOBS:-$(nproc)}"

PACKAGES=(qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-multimedia-dev gstreamer1.0-plugins-good
          gstreamer1.0-plugins-bad gstreamer1.0-libav libssl-dev libavformat-dev libavcodec-dev
          libavfilter-dev libswscale-dev libswresample-dev libavutil-dev ffmpeg libplist-dev libcpp-httplib-dev
          fonts-wqy-microhei qt6-translations-l10n fonts-noto-color-emoji xvfb xauth libbenchmark-dev cmake g++ make
          pkg-config openssl libmimalloc-dev clazy clang-format clang-tidy git libqt6sql6-sqlite dbus-daemon ccache)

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

# The clang build with AddressSanitizer and UndefinedBehaviorSanitizer that scripts/test-sanitize
# runs the suite in and scripts/fuzz builds its drivers in: one configuration, so one build
# serves both. Light optimisation keeps the suite's run time bearable; line tables keep the
# reports readable; the libraries carry the fuzzers' coverage, which the tests do not mind.
sanitize_configure() {
    CC=clang CXX=clang++ cmake -S "$ROOT" -B "$1" -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_C_FLAGS_DEBUG="-O1 -gline-tables-only" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" \
        -DLUMEKO_SANITIZE=ON -DLUMEKO_FUZZ=ON -DLUMEKO_WERROR=ON -DLUMEKO_TESTS=ON -DLUMEKO_BENCH=OFF
}
