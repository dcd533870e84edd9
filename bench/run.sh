#!/usr/bin/env bash
# Runs every benchmark, each live figure as the median of 5 runs (start-up: 15) in an X server
# of its own, and prints the results table: the Linux build and, when its build tree is given, the
# Windows build beside it, under Wine (two prefixes of the benchmarks' own in that tree: one at
# 96 dots per inch, one at 192). Start-up and the sweep are measured at 100 % and at 200 %.
#   bench/run.sh LINUX_BUILD_DIR [WINDOWS_BUILD_DIR [DIST_DIR]]   (make bench builds all and calls it)
# With DIST_DIR, the sizes of the release artifacts that make dist put there. With WEB_DIR, the web
# build's site (make web): what a browser downloads at the first visit, and its first visit, sweep,
# run and start-up in three browser engines, headless Chromium, headless Firefox ESR and WebKitGTK
# (bench/web/live.py; start-up against bench/web/reference.html and files-first.html, on the
# loopback, on a slow link in Chromium and on a return visit), in a table of their own with the
# engines side by side (BENCH_ENGINES to measure fewer); and the web timers' sweep, run and idle
# beside a plain page paced by the display's frames (bench/web/pace.py, 4 rounds), in another.
# With WEB_BENCH_DIR, the web build of the benchmarks (-DHOUSES_BENCH=ON): drawing on the page's
# canvas, in headless Chromium.
#   WEB_DIR=build/web WEB_BENCH_DIR=build/web-bench bench/run.sh ...
set -euo pipefail
build=$(cd "$1" && pwd)/bench
windows_root=""
[ $# -ge 2 ] && windows_root=$(cd "$2" && pwd)
dist_dir=""
[ $# -ge 3 ] && dist_dir=$(cd "$3" && pwd)
windows_build=${windows_root:+$windows_root/bench}
runs=${BENCH_RUNS:-5}
here=$(cd "$(dirname "$0")" && pwd)
web_site=""
[ -z "${WEB_DIR:-}" ] || [ ! -d "$WEB_DIR" ] || web_site=$(cd "$WEB_DIR" && pwd)
web_bench=""
[ -z "${WEB_BENCH_DIR:-}" ] || [ ! -d "$WEB_BENCH_DIR" ] || web_bench=$(cd "$WEB_BENCH_DIR" && pwd)/bench

out=$(mktemp -d)
xvfb_pid=""
wine_up=""
cleanup() {
    if [ -n "$wine_up" ]; then
        wineserver -k 2>/dev/null || true
        WINEPREFIX=$wine_prefix_192 wineserver -k 2>/dev/null || true
    fi
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$out"
}
trap cleanup EXIT
# -noreset: the server lives through all the runs, while the programs come and go. Large enough
# for the window at 200 % (1898 × 1302 and its frame, at 444, 112).
exec 3< <(Xvfb -displayfd 1 -screen 0 2560x1600x24 -nolisten tcp -noreset 2>/dev/null & echo "$!"; wait)
read -r xvfb_pid <&3
read -r -t 10 display <&3
export DISPLAY=":$display"
unset QT_QPA_PLATFORM

# Wine draws the windows' frames itself, as Windows does, since no window manager runs here;
# its server stays up while measuring, so that each start finds it running. The second prefix
# has the screen at 192 dots per inch (200 %), as Windows keeps it: HKCU\Control Panel\Desktop,
# LogPixels.
make_prefix() { # prefix dpi
    export WINEPREFIX=$1
    [ -f "$WINEPREFIX/.complete" ] && return
    echo "making a Wine prefix for the Windows build at $2 dpi..." >&2
    rm -rf "$WINEPREFIX"
    env -u DISPLAY wineboot --init >/dev/null 2>&1
    for setting in Managed Decorated; do
        env -u DISPLAY wine reg add 'HKCU\Software\Wine\X11 Driver' /v "$setting" /d N /f >/dev/null 2>&1
    done
    [ "$2" = 96 ] || env -u DISPLAY wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
        /d "$2" /f >/dev/null 2>&1
    wineserver -w
    touch "$WINEPREFIX/.complete"
}
wine_prefix_192=""
if [ -n "$windows_build" ]; then
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" # no downloads, no menu entries
    export WINEDEBUG=-all
    wine_prefix_192=$windows_build/wine-prefix-192dpi
    make_prefix "$wine_prefix_192" 192
    make_prefix "$windows_build/wine-prefix" 96 # the one every other Windows row uses
    wine_up=yes
    wineserver -p 2>/dev/null || true # unless one runs already
    WINEPREFIX=$wine_prefix_192 wineserver -p 2>/dev/null || true
fi
# A Windows program under Wine; its lines end in CR LF.
on_wine() { wine "$@" 2>/dev/null | tr -d '\r'; }
# The same at 192 dots per inch.
on_wine_192() { WINEPREFIX=$wine_prefix_192 wine "$@" 2>/dev/null | tr -d '\r'; }
# A Qt program at 200 %: Qt's own scaling, as on a screen of that scale.
at_200() { QT_SCALE_FACTOR=2 "$@"; }

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
figure() { grep "^$2 " "$out/$1" | awk '{ print $2 }' | median; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
verdict() { awk -v v="$1" -v limit="$2" 'BEGIN { print (v <= limit) ? "met" : "missed" }'; }

# Start-up: from just before the process starts to its first painted frame.
# A start that fails is told and left out, so that one failure does not end the whole run.
startup() {
    local name=$1 start painted status=0
    shift
    start=$(date +%s%N)
    "$@" 2>/dev/null | tr -d '\r' > "$out/one" || status=$?
    painted=$(awk '/^painted_at_ns/ { print $2 }' "$out/one")
    if [ -z "$painted" ]; then
        echo "  $name: no painted frame reported (exit status $status)" >&2
        return
    fi
    [ "$status" -eq 0 ] || echo "  $name: exit status $status after its first frame" >&2
    echo "startup_ms $(( (painted - start) / 1000 ))" | awk '{ printf "startup_ms %.3f\n", $2 / 1000 }' >> "$out/$name"
    grep '^peak_rss_kib\|^first_frame_width_px' "$out/one" >> "$out/$name" || true
}
# Start-ups are short and vary most (under Wine by tens of milliseconds): three times as many.
startup_runs=$(( runs * 3 ))
echo "measuring start-up ($startup_runs runs each)..." >&2
# The first program of a Wine session also starts Wine's own services (its desktop, services.exe),
# which every later start finds running: that first start is not measured.
if [ -n "$windows_build" ]; then
    on_wine "$windows_build/minimal_window.exe" > /dev/null
    on_wine_192 "$windows_build/minimal_window.exe" > /dev/null
fi
# One start of the program measured at this place in a round.
start_one() {
    case $1 in
    0) startup houses "$build/bench_live" startup ;;
    1) startup reference "$build/reference_window" ;;
    2) startup minimal "$build/minimal_window" ;;
    3) startup labelled "$build/minimal_window" --label ;;
    4) startup houses_200 at_200 "$build/bench_live" startup ;;
    5) startup reference_200 at_200 "$build/reference_window" ;;
    6) startup win_houses wine "$windows_build/bench_live.exe" startup ;;
    7) startup win_reference wine "$windows_build/reference_window.exe" ;;
    8) startup win_minimal wine "$windows_build/minimal_window.exe" ;;
    9) startup win_labelled wine "$windows_build/minimal_window.exe" --label ;;
    10) startup win_houses_200 env WINEPREFIX="$wine_prefix_192" wine "$windows_build/bench_live.exe" startup ;;
    11) startup win_reference_200 env WINEPREFIX="$wine_prefix_192" wine "$windows_build/reference_window.exe" ;;
    esac
}
# All in turn, so that all meet the same machine; each round begins one further on, so that no
# program always follows the same one (a start just after a large window closed meets an X server
# and Wine's desktop still busy with it).
programs=6
[ -z "$windows_build" ] || programs=12
for round in $(seq 0 $(( startup_runs - 1 ))); do
    for k in $(seq 0 $(( programs - 1 ))); do
        start_one $(( (round + k) % programs ))
    done
