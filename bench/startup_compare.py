#!/usr/bin/env python3
"""Start-up of the program side by side with a bare Qt 6 Widgets window.

Starts a private X server (Xvfb), then, interleaved round by round,
vazo_minimal_window (a menu bar and a list) and the program with a document
in two cases:

  returning user   preferences that show no help window at start;
  help at start    the default preferences: the help window opens too;

each until its titled windows are shown.  Prints, per subject, the time to
the windows and the resident memory a moment later, the fastest and the
median of the runs, and the ratios of the fastest to the bare window's
(goal for the returning user: within 1.10).  A shared machine only ever adds
delay, so the fastest run is the one compared.

    bench/startup_compare.py [--build build] [--runs 11] [--instructions]

With --instructions each start runs once under valgrind's callgrind and
the instructions to its windows are compared, which a loaded machine does
not move; with --keep as well, the profiles stay in a folder it names, for
callgrind_annotate --inclusive=yes to compare the program with the bare window.
The folder it works in goes at the end otherwise.

Needs the targets vazoduzaz-ave, vazo_minimal_window and vazo_startup_probe
(cmake --build build --target ...).
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

GOAL = 1.10


def free_display():
    for n in range(90, 200):
        if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
            return n
    sys.exit("no free X display number")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "..", "build"))
    ap.add_argument("--runs", type=int, default=11, help="rounds of starts (at least 9)")
    ap.add_argument("--instructions", action="store_true", help="count instructions to the windows (callgrind)")
    ap.add_argument("--keep", action="store_true", help="keep the callgrind profiles (with --instructions)")
    args = ap.parse_args()
    if args.runs < 9 and not args.instructions:
        sys.exit("--runs: at least 9")
    build = os.path.abspath(args.build)
    probe = os.path.join(build, "vazo_startup_probe")
    program = os.path.join(build, "vazoduzaz-ave")
    minimal = os.path.join(build, "vazo_minimal_window")
    for f in (probe, program, minimal):
        if not os.access(f, os.X_OK):
            sys.exit(f"missing {f}: build it first")

    work = tempfile.mkdtemp(prefix="vazo-startup-")
    try:
        compare(args, probe, program, minimal, work)
    finally:
        if args.keep and args.instructions:
            print(f"profiles kept in {work}")
        else:
            shutil.rmtree(work, ignore_errors=True)


def compare(args, probe, program, minimal, work):
    document = os.path.join(work, "Bench.cx10")
    subprocess.run([probe, "document", document], check=True)

    # Each case has a home of its own, so that neither sees the other's
    # preferences; the preferences are written again before every start.
    def home(name, *preferences):
        root = os.path.join(work, name)
        os.makedirs(os.path.join(root, ".config"))
        runtime = os.path.join(root, "runtime")
        os.makedirs(runtime, mode=0o700)
        env = {"HOME": root, "XDG_CONFIG_HOME": os.path.join(root, ".config"), "XDG_RUNTIME_DIR": runtime}
        prefs = [probe, "preferences", os.path.join(root, ".config", "RurozozizIvu10Dirud"), *preferences]
        return env, prefs

    returning, returning_prefs = home("returning")
    helped, helped_prefs = home("help", "help")
    bare, _ = home("bare")
    # name: (titles to wait for, command, environment, preferences to write first)
    subjects = {
        "bare Qt window": ("Minimal Qt window", [minimal], bare, None),
        "returning user": ("(Bench.cx10)", [program, document], returning, returning_prefs),
        "help at start": ("(Bench.cx10)|Vazoduzaz Ave Help", [program, document], helped, helped_prefs),
    }

    display = free_display()
    xvfb = subprocess.Popen(["Xvfb", f":{display}", "-screen", "0", "1600x1000x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    base = dict(os.environ, DISPLAY=f":{display}", QT_QPA_PLATFORM="xcb")
    base.pop("WAYLAND_DISPLAY", None)
    results = {name: [] for name in subjects}
    try:
        for _ in range(100):
            if os.path.exists(f"/tmp/.X11-unix/X{display}"):
                break
            time.sleep(0.05)
        if args.instructions:
            counts = {}
            for name, (titles, command, env, prefs) in subjects.items():
                if prefs:
                    subprocess.run(prefs, check=True)
                out_file = os.path.join(work, name.replace(" ", "-") + ".callgrind")
                counted = [shutil.which("valgrind") or "valgrind", "--tool=callgrind", f"--callgrind-out-file={out_file}", *command]
                out = subprocess.run([probe, "run", titles, *counted],
                                     env=dict(base, VAZO_PROBE_CALLGRIND="1", **env),
                                     capture_output=True, text=True, timeout=600)
                if out.returncode != 0:
                    sys.exit(f"{name}: {out.stderr.strip()[-2000:]}")
                with open(out_file + ".1") as f:
                    counts[name] = next(int(line.split()[1]) for line in f
                                        if line.startswith(("summary:", "totals:")))
            print("instructions to the windows (callgrind), one start each")
            for name, n in counts.items():
                ratio = n / counts["bare Qt window"]
                print(f"{name:16s}  {n / 1e6:8.1f} M   {ratio:.2f}x")
            return
        # One warm-up round (disk cache), then the rounds that count.
        for rounds in (1, args.runs):
            for name in results:
                results[name].clear()
            for _ in range(rounds):
                for name, (titles, command, env, prefs) in subjects.items():
                    if prefs:
                        subprocess.run(prefs, check=True)
                    out = subprocess.run([probe, "run", titles, *command], env=dict(base, **env),
                                         capture_output=True, text=True, timeout=60)
                    if out.returncode != 0:
                        sys.exit(f"{name}: {out.stderr.strip()}")
                    ms, kb, cpu, shown_kb = out.stdout.split()
                    results[name].append((float(ms), int(kb), float(cpu), int(shown_kb)))
    finally:
        xvfb.terminate()
        xvfb.wait()

    # Per subject and measure: the least of the runs, and the median.
    fastest = {n: [min(r[i] for r in rs) for i in range(4)] for n, rs in results.items()}
    median = {n: [statistics.median(r[i] for r in rs) for i in range(4)] for n, rs in results.items()}
    print(f"{args.runs} interleaved starts each: time to the windows; resident memory 0.7 s later")
    print("(and when the windows showed); processor time to the windows, all threads")
    print(f"{'':16s}  {'fastest':>39s}    {'median':>39s}")
    for name in subjects:
        row = "    ".join(f"{ms:7.1f} ms {kb / 1024:5.1f} MB ({shown / 1024:4.1f}) {cpu:6.1f} ms"
                           for ms, kb, cpu, shown in (fastest[name], median[name]))
        print(f"{name:16s}  {row}")
    b = fastest["bare Qt window"]
    for name in ("returning user", "help at start"):
        p = fastest[name]
        goal = f"   (goal: {GOAL}x or less)" if name == "returning user" else ""
        print(f"ratio, {name:14s}  time {p[0] / b[0]:.2f}x   memory {p[1] / b[1]:.2f}x   "
              f"processor {p[2] / b[2]:.2f}x{goal}")


if __name__ == "__main__":
    main()
