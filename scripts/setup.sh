#!/usr/bin/env bash
# Installs the Debian packages the build needs. Safe to run again: only missing packages are installed.
# clang and libFuzzer build the fuzzers (build-fuzz, scripts/fuzz.sh).
set -euo pipefail
packages=(cmake g++ make clang-format clang libfuzzer-14-dev libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libfmt-dev)
# The desktop window: SDL2 (window, input, sound), SDL2_ttf (text), stb (PNG screenshots), Xlib (the
# display's loss), the software OpenGL driver, the Chinese font, and Xvfb with xauth and xdotool so
# that tests can open a window.
packages+=(libsdl2-dev libsdl2-ttf-dev libstb-dev libx11-dev libgl1-mesa-dri fonts-noto-cjk xvfb xauth xdotool)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
cmd=(apt-get install -y --no-install-recommends "${missing[@]}")
if [ "$(id -u)" -eq 0 ]; then
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive "${cmd[@]}"
elif command -v sudo >/dev/null 2>&1; then
  sudo apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive "${cmd[@]}"
else
  echo "Missing packages. Run as root: ${cmd[*]}" >&2
  exit 1
fi
