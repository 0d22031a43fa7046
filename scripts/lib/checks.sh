# shellcheck shell=bash
# Sourced: checks counted as they run, and the counts handed to the test command.
#   check WHAT COMMAND...         runs the command: "ok: WHAT", or "FAILED: WHAT" and
#                                 a non-zero status
#   checks_add PASSED FAILED      adds the counts of a run of many checks (a test program)
#   checks_ctest BUILD_FOLDER [CTEST ARGUMENTS...]
#                                 runs a build's ctest and adds its counts
#   checks_finish NAME            prints "NAME: N passed, N failed", hands the counts
#                                 on and returns non-zero when a check failed
# The test command sets QUORVANE_COUNTS to a folder: checks_finish then writes the
# counts there, in a file named NAME holding "PASSED FAILED", and checks_sum adds
# up such a folder.

CHECKS_PASSED=0
CHECKS_FAILED=0

check() {
  local what=$1
  shift
  if "$@"; then
    echo "ok: $what"
    CHECKS_PASSED=$((CHECKS_PASSED + 1))
  else
    echo "FAILED: $what"
    CHECKS_FAILED=$((CHECKS_FAILED + 1))
    return 1
  fi
}

checks_add() {
  CHECKS_PASSED=$((CHECKS_PASSED + $1))
  CHECKS_FAILED=$((CHECKS_FAILED + $2))
}

# The counts come from ctest's JUnit report; a test skipped counts as passed, as in
# ctest's own summary line.
checks_ctest() {
  local build=$1 report suite tests failures
  shift
  report=$(mktemp)
  ctest --test-dir "$build" --output-on-failure --output-junit "$report" "$@"
  suite=$(tr '\n\t' '  ' <"$report" | grep -o '<testsuite [^>]*' | head -n 1)
  tests=$(grep -o ' tests="[0-9]*"' <<<"$suite" | tr -dc '0-9')
  failures=$(grep -o ' failures="[0-9]*"' <<<"$suite" | tr -dc '0-9')
  rm -f "$report"
  if [ -z "$tests" ] || ((tests == 0)); then
    echo "FAILED: no test of $build ran"
    checks_add 0 1
    return
  fi
  checks_add $((tests - failures)) "$failures"
}

checks_finish() {
  local name=$1
  echo "$name: $CHECKS_PASSED passed, $CHECKS_FAILED failed"
  if [ -n "${QUORVANE_COUNTS:-}" ]; then
    echo "$CHECKS_PASSED $CHECKS_FAILED" >"$QUORVANE_COUNTS/$name"
  fi
  ((CHECKS_FAILED == 0))
}

# Prints "PASSED FAILED" over all the counts in a folder.
checks_sum() {
  cat "$1"/* 2>/dev/null | awk '{ p += $1; f += $2 } END { print p + 0, f + 0 }'
}
