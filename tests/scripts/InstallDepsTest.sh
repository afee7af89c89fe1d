#!/usr/bin/env bash
# scripts/install-deps.sh against a stand-in package manager: it waits while another package
# manager holds the locks, gives up with a clear message when they stay held, and does not wait
# on any other failure.
# Usage: tests/scripts/InstallDepsTest.sh PATH-TO-install-deps.sh
set -euo pipefail

script=$1
fakes=$(mktemp -d)
trap 'rm -rf "$fakes"' EXIT

# Every package is missing; sudo runs the command as it is.
printf '#!/bin/sh\nexit 1\n' >"$fakes/dpkg-query"
printf '#!/bin/sh\nexec "$@"\n' >"$fakes/sudo"
# apt-get fails for a lock on its first $LOCKED_CALLS calls, then does what $OUTCOME says.
cat >"$fakes/apt-get" <<'FAKE'
#!/bin/sh
echo "$*" >>"$CALLS"
if [ "$(wc -l <"$CALLS")" -le "$LOCKED_CALLS" ]; then
  echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)" >&2
  echo "E: Unable to lock directory /var/lib/apt/lists/" >&2
  exit 100
fi
if [ "$OUTCOME" = fail ]; then
  echo "E: Unable to locate package cmake" >&2
  exit 100
fi
exit 0
FAKE
chmod +x "$fakes"/*

failures=0
# check NAME LOCKED_CALLS OUTCOME WAIT EXPECTED_STATUS EXPECTED_CALLS EXPECTED_MESSAGE
# (EXPECTED_CALLS "-": any number, for a wait whose tries depend on the clock)
check() {
  local name=$1 status=0 calls
  : >"$fakes/calls"
  PATH="$fakes:$PATH" CALLS="$fakes/calls" LOCKED_CALLS=$2 OUTCOME=$3 MD_APT_LOCK_WAIT=$4 \
    bash "$script" game 2>"$fakes/err" || status=$?
  calls=$(wc -l <"$fakes/calls")
  if [ "$status" -ne "$5" ] || { [ "$6" != - ] && [ "$calls" -ne "$6" ]; } ||
    ! grep -qF -- "$7" "$fakes/err"; then
    echo "FAILED $name: exit $status (expected $5), $calls apt-get calls (expected $6)," \
      "messages:" >&2
    cat "$fakes/err" >&2
    failures=$((failures + 1))
  fi
}

check "the lists lock is released after two tries" 2 ok 30 0 4 \
  "Another package manager holds the package locks; waiting for it, up to 30 s"
check "the locks stay held" 1000 ok 2 1 - \
  "error: another package manager still holds the package locks after 2 s; run this again once it has finished"
check "another failure is final" 0 fail 30 100 1 "E: Unable to locate package cmake"

# apt-get waits for the dpkg lock itself, for no longer than the time left.
check "the install waits for the dpkg lock" 0 ok 30 0 2 ""
if ! grep -qE '^-o DPkg::Lock::Timeout=(2[0-9]|30) install ' "$fakes/calls"; then
  echo "FAILED: the install was not given the time left to wait for the dpkg lock:" >&2
  cat "$fakes/calls" >&2
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "install-deps.sh: all cases passed"
exit "$failures"
