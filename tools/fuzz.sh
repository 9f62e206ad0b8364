#!/bin/sh
# Builds the fuzz targets (clang, libFuzzer with the address and
# undefined-behaviour checkers), replays every regression corpus under
# fuzz/corpus/<target>/ and then fuzzes each target for SECONDS seconds
# (default 60). Any finding, or any broken property, fails the run; the
# input that found it is left in build-fuzz/findings/<target>/.
#
#   tools/fuzz.sh [SECONDS] [TARGET...]
#
# New inputs found while fuzzing go to build-fuzz/work/<target>/, not into
# the checkout; copy the ones worth keeping into the corpus by hand. A
# target with a fuzz/<target>.dict is fuzzed with its tokens.
set -e
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-60}
[ $# -gt 0 ] && shift
TARGETS=${*:-"project alphabet keys text escapers filters compiler keywordlist script tvl4 webpage scanner scriptform"}
BUILD=${TVL_FUZZ_BUILD:-build-fuzz}

CC=clang CXX=clang++ cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTVL_BUILD_FUZZ=ON -DTVL_BUILD_TESTS=OFF -DTVL_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD" --target fuzz -j"$(nproc)"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
for t in $TARGETS; do
  bin="$BUILD/bin/fuzz_$t"
  corpus="fuzz/corpus/$t"
  work="$BUILD/work/$t"
  findings="$BUILD/findings/$t"
  mkdir -p "$work" "$findings"
  echo "== $t: replaying $(ls "$corpus" | wc -l) regression inputs"
  "$bin" -runs=0 -timeout=30 -rss_limit_mb=3072 -artifact_prefix="$findings/" "$corpus"
  if [ "$SECONDS_EACH" -gt 0 ]; then
    echo "== $t: fuzzing for $SECONDS_EACH s"
    # A target's tokens (fuzz/<target>.dict), where it has them.
    dict=
    [ -f "fuzz/$t.dict" ] && dict="-dict=fuzz/$t.dict"
    "$bin" $dict -max_total_time="$SECONDS_EACH" -timeout=30 -rss_limit_mb=3072 -max_len=8192 \
      -print_final_stats=1 -artifact_prefix="$findings/" "$work" "$corpus" 2>"$findings/log" ||
      { tail -n 60 "$findings/log"; echo "== $t: finding, see $findings"; exit 1; }
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$findings/log" | sed "s/^/   /"
  fi
done
echo "== fuzzing passed"
