#!/usr/bin/env bash
# Prints the autopilot's race lines for seeds 1-3, races 1-60, without the wall-clock field, so two
# builds can be compared line for line: tools/race-fingerprint.sh [BINARY] > FILE, then diff.
set -euo pipefail
binary="${1:-build/drift}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for seed in 1 2 3; do
    mkdir -p "$work/$seed"
    "$binary" --headless --autopilot --races 1-60 --seed "$seed" --data-dir "$work/$seed" \
        > "$work/$seed.jsonl" 2>/dev/null &
done
wait
for seed in 1 2 3; do
    sed -E "s/,\"wallMs\":[0-9.e+-]+//; s/^/seed $seed: /" "$work/$seed.jsonl"
done
