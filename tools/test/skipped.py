#!/usr/bin/env python3
"""Prints why each skipped test of the last ctest run skipped: the lines its
test printed after saying "Skipped" (a test's whole output where it says no
more), read from ctest's log, since ctest itself names them only."""
import re
import sys


def skipped(log):
    """(name, reason lines) of each skipped test in a ctest log's text."""
    found = []
    for block in re.split(r"(?m)^(?=\d+/\d+ Testing: )", log):
        name = re.search(r"^\d+/\d+ Testing: (.*)$", block, re.M)
        output = re.search(r"\nOutput:\n-+\n(.*?)<end of output>", block, re.S)
        if not name or not output or not re.search(r"^(Test Skipped|Skip regular expression found)", block, re.M):
            continue
        lines = output.group(1).splitlines()
        reason = []
        for i, line in enumerate(lines):
            if re.search(r"\bSkipped$", line):
                for after in lines[i + 1:]:
                    if after.startswith("[  SKIPPED ]") or (not after.strip() and reason):
                        break
                    if after.strip():
                        reason.append(after.strip())
        if not reason:
            reason = [line.strip() for line in lines if line.strip() and not line.startswith("[")]
        found.append((name.group(1).strip(), reason or ["(it said nothing)"]))
    return found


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
