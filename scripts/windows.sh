#!/usr/bin/env bash
# Numora for Windows, built on Debian: MinGW-w64 cross compilers, a Qt for Windows built
# from Debian's own Qt sources (cached), the tests run under Wine, the installer by NSIS.
#
#   scripts/windows.sh [build]   Qt (first time only), then Numora and its tests
#   scripts/windows.sh test      build, then every test under Wine through CTest
#   scripts/windows.sh package   build, then numora-setup-<version>.exe
#   scripts/windows.sh qt        only make sure the cached Qt is there
#   scripts/windows.sh has-qt    exit 0 when a cached Qt (or a packed one) is at hand
#
# The Qt for Windows is built once, on first use: about 70 minutes of both cores on the
# 2-core build machine (configure 2-3 min). It lands in $NUMORA_CACHE (default
# ~/.cache/numora) under a name made of Qt's Debian version and a hash of the configure
# line, and is packed there as qt6-mingw-<key>.tar.xz; a tar.xz of the same name in
# ../shared/cache/ is unpacked instead of building when one is there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
action=${1:-build}
cache=${NUMORA_CACHE:-$HOME/.cache/numora}
build=${NUMORA_WINDOWS_BUILD_DIR:-$root/build-windows}
jobs=${NUMORA_JOBS:-$(nproc)}
toolchain=$root/cmake/mingw-w64-x86_64.cmake
triple=x86_64-w64-mingw32

packages=(
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
  ninja-build perl dpkg-dev xz-utils
  qt6-base-dev qt6-base-dev-tools qt6-l10n-tools qt6-translations-l10n
  googletest poppler-utils fonts-liberation2
  wine wine64 nsis xvfb
)

