#!/usr/bin/env bash
# The Linux program's run and sweep beside their plain twin (bench/plain_twin.cpp: the same
# drawing written straight in Qt), in one X server of its own, taking turns, each round the other
# first, and the Windows build's under Wine beside them when its bench tree is given:
#   bench/twins.sh LINUX_BUILD_DIR [WINDOWS_BUILD_DIR]   (BENCH_RUNS rounds, 5; TWIN_HOUSES, 50)
# Prints each figure's median and the program's over the twin's. The program's run is the second
# of bench_live run's two (the first makes the drawing area's bitmap); the twin's bitmap exists.
set -euo pipefail
build=$(cd "$1" && pwd)/bench
windows_build=""
[ $# -ge 2 ] && windows_build=$(cd "$2" && pwd)/bench
runs=${BENCH_RUNS:-5}
houses=${TWIN_HOUSES:-50}
out=$(mktemp -d)
xvfb_pid=""
cleanup() {
    [ -z "$windows_build" ] || wineserver -k 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$out"
}
trap cleanup EXIT
exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp -noreset 2>/dev/null & echo "$!"; wait)
read -r xvfb_pid <&3
read -r -t 10 display <&3
export DISPLAY=":$display"
unset QT_QPA_PLATFORM
[ -z "$windows_build" ] || export WINEPREFIX=$windows_build/wine-prefix

program() { "$build/bench_live" "$@" 2>/dev/null | grep -v '^run_first_'; }
twin() { "$build/plain_twin" "$@" 2>/dev/null; }
wine_program() { wine "$windows_build/bench_live.exe" "$@" 2>/dev/null | tr -d '\r' | grep -v '^run_first_'; }

echo "twins.sh: load average $(cut -d' ' -f1 /proc/loadavg) at $(date -u '+%Y-%m-%d %H:%M UTC')" >&2
for round in $(seq "$runs"); do
    echo "round $round of $runs..." >&2
    if [ $((round % 2)) -eq 1 ]; then
        program run "$houses" >> "$out/program"; twin run "$houses" >> "$out/twin"
        program sweep >> "$out/program"; twin sweep >> "$out/twin"
    else
        twin run "$houses" >> "$out/twin"; program run "$houses" >> "$out/program"
        twin sweep >> "$out/twin"; program sweep >> "$out/program"
    fi
    if [ -n "$windows_build" ]; then
        wine_program run "$houses" >> "$out/wine"
        wine_program sweep >> "$out/wine"
    fi
    echo "load_average $(cut -d' ' -f1 /proc/loadavg)" >> "$out/load"
done

# Each figure as measured, then the table.
for side in program twin wine; do
    [ ! -s "$out/$side" ] || sed "s/^/$side./" "$out/$side"
done
median() { # file name
    [ -s "$1" ] || return 0
    grep "^$2 " "$1" | awk '{ print $2 }' | sort -g |
        awk '{ v[NR] = $1 } END { if (NR) printf "%.3f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
row() { # title name
    local p t w ratio=""
    p=$(median "$out/program" "$2"); t=$(median "$out/twin" "$2"); w=$(median "$out/wine" "$2")
    [ -n "$p" ] && [ -n "$t" ] && ratio=$(awk -v p="$p" -v t="$t" 'BEGIN { if (t > 0) printf "%.3f ×", p / t }')
    echo "| $1 | $p | $t | $ratio | ${w:-} |"
}
echo
echo "| Linux, medians of $runs | program | plain twin | ratio | Windows build under Wine |"
echo "|---|---|---|---|---|"
row "Run of $houses houses: processor (ms)" run_cpu_ms
row "Run: context switches" run_context_switches
row "Run: processor / wall time (%)" run_cpu_percent
row "Sweep: click to the last column painted (ms)" sweep_ms
row "Sweep: processor (ms)" sweep_cpu_ms
echo "| Load average after each round | $(awk '{ print $2 }' "$out/load" | sort -g | sed -n '1p;$p' | paste -sd' ' | sed 's/ / to /') | | | |"
