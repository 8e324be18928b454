#!/usr/bin/env python3
"""Start-up of the program side by side with a bare Qt 6 Widgets window.

Starts a private X server (Xvfb), then, alternating, the program with a
document (as a returning user starts it: preferences that show no help window
at start) and vazo_minimal_window (a menu bar and a list), each until its
titled window is shown, and prints the median time to the window, the
resident memory a moment later, and the ratios (goal: within 1.25).

    bench/startup_compare.py [--build build] [--runs 15]

Needs the targets vazoduzaz-ave, vazo_minimal_window and vazo_startup_probe
(cmake --build build --target ...).
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time


def free_display():
    for n in range(90, 200):
        if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
            return n
    sys.exit("no free X display number")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "..", "build"))
    ap.add_argument("--runs", type=int, default=15)
    args = ap.parse_args()
    build = os.path.abspath(args.build)
    probe = os.path.join(build, "vazo_startup_probe")
    program = os.path.join(build, "vazoduzaz-ave")
    minimal = os.path.join(build, "vazo_minimal_window")
    for f in (probe, program, minimal):
        if not os.access(f, os.X_OK):
            sys.exit(f"missing {f}: build it first")

    work = tempfile.mkdtemp(prefix="vazo-startup-")
    document = os.path.join(work, "Bench.cx10")
    subprocess.run([probe, "document", document], check=True)
    home = os.path.join(work, "home")
    os.makedirs(os.path.join(home, ".config"))
    preferences = os.path.join(home, ".config", "RurozozizIvu10Dirud")
    runtime = os.path.join(work, "runtime")
    os.makedirs(runtime, mode=0o700)

    display = free_display()
    xvfb = subprocess.Popen(["Xvfb", f":{display}", "-screen", "0", "1600x1000x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    env = dict(os.environ, DISPLAY=f":{display}", HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="xcb")
    env.pop("WAYLAND_DISPLAY", None)
    try:
        for _ in range(100):
            if os.path.exists(f"/tmp/.X11-unix/X{display}"):
                break
            time.sleep(0.05)
        subjects = {
            "program": ["(Bench.cx10)", program, document],
            "bare Qt": ["Minimal Qt window", minimal],
        }
        results = {name: [] for name in subjects}
        # One warm-up run each (disk cache), then alternate.
        for runs in (1, args.runs):
            subprocess.run([probe, "preferences", preferences], check=True)
            for name in results:
                results[name].clear()
            for _ in range(runs):
                for name, (title, *command) in subjects.items():
                    out = subprocess.run([probe, "run", title, *command], env=env, capture_output=True,
                                         text=True, timeout=60)
                    if out.returncode != 0:
                        sys.exit(f"{name}: {out.stderr.strip()}")
                    ms, kb = out.stdout.split()
                    results[name].append((float(ms), int(kb)))
    finally:
        xvfb.terminate()
        xvfb.wait()

    med = {n: (statistics.median(r[0] for r in rs), statistics.median(r[1] for r in rs))
           for n, rs in results.items()}
    for name, (ms, kb) in med.items():
        print(f"{name:8s}  {ms:7.1f} ms to the window   {kb / 1024:6.1f} MB resident   (median of {args.runs})")
    p, b = med["program"], med["bare Qt"]
    print(f"ratio     time {p[0] / b[0]:.2f}x   memory {p[1] / b[1]:.2f}x   (goal: 1.25x or less)")


if __name__ == "__main__":
    main()
