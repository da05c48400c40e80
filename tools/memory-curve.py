#!/usr/bin/env python3
"""Plays races 1..N headless with the autopilot and prints the game's resident memory every STEP races,
to show whether a long run stays flat. Extra arguments go to the game (e.g. --stats).

    tools/memory-curve.py build/drift 1000 50 [--stats]
"""
import json
import subprocess
import sys
import tempfile


def resident_mb(pid):
    """None once the game has exited."""
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024.0
    except FileNotFoundError:
        pass
    return None


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    binary, races, step, extra = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4:]
    with tempfile.TemporaryDirectory() as data_dir:
        game = subprocess.Popen(
            [binary, "--headless", "--autopilot", "--races", f"1-{races}", "--seed", "1",
             "--data-dir", data_dir, *extra],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        curve = []
        mark = step
        for line in game.stdout:
            if not line.startswith('{"attempt"'):
                continue
            race = json.loads(line)["race"]
            if race >= mark:
                mb = resident_mb(game.pid)
                if mb is not None:
                    curve.append((race, mb))
                mark += step
        game.wait()
    for race, mb in curve:
        print(f"race {race:5d}  {mb:7.1f} MB")
    settled = [mb for race, mb in curve if race >= step]
    if settled:
        print(f"after race {curve[0][0]}: {max(settled) - min(settled):.2f} MB from lowest to highest")


if __name__ == "__main__":
    main()
