# Shared by the scripts in this directory (sourced, not run). The scripts
# never change directory: paths a user gives them keep meaning what they
# meant where they were typed. The checkout is $ROOT.
ROOT=$(readlink -f "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/..")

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

# configure_and_build DIR TARGET... [-- CMAKE-ARGS...]: configures and builds
# one build directory of the checkout ($ROOT/DIR); no TARGET builds
# everything. Build output goes to standard error, so a game started
# afterwards owns standard output.
configure_and_build() {
  local dir=$ROOT/$1 targets=()
  shift
  while [ "$#" -gt 0 ] && [ "$1" != -- ]; do
    targets+=(--target "$1")
    shift
  done
  [ "$#" -gt 0 ] && shift
  cmake -S "$ROOT" -B "$dir" "$@" >&2 || return
  cmake --build "$dir" -j"$(nproc)" "${targets[@]}" >&2 || return
}
