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
. "$(dirname "$0")/benchsetup.sh"
if [ -n "$1" ]; then text=$1; else
  text=$work/text.txt
  "$bench" generate "$text" 11
fi


for format in htm rtf txt xml; do
  run ptx ptx -f -w 80 -o "$work/only" "$text"
  psecs=$secs; pkib=$kib
  run "save $format" "$bench" save "$text" "$format" "$work/out.$format"
  save=$(sed -n 's/.*saved as [a-z]* \([0-9.]*\) s.*/\1/p' "$work/out")
  printf '%-4s ptx %6.2f s %8d KiB | save %6.2f s (%s x ptx), peak %8d KiB (%s x ptx), %s MB   %s\n' \
    "$format" "$psecs" "$pkib" "$save" "$(ratio "$save" "$psecs")" "$kib" \
    "$(ratio "$kib" "$pkib")" "$(($(wc -c < "$work/out.$format") / 1000000))" "$(cat "$work/out")"
  rm -f "$work/out.$format"
done
