#!/usr/bin/env bash
# Times continuous integration as a build machine meets it: a cold run (a
# fresh clone, an empty compiler cache) and a warm one (the same clone after
# a one-line change to a source of the core, with the cache the cold run
# filled), each `.ci/run` whole, and prints each run's steps and total.
#
#   bench/ci_times.sh [warm]   (JOBS=n: compilers and tests at once, default every core)
#
# "warm" skips the cold run: the clone is built and tested once untimed with
# the machine's own compiler cache, then timed after the change.  The clone,
# its build folders and the cold run's cache are made in a folder of their
# own under TMPDIR and removed at the end; the machine's cache and the
# checkout are left as they are.  A true CI figure wants the machine's every
# core and nothing else running.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/vazo-ci-times.XXXXXX")
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
export JOBS=${JOBS:-$(nproc)}
clone=$work/clone
git clone --quiet --no-hardlinks "$here" "$clone"
# The tests' costs a run keeps for the next: the clone's own.
export VAZO_CI_CACHE=$work/ci-cache

# Runs .ci/run in the clone, keeps its log; prints its step times.
timed() {
  local label=$1 log=$work/$1.log
  local start=$SECONDS
  if ! "$clone/.ci/run" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "ci_times: the $label run failed (its log: $log)" >&2
    trap - EXIT
    exit 1
  fi
  echo "$label run, JOBS=$JOBS, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg) at the end:"
  sed -n '/^CI steps/,$p' "$log" | sed 's/^/  /'
  echo "  wall: $((SECONDS - start)) s"
}

if [ "${1:-}" != warm ]; then
  CCACHE_DIR=$work/ccache timed cold
  export CCACHE_DIR=$work/ccache
else
  "$clone/.ci/run" >"$work/untimed.log" 2>&1 || { tail -n 60 "$work/untimed.log"; exit 1; }
fi

# An ordinary one-line change to a source of the core, which every program
# and test program links: the object changes (a comment would not).
echo 'namespace { [[maybe_unused]] volatile int changedforthetiming = 1; }' >>"$clone/src/ledger/book.cpp"
timed warm
