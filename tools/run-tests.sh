#!/usr/bin/env bash
# Installs what the build and the tests need, builds everything and runs the
# whole test suite. Usage: tools/run-tests.sh
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-dependencies.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
ctest --test-dir build --output-on-failure -j "$(nproc)"
