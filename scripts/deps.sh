#!/usr/bin/env bash
# Installs the Debian packages the build, tests and play need; a no-op when all are present.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang-format
  clang libclang-rt-dev  # the fuzz build: clang and its runtimes, libFuzzer among them
  zlib1g-dev nlohmann-json3-dev libasio-dev libcurl4-openssl-dev libtinyxml2-dev libssl-dev
  libsqlite3-dev libcpp-httplib-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
