#!/bin/sh
# Saving a large KWIC concordance, side by side with ptx in one run: the
# KWIC of "the" over a text (700,000 citations in the default generated
# text of 11 M words) saved in each of the four formats from the run's
# compact form, against `ptx -f -w 80 -o only` making the same citations.
# Shown: ptx's time and peak memory; for each format the save's own time
# and the whole process's peak memory (run, view page and save), each as a
# ratio to ptx's.
#
#   bench/compare_save.sh [TEXT]    (default: a generated text of 11 M words)
#   BENCH=build/bin/compare_bench   the bench program, if not found below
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

# run COMMAND...: seconds and peak KiB into $secs and $kib, output in $work/out
run() {
  /usr/bin/time -v -o "$work/time" "$@" > "$work/out" 2>"$work/err" || {
    echo "$* failed:"; cat "$work/err"; exit 1; }
  secs=$(awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, a, ":"); s = 0;
          for (i = 1; i <= n; i++) s = s * 60 + a[i]; print s }' "$work/time")
  kib=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time")
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }

for format in htm rtf txt xml; do
  run ptx -f -w 80 -o "$work/only" "$text"
  psecs=$secs; pkib=$kib
  run "$bench" save "$text" "$format" "$work/out.$format"
  save=$(sed -n 's/.*saved as [a-z]* \([0-9.]*\) s.*/\1/p' "$work/out")
  printf '%-4s ptx %6.2f s %8d KiB | save %6.2f s (%s x ptx), peak %8d KiB (%s x ptx), %s MB   %s\n' \
    "$format" "$psecs" "$pkib" "$save" "$(ratio "$save" "$psecs")" "$kib" \
    "$(ratio "$kib" "$pkib")" "$(($(wc -c < "$work/out.$format") / 1000000))" "$(cat "$work/out")"
  rm -f "$work/out.$format"
done
