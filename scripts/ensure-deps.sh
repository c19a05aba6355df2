#!/usr/bin/env bash
# Checks that the Debian packages a build needs are on this machine:
#   scripts/ensure-deps.sh program   what building the program needs (./run.sh)
#   scripts/ensure-deps.sh tests     that and what the tests, benchmarks and packaging need (./test.sh)
#   scripts/ensure-deps.sh fuzz      that and clang's libFuzzer runtime (./test.sh's fuzz build)
# As root it installs what is missing with apt-get; otherwise it prints one line naming the missing
# packages and the command that installs them, and exits with status 1.
set -u
what=${1:-tests}
case "$what" in
  program | tests | fuzz) ;;
  *)
    echo "usage: scripts/ensure-deps.sh [program|tests|fuzz]" >&2
    exit 2
    ;;
esac
missing=()
need_cmd() { command -v "$1" >/dev/null 2>&1 || missing+=("$2"); }
need_file() { [ -e "$1" ] || missing+=("$2"); }

# --- The program: the build tools, the C++ compiler and terminfo -----------------------------------
need_cmd cmake cmake
need_cmd ninja ninja-build
need_cmd g++ g++
need_file /usr/include/term.h libncurses-dev
# The virtual printer: cairo draws its PDF documents in a monospaced font found through fontconfig.
need_cmd pkg-config pkg-config
need_file /usr/include/cairo/cairo-pdf.h libcairo2-dev
need_cmd fc-match fontconfig
need_file /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf fonts-dejavu-core

# --- The tests, the benchmarks and the package test -----------------------------------------------
if [ "$what" != program ]; then
  need_cmd clang++ clang
  need_cmd tmux tmux
  need_cmd python3 python3
  need_cmd dpkg-shlibdeps dpkg-dev
  need_cmd groff groff-base
  need_file /usr/include/gtest/gtest.h libgtest-dev
  need_file /usr/include/gmock/gmock.h libgmock-dev
  need_file /usr/include/benchmark/benchmark.h libbenchmark-dev
  # libvterm reads the terminal back end's output back as cells; poppler reads the printed PDF
  # documents back; groff checks the manual page.
  need_file /usr/include/vterm.h libvterm-dev
  need_cmd pdftotext poppler-utils
fi

# --- The fuzz targets ------------------------------------------------------------------------------
if [ "$what" = fuzz ]; then
  ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1 || missing+=(libclang-rt-dev)
fi

[ ${#missing[@]} -eq 0 ] && exit 0
# shellcheck disable=SC2207
packages=($(printf '%s\n' "${missing[@]}" | sort -u))
if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
  echo "Installing: ${packages[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq && apt-get install -y -qq "${packages[@]}" >/dev/null || {
    echo "nj93: could not install ${packages[*]}; try: apt-get install ${packages[*]}" >&2
    exit 1
  }
  exit 0
fi
echo "nj93: missing Debian packages ${packages[*]}; install them with: sudo apt-get install ${packages[*]}" >&2
exit 1
