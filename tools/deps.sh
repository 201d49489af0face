#!/usr/bin/env bash
# Installs, with apt-get, whatever of the build's Debian packages is missing; installs nothing
# twice. Fails with a clear message when a package cannot be had.
set -euo pipefail

packages=(
  cmake make g++ pkg-config
  googletest libgtest-dev nlohmann-json3-dev
  g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64
  wine wine64 xvfb x11-utils imagemagick
  fp-compiler fp-units-rtl fpc-source
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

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
