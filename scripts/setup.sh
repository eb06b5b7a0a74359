#!/usr/bin/env bash
# Installs every Debian package the project needs. Idempotent: packages already present are
# left alone, so a second run costs a second. Runs apt-get as root, or through sudo otherwise.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libbox2d-dev libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-noto-core fonts-noto-cjk
  librsvg2-bin sox python3
  # Downloads (libcurl's OpenSSL flavour: the tests' HTTPS server uses the same libssl, see
  # docs/libraries.md), the system's certificates, and ICU for text segmentation.
  libcurl4-openssl-dev libssl-dev ca-certificates libicu-dev
  # The promotion video: FFmpeg's demuxers, decoders and scaler, and its command line, which
  # makes the shipped clip from our own art at build time.
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev ffmpeg
  # The real-window smoke test: a virtual X display and a mouse that clicks like a player.
  xvfb xauth xdotool
  # The fuzz targets (the "fuzz" preset, scripts/fuzz.sh): clang with libFuzzer and sanitizers.
  clang-14 libfuzzer-14-dev libclang-rt-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
