#!/bin/sh
# A line concordance of "the" over a text of long lines (10,000 to 60,000
# characters each) beside `ptx -f -w 80 -o only` on the same file, in one
# run: times, peak memory and their ratios, and a check that the citations
# are what the text holds: one per occurrence when a key repeated in a line
# is cited again (as ptx cites), one per line holding the key otherwise.
#
#   bench/long_lines.sh [TEXT]      (default: a generated text of 20 MB)
#   BENCH=build/bin/compare_bench   the bench program, if not found below
#   MB=20                           the size of the generated text
#   ROUNDS=3                        rounds, each timing ptx just before ours;
#                                   the ratio shown is the median of the
#                                   rounds' ratios
set -e
. "$(dirname "$0")/benchsetup.sh"
if [ -n "$1" ]; then ln -s "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")" "$work/text.txt"
else "$bench" generate-long "$work/text.txt" "${MB:-20}"; fi
text=$work/text.txt
echo "text: $(wc -c < "$text") bytes, $(wc -l < "$text") lines, longest $(awk '{ if (length($0) > m) m = length($0) } END { print m }' "$text") characters"


counted=$("$bench" count "$text")
occurrences=$(echo "$counted" | awk '{ print $2 }')
lines=$(echo "$counted" | awk '{ print $5 }')
echo "counted from the bytes: $counted"

rounds=${ROUNDS:-3}
status=0
for form in line-each line; do
  bs=; bk=; os=; ok=; rats=; r=0
  while [ $r -lt "$rounds" ]; do
    run ptx ptx -f -w 80 -o "$work/only" "$text"; bs="$bs $secs"; bk="$bk $kib"
    cited=$(wc -l < "$work/out")
    run "$form" "$bench" "$form" "$text"; os="$os $secs"; ok="$ok $kib"; out=$(cat "$work/out")
    rats="$rats $(ratio "$secs" "${bs##* }")"
    r=$((r + 1))
  done
  got=$(echo "$out" | sed -n 's/.*: \([0-9]*\) citations.*/\1/p')
  if [ "$form" = line-each ]; then want=$occurrences; else want=$lines; fi
  check="citations $got, expected $want"
  [ "$form" = line-each ] && check="$check (ptx cites $cited)"
  if [ "$got" = "$want" ] && { [ "$form" = line ] || [ "$cited" = "$want" ]; }; then check="$check: ok"
  else check="$check: MISMATCH"; status=1; fi
  printf '%-10s %6.2f s %8.0f KiB, ptx %6.2f s %8.0f KiB: time %s x ptx (rounds:%s), memory %s x ptx; %s\n' \
    "$form" "$(median $os)" "$(median $ok)" "$(median $bs)" "$(median $bk)" \
    "$(median $rats | awk '{ printf "%.2f", $1 }')" "$rats" "$(ratio "$(median $ok)" "$(median $bk)")" "$check"
done
exit $status
