#!/bin/sh
# Installs the dependencies, builds everything and runs all tests (the
# window tests on a virtual X server).
set -e
cd "$(dirname "$0")/.."
sh tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
xvfb-run -a -s "-screen 0 1280x800x24" ctest --test-dir build --output-on-failure -j"$(nproc)"
# Every test program takes its private temporary folder with it.
left=$(find build/testtmp -maxdepth 1 -name 'tarnvell-*' 2>/dev/null | head -n 5)
[ -z "$left" ] || { echo "temporary folders left behind by the tests: $left"; exit 1; }
# The engine's tests once more under the address and undefined-behaviour
# checkers (any finding fails the run).
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTVL_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake --build build-asan -j"$(nproc)"
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build-asan -L engine --output-on-failure -j"$(nproc)"
# The fuzz targets: built with clang, every regression corpus replayed, and
# each target fuzzed for a bounded time (any finding fails the run).
sh tools/fuzz.sh 0
sh tools/fuzz.sh 60 project alphabet keys text escapers filters compiler keywordlist script tvl4 webpage scanner scriptform
