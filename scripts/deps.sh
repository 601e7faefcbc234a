# Sourced by scripts/play, scripts/test and scripts/package: installs the
# Debian packages the build, the package and its checks need, only those
# that are missing.
NK_PACKAGES=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core libbox2d-dev
  libcurl4-openssl-dev nlohmann-json3-dev zlib1g-dev libpng-dev libssl-dev libsqlite3-dev
  libcpp-httplib-dev libwebkit2gtk-4.1-dev libx11-dev libxtst-dev xvfb xauth
  libgtest-dev libgmock-dev libbenchmark-dev ca-certificates locales time
  libfontconfig-dev dpkg-dev file desktop-file-utils appstream
)

# The save tests also run under a locale that writes decimals with a comma.
NK_TEST_LOCALE=de_DE.UTF-8

nk_install_missing() {
  local missing=()
  local pkg
  for pkg in "${NK_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  local cmd=(apt-get install -y --no-install-recommends "${missing[@]}")
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update && DEBIAN_FRONTEND=noninteractive "${cmd[@]}"
  elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    sudo apt-get update && sudo DEBIAN_FRONTEND=noninteractive "${cmd[@]}"
  else
    echo "Missing packages: ${missing[*]}" >&2
    echo "Install them with:" >&2
    echo "  sudo apt-get update && sudo ${cmd[*]}" >&2
    exit 1
  fi
}

nk_make_test_locale() {
  locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' && return 0
  [ "$(id -u)" -eq 0 ] || { echo "Locale $NK_TEST_LOCALE is missing; its test is skipped" >&2; return 0; }
  localedef -i de_DE -f UTF-8 "$NK_TEST_LOCALE" || echo "Cannot make $NK_TEST_LOCALE; its test is skipped" >&2
}

nk_jobs() {
  nproc 2>/dev/null || echo 2
}
