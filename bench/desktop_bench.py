#!/usr/bin/python3
"""The desktop dialog against the floors of any GTK 3 program, on a private
Xvfb display with no window manager and no session bus.

Per round, one program after another, so that ratios compare runs made
under the same load:
- start -> window mapped (the X server's MapNotify): a minimal GTK 3
  program mapping an empty window (bench/gtk_floor.c), the same program
  showing GTK's own Open dialog, and wavepick on 20 entries;
- the bare directory read of each big folder (bench/read_dir.c:
  opendir/readdir, start to end);
- wavepick on 100,000 and on 1,000,000 entries, start -> the full list in
  order: the window's last redraw (DamageNotify) before it rests (no redraw
  for 1.5 s and no CPU time), against the floor of 2 x (the empty window's
  map + the bare read);
- Esc as soon as the window maps on 1,000,000 entries (still reading) ->
  the window gone (UnmapNotify);
and once per run, on 1,000,000 entries: keys (60 Down, 40 PageDown) each
timed until the window is redrawn (DamageNotify), idle wake-ups per second
(all threads' voluntary context switches over 5 s) and peak memory
(VmHWM), beside GTK's chooser's peak memory on 100,000 entries.

Needs Debian's python3-xlib, Xvfb, pkg-config and libgtk-3-dev.
Usage: bench/desktop_bench.py PATH_TO_WAVEPICK [ROUNDS]   (default 5)
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X, XK, display as xdisplay
from Xlib.ext import damage, xtest

HERE = os.path.dirname(os.path.abspath(__file__))
QUIET = 1.5  # seconds without a redraw that say the window has settled


def start_xvfb():
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x800x24",
                               "-nolisten", "tcp"], pass_fds=(write,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            raise RuntimeError("Xvfb did not start")
        number += chunk
    os.close(read)
    return server, ":" + number.decode().strip()


def launch(argv, cwd, env, connection):
    """Starts `argv`; returns the process, the start time and its first
    top-level window once mapped, with the seconds that took."""
    root = connection.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    connection.sync()
    while connection.pending_events():
        connection.next_event()
    start = time.perf_counter()
    process = subprocess.Popen(argv, cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               start_new_session=True)
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline:
        event = connection.next_event()
        if event.type == X.MapNotify and not event.override:
            return process, start, event.window, time.perf_counter() - start
    process.kill()
    raise RuntimeError(f"{argv[0]} mapped no window")


def end(process):
    process.terminate()
    process.wait()


def time_to_map(argv, cwd, env, connection):
    process, _, _, mapped = launch(argv, cwd, env, connection)
    end(process)
    return mapped


def time_to_run(argv):
    start = time.perf_counter()
    subprocess.run(argv, stdout=subprocess.DEVNULL, check=True)
    return time.perf_counter() - start


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def wakeups(pid):
    """Voluntary context switches of all the process's threads."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status") as f:
                for line in f:
                    if line.startswith("voluntary_ctxt_switches:"):
                        total += int(line.split()[1])
        except OSError:
            continue  # a thread that ended meanwhile
    return total


def peak_memory(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) * 1024
    return 0


def watch_damage(connection, window):
    connection.damage_query_version()
    window.damage_create(damage.DamageReportRawRectangles)
    connection.sync()


def settle(connection, process, start, timeout=120):
    """Seconds from `start` to the window's last redraw before it rests (no
    redraw for QUIET seconds, and no CPU time used in the last of them)."""
    drawn = time.perf_counter()
    checked = drawn
    deadline = time.monotonic() + timeout
    ticks = cpu_ticks(process.pid)
    while time.monotonic() < deadline:
        if connection.pending_events():
            event = connection.next_event()
            if type(event).__name__ == "DamageNotify":
                drawn = checked = time.perf_counter()
            continue
        now = time.perf_counter()
        if now - checked >= QUIET:
            current = cpu_ticks(process.pid)
            if current == ticks and now - drawn >= QUIET:
                return drawn - start
            # Still working (a worker ordering or indexing): look again.
            ticks = current
            checked = now - QUIET + 0.5
        time.sleep(0.002)
    raise RuntimeError("the window never settled")


def full_list(binary, cwd, env, connection):
    """Start -> the full list in order, and the process, settled."""
    process, start, window, _ = launch([binary], cwd, env, connection)
    watch_damage(connection, window)
    return settle(connection, process, start), process, window


