#!/usr/bin/env bash
# Checks that the C++ sources (src, tests, bench, fuzz) are as clang-format 14 lays them out with
# .clang-format: prints each place that differs and fails if there is one. --fix formats them in
# place instead. Installs clang-format 14 when it is missing.
#   scripts/check-format.sh [--fix]
set -euo pipefail
cd "$(dirname "$0")/.."

case "${1:-}" in
"") mode=(--dry-run -Werror) ;;
--fix) mode=(-i) ;;
*) echo "usage: $0 [--fix]" >&2; exit 2 ;;
esac

command -v clang-format-14 >/dev/null || scripts/install-deps.sh format
find src tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z |
    xargs -0 clang-format-14 --style=file "${mode[@]}" ||
    { echo "$0: the sources above are not laid out as .clang-format says ($0 --fix lays them out)" >&2; exit 1; }
