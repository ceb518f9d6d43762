# Sourced by scripts/run and scripts/test: installs the Debian packages the build needs when
# they are missing, then configures a build folder. UNITREV_JOBS sets the parallel build and test
# jobs (default: the number of cores).
set -euo pipefail

UNITREV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# binutils: objdump, the independent disassembler the listing test compares with.
UNITREV_PACKAGES=(cmake g++ make pkg-config libzydis-dev libfmt-dev libgtest-dev binutils)

# Installs the given packages that are not installed yet.
unitrev_require_packages() {
  local missing=()
  local package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing ${missing[*]} ..."
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}" >/dev/null
}

# Configures and builds one folder: unitrev_build FOLDER BUILD_TYPE TARGET [cmake options...]
unitrev_build() {
  local folder="$1" type="$2" target="$3"
  shift 3
  cmake -S "$UNITREV_ROOT" -B "$UNITREV_ROOT/$folder" -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
  cmake --build "$UNITREV_ROOT/$folder" -j"${UNITREV_JOBS:-$(nproc)}" --target "$target"
}
