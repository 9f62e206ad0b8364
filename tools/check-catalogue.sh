#!/bin/sh
# Fails when a message of the sources has no German translation: the
# template is made afresh from the sources and compared with po/de.po.
set -e
root="$(cd "$(dirname "$0")/.." && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
cd "$root"
find src -name '*.cpp' -o -name '*.h' -o -name '*.inc' | LC_ALL=C sort > "$tmp/files"
xgettext --language=C++ --from-code=UTF-8 --keyword=_ --keyword=wxTRANSLATE \
  --keyword=wxGetTranslation:1 --keyword=wxPLURAL:1,2 --no-location \
  --files-from="$tmp/files" -o "$tmp/TVL5.pot"
msgcmp po/de.po "$tmp/TVL5.pot"
msgfmt --check-format --check-header -o /dev/null po/de.po
