#!/usr/bin/env bash
# Installs what the build needs (on Debian), then builds and runs the whole
# test suite three times: the Release build, the AddressSanitizer and
# UndefinedBehaviorSanitizer build, and a bounded run of every fuzz target.
# ImageMagick is there for the test that follows the README's recipe for a
# first demo, which makes its texture with convert.
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake make g++ clang libclang-rt-dev libgtest-dev libbenchmark-dev
          pkg-config libmpg123-dev libasound2-dev libsdl1.2-dev lame sox twolame
          imagemagick)

tools/install_missing.sh "${PACKAGES[@]}"

JOBS=$(nproc)
export CTEST_OUTPUT_ON_FAILURE=1
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

echo "== Release build"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j "$JOBS"
ctest --test-dir build/release -j "$JOBS"

echo "== Sanitizer build"
cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DDEMOPLAYER_SANITIZE=ON
cmake --build build/sanitize -j "$JOBS"
ctest --test-dir build/sanitize -j "$JOBS"

echo "== Fuzz targets (bounded runs)"
CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DDEMOPLAYER_FUZZ=ON
cmake --build build/fuzz -j "$JOBS"
ctest --test-dir build/fuzz -j "$JOBS"
