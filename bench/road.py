#!/usr/bin/env python3
"""The road bot's whole game, timed: no display, the headless player.

    bench/road.py [--build DIR] [--runs N] [--seed N]

Builds ostrel-play and the pictures in DIR (a Release build configured with
-DOSTREL_BENCH=ON, configured here when DIR has no build yet), then plays
tests/bot/road_bot.py N times with the bot's fixed seed and prints the
median, quartiles and range of the wall time, and the peak resident set of
the largest process of a run (the bot or the player it drives), from wait4.
"""

import argparse
import os
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BOT = os.path.join(ROOT, "tests", "bot", "road_bot.py")


def build(folder):
    if not os.path.exists(os.path.join(folder, "build.ninja")):
        subprocess.run(["cmake", "-S", ROOT, "-B", folder, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                        "-DOSTREL_BENCH=ON", "-DOSTREL_TESTS=OFF"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", folder, "--target", "ostrel-play", "ostrel_pictures"], check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "bench"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--seed", type=int, default=20011001)
    args = parser.parse_args()

    folder = os.path.abspath(args.build)
    build(folder)
    player = os.path.join(folder, "ostrel-play")
    times, memory = [], []
    for _ in range(args.runs):
        start = time.perf_counter()
        child = subprocess.Popen([sys.executable, BOT, player, "--seed", str(args.seed)],
                                 stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        output = child.stdout.read()
        _, status, usage = os.wait4(child.pid, 0)
        elapsed = time.perf_counter() - start
        child.stdout.close()
        if status != 0:
            sys.stdout.write(output.decode("utf-8", "replace"))
            sys.exit("the road bot failed")
        times.append(elapsed)
        memory.append(usage.ru_maxrss / 1024)
    q = statistics.quantiles(times, n=4) if len(times) > 1 else [times[0]] * 3
    print("road bot (seed %d): median %.2f s (quartiles %.2f-%.2f, range %.2f-%.2f, %d runs), "
          "peak memory %.1f MiB" % (args.seed, statistics.median(times), q[0], q[2], min(times), max(times),
                                    len(times), max(memory)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
