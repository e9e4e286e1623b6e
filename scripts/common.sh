# Shared by the scripts in this directory (sourced, not run).

# What building the game needs, as Debian packages.
BUILD_PACKAGES=(
  cmake g++ make pkg-config
  libsdl2-dev libsdl2-mixer-dev libpixman-1-dev libpng-dev zlib1g-dev
  libplist-dev libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)
# What running the test suites needs on top: a virtual display for the window test.
TEST_PACKAGES=(xvfb xauth)

# Installs the packages that are not installed yet; nothing runs the package
# manager when every one is there.
install_missing() {
  local missing=() package
  for package in "$@"; do
    dpkg -s "$package" 2>/dev/null | grep -q '^Status: install ok installed' || missing+=("$package")
  done
  [ "${#missing[@]}" -eq 0 ] && return 0

  local as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "need root or sudo to install: ${missing[*]}" >&2; return 1; }
    as_root=(sudo)
  fi
  echo "installing: ${missing[*]}" >&2
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update >&2 || return
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" >&2
}

# configure_and_build DIR TARGET [CMAKE-ARGS...]: configures and builds one
# build directory (TARGET "" builds everything). Build output goes to
# standard error, so a game started afterwards owns standard output.
configure_and_build() {
  local dir=$1 target=$2
  shift 2
  cmake -S . -B "$dir" "$@" >&2 || return
  cmake --build "$dir" -j"$(nproc)" ${target:+--target "$target"} >&2 || return
}
