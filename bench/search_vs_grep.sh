#!/bin/sh
# The search's line count against `LC_ALL=C grep -c -i -F` on the same generated
# report of 1,000,000 lines (about 85 MB), in one run: rounds of the two taken in
# turns, so the load of the machine falls on both alike. Both counts must agree;
# prints the median times and their ratio (ours / grep; below 1 is faster).
#
#   bench/search_vs_grep.sh [BUILD_DIR] [NEEDLE...]
#
# BUILD_DIR holds bench/search_bench (default build/linux, the RelWithDebInfo
# build of `scripts/build.sh linux`). A round of ours is one run of the count's
# loop in search_bench on the text already in memory; one of grep's is grep
# reading the file from the page cache.
set -eu

build=${1:-build/linux}
[ $# -gt 0 ] && shift
[ $# -gt 0 ] || set -- windows "Служба" explorer.exe zzz-not-there
bench="$build/bench/search_bench"
[ -x "$bench" ] || { echo "no $bench: build the search_bench target first" >&2; exit 1; }

text=$(mktemp "${TMPDIR:-/tmp}/quorvane-search-XXXXXX.txt")
answer=$(mktemp "${TMPDIR:-/tmp}/quorvane-grep-XXXXXX")
trap 'rm -f "$text" "$answer"' EXIT
"$bench" --write="$text"
cat "$text" > /dev/null  # both read it from the page cache

now_ns() { date +%s%N; }

status=0
printf '%-16s %10s %12s %12s %8s\n' needle lines "ours ms" "grep ms" ratio
rounds=7
median_ms() { printf '%s\n' "$@" | sort -n | awk '{ t[NR] = $1 } END { printf "%.2f", t[int((NR + 1) / 2)] }'; }

for needle in "$@"; do
  our_count=""
  grep_times=""
  our_times=""
  round=0
  while [ "$round" -lt "$rounds" ]; do
    start=$(now_ns)
    # Not to /dev/null: grep then stops at the first match.
    LC_ALL=C grep -c -i -F -- "$needle" "$text" > "$answer" || true
    end=$(now_ns)
    grep_times="$grep_times $(awk -v ns=$((end - start)) 'BEGIN { printf "%.3f", ns / 1e6 }')"

    out=$("$bench" --text="$text" --needle="$needle" --benchmark_repetitions=1 --benchmark_format=csv 2>/dev/null)
    our_count=$(printf '%s\n' "$out" | awk '$1 == "count" { print $2 }')
    # The row of the count: its real time and unit.
    our_times="$our_times $(printf '%s\n' "$out" | awk -F, '/^"CountLinesContaining/ {
      scale = $5 == "ns" ? 1e-6 : $5 == "us" ? 1e-3 : $5 == "s" ? 1e3 : 1; printf "%.3f", $3 * scale }')"
    round=$((round + 1))
  done
  grep_count=$(cat "$answer")
  grep_ms=$(median_ms $grep_times)
  our_ms=$(median_ms $our_times)

  ratio=$(awk -v a="$our_ms" -v b="$grep_ms" 'BEGIN { printf "%.2f", a / b }')
  printf '%-16s %10s %12s %12s %8s\n' "$needle" "$our_count" "$our_ms" "$grep_ms" "$ratio"
  if [ "$our_count" != "$grep_count" ]; then
    echo "  counts differ: grep found $grep_count" >&2
    status=1
  fi
done
exit $status
