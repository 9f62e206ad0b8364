# Shared set-up of the shell benches (sourced, after `set -e`): finds the
# compare_bench program ($bench, or BENCH), checks for /usr/bin/time and
# ptx, and makes a work folder ($work) removed on exit, holding the key
# file "the" ($work/only).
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
