#!/usr/bin/env bash
# Checks that the tools and libraries the build needs are on this machine.  As root it installs what is
# missing with apt-get; otherwise it says what is missing and how to install it.
set -u
missing=()
need_cmd() { command -v "$1" >/dev/null 2>&1 || missing+=("$2"); }
need_file() { [ -e "$1" ] || missing+=("$2"); }

need_cmd cmake cmake
need_cmd ninja ninja-build
need_cmd g++ g++
need_cmd clang++ clang
need_cmd tmux tmux
need_file /usr/include/ncursesw/curses.h libncurses-dev
need_file /usr/include/gtest/gtest.h libgtest-dev
need_file /usr/include/gmock/gmock.h libgmock-dev
need_file /usr/include/benchmark/benchmark.h libbenchmark-dev
# The virtual printer: cairo draws its PDF documents in a monospaced font found through fontconfig.
need_cmd pkg-config pkg-config
need_file /usr/include/cairo/cairo-pdf.h libcairo2-dev
need_cmd fc-match fontconfig
need_file /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf fonts-dejavu-core
# The tests only: libvterm reads the terminal back end's output back as cells; poppler reads the
# printed PDF documents back.
if [ "${NJ93_NEED_TESTS:-0}" = 1 ]; then
  need_file /usr/include/vterm.h libvterm-dev
  need_cmd pdftotext poppler-utils
fi
if [ "${NJ93_NEED_FUZZER:-0}" = 1 ]; then
  ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1 || missing+=(libclang-rt-dev)
fi

[ ${#missing[@]} -eq 0 ] && exit 0
# shellcheck disable=SC2207
packages=($(printf '%s\n' "${missing[@]}" | sort -u))
if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
  echo "Installing: ${packages[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq && apt-get install -y -qq "${packages[@]}" >/dev/null || {
    echo "nj93: could not install ${packages[*]}" >&2
    exit 1
  }
  exit 0
fi
echo "nj93 needs these Debian packages: ${packages[*]}" >&2
echo "Install them with: sudo apt-get install ${packages[*]}" >&2
exit 1
