#!/usr/bin/env python3
"""Print All Months of a full year side by side with a bare Qt program
drawing the same pages, each in a fresh process.

Runs vazo_print_probe by turns, round by round:

  bare Qt        Qt's PDF writer and a QPainter alone, the same pages and
                 lines in the same font (bench/print/bare_listing.h);
  program        Print All Months the user's way: the main window showing
                 a full year, the print dialogs answered, a PDF file
                 (bench/print/user_way.h), timed from the print dialog's
                 Print to the file at its name;

each a new process on the offscreen platform, so that every run pays what
the first printout after a start pays.  Prints the wall and processor time
of the printout (all threads), the fastest and the median of the runs, and
the ratios of the fastest to the bare program's (goal: within 1.5).  A
shared machine only ever adds delay, so the fastest run is the one compared.

    bench/print_compare.py [--build build] [--runs 7]

Needs the target vazo_print_probe (cmake --build build --target ...).
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

GOAL = 1.5


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "..", "build"))
    ap.add_argument("--runs", type=int, default=7, help="rounds (at least 3)")
    args = ap.parse_args()
    if args.runs < 3:
        sys.exit("--runs: at least 3")
    probe = os.path.join(os.path.abspath(args.build), "vazo_print_probe")
    if not os.access(probe, os.X_OK):
        sys.exit(f"missing {probe}: build it first")

    work = tempfile.mkdtemp(prefix="vazo-print-")
    runtime = os.path.join(work, "runtime")
    os.makedirs(runtime, mode=0o700)
    env = dict(os.environ, HOME=work, XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="offscreen")
    subjects = {"bare Qt": "bare", "program": "dialog"}
    results = {name: [] for name in subjects}
    try:
        # One warm-up round (disk cache), then the rounds that count.
        for rounds in (1, args.runs):
            for name in results:
                results[name].clear()
            for _ in range(rounds):
                for name, mode in subjects.items():
                    pdf = os.path.join(work, f"{mode}.pdf")
                    out = subprocess.run([probe, mode, pdf], env=env, capture_output=True, text=True,
                                         timeout=300)
                    if out.returncode != 0:
                        sys.exit(f"{name}: {out.stderr.strip()}")
                    ms, cpu, _ = out.stdout.split()
                    results[name].append((float(ms), float(cpu)))
                    os.remove(pdf)
    finally:
        shutil.rmtree(work, ignore_errors=True)

    fastest = {n: [min(r[i] for r in rs) for i in range(2)] for n, rs in results.items()}
    median = {n: [statistics.median(r[i] for r in rs) for i in range(2)] for n, rs in results.items()}
    print(f"{args.runs} interleaved fresh processes each: the printout's wall and processor time")
    print(f"{'':10s}  {'fastest':>21s}    {'median':>21s}")
    for name in subjects:
        row = "    ".join(f"{ms:7.0f} ms {cpu:7.0f} ms" for ms, cpu in (fastest[name], median[name]))
        print(f"{name:10s}  {row}")
    b, p = fastest["bare Qt"], fastest["program"]
    print(f"ratio       wall {p[0] / b[0]:.2f}x   processor {p[1] / b[1]:.2f}x   (goal: {GOAL}x or less)")


if __name__ == "__main__":
    main()
