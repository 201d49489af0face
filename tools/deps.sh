#!/usr/bin/env bash
# Installs, with apt-get, whatever of the build's Debian packages is missing; installs nothing
# twice. Fails with a clear message when a package cannot be had.
set -euo pipefail

packages=(
  cmake make g++ pkg-config
  googletest libgtest-dev nlohmann-json3-dev libdtl-dev
  g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64
  wine wine64 fonts-wine xvfb x11-utils imagemagick
  fp-compiler fp-units-rtl fpc-source
)

# What the build and the tests take from these packages, checked after installing: a package
# that installs but leaves out a file (or a Recommends we do not install) shows here, by name,
# instead of as a failed copy in the middle of the tests.
check_installed() {
  local fonts=/usr/share/wine/fonts
  if ! compgen -G "$fonts/*.fon" >/dev/null || ! compgen -G "$fonts/*.ttf" >/dev/null; then
    echo "deps: Wine's fonts are not in $fonts (Debian package fonts-wine);" >&2
    echo "deps: without them dialogs under Wine have no MS Sans Serif. Install fonts-wine." >&2
    exit 1
  fi
  local header
  for header in /usr/include/nlohmann/json.hpp /usr/include/dtl/dtl.hpp; do
    [ -f "$header" ] || { echo "deps: $header is missing after installing (nlohmann-json3-dev, libdtl-dev)" >&2; exit 1; }
  done
  local tool
  for tool in cmake g++ x86_64-w64-mingw32-g++ x86_64-w64-mingw32-windres wine wineserver \
              x86_64-w64-mingw32-gcc-win32 Xvfb xdpyinfo import ppcx64 flock; do
    command -v "$tool" >/dev/null || { echo "deps: $tool is not on PATH after installing" >&2; exit 1; }
  done
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  check_installed
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo=
[ "$(id -u)" -eq 0 ] || sudo=sudo
if ! $sudo apt-get update -q; then
  echo "deps: 'apt-get update' failed; cannot install: ${missing[*]}" >&2
  exit 1
fi
if ! DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"; then
  echo "deps: could not install the Debian packages: ${missing[*]}" >&2
  echo "deps: install them by hand (apt-get install ${missing[*]}) and run the command again." >&2
  exit 1
fi
check_installed