done

for mode in sweep run; do
    echo "measuring $mode ($runs runs each)..." >&2
    for _ in $(seq "$runs"); do
        "$build/bench_live" "$mode" 2>/dev/null >> "$out/$mode"
        [ -z "$windows_build" ] || on_wine "$windows_build/bench_live.exe" "$mode" >> "$out/win_$mode"
    done
done
echo "measuring sweep at 200 % ($runs runs each)..." >&2
for _ in $(seq "$runs"); do
    at_200 "$build/bench_live" sweep 2>/dev/null >> "$out/sweep_200"
    [ -z "$windows_build" ] || on_wine_192 "$windows_build/bench_live.exe" sweep >> "$out/win_sweep_200"
done
echo "measuring idle ($runs runs of 10 s)..." >&2
for _ in $(seq "$runs"); do "$build/bench_live" idle 2>/dev/null >> "$out/idle"; done

echo "measuring drawing..." >&2
repetitions=$(( runs < 3 ? 3 : runs )) # Google Benchmark gives a median from 2 on
"$build/bench_drawing" --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null | grep '_median"' | tr -d '"' | awk -F, '{ print $1, $4 }' > "$out/drawing"
[ -z "$windows_build" ] || on_wine "$windows_build/bench_drawing.exe" "$repetitions" > "$out/win_drawing"

