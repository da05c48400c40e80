#!/usr/bin/env python3
"""Sums up the JSON lines of `drift --headless --autopilot --races A-B` (files, or stdin).

Speed: simulated seconds per wall second of each attempt, median, 10th percentile and minimum, and
the median of the four-car races. With --outcomes, what the autopilot achieved instead: attempts, wins,
falls, respawns, bots fallen and the places, so builds that move the cars differently can be compared.

    build/drift --headless --autopilot --races 1-60 --seed 1 | tools/race-speed.py
    tools/race-fingerprint.sh build/drift | tools/race-speed.py --outcomes
"""
import fileinput
import json
import statistics
import sys


def read_attempts(paths):
    attempts = []
    for line in fileinput.input(paths):
        # Lines of tools/race-fingerprint.sh carry a "seed N: " prefix.
        start = line.find("{")
        if start < 0:
            continue
        try:
            attempts.append(json.loads(line[start:]))
        except json.JSONDecodeError as error:
            sys.exit(f"{fileinput.filename()}:{fileinput.filelineno()}: not a JSON line: {error}")
    if not attempts:
        sys.exit("no race lines in the input")
    return attempts


def percentile(values, share):
    """Linear between the closest ranks, as a spreadsheet's PERCENTILE does."""
    ordered = sorted(values)
    at = share * (len(ordered) - 1)
    low = int(at)
    high = min(low + 1, len(ordered) - 1)
    return ordered[low] + (ordered[high] - ordered[low]) * (at - low)


def speed(attempts):
    if any("simSeconds" not in a or "wallMs" not in a for a in attempts):
        sys.exit("lines without simSeconds or wallMs: speed needs the game's own lines")
    timed = [a for a in attempts if a["wallMs"] > 0]
    ratios = [a["simSeconds"] / (a["wallMs"] / 1000.0) for a in timed]
    four = [a["simSeconds"] / (a["wallMs"] / 1000.0) for a in timed if a.get("players") == 4]
    four_median = f"{statistics.median(four):.0f}" if four else "-"
    print(f"attempts {len(ratios)}  sim/wall median {statistics.median(ratios):.0f}  "
          f"p10 {percentile(ratios, 0.1):.0f}  min {min(ratios):.0f}  4-car median {four_median}")


def outcomes(attempts):
    won = sum(a.get("result") == "won" for a in attempts)
    fell = sum(bool(a.get("fell")) for a in attempts)
    respawned = sum(a.get("respawned", 0) for a in attempts)
    bots_fell = sum(a.get("botsFell", 0) for a in attempts)
    multiplayer = [a for a in attempts if a.get("multiplayer")]
    first = sum(a.get("finishPlace") == 1 for a in multiplayer)
    places = [a["finishPlace"] for a in multiplayer if a.get("finishPlace", 0) > 0]
    mean_place = f"{statistics.mean(places):.2f}" if places else "-"
    print(f"attempts {len(attempts)}  won {won}  fell {fell}  respawned {respawned}  botsFell {bots_fell}  "
          f"multiplayer {len(multiplayer)}: first {first}, mean finishPlace {mean_place}")


def main():
    args = sys.argv[1:]
    if "-h" in args or "--help" in args:
        print(__doc__)
        return
    show_outcomes = "--outcomes" in args
    paths = [a for a in args if a != "--outcomes"]
    unknown = [p for p in paths if p.startswith("--")]
    if unknown:
        sys.exit(f"unknown option {unknown[0]}\n{__doc__}")
    attempts = read_attempts(paths)
    if show_outcomes:
        outcomes(attempts)
    else:
        speed(attempts)


if __name__ == "__main__":
    main()
