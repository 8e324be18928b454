#!/usr/bin/env python3
"""Prints why each skipped test of the last ctest run skipped: the lines its
test printed after saying "Skipped" (a test's whole output where it says no
more), read from ctest's log, since ctest itself names them only.  A test
skipped inside a run of many (a program run whole, a walk's part) is named
too, by its own name; each test once."""
import re
import sys


def reasons(lines):
    """(name, reason lines) of each test a Google Test run's output says it skipped."""
    found = []
    current, reason, after = None, [], False
    for line in lines:
        run = re.match(r"\[ RUN      \] (\S+)", line)
        if run:
            current, reason, after = run.group(1), [], False
        elif re.search(r"\bSkipped$", line):
            after = True
        elif re.match(r"\[  SKIPPED \] \S+ \(\d+ ms\)", line):
            if current:
                found.append((current, reason))
            current, reason, after = None, [], False
        elif after and line.strip() and not line.startswith("["):
            reason.append(line.strip())
        elif after and not line.strip() and reason:
            after = False
    return found


def skipped(log):
    """(name, reason lines) of each skipped test in a ctest log's text."""
    found = {}
    for block in re.split(r"(?m)^(?=\d+/\d+ Testing: )", log):
        name = re.search(r"^\d+/\d+ Testing: (.*)$", block, re.M)
        output = re.search(r"\nOutput:\n-+\n(.*?)<end of output>", block, re.S)
        if not name or not output:
            continue
        lines = output.group(1).splitlines()
        inside = reasons(lines)
        for test, reason in inside:
            found.setdefault(test, reason or ["(it said nothing)"])
        if inside or not re.search(r"^(Test Skipped|Skip regular expression found)", block, re.M):
            continue
        reason = [line.strip() for line in lines if line.strip() and not line.startswith("[")]
        found.setdefault(name.group(1).strip(), reason or ["(it said nothing)"])
    return list(found.items())


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: skipped.py LastTest.log")
    try:
        with open(sys.argv[1], encoding="utf-8", errors="replace") as f:
            found = skipped(f.read())
    except OSError as e:
        sys.exit(f"skipped.py: {e}")
    if found:
        print(f"\nWhy {len(found)} test{'s' if len(found) != 1 else ''} skipped:")
        for name, reason in found:
            print(f"  {name}: {' '.join(reason)}")


if __name__ == "__main__":
    main()
