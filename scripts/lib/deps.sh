#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need, when any is missing.
set -euo pipefail
# libx11-dev and libxtst-dev: the display tests talk to their X server themselves and send
# key presses and clicks through it (XTest).
# qt6-translations-l10n: Qt's own texts (dialog buttons, the file dialog) in Czech.
# weston and qt6-wayland: the display tests run the viewer on a Wayland session too (weston in
# a window of their X server). setpriv and unshare (util-linux, always there) start it as
# another user, with the web engine's sandbox.
# dbus, at-spi2-core and python3-pyatspi: the accessibility tests read the windows through a
# session bus and the desktop's accessibility bus, as a screen reader does.
PACKAGES=(build-essential cmake qt6-base-dev qt6-webengine-dev qt6-translations-l10n xvfb xauth
          libgl1-mesa-dri fonts-dejavu-core fonts-liberation2 imagemagick libx11-dev libxtst-dev
          weston qt6-wayland dbus at-spi2-core python3-pyatspi)
# A script that needs more (the fuzz build: clang and its runtimes) names it as arguments.
PACKAGES+=("$@")
missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q "${missing[@]}"
fi
