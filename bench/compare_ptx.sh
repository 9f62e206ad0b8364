#!/bin/sh
# Side by side in one run: KWIC (three orders) and line concordance of "the"
# against `ptx -f -w 80 -o only` on the same file, and the vocabulary build
# against `wc -w` (the whole program, and the build alone as it times
# itself); times, peak memory (/usr/bin/time -v) and the ratios.
#
#   bench/compare_ptx.sh [TEXT]     (default: a generated text of 11 M words)
#   BENCH=build/bin/compare_bench   the bench program, if not found below
#   SCALE=3                         also times a text of SCALE copies of it
#   ONLY=vocabulary                 the vocabulary build alone
#   ROUNDS=3                        rounds, each timing the standard tool just
#                                   before each of ours; the ratio shown is
#                                   the median of the rounds' ratios (this
#                                   machine's speed drifts between runs)
set -e
. "$(dirname "$0")/benchsetup.sh"
if [ -n "$1" ]; then text=$1; else
  text=$work/text.txt
  "$bench" generate "$text" 11
fi
echo "text: $text, $(wc -c < "$text") bytes"
# The commands below are split into words: the text by a name without blanks.
[ "$text" = "$work/text.txt" ] || ln -s "$(cd "$(dirname "$text")" && pwd)/$(basename "$text")" "$work/text.txt"
text=$work/text.txt


rounds=${ROUNDS:-3}

# pair BASE-NAME BASE-COMMAND -- NAME COMMAND...: $rounds rounds of the base
# then ours; medians into $bsecs $bkib $osecs $okib $rat, ratios in $rats
pair() {
  bname=$1; bcmd=$2; shift 3; oname=$1; shift
  bs=; bk=; os=; ok=; rats=; owns=
  r=0
  while [ $r -lt "$rounds" ]; do
    run "$bname" $bcmd; bs="$bs $secs"; bk="$bk $kib"
    run "$oname" "$@"; os="$os $secs"; ok="$ok $kib"; out=$(cat "$work/out")
    rats="$rats $(ratio "$secs" "${bs##* }")"
    # The build's own seconds, where the program prints them last ("..., 0.63 s").
    own=$(printf '%s\n' "$out" | awk '/ s$/ { print $(NF - 1) }' | tail -n 1)
    [ -n "$own" ] && owns="$owns $(ratio "$own" "${bs##* }")"
    r=$((r + 1))
  done
  bsecs=$(median $bs); bkib=$(median $bk); osecs=$(median $os); okib=$(median $ok)
  rat=$(median $rats | awk '{ printf "%.2f", $1 }')
}

ptxcmd="ptx -f -w 80 -o $work/only $text"
forms="kwic occurs|kwic left|kwic right|line"
[ "${ONLY:-}" = vocabulary ] && forms=
IFS='|'; set -f
for form in $forms; do
  IFS=' '
  set -- $form
  pair ptx "$ptxcmd" -- "$form" "$bench" "$1" "$text" $2
  [ "$form" = "kwic occurs" ] && printf '%-28s %8.2f s %9.0f KiB   (median of %d)\n' \
    "ptx -f -w 80 -o only" "$bsecs" "$bkib" "$rounds"
  printf '%-28s %8.2f s %9.0f KiB   time %s x ptx (rounds:%s), memory %s x ptx   %s\n' "$form" \
    "$osecs" "$okib" "$rat" "$rats" "$(ratio "$okib" "$bkib")" "$out"
done
unset IFS; set +f

pair "wc -w" "wc -w $text" -- vocabulary "$bench" vocab "$text"
printf '%-28s %8.2f s %9.0f KiB   (median of %d)\n' "wc -w" "$bsecs" "$bkib" "$rounds"
printf '%-28s %8.2f s %9.0f KiB   time %s x wc -w (rounds:%s)   %s\n' "vocabulary" "$osecs" \
  "$okib" "$rat" "$rats" "$out"
# The same without the bench program's own start (its libraries, the shipped
# alphabets read and the English scanner built: some 40 ms before any text).
printf '%-28s %8s   %9s       time %s x wc -w (rounds:%s)\n' "vocabulary, the build alone" "" "" \
  "$(median $owns | awk '{ printf "%.2f", $1 }')" "$owns"

if [ -n "$SCALE" ]; then
  big=$work/big.txt
  i=0; : > "$big"
  while [ $i -lt "$SCALE" ]; do cat "$text" >> "$big"; i=$((i + 1)); done
  pair "kwic occurs" "$bench kwic $text occurs" -- "kwic occurs x$SCALE" "$bench" kwic "$big" occurs
  printf '%-28s %8.2f s %9.0f KiB   time %s x the single text (rounds:%s)\n' \
    "kwic occurs, text x$SCALE" "$osecs" "$okib" "$rat" "$rats"
fi