# The run and the sweep beside their plain twins written straight in Qt (bench/twins.sh, in an X
# server of its own), the Windows build's under Wine beside them.
echo "measuring the run and the sweep beside their plain twins ($runs rounds)..." >&2
BENCH_RUNS=$runs "$here/twins.sh" "$1" ${windows_root:+"$windows_root"} > "$out/twins" ||
    echo "  the twins' figures failed" >&2

# The web build in three engines, one after another in each round (Debian's Chromium and
# WebKitGTK through their WebDriver servers and python3-selenium, Firefox ESR through its own
# WebDriver BiDi agent): the site's first visit, sweep, runs and start-up; then the drawing loop in
# a page of headless Chromium (the web tests' runner). A failure is told and its cells stay empty,
# as a failed start is.
read -r -a web_engines <<< "${BENCH_ENGINES:-chromium firefox webkit}"
if [ -n "$web_site" ]; then
    echo "measuring the web build in ${web_engines[*]} ($runs rounds)..." >&2
    web_load_start=$(cut -d' ' -f1-3 /proc/loadavg)
    BENCH_ENGINES="${web_engines[*]}" /usr/bin/python3 "$here/web/live.py" "$web_site" "$runs" "$startup_runs" \
        > "$out/web" || echo "  the web build's live figures failed" >&2
    web_load_end=$(cut -d' ' -f1-3 /proc/loadavg)
    echo "measuring the web timers beside a plain page in ${web_engines[*]}..." >&2
    BENCH_ENGINES="${web_engines[*]}" /usr/bin/python3 "$here/web/pace.py" "$web_site" 4 \
        > "$out/web_pace" || echo "  the web timers' figures failed" >&2
fi
if [ -n "$web_bench" ]; then
    echo "measuring drawing in headless Chromium..." >&2
    /usr/bin/python3 "$here/../tests/web/run_in_chromium.py" "$web_bench/bench_drawing.js" "$repetitions" \
        > "$out/web_drawing" || echo "  the web build's drawing failed" >&2
fi
draw() { awk -v n="BM_$2_median" '$1 == n { print $2 }' "$out/$1"; } # ns per operation

linux="Linux (Qt)"
windows="Windows, under Wine"
web="Web (headless Chromium)"
drift() { awk -v s="$1" 'BEGIN { d = (s - 5) * 1000; printf "%.1f", d < 0 ? -d : d }'; }
row() { echo "| $1 | $2 | $3 | $4 | $5 | $6 | $7 |"; }
# A row for each build that was measured: Linux, then Windows; $1 is the figure's file.
both() {
    local file=$1
    shift
    "$@" "$linux" "$file"
    [ -z "$windows_build" ] || "$@" "$windows" "win_$file"
}

sweep_pace() { local v; v=$(figure "$2" sweep_ms)
    row "Sweep pace: click to last column painted" "$1" "$v ms" "600 ms (600 × 1 ms)" "$(ratio "$v" 600)" "≤ 1.10" "$(verdict "$(ratio "$v" 600)" 1.10)"; }
sweep_pace_200() { local v; v=$(figure "$2" sweep_ms)
    row "Sweep pace at 200 %: click to last column painted" "$1" "$v ms" "600 ms (600 × 1 ms)" "$(ratio "$v" 600)" "≤ 1.10" "$(verdict "$(ratio "$v" 600)" 1.10)"; }
sweep_ticks() { row "Sweep ticks: interval between two, median" "$1" "$(figure "$2" sweep_tick_interval_median_ms) ms" "1 ms" "" "" ""; }
sweep_cost() { local v; v=$(figure "$2" sweep_cpu_percent)
    row "Sweep cost: processor time / wall time" "$1" "$v %" "one core" "" "< 25 %" "$(verdict "$v" 25)"; }
