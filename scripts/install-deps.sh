#!/usr/bin/env bash
# Installs the Debian packages the module needs to build, run and test.
# Idempotent: does nothing when every package is already there.
set -euo pipefail

PKGS=(
  build-essential cmake ninja-build pkg-config ccache mold
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev libgl-dev libxkbcommon-dev
  libpq-dev postgresql-15 postgresql-15-orafce postgresql-client-15
  libcurl4-openssl-dev libssl-dev nlohmann-json3-dev libxlsxwriter-dev libgsf-1-dev
  libqpdf-dev qpdf libqrencode-dev libcpp-httplib-dev libzip-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-dejavu-core poppler-utils xauth xvfb qt6-translations-l10n
  faketime
)

missing=()
for p in "${PKGS[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "install-deps: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  SUDO="sudo"
fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
