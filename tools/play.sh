#!/usr/bin/env bash
# Builds the game and starts it; extra arguments go to the game (e.g. --headless --autopilot).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build.sh build
exec build/drift "$@"