sweep_repaint() { local v; v=$(figure "$2" sweep_painted_px_per_paint)
    row "Sweep repaint: pixels per paint" "$1" "$v px" "2 columns painted = 1,200 px" "$(ratio "$v" 1200)" "only the changed columns" ""; }
tick_median() { row "Run rhythm: tick distance from its slot, median" "$1" "$(figure "$2" run_tick_median_ms) ms" "0" "" "" ""; }
tick_worst() { local v; v=$(figure "$2" run_tick_worst_ms)
    row "Run rhythm: tick distance from its slot, worst" "$1" "$v ms" "0" "" "< 2 ms" "$(verdict "$v" 2)"; }
run_drift() { local v; v=$(figure "$2" run_last_house_s)
    row "Run drift: 20th house after the click" "$1" "$v s" "5.000 s" "" "± 5 ms" "$(verdict "$(drift "$v")" 5)"; }
first_worst() { local v; v=$(figure "$2" run_first_tick_worst_ms)
    row "First run after start: worst tick distance" "$1" "$v ms" "0" "" "< 2 ms" "$(verdict "$v" 2)"; }
first_drift() { local v; v=$(figure "$2" run_first_last_house_s)
    row "First run after start: 20th house" "$1" "$v s" "5.000 s" "" "± 5 ms" "$(verdict "$(drift "$v")" 5)"; }
run_cost() { row "Run cost: processor time / wall time" "$1" "$(figure "$2" run_cpu_percent) %" "one core" "" "" ""; }

# Drawing: a figure against the fill of its area in the same build, and GDI and the web canvas
# against the Qt canvas.
drawing() { # name case fill
    local v f
    v=$(draw drawing "$2"); f=$(draw drawing "$3")
    row "$1" "$linux" "$v ns" "$f ns (fill of its area)" "$(ratio "$v" "$f")" "≤ 5" "$(verdict "$(ratio "$v" "$f")" 5)"
    if [ -n "$windows_build" ]; then
        local w g
        w=$(draw win_drawing "$2"); g=$(draw win_drawing "$3")
        row "$1" "$windows" "$w ns" "$g ns (fill of its area)" "$(ratio "$w" "$g")" "≤ 5" "$(verdict "$(ratio "$w" "$g")" 5)"
        row "$1: GDI against the Qt canvas" "$windows" "$w ns" "$v ns (Qt canvas, Linux)" "$(ratio "$w" "$v")" "" ""
    fi
    web_drawing "$@" "$v"
}
# The web build's row, and its canvas against the Qt canvas ($4: the Linux figure).
web_drawing() { # name case fill linux
    [ -n "$web_bench" ] || return 0
    local b h
    b=$(draw web_drawing "$2"); h=$(draw web_drawing "$3")
    row "$1" "$web" "$b ns" "$h ns (fill of its area)" "$(ratio "$b" "$h")" "≤ 5" "$(verdict "$(ratio "$b" "$h")" 5)"
    row "$1: web canvas against the Qt canvas" "$web" "$b ns" "$4 ns (Qt canvas, Linux)" "$(ratio "$b" "$4")" "" ""
}

houses_kib=$(figure houses peak_rss_kib)
minimal_kib=$(figure minimal peak_rss_kib)
labelled_kib=$(figure labelled peak_rss_kib)
reference_kib=$(figure reference peak_rss_kib)

echo "| Measure | Build | Houses | Reference | Ratio | Target | |"
echo "|---|---|---|---|---|---|---|"
both sweep sweep_pace
both sweep_200 sweep_pace_200
both sweep sweep_ticks
both sweep sweep_cost
both sweep sweep_repaint
both run tick_median
both run tick_worst
both run run_drift
both run first_worst
both run first_drift
both run run_cost
# Start-up against the same window written straight on each system (reference_window); the empty
# window and the one with one label beside, for what the window system itself costs.
startup_row() { # measure build file reference_file reference_text
    local v r
    v=$(figure "$3" startup_ms); r=$(figure "$4" startup_ms)
    row "$1" "$2" "$v ms" "$r ms ($5)" "$(ratio "$v" "$r")" "≤ 1.05" "$(verdict "$(ratio "$v" "$r")" 1.05)"
}
context_row() { # measure build file reference_file reference_text
    local v r
    v=$(figure "$3" startup_ms); r=$(figure "$4" startup_ms)
    row "$1" "$2" "$v ms" "$r ms ($5)" "$(ratio "$v" "$r")" "" ""
}
# The window's width on the screen at its first frame: 949 at 100 %, 1898 at 200 %.
width_row() { # build file reference_file
    row "Window width at the first frame, at 200 %" "$1" "$(figure "$2" first_frame_width_px) px" \
        "$(figure "$3" first_frame_width_px) px (the same window written straight)" "" "1,898 px" ""
}
startup_row "Start-up: process start to first frame" "$linux" houses reference "the same window in plain Qt"
[ -z "$windows_build" ] ||
    startup_row "Start-up: process start to first frame" "$windows" win_houses win_reference "the same window in plain Win32"
