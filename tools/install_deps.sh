#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing. Needs root
# (or sudo) only when something must be installed.
set -eu
packages=(g++ cmake make libgtest-dev libbenchmark-dev liblapack-dev libedit-dev pkg-config clang-format
  librsvg2-bin libpng-dev)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing missing packages: ${missing[*]}"
run=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Please install as root: ${missing[*]}" >&2; exit 1; }
  run=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${run[@]}" apt-get update -qq
"${run[@]}" apt-get install -y -qq "${missing[@]}" </dev/null
