#!/usr/bin/env python3
"""The test runs themselves, wherever a developer stands: under temporary
folders whose paths hold a quote, a "$", a backquote or a blank (that one
100 characters long, with a letter beyond ASCII), `make configure` (a build
folder configured from nothing, inside the temporary folder), a program
built there (under the longest, the resources' own step too) and a Qt test
program run, each leaving nothing behind; under the longest, the whole-program tests,
and a test program's own folder gone however the program ends; and `make
run-tests` running the tests under such a folder of its own, leaving
nothing behind, and saying why a test skipped.  (Every test runs under that
folder in every `make test`, each alone and in its program's whole run.)

Arguments: the source folder, a Qt test program, the whole-program test
program and its display runner (the last two absent without a display)."""
import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest

SOURCE, QT_TESTS = sys.argv[1], sys.argv[2]
E2E = sys.argv[3:5]
# Tests of the Qt test program that may run in one process.
SOME = "Catalogue.*"


def awkwardfolder(parent):
    """A new folder under `parent` whose path is 100 characters long."""
    path = os.path.join(parent, "Temporäre Dateien é")
    path += "x" * (100 - len(path))
    os.mkdir(path)
    return path


# Temporary folders' names that a shell would read otherwise than as a path
# (a blank: awkwardfolder's).
AWKWARD = ["it's", "$x", "`one`"]


def environment(tmpdir):
    env = dict(os.environ, TMPDIR=tmpdir)
    for variable in ("MAKEFLAGS", "MAKELEVEL", "MFLAGS"):
        env.pop(variable, None)
    return env


def run(command, tmpdir, timeout=300):
    return subprocess.run(command, env=environment(tmpdir), capture_output=True, text=True,
                          errors="replace", timeout=timeout)


def awkwardfolders(parent):
    """A folder under `parent` for each awkward name, the longest last."""
    folders = [os.path.join(parent, name) for name in AWKWARD]
    for folder in folders:
        os.mkdir(folder)
    return folders + [awkwardfolder(parent)]


class UnderEveryAwkwardFolder(unittest.TestCase):
    """Configured, built and tested, the Makefile's way and the tests'
    own, under each awkward temporary folder (the build folder inside it)."""

    def test_configures_builds_and_tests_under_every_awkward_folder(self):
        with tempfile.TemporaryDirectory(prefix="r-", dir="/tmp") as parent:
            folders = awkwardfolders(parent)
            for tmp in folders:
                with self.subTest(tmpdir=tmp):
                    build = os.path.join(tmp, "build it's")
                    done = run(["make", "--no-print-directory", "-C", SOURCE, "configure", "BUILD=" + build],
                               tmp, timeout=300)
                    self.assertEqual(done.returncode, 0, done.stdout[-3000:] + done.stderr[-3000:])
                    self.assertTrue(os.path.isfile(os.path.join(build, "build.ninja")))
                    self.assertEqual(sorted(os.listdir(tmp)), ["build it's"], "configure left its files")
                    # A program; under the longest, the resources' rcc step too, which
                    # names its files itself (and asks for much of the build).
                    targets = ["vazo_minimal_window"]
                    if tmp == folders[-1]:
                        targets.append("src/resources/qrc_vazo_resources.cpp")
                    done = run(["cmake", "--build", build, "--target"] + targets, tmp, timeout=600)
                    self.assertEqual(done.returncode, 0, done.stdout[-3000:] + done.stderr[-3000:])
                    done = run([QT_TESTS, "--gtest_filter=" + SOME], tmp)
                    self.assertEqual(done.returncode, 0, done.stdout[-3000:] + done.stderr[-3000:])
                    self.assertIn("[  PASSED  ]", done.stdout)
                    self.assertEqual(sorted(os.listdir(tmp)), ["build it's"], "the tests left their files")


class UnderTheLongestFolder(unittest.TestCase):
    def setUp(self):
        self.parent = tempfile.TemporaryDirectory(prefix="r-", dir="/tmp")
        self.tmp = awkwardfolder(self.parent.name)
        self.assertEqual(len(self.tmp), 100)

    def tearDown(self):
        self.parent.cleanup()

    def leftover(self):
        return sorted(os.listdir(self.tmp))

    @unittest.skipUnless(len(E2E) == 2, "needs the whole-program tests and Xvfb")
    def test_the_whole_program_tests_pass_and_leave_nothing(self):
        program, display = E2E
        done = run([display, program], self.tmp)
        self.assertEqual(done.returncode, 0, done.stdout[-3000:] + done.stderr[-3000:])
        self.assertNotIn("[  SKIPPED ]", done.stdout)
        self.assertEqual(self.leftover(), [])

    def test_a_killed_test_programs_folder_goes_too(self):
        for end in (signal.SIGKILL, signal.SIGABRT):
            with self.subTest(signal=end.name):
                # Runs its tests over and over until it is ended.
                running = subprocess.Popen([QT_TESTS, "--gtest_filter=" + SOME, "--gtest_repeat=-1"],
                                           env=environment(self.tmp),
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                try:
                    deadline = time.monotonic() + 60
                    while not self.leftover() and time.monotonic() < deadline:
                        time.sleep(0.05)
                    self.assertNotEqual(self.leftover(), [], "the program made no folder")
                    time.sleep(0.5)
                finally:
                    running.send_signal(end)
                    running.wait()
                deadline = time.monotonic() + 20
                while self.leftover() and time.monotonic() < deadline:
                    time.sleep(0.05)
                self.assertEqual(self.leftover(), [])


class MakeRunTests(unittest.TestCase):
    def test_says_why_a_test_skipped(self):
        with tempfile.TemporaryDirectory() as build:
            with open(os.path.join(build, "CTestTestfile.cmake"), "w") as f:
                f.write('add_test(Shelf.Skips "/bin/sh" "-c" "printf \'%s\\\\n\' '
                        '\'[ RUN      ] Shelf.Skips\' \'x_test.cpp:3: Skipped\' '
                        '\'needs a shelf of oak\' \'\' \'[  SKIPPED ] Shelf.Skips (0 ms)\'")\n'
                        'set_tests_properties(Shelf.Skips PROPERTIES '
                        'SKIP_REGULAR_EXPRESSION "\\\\[  SKIPPED \\\\]")\n'
                        'add_test(Shelf.Holds "/bin/sh" "-c" "echo holds")\n')
            done = run(["make", "--no-print-directory", "-C", SOURCE, "run-tests", "BUILD=" + build],
                       tempfile.gettempdir(), timeout=120)
            self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
            self.assertRegex(done.stdout, r"Shelf\.Skips: needs a shelf of oak")
            self.assertNotIn("Shelf.Holds:", done.stdout)

    def test_runs_the_tests_under_an_awkward_folder_and_leaves_nothing(self):
        with tempfile.TemporaryDirectory(prefix="r-", dir="/tmp") as parent, \
                tempfile.TemporaryDirectory() as build:
            with open(os.path.join(build, "CTestTestfile.cmake"), "w") as f:
                f.write('add_test(Shelf.Where "/bin/sh" "-c" "printf \'%s\' \\"$TMPDIR\\" > where.txt")\n')
            done = run(["make", "--no-print-directory", "-C", SOURCE, "run-tests", "BUILD=" + build],
                       parent, timeout=120)
            self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
            with open(os.path.join(build, "where.txt"), encoding="utf-8") as f:
                where = f.read()
            self.assertTrue(where.startswith(parent + "/"), where)
            for awkward in ["'", "$x", "`", " ", "é"]:
                self.assertIn(awkward, where)
            self.assertGreaterEqual(len(where), 100)
            self.assertEqual(os.listdir(parent), [])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
