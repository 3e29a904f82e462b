# Shared by the scripts beside this folder. Sourcing it moves to the project's root.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

all_presets=(linux asan tsan win64 win32)
cache_dir=${XDG_CACHE_HOME:-$HOME/.cache}/kelpra

die() {
  echo "${0##*/}: $*" >&2
  exit 1
}

check_presets() {
  local preset
  for preset; do
    [[ " ${all_presets[*]} " == *" $preset "* ]] ||
      die "unknown preset '$preset'; choose from: ${all_presets[*]}"
  done
}

# Installs those of the given Debian packages that are missing.
need_packages() {
  local package missing=() sudo=()
  for package; do
    [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] ||
      missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  ((EUID == 0)) || sudo=(sudo)
  echo "Installing ${missing[*]}" >&2
  local apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -qq -o DPkg::Lock::Timeout=600)
  "${apt[@]}" update >&2 || true # an unrelated source may be out of reach
  "${apt[@]}" install -y --no-install-recommends "${missing[@]}" >/dev/null
}

# Prints the packages that building the given presets needs.
build_packages() {
  local preset
  echo cmake ninja-build g++ googletest libasio-dev
  echo libavcodec-dev libswscale-dev ffmpeg fonts-dejavu-core # the last two make the clips
  for preset; do
    case $preset in
      win64) echo g++-mingw-w64-x86-64-posix ;;
      win32) echo g++-mingw-w64-i686-posix ;;
    esac
  done
}

fuzz_packages=(cmake ninja-build clang libclang-rt-14-dev) # libFuzzer is in the last

wine64_packages=(wine wine64 fonts-wine fonts-wqy-microhei xvfb xauth locales)
wine32_packages=(qemu-system-x86 cpio e2fsprogs)
