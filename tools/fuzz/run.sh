#!/bin/sh
# Runs the fuzz targets built by `make fuzz` (build-fuzz/fuzz_<name>), each for
# SECONDS seconds (default 60) over its seed corpus tests/fuzz/corpus/<name>/,
# under the address and undefined-behaviour sanitizers.
#
#   tools/fuzz/run.sh [SECONDS] [NAME...]      e.g. tools/fuzz/run.sh 600 docfile
#
# The seeds are only read.  What a target finds goes to a work corpus outside
# the repository, kept between runs: $VAZO_FUZZ_WORK/<name>/corpus (default
# ${XDG_CACHE_HOME:-~/.cache}/vazoduzaz-ave-fuzz); a crash leaves its input
# there too (crash-*, leak-*, timeout-*) with the target's log.  Whole
# documents make that corpus grow fast: remove it, or shrink it with the
# target's -merge=1, now and then.  Prints each target's runs per second;
# exits 1 when any target failed.
set -u

here=$(cd "$(dirname "$0")/../.." && pwd)
build=${VAZO_FUZZ_BUILD:-$here/build-fuzz}
work=${VAZO_FUZZ_WORK:-${XDG_CACHE_HOME:-$HOME/.cache}/vazoduzaz-ave-fuzz}
seconds=${1:-60}
[ $# -gt 0 ] && shift
names=${*:-$(ls "$here/tests/fuzz/corpus")}

failed=""
for name in $names; do
  bin=$build/fuzz_${name}_fuzz
  seeds=$here/tests/fuzz/corpus/$name
  if [ ! -x "$bin" ] || [ ! -d "$seeds" ]; then
    echo "$name: no $bin or no $seeds (run make fuzz)" >&2
    failed="$failed $name"
    continue
  fi
  mkdir -p "$work/$name/corpus"
  # Whole documents (and the targets that put a few bytes before one) need
  # room for 1,600,000 bytes; the text targets take the largest seed's size.
  case $name in
    docfile|newwithimport|olddoc7|olddoc89|perusal) maxlen=-max_len=1600016 ;;
    *) maxlen= ;;
  esac
  log=$work/$name/log
  UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
    "$bin" -max_total_time="$seconds" $maxlen -timeout=60 -rss_limit_mb=4096 -print_final_stats=1 \
      -artifact_prefix="$work/$name/" "$work/$name/corpus" "$seeds" >"$log" 2>&1
  status=$?
  # libFuzzer's last words: "Done 305 runs in 61 second(s)".
  done=$(sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\1 \2/p' "$log" | tail -n 1)
  rate=$(echo "$done" | awk '$2 > 0 { printf "%.1f", $1 / $2 }')
  if [ $status -eq 0 ]; then
    echo "$name: clean, ${done%% *} runs in ${done##* } s (${rate:-?} runs/s)"
  else
    echo "$name: FAILED (exit $status), see $log" >&2
    grep -m 3 -E 'ERROR|runtime error|deadly signal' "$log" >&2
    failed="$failed $name"
  fi
done
[ -z "$failed" ] || { echo "failed:$failed" >&2; exit 1; }
