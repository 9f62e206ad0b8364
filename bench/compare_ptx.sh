#!/bin/sh
# Side by side in one run: KWIC (three orders) and line concordance of "the"
# against `ptx -f -w 80 -o only` on the same file, and the vocabulary build
# against `wc -w`; times, peak memory (/usr/bin/time -v) and the ratios.
#
#   bench/compare_ptx.sh [TEXT]     (default: a generated text of 11 M words)
#   BENCH=build/bin/compare_bench   the bench program, if not found below
#   SCALE=3                         also times a text of SCALE copies of it
set -e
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
if [ -n "$1" ]; then text=$1; else
  text=$work/text.txt
  "$bench" generate "$text" 11
fi
echo the > "$work/only"
echo "text: $text, $(wc -c < "$text") bytes"

# run NAME COMMAND...: seconds and peak KiB into $secs and $kib
run() {
  name=$1; shift
  /usr/bin/time -v -o "$work/time" "$@" > "$work/out" 2>"$work/err" || {
    echo "$name failed:"; cat "$work/err"; exit 1; }
  secs=$(awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, a, ":"); s = 0;
          for (i = 1; i <= n; i++) s = s * 60 + a[i]; print s }' "$work/time")
  kib=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time")
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }

run ptx ptx -f -w 80 -o "$work/only" "$text"
ptxs=$secs; ptxk=$kib
printf '%-28s %8.2f s %9d KiB   (%d lines)\n' "ptx -f -w 80 -o only" "$ptxs" "$ptxk" "$(wc -l < "$work/out")"
for form in "kwic occurs" "kwic left" "kwic right" "line"; do
  set -- $form
  run "$form" "$bench" "$1" "$text" $2
  printf '%-28s %8.2f s %9d KiB   time %s x ptx, memory %s x ptx   %s\n' "$form" "$secs" "$kib" \
    "$(ratio "$secs" "$ptxs")" "$(ratio "$kib" "$ptxk")" "$(cat "$work/out")"
  [ "$form" = "kwic occurs" ] && kwics=$secs
done

run "wc -w" wc -w "$text"
wcs=$secs
printf '%-28s %8.2f s %9d KiB   (%s)\n' "wc -w" "$wcs" "$kib" "$(cut -d' ' -f1 < "$work/out")"
run vocabulary "$bench" vocab "$text"
printf '%-28s %8.2f s %9d KiB   time %s x wc -w   %s\n' "vocabulary" "$secs" "$kib" \
  "$(ratio "$secs" "$wcs")" "$(cat "$work/out")"

if [ -n "$SCALE" ]; then
  big=$work/big.txt
  i=0; : > "$big"
  while [ $i -lt "$SCALE" ]; do cat "$text" >> "$big"; i=$((i + 1)); done
  run "kwic occurs x$SCALE" "$bench" kwic "$big" occurs
  printf '%-28s %8.2f s %9d KiB   time %s x the single text\n' "kwic occurs, text x$SCALE" \
    "$secs" "$kib" "$(ratio "$secs" "$kwics")"
fi
