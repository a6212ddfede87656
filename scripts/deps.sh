#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need (python3 runs the content
# generators in tools/, which the tests compare with the committed content). Idempotent: quiet when all
# are present, so the README commands can call it on every run.
set -euo pipefail

# With arguments, installs those packages instead (scripts/fuzz-deps.sh).
packages=("$@")
[ ${#packages[@]} -gt 0 ] || packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libglm-dev nlohmann-json3-dev rapidjson-dev libsqlite3-dev sqlite3
  libspdlog-dev libfmt-dev libcli11-dev
  libbullet-dev librecast-dev
  libsdl2-dev libepoxy-dev libgl1-mesa-dri libegl1 libegl-mesa0 xvfb xauth
  libimgui-dev libstb-dev fonts-dejavu-core
  libopenal-dev
  python3
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
