#!/usr/bin/env bash
# Before/after contact sheet: takes a --screenshot with each of two game binaries for every
# "race seed seconds" line of LIST (# comments) and lays them out on one PNG, before left, after right,
# one row per line. Extra arguments go to both binaries (e.g. --size 540x960).
#   tools/contact-sheet.sh BEFORE AFTER LIST OUT.png [ARGS...]
set -euo pipefail
if [[ $# -lt 4 ]]; then
    echo "usage: $0 BEFORE AFTER LIST OUT.png [ARGS...]" >&2
    exit 2
fi
before="$1" after="$2" list="$3" out="$4"
shift 4
for binary in "$before" "$after"; do
    [[ -x "$binary" ]] || { echo "$0: $binary is not an executable" >&2; exit 2; }
done
[[ -r "$list" ]] || { echo "$0: cannot read $list" >&2; exit 2; }
sheet="$(dirname "$0")/../build/tools/contactsheet/contactsheet"
[[ -x "$sheet" ]] || { echo "$0: build $sheet first (tools/build.sh)" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
images=()
pids=()
row=0
while read -r race seed at rest; do
    [[ -z "${race:-}" || "$race" == \#* ]] && continue
    if [[ ! "$race" =~ ^[0-9]+$ || ! "${seed:-}" =~ ^[0-9]+$ || ! "${at:-}" =~ ^[0-9.]+$ || -n "${rest:-}" ]]; then
        echo "$0: $list: want 'race seed seconds', got '$race ${seed:-} ${at:-} ${rest:-}'" >&2
        exit 2
    fi
    row=$((row + 1))
    for side in before after; do
        binary="${!side}"
        shot="$work/$row-$side.png"
        # Each run gets its own save, so runs side by side do not see each other's scores.
        mkdir -p "$work/$row-$side.data"
        "$binary" --race "$race" --seed "$seed" --autopilot --screenshot "$shot" --at "$at" \
            --data-dir "$work/$row-$side.data" "$@" >/dev/null 2>"$shot.log" &
        pids+=($!)
        images+=("$shot")
    done
    echo "row $row: race $race, seed $seed, at $at s"
done <"$list"
for pid in "${pids[@]}"; do
    wait "$pid" || { echo "$0: a screenshot run failed:" >&2; tail -n 5 "$work"/*.log >&2; exit 1; }
done
"$sheet" --columns 2 "$out" "${images[@]}"
echo "wrote $out"
