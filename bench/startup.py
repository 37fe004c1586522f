#!/usr/bin/env python3
"""Start-up of the game's window against a bare Qt window, under Xvfb.

    bench/startup.py [--build DIR] [--runs N] [--display :81] [--zoom Z]

Builds `ostrel` and the bare window (bench/bare_window.cpp: one Japanese
label in the title's face, same compiler, flags and Qt) in DIR, a Release
build configured with -DOSTREL_BENCH=ON (configured here when DIR has no
build yet). Starts its own Xvfb on the display, then runs the two programs
in turn, N times each, the first of each pair alternating; the bare window
is made as large as the game's window at the zoom. A run is timed
from just before the program is started to the line "first-paint" on its
standard output: with OSTREL_EXIT_AFTER_FIRST_PAINT=1 both print it once
their window has been painted the first time, and end. The peak memory of
each run is its maximum resident set, from wait4 for that child alone.

The game runs in a fresh settings folder that holds only the zoom (x1 by
default, the bare window's size; --zoom 2 is what a first start on a
1024 x 768 screen takes); its player's files go where a portable game keeps
them, beside the binary. Prints the median, quartiles and range of both and
the ratio of the medians, and a table row for docs/performance.md.
"""

import argparse
import os
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def build(folder):
    if not os.path.exists(os.path.join(folder, "build.ninja")):
        subprocess.run(["cmake", "-S", ROOT, "-B", folder, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                        "-DOSTREL_BENCH=ON", "-DOSTREL_TESTS=OFF"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", folder, "--target", "ostrel", "ostrel_bare_window"], check=True)


def start_xvfb(display):
    if not shutil.which("Xvfb"):
        sys.exit("startup.py needs Xvfb: sudo apt-get install -y xvfb")
    server = subprocess.Popen(["Xvfb", display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    socket = "/tmp/.X11-unix/X" + display.lstrip(":")
    for _ in range(100):
        if os.path.exists(socket):
            return server
        if server.poll() is not None:
            break
        time.sleep(0.05)
    server.kill()
    sys.exit("Xvfb did not start on " + display)


def run_once(command, env, timeout=60.0):
    """Seconds to the first paint and the peak resident set in KiB."""
    start = time.perf_counter()
    child = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    painted = None
    line = b""
    while painted is None:
        ready, _, _ = select.select([child.stdout], [], [], max(0.0, start + timeout - time.perf_counter()))
        if not ready:
            child.kill()
            break
        chunk = os.read(child.stdout.fileno(), 256)
        if not chunk:
            break
        line += chunk
        if b"first-paint\n" in line:
            painted = time.perf_counter() - start
    _, status, usage = os.wait4(child.pid, 0)
    child.stdout.close()
    if painted is None:
        raise RuntimeError("%s reported no first paint (status %d)" % (command[0], status))
    return painted, usage.ru_maxrss


def describe(values, unit, scale):
    v = sorted(x * scale for x in values)
    q = statistics.quantiles(v, n=4) if len(v) > 1 else [v[0]] * 3
    return "median %.1f %s (quartiles %.1f-%.1f, range %.1f-%.1f, %d runs)" % (
        statistics.median(v), unit, q[0], q[2], v[0], v[-1], len(v))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "bench"))
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--display", default=":81")
    parser.add_argument("--zoom", type=int, default=1)
    args = parser.parse_args()

    folder = os.path.abspath(args.build)
    build(folder)
    game = os.path.join(folder, "ostrel")
    # The bare window as large as the game's at this zoom (401 x 291 at x1).
    bare = [os.path.join(folder, "bench", "ostrel_bare_window"), str(401 * args.zoom), str(291 * args.zoom)]

    settings = tempfile.mkdtemp(prefix="ostrel-startup-")
    os.makedirs(os.path.join(settings, "config", "ostrel"))
    with open(os.path.join(settings, "config", "ostrel", "ostrel.conf"), "w") as f:
        f.write("[view]\nzoom=%d\nfullScreen=false\n" % args.zoom)
    env = dict(os.environ, DISPLAY=args.display, QT_QPA_PLATFORM="xcb", OSTREL_EXIT_AFTER_FIRST_PAINT="1",
               XDG_CONFIG_HOME=os.path.join(settings, "config"), XDG_DATA_HOME=os.path.join(settings, "data"))
    env.pop("WAYLAND_DISPLAY", None)

    server = start_xvfb(args.display)
    results = {"game": ([], []), "bare": ([], [])}
    try:
        # One of each first, not counted: the files come into the page cache.
        run_once([game], env)
        run_once(bare, env)
        for i in range(args.runs):
            order = [("game", [game]), ("bare", bare)]
            if i % 2:
                order.reverse()
            for name, program in order:
                seconds, kib = run_once(program, env)
                results[name][0].append(seconds)
                results[name][1].append(kib)
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(settings, ignore_errors=True)

    for name, label in (("game", "ostrel (title)"), ("bare", "bare window")):
        times, memory = results[name]
        print("%-15s first paint %s" % (label, describe(times, "ms", 1000)))
        print("%-15s peak memory %s" % ("", describe(memory, "MiB", 1 / 1024)))
    t_game = statistics.median(results["game"][0])
    t_bare = statistics.median(results["bare"][0])
    m_game = statistics.median(results["game"][1])
    m_bare = statistics.median(results["bare"][1])
    print("ratio: first paint %.2f (goal 1.25), peak memory %.2f (goal 1.5)" % (t_game / t_bare, m_game / m_bare))
    print("| first paint, x%d | %.1f ms | %.1f ms | %.2f | 1.25 |" % (args.zoom, t_game * 1000, t_bare * 1000,
                                                                    t_game / t_bare))
    print("| peak memory, x%d | %.1f MiB | %.1f MiB | %.2f | 1.5 |" % (args.zoom, m_game / 1024, m_bare / 1024,
                                                                      m_game / m_bare))
    return 0


if __name__ == "__main__":
    sys.exit(main())
