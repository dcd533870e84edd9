#!/usr/bin/env bash
# Runs every benchmark, each live figure as the median of 5 runs in an X server of its own,
# and prints the results table.
#   bench/run.sh BUILD_DIR      (make bench builds and calls it)
set -euo pipefail
build=$(cd "$1" && pwd)/bench
runs=${BENCH_RUNS:-5}

xvfb_pid=""
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true' EXIT
exec 3< <(Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp 2>/dev/null & echo "$!"; wait)
read -r xvfb_pid <&3
read -r -t 10 display <&3
export DISPLAY=":$display"
unset QT_QPA_PLATFORM

out=$(mktemp -d)
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; rm -rf "$out"' EXIT

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
figure() { grep "^$2 " "$out/$1" | awk '{ print $2 }' | median; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
verdict() { awk -v v="$1" -v limit="$2" 'BEGIN { print (v <= limit) ? "met" : "missed" }'; }

# Start-up: from just before the process starts to its first painted frame.
startup() {
    local name=$1 program=$2 mode=${3:-}
    for _ in $(seq "$runs"); do
        local start painted
        start=$(date +%s%N)
        "$program" $mode 2>/dev/null > "$out/one"
        painted=$(awk '/^painted_at_ns/ { print $2 }' "$out/one")
        echo "startup_ms $(( (painted - start) / 1000 ))" | awk '{ printf "startup_ms %.3f\n", $2 / 1000 }' >> "$out/$name"
        grep '^peak_rss_kib' "$out/one" >> "$out/$name"
    done
}
echo "measuring start-up ($runs runs each)..." >&2
for _ in $(seq "$runs"); do # alternately, so that both meet the same machine
    runs=1 startup houses "$build/bench_live" startup
    runs=1 startup minimal "$build/minimal_window"
    runs=1 startup labelled "$build/minimal_window" --label
done

for mode in sweep run; do
    echo "measuring $mode ($runs runs)..." >&2
    for _ in $(seq "$runs"); do "$build/bench_live" "$mode" 2>/dev/null >> "$out/$mode"; done
done
echo "measuring idle ($runs runs of 10 s)..." >&2
for _ in $(seq "$runs"); do "$build/bench_live" idle 2>/dev/null >> "$out/idle"; done

echo "measuring drawing..." >&2
"$build/bench_drawing" --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null | grep '_median"' | tr -d '"' > "$out/drawing"
draw() { awk -F, -v n="BM_$1_median" '$1 == n { print $4 }' "$out/drawing"; } # cpu time, ns

sweep_ms=$(figure sweep sweep_ms)
sweep_cpu=$(figure sweep sweep_cpu_percent)
sweep_px=$(figure sweep sweep_painted_px_per_paint)
tick_median=$(figure run run_tick_median_ms)
tick_worst=$(figure run run_tick_worst_ms)
last_house=$(figure run run_last_house_s)
first_worst=$(figure run run_first_tick_worst_ms)
first_last_house=$(figure run run_first_last_house_s)
run_cpu=$(figure run run_cpu_percent)
houses_ms=$(figure houses startup_ms)
minimal_ms=$(figure minimal startup_ms)
houses_kib=$(figure houses peak_rss_kib)
minimal_kib=$(figure minimal peak_rss_kib)
labelled_ms=$(figure labelled startup_ms)
labelled_kib=$(figure labelled peak_rss_kib)
idle_cpu=$(figure idle idle_cpu_ms)
idle_wakeups=$(figure idle idle_wakeups)
dom1=$(draw Dom1); dom3=$(draw Dom3); fill_house=$(draw FillHouseArea)
column=$(draw SweepColumn); fill_column=$(draw FillColumn)
drift() { awk -v s="$1" 'BEGIN { d = (s - 5) * 1000; printf "%.1f", d < 0 ? -d : d }'; }
drift_ms=$(drift "$last_house")
first_drift_ms=$(drift "$first_last_house")

cat <<TABLE
| Measure | Houses | Reference | Ratio | Target | |
|---|---|---|---|---|---|
| Sweep pace: click to last column painted | ${sweep_ms} ms | 600 ms (600 × 1 ms) | $(ratio "$sweep_ms" 600) | ≤ 1.10 | $(verdict "$(ratio "$sweep_ms" 600)" 1.10) |
| Sweep cost: processor time / wall time | ${sweep_cpu} % | one core | | < 25 % | $(verdict "$sweep_cpu" 25) |
| Sweep repaint: pixels per paint | ${sweep_px} px | 2 columns painted = 1,200 px | $(ratio "$sweep_px" 1200) | only the changed columns | |
| Run rhythm: tick distance from its slot, median | ${tick_median} ms | 0 | | | |
| Run rhythm: tick distance from its slot, worst | ${tick_worst} ms | 0 | | < 2 ms | $(verdict "$tick_worst" 2) |
| Run drift: 20th house after the click | ${last_house} s | 5.000 s | | ± 5 ms | $(verdict "$drift_ms" 5) |
| First run after start: worst tick distance | ${first_worst} ms | 0 | | < 2 ms | $(verdict "$first_worst" 2) |
| First run after start: 20th house | ${first_last_house} s | 5.000 s | | ± 5 ms | $(verdict "$first_drift_ms" 5) |
| Run cost: processor time / wall time | ${run_cpu} % | one core | | | |
| Start-up: process start to first frame | ${houses_ms} ms | ${minimal_ms} ms (empty window) | $(ratio "$houses_ms" "$minimal_ms") | ≤ 1.20 | $(verdict "$(ratio "$houses_ms" "$minimal_ms")" 1.20) |
| Start-up, against a window with one label | ${houses_ms} ms | ${labelled_ms} ms (one line of text) | $(ratio "$houses_ms" "$labelled_ms") | | |
| Peak resident memory | ${houses_kib} KiB | ${minimal_kib} KiB (empty window) | $(ratio "$houses_kib" "$minimal_kib") | ≤ 1.20 | $(verdict "$(ratio "$houses_kib" "$minimal_kib")" 1.20) |
| Peak resident memory, against a window with one label | ${houses_kib} KiB | ${labelled_kib} KiB (one line of text) | $(ratio "$houses_kib" "$labelled_kib") | | |
| Dom1 | ${dom1} ns | ${fill_house} ns (fill of its area) | $(ratio "$dom1" "$fill_house") | ≤ 5 | $(verdict "$(ratio "$dom1" "$fill_house")" 5) |
| Dom3 | ${dom3} ns | ${fill_house} ns (fill of its area) | $(ratio "$dom3" "$fill_house") | ≤ 5 | $(verdict "$(ratio "$dom3" "$fill_house")" 5) |
| Sweep column (2-pixel pen) | ${column} ns | ${fill_column} ns (fill of 2 × 600) | $(ratio "$column" "$fill_column") | | |
| Idle 10 s: processor time | ${idle_cpu} ms | 0 | | | |
| Idle 10 s: wake-ups | ${idle_wakeups} | 0 | | none | $(verdict "$idle_wakeups" 0) |
TABLE
