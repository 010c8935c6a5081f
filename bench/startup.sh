#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up time and memory of the game against a bare GTK 3 window (the floor).
#
#   bench/startup.sh [path/to/numorra] [runs] [path/to/another/numorra]
#
# For each program, in alternation and on one Xvfb: the time from process start
# until its first window is mapped (seen as a MapNotify on the root window), the
# CPU time it had used by then (all its threads), and its resident memory two
# seconds later. Prints the medians and the ratios; a window holding the same
# controls as the game is measured too, for context. The game runs beside a
# one-puzzle Easy file, so it starts without a warning. Another build of the
# game (say, the one unpacked from the Debian package) is measured in the same
# alternation when given, and set against the first.
#
# Everything is measured twice: in the default environment, where GTK sets up
# GL at start for the peers (the game turns it off for itself, GDK_GL=disable),
# and with GDK_GL=disable for every program. Each run meets the display as the
# first GTK program does (see cached_visuals below).
set -euo pipefail
cd "$(dirname "$0")/.."

game=${1:-${NUMORRA_BIN:-build/release/numorra}}
runs=${2:-7}
other=${3:-}
[ -x "$game" ] || { echo "no game binary at $game (build it first)" >&2; exit 1; }
game=$(realpath "$game")
if [ -n "$other" ]; then
    [ -x "$other" ] || { echo "no game binary at $other" >&2; exit 1; }
    other=$(realpath "$other")
fi

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# The peers, one program: the floor, a GTK 3 window of the game's size and
# place with nothing in it; and, for context, the same window with the game's
# controls (canvas, options, buttons, a three-line text) and nothing behind
# them, which shows what the controls and their text cost apart from the game.
cat >"$work/peer.c" <<'EOF'
#include <gtk/gtk.h>
#include <string.h>
static gboolean quit(GtkWidget* w, GdkEvent* e, gpointer d) { (void)w; (void)e; (void)d; gtk_main_quit(); return TRUE; }
static gboolean paint(GtkWidget* w, cairo_t* cr, gpointer d) { (void)w; (void)d; cairo_set_source_rgb(cr, 1, 1, 1); cairo_paint(cr); return TRUE; }
static void add_controls(GtkWidget* window)
{
    GtkWidget* layout = gtk_layout_new(NULL, NULL);
    gtk_container_add(GTK_CONTAINER(window), layout);
    GtkWidget* canvas = gtk_drawing_area_new();
    gtk_widget_set_size_request(canvas, 364, 364);
    g_signal_connect(canvas, "draw", G_CALLBACK(paint), NULL);
    gtk_layout_put(GTK_LAYOUT(layout), canvas, 30, 30);
    const char* levels[] = {"Easy", "Medium", "Hard", "Expert"};
    GtkWidget* option = NULL;
    for (int i = 0; i < 4; ++i) {
        option = gtk_radio_button_new_with_label_from_widget(GTK_RADIO_BUTTON(option), levels[i]);
        gtk_layout_put(GTK_LAYOUT(layout), option, 440, 32 + 26 * i);
    }
    const char* buttons[] = {"New puzzle", "Check", "Hint", "Show solution", "About Numorra"};
    for (int i = 0; i < 5; ++i) {
        GtkWidget* button = gtk_button_new_with_label(buttons[i]);
        gtk_widget_set_size_request(button, 150, 28);
        gtk_layout_put(GTK_LAYOUT(layout), button, 440, i < 4 ? 150 + 36 * i : 366);
    }
    gtk_layout_put(GTK_LAYOUT(layout), gtk_label_new("30 given digits\nHardest technique:\nNaked single"), 440, 302);
}
int main(int argc, char** argv)
{
    gtk_init(&argc, &argv);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "Peer");
    gtk_widget_set_size_request(window, 640, 440);
    gtk_window_move(GTK_WINDOW(window), 100, 100);
    if (argc > 1 && strcmp(argv[1], "--controls") == 0)
        add_controls(window);
    g_signal_connect(window, "delete-event", G_CALLBACK(quit), NULL);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
EOF
cc -O2 -o "$work/peer" "$work/peer.c" $(pkg-config --cflags --libs gtk+-3.0)

mkdir "$work/game"
ln -s "$game" "$work/game/numorra"
PYTHONPATH=tests/e2e /usr/bin/python3 -c '
import sys
from harness import puzzle_file, puzzle_record
open(sys.argv[1], "wb").write(puzzle_file(1, [puzzle_record()]))' "$work/game/makkelijk.nmp"
if [ -n "$other" ]; then
    mkdir "$work/other"
    ln -s "$other" "$work/other/numorra"
    cp "$work/game/makkelijk.nmp" "$work/other/"