deps() {
  [ "${NUMORA_SKIP_DEPS:-0}" = 1 ] && return 0
  local missing=() p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Run as root:" >&2
    echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Debian's Qt version: the Qt for Windows is built from exactly these sources.
qt_version() { dpkg-query -W -f='${Version}' qt6-base-dev | tr '+:~' '___'; }

qt_configure_args() {
  local prefix=$1
  # Only what Numora uses: Core, Gui, Widgets, PrintSupport, Test and Network (TLS through
  # Windows' own schannel). No Qt SVG (Debian's mirror has no source of it here): the
  # Windows build draws its picture from a PNG. The tablet support needs Wacom's wintab.h, which Debian's
  # source leaves out; Numora has no use for a tablet.
  echo -prefix "$prefix" -qt-host-path /usr -release -shared -nomake tests -nomake examples \
    -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-harfbuzz -qt-freetype -qt-doubleconversion -no-zstd \
    -no-opengl -no-dbus -no-icu -no-openssl -schannel \
    -no-feature-sql -no-feature-vulkan -no-feature-concurrent -no-feature-xml -no-feature-tabletevent \
    -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
}

qt_key() {
  local line
  line="$(qt_configure_args PREFIX | sed "s|$root|ROOT|g") $(sha256sum <"$toolchain" | cut -c1-16)"
  echo "$(qt_version)-$(echo "$line" | sha256sum | cut -c1-12)"
}

qt_dir() { echo "$cache/qt6-mingw-$(qt_key)"; }

# A cached Qt is complete: it is moved into place only when built or unpacked whole.
has_qt() {
  local key packed
  key=$(qt_key)
  [ -f "$cache/qt6-mingw-$key/lib/cmake/Qt6/qt.toolchain.cmake" ] && return 0
  for packed in "$root/../shared/cache/qt6-mingw-$key.tar.xz" "$cache/qt6-mingw-$key.tar.xz"; do
    [ -f "$packed" ] && return 0
  done
  return 1
}

unpack_qt() {
  local key=$1 packed
  for packed in "$root/../shared/cache/qt6-mingw-$key.tar.xz" "$cache/qt6-mingw-$key.tar.xz"; do
    [ -f "$packed" ] || continue
    echo "Qt for Windows: unpacking $packed"
    rm -rf "$cache/qt6-mingw-$key.partial"
    mkdir -p "$cache/qt6-mingw-$key.partial"
    tar -xJf "$packed" -C "$cache/qt6-mingw-$key.partial"
    mv "$cache/qt6-mingw-$key.partial" "$cache/qt6-mingw-$key"
    return 0
  done
  return 1
}

build_qt() {
  local key=$1 dest=$cache/qt6-mingw-$key
  local work=$cache/work-$key partial=$dest.partial log=$cache/qt6-mingw-$key.log
  local started=$SECONDS
  echo "Qt for Windows: building Debian's Qt $(qt_version) sources into $dest"
  echo "  the first time only: about 70 minutes of both cores; log: $log"
  # A build that was stopped goes on where it was (the work directory is the configure
  # line's own).
  if [ -f "$work/build-base/build.ninja" ]; then
    echo "  going on with the build in $work"
  else
    rm -rf "$work"
    mkdir -p "$work"
    enable_deb_src
    (cd "$work" && apt-get source -qq qt6-base && mkdir build-base) >"$log" 2>&1 || {
      echo "Qt for Windows: apt-get source qt6-base failed; see $log" >&2
      exit 1
    }
    local base
    base=$(find "$work" -maxdepth 1 -type d -name "qt6-base-*" | head -1)
    # shellcheck disable=SC2046
    (cd "$work/build-base" && "$base/configure" $(qt_configure_args "$partial")) >>"$log" 2>&1 || {
      echo "Qt for Windows: configure failed; see $log" >&2
      exit 1
    }
  fi
  rm -rf "$partial"
  (cmake --build "$work/build-base" --parallel "$jobs" && cmake --install "$work/build-base") >>"$log" 2>&1 || {
    echo "Qt for Windows: the build failed; see $log" >&2
    exit 1
  }
  mv "$partial" "$dest"
  rm -rf "$work"
  echo "Qt for Windows: built in $(((SECONDS - started) / 60)) min"
  tar -C "$dest" -cJf "$cache/qt6-mingw-$key.tar.xz.partial" . &&
    mv "$cache/qt6-mingw-$key.tar.xz.partial" "$cache/qt6-mingw-$key.tar.xz"
}

# apt-get source needs the deb-src lines of Debian's apt sources.
enable_deb_src() {
  apt-get source --print-uris qt6-base >/dev/null 2>&1 && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "apt has no deb-src entries; as root: add deb-src to Types: in /etc/apt/sources.list.d/debian.sources, then apt-get update" >&2
    exit 1
  fi
  sed -i 's/^Types: deb$/Types: deb deb-src/' /etc/apt/sources.list.d/debian.sources
  apt-get update -qq
}

ensure_qt() {
  local key
  key=$(qt_key)
  mkdir -p "$cache"
  [ -f "$cache/qt6-mingw-$key/lib/cmake/Qt6/qt.toolchain.cmake" ] && return 0
  unpack_qt "$key" || build_qt "$key"
}

# Numora and its tests for Windows (the windows preset), against the cached Qt.
build_numora() {
  deps
  ensure_qt
  export NUMORA_QT_WINDOWS
  NUMORA_QT_WINDOWS=$(qt_dir)
  (cd "$root" && cmake --preset windows -B "$build" >/dev/null)
  # The Wine prefix first (about 20 s the first time), not inside a test's time.
  "$build/wine-run.sh" cmd.exe /c exit >/dev/null 2>&1 || true
  cmake --build "$build" --parallel "$jobs"
}

# Every test under Wine (the installer's test is the package step's).
test_numora() {
  build_numora
  cd "$build"
  ctest --output-on-failure --parallel "$jobs" --timeout 600 --label-exclude installer
}

package_numora() {
  build_numora
  cmake --build "$build" --target windows_installer
  echo "Installer: $build/$(cd "$build" && ls numora-setup-*.exe)"
  cd "$build"
  ctest --output-on-failure --label-regex installer
}

case "$action" in
  build) build_numora ;;
  test) test_numora ;;
  package) package_numora ;;
  deps) deps ;;
  qt) deps && ensure_qt ;;
  has-qt) has_qt ;;
  qt-dir) qt_dir ;;
  *)
    echo "usage: scripts/windows.sh [build|test|package|qt|has-qt]" >&2
    exit 2
    ;;
esac