startup_row "Start-up at 200 %" "$linux" houses_200 reference_200 "the same window in plain Qt, at 200 %"
[ -z "$windows_build" ] ||
    startup_row "Start-up at 200 % (192 dpi)" "$windows" win_houses_200 win_reference_200 "the same window in plain Win32, at 192 dpi"
width_row "$linux" houses_200 reference_200
[ -z "$windows_build" ] || width_row "$windows" win_houses_200 win_reference_200
context_row "Start-up, against an empty window" "$linux" houses minimal "empty Qt window"
[ -z "$windows_build" ] || context_row "Start-up, against an empty window" "$windows" win_houses win_minimal "empty Win32 window"
context_row "Start-up, against a window with one label" "$linux" houses labelled "one line of text"
[ -z "$windows_build" ] ||
    context_row "Start-up, against a window with one label" "$windows" win_houses win_labelled "one line of text"
row "Peak resident memory" "$linux" "$houses_kib KiB" "$minimal_kib KiB (empty window)" \
    "$(ratio "$houses_kib" "$minimal_kib")" "≤ 1.20" "$(verdict "$(ratio "$houses_kib" "$minimal_kib")" 1.20)"
row "Peak resident memory, against a window with one label" "$linux" "$houses_kib KiB" \
    "$labelled_kib KiB (one line of text)" "$(ratio "$houses_kib" "$labelled_kib")" "" ""
row "Peak resident memory, against the same window in plain Qt" "$linux" "$houses_kib KiB" \
    "$reference_kib KiB (the same window)" "$(ratio "$houses_kib" "$reference_kib")" "" ""
if [ -n "$windows_build" ]; then
    win_houses_kib=$(figure win_houses peak_rss_kib)
    win_minimal_kib=$(figure win_minimal peak_rss_kib)
    row "Peak working set, as Wine counts it" "$windows" "$win_houses_kib KiB" "$win_minimal_kib KiB (empty window)" \
        "$(ratio "$win_houses_kib" "$win_minimal_kib")" "" ""
    win_reference_kib=$(figure win_reference peak_rss_kib)
    row "Peak working set, against the same window in plain Win32" "$windows" "$win_houses_kib KiB" \
        "$win_reference_kib KiB (the same window)" "$(ratio "$win_houses_kib" "$win_reference_kib")" "" ""
    size_kib=$(( $(stat -c %s "$windows_root/src/houses.exe") / 1024 ))
    row "Size of houses.exe" "Windows" "$size_kib KiB" "1,024 KiB (1 MiB)" "$(ratio "$size_kib" 1024)" "≤ 1.00" \
        "$(verdict "$(ratio "$size_kib" 1024)" 1.00)"
fi
# The release artifacts, as a user downloads them, when make dist has made them.
if [ -n "$dist_dir" ]; then
    for artifact in "$dist_dir"/houses*; do
        row "Size of $(basename "$artifact")" "Release" "$(( $(stat -c %s "$artifact") / 1024 )) KiB" "" "" "" ""
    done
    zip=$(ls "$dist_dir"/houses-*-windows-x64.zip)
    size_kib=$(( $(unzip -p "$zip" '*/houses.exe' | wc -c) / 1024 ))
    row "Size of houses.exe in the zip (version resource included)" "Release" "$size_kib KiB" "1,024 KiB (1 MiB)" \
        "$(ratio "$size_kib" 1024)" "≤ 1.00" "$(verdict "$(ratio "$size_kib" 1024)" 1.00)"
