#!/usr/bin/env bash
# The README's Ansible playbook run for real: three inventory names, all this
# machine over the local connection, each report kept as HOST.json and checked
# against the schema.
#   tests/fleet/fleet_test.sh BUILD_FOLDER
# Ansible's own files (its temporary folders, its cache) go to a scratch folder,
# never into the home folder.
set -uo pipefail
cd "$(dirname "$0")/../.." || exit 1
. scripts/lib/checks.sh
build=$(realpath "${1:-build/linux}")
scratch=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-fleet.XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT
export ANSIBLE_HOME=$scratch/ansible ANSIBLE_LOCAL_TEMP=$scratch/ansible/tmp ANSIBLE_REMOTE_TEMP=$scratch/ansible/remote
export ANSIBLE_NOCOLOR=1 ANSIBLE_RETRY_FILES_ENABLED=0
hosts=(alpha beta gamma)
{
  echo "[quorvane_hosts]"
  printf '%s\n' "${hosts[@]}"
  echo "[quorvane_hosts:vars]"
  echo "ansible_connection=local"
  echo "ansible_python_interpreter=/usr/bin/python3"
} > "$scratch/hosts.ini"
mkdir "$scratch/reports"
check "the playbook collects a report from every host" \
  ansible-playbook -i "$scratch/hosts.ini" docs/fleet/collect-reports.yml \
  -e "reports=$scratch/reports" -e "quorvane=$build/quorvane"
# The program's own text, not data Ansible read and wrote back in its own form.
as_written() { grep -qx '  "program": {"name": "Quorvane", "version": ".*"},' "$1"; }
for host in "${hosts[@]}"; do
  check "$host.json is a report document the schema accepts" \
    /usr/bin/python3 tests/support/validate_report.py "$scratch/reports/$host.json"
  check "$host.json is the report as the program wrote it" as_written "$scratch/reports/$host.json"
done
checks_finish Fleet
