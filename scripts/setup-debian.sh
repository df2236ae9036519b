#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, only those missing.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libx11-dev libgl-dev libglu1-mesa-dev libxcursor-dev libxext-dev libxtst-dev libxfixes-dev libegl-dev libegl-mesa0 libpng-dev libutfcpp-dev libepoxy-dev libglm-dev libimgui-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core
  xvfb libgl1-mesa-dri x11-utils x11-apps imagemagick openbox strace
  doxygen
  libassimp-dev assimp-testmodels
  libwayland-dev wayland-protocols libwayland-bin libegl-dev libdecor-0-dev libdecor-0-plugin-1-cairo
  libxkbcommon-dev libcairo2-dev weston libweston-10-dev adwaita-icon-theme
  libgtk-3-dev libgtk-4-dev qt6-base-dev qt6-qpa-plugins
)
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  # A fresh machine's own apt jobs may hold the lock for a while: wait for it instead of failing.
  apt_opts=(-o DPkg::Lock::Timeout=600)
  "${sudo_cmd[@]}" apt-get "${apt_opts[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get "${apt_opts[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi
