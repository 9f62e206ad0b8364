#!/bin/sh
# Rebuilds the message template po/TVL5.pot from the sources and merges it
# into every translation (po/*.po), keeping what is translated.
set -e
cd "$(dirname "$0")/.."
find src -name '*.cpp' -o -name '*.h' -o -name '*.inc' | LC_ALL=C sort > po/POTFILES
xgettext --language=C++ --from-code=UTF-8 --keyword=_ --keyword=wxTRANSLATE \
  --keyword=wxGetTranslation:1 --keyword=wxPLURAL:1,2 --package-name=Tarnvell \
  --no-location --sort-output --files-from=po/POTFILES -o po/TVL5.pot
rm -f po/POTFILES
for po in po/*.po; do
  msgmerge --quiet --update --no-fuzzy-matching --backup=none --sort-output "$po" po/TVL5.pot
done
