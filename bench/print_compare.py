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
the first printout after a start pays; at the listing's stored sizes 8
and 24 (the bare drawing's lines at the size and step the program prints
them at on landscape A4: 24 fits its width at 9).  With --instructions the
runs are counted in instructions (valgrind's callgrind, from the start of
the printout to its end), which a loaded machine does not move.  Prints the wall and processor time
of the printout (all threads), the fastest and the median of the runs, and
the ratios of the fastest to the bare program's (goal: within 1.5).  A
shared machine only ever adds delay, so the fastest run is the one compared.

    bench/print_compare.py [--build build] [--runs 7] [--sizes 8,24] [--instructions]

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


# The stored size, and the size and step the program's lines print at.
PRINTED = {8: ("8", "10"), 24: ("9", "11")}
# Where the printout starts and ends, for callgrind's count.
COUNTED = {"bare": "bench::writeBareListing*", "dialog": "CXM::printallthemonths*"}


def once(probe, mode, size, pdf, env, instructions):
    """(wall ms, processor ms) of one run; with `instructions`, (instructions, same)."""
    args = [probe, mode, pdf] + (list(PRINTED[size]) if mode == "bare" else [str(size)])
    if instructions:
        out_file = pdf + ".callgrind"
        args = ["valgrind", "--tool=callgrind", "--collect-atstart=no", f"--toggle-collect={COUNTED[mode]}",
                f"--callgrind-out-file={out_file}"] + args
    out = subprocess.run(args, env=env, capture_output=True, text=True, timeout=3600)
    if out.returncode != 0:
        sys.exit(f"{mode} {size}: {out.stderr.strip()[-2000:]}")
    if not instructions:
        ms, cpu, _ = out.stdout.split()
        return float(ms), float(cpu)
    with open(out_file) as f:
        total = next(int(line.split()[1]) for line in f if line.startswith("totals:") or line.startswith("summary:"))
    os.remove(out_file)
    return float(total), float(total)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "..", "build"))
    ap.add_argument("--runs", type=int, default=7, help="rounds (at least 3)")
    ap.add_argument("--sizes", default="8,24", help="the listing's stored sizes, of 8 and 24")
    ap.add_argument("--instructions", action="store_true", help="count instructions (callgrind), one round")
    args = ap.parse_args()
    sizes = [int(s) for s in args.sizes.split(",")]
    if any(s not in PRINTED for s in sizes):
        sys.exit("--sizes: of 8 and 24")
    if args.runs < 3 and not args.instructions:
        sys.exit("--runs: at least 3")
    probe = os.path.join(os.path.abspath(args.build), "vazo_print_probe")
    if not os.access(probe, os.X_OK):
        sys.exit(f"missing {probe}: build it first")

    work = tempfile.mkdtemp(prefix="vazo-print-")
    runtime = os.path.join(work, "runtime")
    os.makedirs(runtime, mode=0o700)
    env = dict(os.environ, HOME=work, XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="offscreen")
    subjects = {"bare Qt": "bare", "program": "dialog"}
    results = {(name, size): [] for name in subjects for size in sizes}
    try:
        # One warm-up round (disk cache), then the rounds that count.
        for rounds in ((1,) if args.instructions else (1, args.runs)):
            for runs in results.values():
                runs.clear()
            for _ in range(rounds):
                for size in sizes:
                    for name, mode in subjects.items():
                        pdf = os.path.join(work, f"{mode}.pdf")
                        results[(name, size)].append(once(probe, mode, size, pdf, env, args.instructions))
                        os.remove(pdf)
    finally:
        shutil.rmtree(work, ignore_errors=True)

    fastest = {k: [min(r[i] for r in rs) for i in range(2)] for k, rs in results.items()}
    median = {k: [statistics.median(r[i] for r in rs) for i in range(2)] for k, rs in results.items()}
    if args.instructions:
        print("instructions of the printout (callgrind), one fresh process each")
        for size in sizes:
            b, p = fastest[("bare Qt", size)][0], fastest[("program", size)][0]
            print(f"size {size:2d}  bare Qt {b / 1e9:6.2f} G   program {p / 1e9:6.2f} G   ratio {p / b:.2f}x")
        return
    print(f"{args.runs} interleaved fresh processes each: the printout's wall and processor time")
    print(f"{'':18s}  {'fastest':>21s}    {'median':>21s}")
    for size in sizes:
        for name in subjects:
            row = "    ".join(f"{ms:7.0f} ms {cpu:7.0f} ms" for ms, cpu in (fastest[(name, size)], median[(name, size)]))
            print(f"{name + ' size ' + str(size):18s}  {row}")
        b, p = fastest[("bare Qt", size)], fastest[("program", size)]
        print(f"ratio size {size:2d}      wall {p[0] / b[0]:.2f}x   processor {p[1] / b[1]:.2f}x   (goal: {GOAL}x or less)")


if __name__ == "__main__":
    main()
