# shellcheck shell=bash
# Sourced: named jobs run side by side, each as soon as the jobs it needs have
# succeeded and there is room for it, its output kept in a log file of its own.
#   job NAME SHARES "NEEDS..." COMMAND...
#       Declares a job: NEEDS names other jobs (blank-separated), SHARES is how much
#       of the machine it takes (0 for one that mostly waits on the network). Jobs
#       declared first start first.
#   jobs_run LOG_FOLDER
#       Runs them all, at most JOBS_SHARES shares at a time (default: two a core),
#       and prints a line as each one starts and ends. A job whose needs failed is
#       not run and fails itself. Times are the shell's SECONDS. Returns non-zero
#       when a job failed.

JOBS_NAMES=()
declare -A JOBS_COMMAND=() JOBS_SHARES_OF=() JOBS_NEEDS=() JOBS_STATE=() JOBS_PID=() JOBS_STARTED=()

job() {
  local name=$1 shares=$2 needs=$3
  shift 3
  JOBS_NAMES+=("$name")
  JOBS_COMMAND[$name]=$(printf '%q ' "$@")
  JOBS_SHARES_OF[$name]=$shares
  JOBS_NEEDS[$name]=$needs
  JOBS_STATE[$name]=waiting
}

jobs_clock() { printf '%02d:%02d' $((SECONDS / 60)) $((SECONDS % 60)); }

# The state a waiting job's needs give it: ready, waiting, or the need that failed.
jobs_needs_state() {
  local need
  for need in ${JOBS_NEEDS[$1]}; do
    case "${JOBS_STATE[$need]}" in
      ok) ;;
      failed | skipped) echo "$need"; return ;;
      *) echo waiting; return ;;
    esac
  done
  echo ready
}

jobs_run() {
  local logs=$1 shares=${JOBS_SHARES:-$((2 * $(nproc)))} busy=0 running=0 failed=0
  local name state pid status
  mkdir -p "$logs"
  while :; do
    for name in "${JOBS_NAMES[@]}"; do
      [ "${JOBS_STATE[$name]}" = waiting ] || continue
      state=$(jobs_needs_state "$name")
      case "$state" in
        waiting) continue ;;
        ready) ;;
        *)
          JOBS_STATE[$name]=skipped
          failed=1
          echo "[$(jobs_clock)] $name: not run, $state failed"
          continue
          ;;
      esac
      # A job bigger than what is free waits, unless nothing else runs.
      if ((running > 0 && busy + JOBS_SHARES_OF[$name] > shares)); then continue; fi
      (eval "${JOBS_COMMAND[$name]}") >"$logs/$name.log" 2>&1 </dev/null &
      JOBS_PID[$name]=$!
      JOBS_STARTED[$name]=$SECONDS
      JOBS_STATE[$name]=running
      busy=$((busy + JOBS_SHARES_OF[$name]))
      running=$((running + 1))
      echo "[$(jobs_clock)] $name: started"
    done
    ((running > 0)) || break
    wait -n -p pid
    status=$?
    for name in "${JOBS_NAMES[@]}"; do
      [ "${JOBS_STATE[$name]}" = running ] && [ "${JOBS_PID[$name]}" = "$pid" ] && break
    done
    busy=$((busy - JOBS_SHARES_OF[$name]))
    running=$((running - 1))
    if ((status == 0)); then
      JOBS_STATE[$name]=ok
      echo "[$(jobs_clock)] $name: done in $((SECONDS - JOBS_STARTED[$name])) s"
    else
      JOBS_STATE[$name]=failed
      failed=1
      echo "[$(jobs_clock)] $name: FAILED after $((SECONDS - JOBS_STARTED[$name])) s (exit code $status; log: $logs/$name.log)"
    fi
  done
  ((failed == 0))
}