def escape_while_loading(binary, cwd, env, connection):
    """Seconds from Esc, sent as the window maps, to the window gone."""
    process, _, window, _ = launch([binary], cwd, env, connection)
    try:
        geometry = window.get_geometry()
        connection.screen().root.warp_pointer(geometry.x + 400, geometry.y + 300)
        code = connection.keysym_to_keycode(XK.string_to_keysym("Escape"))
        connection.sync()
        sent = time.perf_counter()
        xtest.fake_input(connection, X.KeyPress, code)
        xtest.fake_input(connection, X.KeyRelease, code)
        connection.sync()
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            event = connection.next_event()
            if event.type in (X.UnmapNotify, X.DestroyNotify) and event.window == window:
                return time.perf_counter() - sent
        raise RuntimeError("Esc did not close the window")
    finally:
        end(process)


def key_latencies(connection, window):
    """Seconds from each key to the window's first redraw after it."""
    root = connection.screen().root
    geometry = window.get_geometry()
    # A click in the list gives it the keyboard.
    root.warp_pointer(geometry.x + 400, geometry.y + 120)
    xtest.fake_input(connection, X.ButtonPress, 1)
    xtest.fake_input(connection, X.ButtonRelease, 1)
    connection.sync()
    time.sleep(0.5)
    while connection.pending_events():
        connection.next_event()
    latencies = []
    for key in ["Down"] * 60 + ["Page_Down"] * 40:
        code = connection.keysym_to_keycode(XK.string_to_keysym(key))
        xtest.fake_input(connection, X.KeyPress, code)
        xtest.fake_input(connection, X.KeyRelease, code)
        connection.sync()
        sent = time.perf_counter()
        seen = None
        deadline = time.monotonic() + 5
        while seen is None and time.monotonic() < deadline:
            if connection.pending_events():
                if type(connection.next_event()).__name__ == "DamageNotify":
                    seen = time.perf_counter() - sent
            else:
                time.sleep(0.0005)
        if seen is None:
            raise RuntimeError(f"no redraw after {key}")
        latencies.append(seen)
        time.sleep(0.03)  # let the redraws of this key end before the next
        while connection.pending_events():
            connection.next_event()
    return latencies


def idle_wakeups(pid, seconds=5.0):
    before = wakeups(pid)
    time.sleep(seconds)
    return (wakeups(pid) - before) / seconds


def chooser_memory(floor, cwd, env, connection):
    """GTK's chooser's peak memory once it has taken in the folder."""
    process, start, window, _ = launch([floor, "chooser"], cwd, env, connection)
    try:
        watch_damage(connection, window)
        settled = settle(connection, process, start, timeout=300)
        return peak_memory(process.pid), settled
    finally:
        end(process)


def spread(values, scale=1.0, digits=1):
    values = [v * scale for v in values]
    return (f"{statistics.median(values):.{digits}f} "
            f"[{min(values):.{digits}f}-{max(values):.{digits}f}]")


def make_folder(path, count):
    os.mkdir(path)
    for i in range(count):
        name = f"take{i}.wav" if i % 2 == 0 else f"note{i}.txt"
        os.close(os.open(os.path.join(path, name), os.O_CREAT | os.O_WRONLY, 0o644))


