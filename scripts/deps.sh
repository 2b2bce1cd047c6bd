#!/usr/bin/env bash
# Installs the Debian packages Numora needs to build, run and test, when they are missing.
# As root it installs them; otherwise it prints the apt-get line to run.
set -euo pipefail
packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libqt6svg6
  qt6-l10n-tools qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev
  poppler-utils fonts-liberation2
  xvfb xauth xclip
  dpkg-dev desktop-file-utils appstream x11-utils
  clang libclang-rt-14-dev
  gcovr  # scripts/coverage.sh
  libreoffice-calc-nogui  # the spreadsheet exports are tested as Calc opens them
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Run as root:" >&2
  echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi
