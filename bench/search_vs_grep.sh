#!/bin/sh
# The search's line count against `LC_ALL=C grep -c -i -F` on the same generated
# report of 1,000,000 lines (about 85 MB), in one run. Both counts must agree;
# prints the median times and their ratio (ours / grep; below 1 is faster).
#
#   bench/search_vs_grep.sh [BUILD_DIR] [NEEDLE...]
#
# BUILD_DIR holds bench/search_bench (default build/linux; build it Release).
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
for needle in "$@"; do
  grep_count=$(LC_ALL=C grep -c -i -F -- "$needle" "$text" || true)
  grep_times=""
  for _ in 1 2 3 4 5; do
    start=$(now_ns)
    # Not to /dev/null: grep then stops at the first match.
    LC_ALL=C grep -c -i -F -- "$needle" "$text" > "$answer" || true
    end=$(now_ns)
    grep_times="$grep_times $(( (end - start) / 1000 ))"
  done
  grep_ms=$(printf '%s\n' $grep_times | sort -n | awk '{ t[NR] = $1 } END { printf "%.2f", t[int((NR + 1) / 2)] / 1000 }')

  out=$("$bench" --text="$text" --needle="$needle" --benchmark_repetitions=5 \
        --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null)
  our_count=$(printf '%s\n' "$out" | awk '$1 == "count" { print $2 }')
  our_ms=$(printf '%s\n' "$out" | awk -F, '/_median"/ { printf "%.2f", $3 }')

  ratio=$(awk -v a="$our_ms" -v b="$grep_ms" 'BEGIN { printf "%.2f", a / b }')
  printf '%-16s %10s %12s %12s %8s\n' "$needle" "$our_count" "$our_ms" "$grep_ms" "$ratio"
  if [ "$our_count" != "$grep_count" ]; then
    echo "  counts differ: grep found $grep_count" >&2
    status=1
  fi
done
exit $status
