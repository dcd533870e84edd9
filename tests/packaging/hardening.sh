#!/usr/bin/env bash
# The build's program is hardened as Debian's packages are: hardening-check finds it a PIE with
# the stack protector, full RELRO and immediate binding. FORTIFY shows only in calls that need a
# check as they run, which the program has none of (where it copies, the compiler has proved the
# size or cannot know the destination's, memory from the heap; libstdc++ copies with the
# compiler's built-ins), so a probe built with the same flags shows it: hardening-check finds its
# checked copy, and that copy stops an overflow before it writes.
# Control-flow protection is not asked: no Debian 12 program can have it, as glibc's start files
# carry no IBT or SHSTK property.
#   hardening.sh PROGRAM FORTIFY_PROBE
set -euo pipefail
export LC_ALL=C
program="$1"
probe="$2"

hardening-check --nocfprotection --nofortify "$program"
hardening-check --nocfprotection "$probe"
[ "$("$probe" 5)" = sixty ] || { echo "the probe copied wrongly within its buffer"; exit 1; }
status=0
output=$(LIBC_FATAL_STDERR_=1 "$probe" 16 2>&1) || status=$?
# SIGABRT (134 from a shell) after glibc's message, not a silent overflow nor the stack protector's.
if [ "$status" -ne 134 ] || ! grep -q 'buffer overflow detected' <<<"$output"; then
    echo "a copy of 16 bytes into 8 ended with status $status and \"$output\", not FORTIFY's abort"; exit 1
fi
echo "the program is hardened; FORTIFY stopped the probe's overflow"
