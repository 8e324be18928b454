#!/bin/sh
# Runs the fuzz targets built by `make fuzz` (build-clang/fuzz_<name>), each for
# SECONDS seconds (default 60) over its seed corpus tests/fuzz/corpus/<name>/,
# under the address and undefined-behaviour sanitizers.
#
#   tools/fuzz/run.sh [SECONDS] [NAME...]      e.g. tools/fuzz/run.sh 600 docfile
#
# The seeds are only read.  What a target finds is kept between runs outside
# the repository, in $VAZO_FUZZ_WORK/<name>/corpus (default
# ${XDG_CACHE_HOME:-~/.cache}/vazoduzaz-ave-fuzz); a crash leaves its input
# there too (crash-*, leak-*, timeout-*) with the target's log.  A run
# writes nowhere else: a target that saves a document does so in a scratch
# folder of the round's own in $VAZO_FUZZ_WORK/<name> (VAZO_FUZZ_SCRATCH),
# removed after the round however the target ended; the others hand the
# program its files in memory.
#
# The kept corpus stays small whatever the run's length: a target runs in
# rounds of at most VAZO_FUZZ_ROUND seconds (default 60), each writing what
# it finds into a folder of its own; after each round the inputs of that
# folder and of the kept corpus that reach something the seeds do not are
# merged (libFuzzer's -merge=1) into a new kept corpus, and the round's
# folder goes.  Should the kept corpus still pass VAZO_FUZZ_KEEP_MB (default
# 50) megabytes, its largest inputs go first.  Each target's inputs are held
# to the length it needs (-max_len).  Prints each target's runs per second
# as it ends, and all of them in a summary at the end; exits 1 when any
# target failed.
set -u

here=$(cd "$(dirname "$0")/../.." && pwd)
build=${VAZO_FUZZ_BUILD:-$here/build-clang}
work=${VAZO_FUZZ_WORK:-${XDG_CACHE_HOME:-$HOME/.cache}/vazoduzaz-ave-fuzz}
round=${VAZO_FUZZ_ROUND:-60}
keepmb=${VAZO_FUZZ_KEEP_MB:-50}
seconds=${1:-60}
[ $# -gt 0 ] && shift
names=${*:-$(ls "$here/tests/fuzz/corpus")}

# The folders of the round under way, removed however the script ends.
scratch=""
trap 'rm -rf $scratch' EXIT
trap 'exit 130' INT TERM

# The longest input a target needs: a whole document (and the few bytes a
# target puts before one), a version-7 document, a whole month file, a
# safety copy's record, a preferences file, one line, one amount.
maxlenof() {
  case $1 in
    docfile|newwithimport|olddoc89|perusal) echo 1600016 ;;
    olddoc7) echo 500016 ;;
    monthfile) echo 65536 ;;
    safetycopyrecord) echo 16384 ;;
    prefs) echo 1024 ;;
    importline) echo 512 ;;
    amounttext) echo 64 ;;
    *) echo 4096 ;;
  esac
}

# The kept corpus `dir` held to the cap: its largest inputs removed first.
cap() {
  while [ "$(du -sm "$1" | cut -f1)" -gt "$keepmb" ]; do
    largest=$(ls -S "$1" | head -n 1)
    [ -n "$largest" ] || break
    rm -f "$1/$largest"
  done
}

failed=""
summary=""
for name in $names; do
  bin=$build/fuzz_${name}_fuzz
  seeds=$here/tests/fuzz/corpus/$name
  if [ ! -x "$bin" ] || [ ! -d "$seeds" ]; then
    echo "$name: no $bin or no $seeds (run make fuzz)" >&2
    failed="$failed $name"
    continue
  fi
  kept=$work/$name/corpus
  mkdir -p "$kept"
  maxlen=-max_len=$(maxlenof "$name")
  log=$work/$name/log
  : >"$log"
  left=$seconds
  runs=0
  took=0
  status=0
  while [ "$left" -gt 0 ] && [ $status -eq 0 ]; do
    now=$round
    [ "$now" -gt "$left" ] && now=$left
    left=$((left - now))
    found=$(mktemp -d "$work/$name/round.XXXXXX")
    merged=$(mktemp -d "$work/$name/merged.XXXXXX")
    VAZO_FUZZ_SCRATCH=$(mktemp -d "$work/$name/scratch.XXXXXX")
    export VAZO_FUZZ_SCRATCH
    scratch="$found $merged $VAZO_FUZZ_SCRATCH"
    # New inputs go to the first folder only: the round's own.
    UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
      "$bin" -max_total_time="$now" $maxlen -timeout=60 -rss_limit_mb=4096 -print_final_stats=1 \
        -artifact_prefix="$work/$name/" "$found" "$kept" "$seeds" >"$log.round" 2>&1
    status=$?
    cat "$log.round" >>"$log"
    # libFuzzer's last words: "Done 305 runs in 61 second(s)".
    done=$(sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\1 \2/p' "$log.round" | tail -n 1)
    rm -f "$log.round"
    [ -n "$done" ] && { runs=$((runs + ${done%% *})); took=$((took + ${done##* })); }
    # The seeds stand first in the merged folder, so that only inputs that
    # reach more than they do are added; then they leave it.  A merge that
    # fails leaves the kept corpus as it was.
    cp "$seeds"/* "$merged"/
    if "$bin" -merge=1 $maxlen -timeout=60 -rss_limit_mb=4096 -artifact_prefix="$work/$name/" \
         "$merged" "$kept" "$found" >"$work/$name/merge.log" 2>&1; then
      for seed in "$seeds"/*; do rm -f "$merged/$(basename "$seed")"; done
      rm -rf "$kept"
      mv "$merged" "$kept"
    else
      echo "$name: the merge failed, see $work/$name/merge.log" >&2
    fi
    rm -rf "$found" "$merged" "$VAZO_FUZZ_SCRATCH"
    scratch=""
    cap "$kept"
  done
  rate=$(echo "$runs $took" | awk '$2 > 0 { printf "%.1f", $1 / $2 }')
  size=$(du -sh "$kept" | cut -f1)
  if [ $status -eq 0 ]; then
    echo "$name: clean, $runs runs in $took s (${rate:-?} runs/s); kept corpus $size"
    result=clean
  else
    echo "$name: FAILED (exit $status), see $log" >&2
    grep -m 3 -E 'ERROR|runtime error|deadly signal|Assertion|stored figures|record read|: byte' "$log" >&2
    failed="$failed $name"
    result=FAILED
  fi
  summary="$summary$(printf '%-18s %9s %6s %9s  %s' "$name" "$runs" "$took" "${rate:-?}" "$result")
"
done
printf '\n%-18s %9s %6s %9s  %s\n%s' target runs s runs/s result "$summary"
[ -z "$failed" ] || { echo "failed:$failed" >&2; exit 1; }