fi
# The web build's first visit: every file of the site, compressed as a web server sends it.
if [ -n "${WEB_DIR:-}" ] && [ -d "$WEB_DIR" ]; then
    download=0
    for file in "$WEB_DIR"/*; do download=$(( download + $(gzip -9 -c "$file" | wc -c) )); done
    download_kib=$(( download / 1024 ))
    row "First visit: the site's files, gzip-compressed" "Web" "$download_kib KiB" "150 KiB" \
        "$(ratio "$download_kib" 150)" "≤ 1.00" "$(verdict "$(ratio "$download_kib" 150)" 1.00)"
fi
drawing Dom1 Dom1 FillHouseArea
drawing Dom3 Dom3 FillHouseArea
drawing "Dom3, drawing only (no repaint asked)" Dom3Drawing FillHouseAreaDrawing
column=$(draw drawing SweepColumn); fill_column=$(draw drawing FillColumn)
row "Sweep column (2-pixel pen)" "$linux" "$column ns" "$fill_column ns (fill of 2 × 600)" "$(ratio "$column" "$fill_column")" "" ""
# The Linux canvas's figures, drawn by the toolkit's rasteriser, against the same drawn straight
# with QPainter, as the Qt canvas drew them before (no repaint asked for either).
twin() { # name case twin
    local v q
    v=$(draw drawing "$2"); q=$(draw drawing "$3")
    row "$1: rasteriser against QPainter" "$linux" "$v ns" "$q ns (QPainter)" "$(ratio "$v" "$q")" "≤ 1.10" \
        "$(verdict "$(ratio "$v" "$q")" 1.10)"
}
twin Dom1 Dom1Drawing Dom1QPainter
twin Dom3 Dom3Drawing Dom3QPainter
twin "Sweep column (2-pixel pen)" SweepColumnDrawing SweepColumnQPainter
if [ -n "$windows_build" ]; then
    column=$(draw win_drawing SweepColumn); fill_column=$(draw win_drawing FillColumn)
    row "Sweep column (2-pixel pen)" "$windows" "$column ns" "$fill_column ns (fill of 2 × 600)" "$(ratio "$column" "$fill_column")" "" ""
fi
if [ -n "$web_bench" ]; then
    column=$(draw web_drawing SweepColumn); fill_column=$(draw web_drawing FillColumn)
    row "Sweep column (2-pixel pen)" "$web" "$column ns" "$fill_column ns (fill of 2 × 600)" "$(ratio "$column" "$fill_column")" "" ""
fi
idle_cpu=$(figure idle idle_cpu_ms)
idle_wakeups=$(figure idle idle_wakeups)
row "Idle 10 s: processor time" "$linux" "$idle_cpu ms" "0" "" "" ""
row "Idle 10 s: wake-ups" "$linux" "$idle_wakeups" "0" "" "none" "$(verdict "$idle_wakeups" 0)"

# The web build's live figures, one column for each engine: its median, and against its target
# where it has one (the same page written straight, for start-up: the engine's own figure). A cell
# stays empty when the engine gave no such figure.
has() { grep -q "^$2 " "$out/$1" 2>/dev/null; }
total() { grep "^$2 " "$out/$1" | awk '{ s += $2 } END { print s + 0 }'; }
# A figure as the table shows it: seconds to the millisecond, whole numbers from 100 on, else 3 digits.
shown() { # value unit
    awk -v v="$1" -v unit="${2:-}" 'BEGIN {
        if (unit == " s") printf "%.3f", v; else if (v >= 100 || v == int(v)) printf "%.0f", v
        else if (v >= 10) printf "%.1f", v; else printf "%.2f", v }'
}
web_cell() { # engine figure unit [limit [reference]]: the median, with its verdict against the limit
    local v
    has web "$1.$2" || return 0
    v=$(shown "$(figure web "$1.$2")" "$3")
    if [ -z "${4:-}" ]; then echo "$v$3"
    elif [ -z "${5:-}" ]; then echo "$v$3 ($(verdict "$v" "$4"))"
    else echo "$v$3 ($(ratio "$v" "$5"), $(verdict "$(ratio "$v" "$5")" "$4"))"; fi
}
startup_cell() { # engine figure reference [limit]: against the same engine's figure for another page
    has web "$1.$2" && has web "$1.$3" || return 0
    local v r
    v=$(figure web "$1.$2"); r=$(figure web "$1.$3")
    echo "$(shown "$v" " ms") ms ($(ratio "$v" "$r") ×${4:+, $(verdict "$(ratio "$v" "$r")" "$4")})"
}
violations_cell() { # engine: the page's policy's violations over all the program's loads
    has web "$1.policy_violations" || return 0
    echo "$(total web "$1.policy_violations") in $(grep -c "^$1\.policy_violations " "$out/web") loads"
}
visit_requests_cell() { # engine: requests of the first visit, and the files asked for more than once
    has web "$1.visit_requests" || return 0
    local again
    again=$(grep "^$1\.visit_requests_/" "$out/web" | awk '{ print $1 }' | sort -u |
        while read -r name; do
            c=$(figure web "$name")
            [ "${c%.*}" -le 1 ] || echo "${name#*visit_requests_} × ${c%.*}"
        done | paste -sd, - | sed 's/,/, /g')
    echo "$(figure web "$1.visit_requests" | cut -d. -f1)${again:+ ($again)}"
}
crashes_cell() { # engine: its processes killed, in how many of its sessions, and measures that failed
    has web "$1.sessions" || return 0
    local failed
    failed=$(total web "$1.failed_measures")
    case $failed in
    0) failed="" ;;
    1) failed=" (1 measure failed)" ;;
    *) failed=" ($failed measures failed)" ;;
    esac
    echo "$(total web "$1.page_crashes") in $(total web "$1.sessions") sessions$failed"
}
load_cell() { # engine: the load average after each of its sessions, median (lowest to highest)
    has web "$1.load_average" || return 0
    echo "$(shown "$(figure web "$1.load_average")") ($(grep "^$1\.load_average " "$out/web" | awk '{ print $2 }' |
        sort -g | sed -n '1p;$p' | paste -sd' ' - | sed 's/ / to /'))"
}
web_row() { # measure reference target cell_function args...: one cell for each engine
    local line="| $1 |" engine
    for engine in "${web_engines[@]}"; do line+=" $("${@:4:1}" "$engine" "${@:5}") |"; done
    echo "$line $2 | $3 |"
}
engine_name() {
    case $1 in
    chromium) echo "Chromium $(/usr/bin/chromium --version 2>/dev/null | awk '{ print $2 }'), headless" ;;
    firefox) echo "Firefox $(firefox-esr --version 2>/dev/null | awk '{ print $3 }'), headless" ;;
    webkit) echo "WebKitGTK $(dpkg-query -W -f '${Version}' libwebkit2gtk-4.1-0 2>/dev/null | cut -d- -f1), MiniBrowser in Xvfb" ;;
    *) echo "$1" ;;
    esac
}
if [ -n "$web_site" ]; then
    echo
    echo "Web build, in each engine (load average before: $web_load_start; after: $web_load_end):"
    echo
    header="| Measure |" rule="|---|"
    for engine in "${web_engines[@]}"; do header+=" $(engine_name "$engine") |"; rule+="---|"; done
    echo "$header Reference | Target |"
    echo "$rule---|---|"
    web_row "Sweep pace: click to the last column on the canvas" "600 ms (600 × 1 ms)" "≤ 1.10 ×" web_cell sweep_ms " ms" 1.10 600
    web_row "Sweep ticks: time per column shown, median over the paints" "1 ms" "" web_cell sweep_tick_interval_median_ms " ms"
    web_row "Sweep paints (putImageData) up to the last column" "599 ticks: one put each, or one a frame" "" web_cell sweep_paints ""
    web_row "Sweep repaint: pixels per paint" "2 columns painted = 1,200 px" "" web_cell sweep_painted_px_per_paint " px"
    web_row "Sweep cost: processor time / wall time" "one core (all the browser's processes)" "< 50 %" web_cell sweep_cpu_percent " %" 50
    web_row "Run rhythm: house on the canvas, distance from its slot, median" "0" "" web_cell run_tick_median_ms " ms"
    web_row "Run rhythm: house on the canvas, distance from its slot, worst" "0" "" web_cell run_tick_worst_ms " ms"
    web_row "Run rhythm: the tick itself (before a frame it waits for), worst" "0" "" web_cell run_tick_own_worst_ms " ms"
    web_row "Run rhythm: a house's wait for its frame, worst" "0" "" web_cell run_frame_wait_worst_ms " ms"
    web_row "Run drift: 20th house after the click" "5.000 s" "" web_cell run_last_house_s " s"
    web_row "First run after start: worst tick distance" "0" "" web_cell run_first_tick_worst_ms " ms"
    web_row "First run after start: 20th house" "5.000 s" "" web_cell run_first_last_house_s " s"
    web_row "Run cost: processor time / wall time" "one core (all the browser's processes)" "" web_cell run_cpu_percent " %"
    web_row "Start-up: navigation to first frame" "the same page written straight, in the same engine" "≤ 1.10 ×" \
        startup_cell startup_ms reference_startup_ms 1.10
    web_row "Start-up of the same page written straight (reference.html)" "" "" web_cell reference_startup_ms " ms"
    web_row "Start-up floor: the plain page after the program's files" "the same page written straight" "" \
        startup_cell files_first_startup_ms reference_startup_ms
    web_row "Program ready: navigation to the program's takeover of the page" "the floor's first frame, in the same engine" \
        "≤ 1.15 ×" startup_cell ready_ms files_first_startup_ms 1.15
    web_row "Slow link (150 ms, 1.6 Mbit/s): navigation to first frame" "the same page written straight, on that link" \
        "≤ 1.10 ×" startup_cell slow_startup_ms slow_reference_startup_ms 1.10
    web_row "Slow link: the same page written straight" "" "" web_cell slow_reference_startup_ms " ms"
    web_row "Slow link: the floor (the plain page after the program's files)" "the same page written straight, on that link" "" \
        startup_cell slow_files_first_startup_ms slow_reference_startup_ms
    web_row "Slow link: program ready" "the floor's first frame, on that link" "≤ 1.15 ×" \
        startup_cell slow_ready_ms slow_files_first_startup_ms 1.15
    web_row "Return visit (third load, the files in the worker): first frame" "the same page written straight, its third load" \
        "≤ 1.10 ×" startup_cell return_startup_ms return_reference_startup_ms 1.10
    web_row "Return visit: the same page written straight, its third load" "" "" web_cell return_reference_startup_ms " ms"
    web_row "Return visit: the floor, its third load" "the same page written straight, its third load" "" \
        startup_cell return_files_first_startup_ms return_reference_startup_ms
    web_row "Return visit: program ready" "the floor's first frame, its third load" "≤ 1.15 ×" \
        startup_cell return_ready_ms return_files_first_startup_ms 1.15
    web_row "The page's security policy: violations on the program's page" "" "none" violations_cell
    web_row "First visit: downloaded, gzip-compressed as a web server sends it" "150 KiB" "≤ 150 KiB" \
        web_cell visit_kib " KiB" 150
    web_row "First visit: requests (files asked for more than once)" "each file the page or its worker asks for, once" "" visit_requests_cell
    web_row "Browser processes killed by a crash (the kernel's log, cores)" "" "none" crashes_cell
    web_row "Load average (1 minute) after each session: median (lowest to highest)" "2 cores" "" load_cell
fi
if [ -s "$out/twins" ]; then
    echo
    echo "The Linux program beside its plain twin in Qt (bench/plain_twin.cpp): run ≤ 1.10 ×, sweep ≤ 1.05 ×."
    sed -n '/^| Linux/,$p' "$out/twins"
fi
if [ -s "$out/web_pace" ]; then
    echo
    echo "Web timers beside a plain page paced by the display's frames (bench/web/plain.html), in each engine:"
    echo "each house on the first frame at or after its slot; the run's processor time ≤ 1.10 ×, the sweep's pace"
    echo "≤ 1.02 × and its processor time ≤ 1.05 × the plain twin's; no more processor idle than the plain page idle."
    sed -n '/^| Measure |/,$p' "$out/web_pace"
fi
if [ -n "$windows_build" ]; then
    echo
    echo "Windows rows: the Windows build under Wine $(wine --version 2>/dev/null | sed 's/^wine-//') on this Linux machine, not on Windows."
    echo "Its timer, paint and start-up figures are Wine's (wineserver round trips, its X11 driver);"
    echo "on Windows they would differ. The size of houses.exe is the same everywhere."
fi
if [ -n "$web_bench" ]; then
    echo
    echo "Web drawing rows: $(/usr/bin/chromium --version 2>/dev/null) headless, software rendering, on this machine."
fi
if [ -n "$web_site" ]; then
    echo
    echo "Web build table: each engine as Debian packages it, on this machine, with no GPU: three engines, not"
    echo "every browser (no Safari on macOS or iOS, no phone); others schedule timers, frames and canvas copies"
    echo "differently. Firefox's clock is set to its full resolution for the page; WebKit's steps in whole ms."
    ! grep -q '^site_rebuilt_during_run ' "$out/web" ||
        echo "THE SITE WAS BUILT AGAIN DURING THE WEB MEASURES: their figures mix two builds."
fi
