#!/bin/sh
# Installs what building, running and testing Tarnvell needs on Debian 12.
# Run as root, or as a user who may use sudo.
set -e
if [ "$(id -u)" -eq 0 ]; then SUDO=; else SUDO=sudo; fi
$SUDO apt-get update
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
  build-essential cmake ccache pkg-config \
  libwxgtk3.2-dev libcurl4-openssl-dev libgtest-dev \
  xvfb xauth x11-utils xdotool imagemagick libxml2-utils gettext zip unzip \
  fonts-dejavu-core ca-certificates \
  fonts-wqy-zenhei \
  time \
  clang \
  libclang-rt-14-dev \
  chromium \
  locales
# A German locale, so that the interface can be tried with --locale=de.
if ! locale -a 2>/dev/null | grep -qi '^de_DE.utf-\?8$'; then
  $SUDO localedef -i de_DE -f UTF-8 de_DE.UTF-8 || true
fi