fi

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 500); do grep -q . "$work/display" && break; sleep 0.01; done
grep -q . "$work/display" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(tr -d '\n' <"$work/display")
export NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory DBUS_SESSION_BUS_ADDRESS=disabled: XDG_RUNTIME_DIR=$work
unset GDK_BACKEND GTK_MODULES WAYLAND_DISPLAY

/usr/bin/python3 - "$runs" "$work/peer" "$work/game/numorra" ${other:+"$work/other/numorra"} <<'EOF'
import os, statistics, subprocess, sys, time
from Xlib import X, display

runs = int(sys.argv[1])
programs = [('bare GTK 3 window', [sys.argv[2]]), ('numorra', [sys.argv[3]]),
            ('same controls', [sys.argv[2], '--controls'])]
if len(sys.argv) > 4:
    programs.append(('other numorra', [sys.argv[4]]))
environments = [('default environment (GL as GTK sets it up)', {}),
                ('GDK_GL=disable for every program', {'GDK_GL': 'disable'})]
x11 = display.Display()
root = x11.screen().root
root.change_attributes(event_mask=X.SubstructureNotifyMask)
x11.sync()
ticks = os.sysconf('SC_CLK_TCK')

def rss_kib(pid):
    with open('/proc/%d/status' % pid) as status:
        for line in status:
            if line.startswith('VmRSS:'):
                return int(line.split()[1])
    raise RuntimeError('no VmRSS')

def cpu_seconds(pid):
    """CPU time of every thread of the process so far, from the scheduler's
    nanosecond counts (user and system time in ticks as a fallback)."""
    total = 0
    try:
        for task in os.listdir('/proc/%d/task' % pid):
            with open('/proc/%d/task/%s/schedstat' % (pid, task)) as f:
                total += int(f.read().split()[0])
        return total / 1e9
    except OSError:
        with open('/proc/%d/stat' % pid) as f:
            fields = f.read().rsplit(')', 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / ticks

# GTK keeps the visuals it chose with GL on the root window (GDK_VISUALS), and
# a later GTK program that finds them there skips setting GL up. Every run
# starts without them, as the first GTK program on a display does.
cached_visuals = x11.intern_atom('GDK_VISUALS')

def measure(command, extra):
    root.delete_property(cached_visuals)
    x11.sync()
    while x11.pending_events():
        x11.next_event()
    env = dict(os.environ)
    env.pop('GDK_GL', None)
    env.update(extra)
    start = time.monotonic()
    process = subprocess.Popen(command, cwd=os.path.dirname(command[0]), stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    try:
        deadline = start + 20
        while True:
            if x11.pending_events():
                event = x11.next_event()
                if event.type == X.MapNotify:
                    mapped = time.monotonic() - start
                    cpu = cpu_seconds(process.pid)
                    break
            else:
                if time.monotonic() > deadline or process.poll() is not None:
                    raise RuntimeError('%s showed no window' % ' '.join(command))
                time.sleep(0.0005)
        time.sleep(2.0)
        return mapped, cpu, rss_kib(process.pid)
    finally:
        process.terminate()
        process.wait()

for title, extra in environments:
    results = {name: ([], [], []) for name, _ in programs}
    for _, command in programs:  # warm the file cache
        measure(command, extra)
    for _ in range(runs):
        for name, command in programs:
            for series, value in zip(results[name], measure(command, extra)):
                series.append(value)
    median = {name: tuple(statistics.median(series) for series in results[name]) for name, _ in programs}
    print('== %s' % title)
    for name, _ in programs:
        t, c, m = median[name]
        print('%-18s to window mapped %7.1f ms, CPU %7.1f ms   RSS after 2 s %8.1f MiB'
              % (name, t * 1000, c * 1000, m / 1024))
    floor, game, controls = (median[name] for name, _ in programs[:3])
    print('ratio numorra / bare: start-up %.2fx, CPU to mapped %.2fx, memory %.2fx'
          % (game[0] / floor[0], game[1] / floor[1], game[2] / floor[2]))
    print('ratio numorra / same controls: start-up %.2fx, CPU to mapped %.2fx, memory %.2fx'
          % (game[0] / controls[0], game[1] / controls[1], game[2] / controls[2]))
    if 'other numorra' in median:
        other = median['other numorra']
        print('ratio other numorra / numorra: start-up %.2fx, CPU to mapped %.2fx, memory %.2fx'
              % (other[0] / game[0], other[1] / game[1], other[2] / game[2]))
print('(medians of %d runs each; goals in the default environment: CPU <= 0.60x, memory <= 0.45x)' % runs)
EOF
