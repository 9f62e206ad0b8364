#!/bin/sh
# Installs the dependencies, builds everything and runs all tests (the
# window tests on a virtual X server).
set -e
cd "$(dirname "$0")/.."
sh tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
xvfb-run -a -s "-screen 0 1280x800x24" ctest --test-dir build --output-on-failure -j"$(nproc)"
