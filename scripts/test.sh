#!/usr/bin/env bash
# Runs the whole test suite of an existing build (widgets on the offscreen platform).
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j"$(nproc)"
