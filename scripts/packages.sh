# Debian packages the project builds and tests with; sourced by the other scripts.
TAVU_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fonts-dejavu-core fonts-wqy-microhei
  xvfb imagemagick libxcb1-dev
  qt6-translations-l10n
  zlib1g-dev
)

# Installs whatever of TAVU_PACKAGES (and any extra names given) is missing.
tavu_ensure_packages() {
  local missing=() pkg
  for pkg in "${TAVU_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