def main():
    binary = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    work = tempfile.mkdtemp(prefix="wavepick-desktop-bench.")
    server = None
    try:
        floor = os.path.join(work, "gtk_floor")
        read_dir = os.path.join(work, "read_dir")
        flags = subprocess.run(["pkg-config", "--cflags", "--libs", "gtk+-3.0"],
                               capture_output=True, text=True, check=True).stdout.split()
        subprocess.run(["cc", "-O2", "-o", floor, os.path.join(HERE, "gtk_floor.c"), *flags],
                       check=True)
        subprocess.run(["cc", "-O2", "-o", read_dir, os.path.join(HERE, "read_dir.c")], check=True)
        folders = {}
        for count in (20, 100000, 1000000):
            folders[count] = os.path.join(work, f"n{count}")
            make_folder(folders[count], count)
        server, name = start_xvfb()
        # No session bus for any: wavepick then keeps GTK from looking for
        # one (and its services); the floor programs get the same settings,
        # so that neither pays for a bus the other skips.
        runtime = os.path.join(work, "runtime")
        os.mkdir(runtime, 0o700)
        # The text cursor would blink for ten seconds after the last key,
        # and scroll bars and buttons fade in and out, redrawing the window
        # after the list is in: for every program, they do not.
        settings = os.path.join(work, ".config", "gtk-3.0")
        os.makedirs(settings)
        with open(os.path.join(settings, "settings.ini"), "w") as f:
            f.write("[Settings]\ngtk-cursor-blink = false\ngtk-enable-animations = false\n")
        # Each start as the first: nothing remembered (a folder that cannot
        # be made), so each starts in the folder it is run in.
        env = dict(os.environ, DISPLAY=name, WAVEPICK_DIALOG="desktop", HOME=work,
                   XDG_RUNTIME_DIR=runtime, XDG_STATE_HOME="/dev/null/wavepick-bench")
        for variable in ("WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS"):
            env.pop(variable, None)
        floor_env = dict(env, DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent/bench-no-bus",
                         NO_AT_BRIDGE="1", GSETTINGS_BACKEND="memory", GIO_USE_VFS="local",
                         GTK_USE_PORTAL="0")
        connection = xdisplay.Display(name)
        r = {key: [] for key in ("floor", "chooser", "small", "read100k", "read1m", "list100k",
                                 "list1m", "esc")}
        for _ in range(rounds):
            r["floor"].append(time_to_map([floor], work, floor_env, connection))
            r["chooser"].append(time_to_map([floor, "chooser"], folders[20], floor_env,
                                            connection))
            r["small"].append(time_to_map([binary], folders[20], env, connection))
            r["read100k"].append(time_to_run([read_dir, folders[100000]]))
            r["read1m"].append(time_to_run([read_dir, folders[1000000]]))
            for count, key in ((100000, "list100k"), (1000000, "list1m")):
                settled, process, _ = full_list(binary, folders[count], env, connection)
                end(process)
                r[key].append(settled)
            r["esc"].append(escape_while_loading(binary, folders[1000000], env, connection))

        print(f"median [lowest-highest] of {rounds} rounds, ms")
        print(f"  start -> mapped: empty GTK window    {spread(r['floor'], 1000)}")
        for key, label in (("chooser", "GTK's chooser"), ("small", "wavepick, 20 entries")):
            ratios = [a / b for a, b in zip(r[key], r["floor"])]
            print(f"  start -> mapped: {label:<20} {spread(r[key], 1000)}"
                  f"   / empty window {spread(ratios, 1, 2)} (goal <= 1.3)")
        for count, read, listed in ((100000, "read100k", "list100k"), (1000000, "read1m", "list1m")):
            floors = [2 * (m + d) for m, d in zip(r["floor"], r[read])]
            ratios = [a / b for a, b in zip(r[listed], floors)]
            print(f"  {count:,} entries: bare read {spread(r[read], 1000)}, "
                  f"start -> full list in order {spread(r[listed], 1000)}, "
                  f"/ 2x(map + read) {spread(ratios, 1, 2)} (goal <= 1)")
        print(f"  Esc while 1,000,000 entries load -> window gone {spread(r['esc'], 1000)}"
              " (goal <= 50)")

        settled, process, window = full_list(binary, folders[1000000], env, connection)
        try:
            rate = idle_wakeups(process.pid)
            latencies = sorted(key_latencies(connection, window))
            memory = peak_memory(process.pid)
        finally:
            end(process)
        print(f"  1,000,000 entries, a key until drawn: median {statistics.median(latencies) * 1000:.1f}, "
              f"95th {latencies[int(len(latencies) * 0.95) - 1] * 1000:.1f}, "
              f"highest {latencies[-1] * 1000:.1f} of {len(latencies)} keys (goal <= 16)")
        print(f"  idle: {rate:.1f} wake-ups a second, all threads (goal 0)")
        chooser_peak, chooser_settled = chooser_memory(floor, folders[100000], floor_env,
                                                       connection)
        print(f"  peak memory: wavepick at 1,000,000 entries {memory / 1e6:.0f} MB; GTK's chooser "
              f"at 100,000 {chooser_peak / 1e6:.0f} MB (settled after {chooser_settled:.1f} s)")
    finally:
        if server is not None:
            server.terminate()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
