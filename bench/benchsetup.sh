# Shared set-up of the shell benches (sourced, after `set -e`): finds the
# compare_bench program ($bench, or BENCH), checks for /usr/bin/time and
# ptx, makes a work folder ($work) removed on exit, holding the key file
# "the" ($work/only), and gives the timing helpers below.
here=$(cd "$(dirname "$0")/.." && pwd)
bench=${BENCH:-}
for b in "$here/build/bin/compare_bench" "$here/build/bench/compare_bench"; do
  [ -z "$bench" ] && [ -x "$b" ] && bench=$b
done
[ -x "$bench" ] || { echo "compare_bench not built (cmake --build build --target compare_bench)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time missing (Debian package time)" >&2; exit 1; }
command -v ptx >/dev/null || { echo "ptx missing (Debian package coreutils)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo the > "$work/only"

# run NAME COMMAND...: seconds and peak KiB into $secs and $kib, output in $work/out
# (The time is read from the clock around the run: the elapsed time that
# /usr/bin/time gives is in hundredths, too coarse for a small text.)
run() {
  name=$1; shift
  t0=$(date +%s.%N)
  /usr/bin/time -v -o "$work/time" "$@" > "$work/out" 2>"$work/err" || {
    echo "$name failed:"; cat "$work/err"; exit 1; }
  t1=$(date +%s.%N)
  secs=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.4f", b - a }')
  kib=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time")
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
# median WORDS...: the middle one (the mean of the two middle ones)
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
  if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
