#!/usr/bin/python3
"""Start-up of the desktop dialog against the floor of any GTK 3 program.

On a private Xvfb display, times from starting a program to its first
window being mapped (the X server's MapNotify, no polling): wavepick's
desktop dialog (no terminal, WAVEPICK_DIALOG=desktop) in a small folder and
in a folder of 100,000 entries, a minimal GTK 3 program that maps an
empty window (bench/gtk_floor.c, built here), and the same program showing
the toolkit's own Open dialog with nothing added (what of the time is the
toolkit's chooser, not ours). Runs each in rounds, one
after another in each round, and reports medians with their spread and the
per-round ratio to the floor.

Then, in the folder of 100,000 entries, scrolling: once the toolkit has
taken in the whole folder (the program's CPU time stops growing), each of
60 Down and 40 PageDown keys is sent through XTest and timed until the
window is first redrawn after it (the X server's DamageNotify); the
largest of these says whether the list stalls.

None has a session bus: wavepick finds none and sets the toolkit up for
that itself; the floor programs get the same settings. Needs Debian's
python3-xlib, Xvfb, pkg-config and libgtk-3-dev.
Usage: bench/desktop_bench.py PATH_TO_WAVEPICK [ROUNDS]   (default 7)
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


def time_to_map(argv, cwd, env, connection):
    """Seconds from exec to the first top-level window mapped."""
    root = connection.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    connection.sync()
    start = time.perf_counter()
    process = subprocess.Popen(argv, cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               start_new_session=True)
    mapped = None
    deadline = time.monotonic() + 30
    while mapped is None and time.monotonic() < deadline:
        event = connection.next_event()
        if event.type == X.MapNotify and not event.override:
            mapped = time.perf_counter() - start
    process.terminate()
    process.wait()
    if mapped is None:
        raise RuntimeError(f"{argv[0]} mapped no window")
    return mapped


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def wakeups(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("voluntary_ctxt_switches:"):
                return int(line.split()[1])
    return 0


def wait_idle(pid, timeout=120):
    """Seconds until a second passes in which the process uses no CPU time
    and its main thread hardly wakes."""
    start = time.monotonic()
    while time.monotonic() - start < timeout:
        ticks, woken = cpu_ticks(pid), wakeups(pid)
        time.sleep(1.0)
        if cpu_ticks(pid) == ticks and wakeups(pid) - woken <= 5:
            return time.monotonic() - start - 1.0
    raise RuntimeError("the program never went idle")


def scroll_latencies(binary, cwd, env, connection):
    """Seconds from each key to the window's first redraw after it, once the
    folder is taken in; and how long taking it in took."""
    root = connection.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    connection.sync()
    process = subprocess.Popen([binary], cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               start_new_session=True)
    try:
        window = None
        deadline = time.monotonic() + 30
        while window is None and time.monotonic() < deadline:
            if not connection.pending_events():
                time.sleep(0.001)
                continue
            event = connection.next_event()
            if event.type == X.MapNotify and not event.override:
                window = event.window
        if window is None:
            raise RuntimeError(f"{binary} mapped no window")
        settled = wait_idle(process.pid)
        geometry = window.get_geometry()
        # A click in the list gives it the keyboard.
        connection.warp_pointer(0, 0)
        root.warp_pointer(geometry.x + 300, geometry.y + 150)
        xtest.fake_input(connection, X.ButtonPress, 1)
        xtest.fake_input(connection, X.ButtonRelease, 1)
        connection.sync()
        time.sleep(0.5)
        connection.damage_query_version()
        window.damage_create(damage.DamageReportRawRectangles)
        connection.sync()
        while connection.pending_events():
            connection.next_event()
        latencies = []
        keys = ["Down"] * 60 + ["Page_Down"] * 40
        for key in keys:
            code = connection.keysym_to_keycode(XK.string_to_keysym(key))
            xtest.fake_input(connection, X.KeyPress, code)
            xtest.fake_input(connection, X.KeyRelease, code)
            connection.sync()
            sent = time.perf_counter()
            seen = None
            deadline = time.monotonic() + 5
            while seen is None and time.monotonic() < deadline:
                if connection.pending_events():
                    event = connection.next_event()
                    # The library registers a copy of the event's class: by name.
                    if type(event).__name__ == "DamageNotify":
                        seen = time.perf_counter() - sent
                else:
                    time.sleep(0.0005)
            if seen is None:
                raise RuntimeError(f"no redraw after {key}")
            latencies.append(seen)
            time.sleep(0.03)  # let the redraws of this key end before the next
            while connection.pending_events():
                connection.next_event()
        return latencies, settled
    finally:
        process.terminate()
        process.wait()


def spread(values, scale=1.0, digits=1):
    values = [v * scale for v in values]
    return (f"{statistics.median(values):.{digits}f} "
            f"[{min(values):.{digits}f}-{max(values):.{digits}f}]")


def main():
    binary = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    work = tempfile.mkdtemp(prefix="wavepick-desktop-bench.")
    server = None
    try:
        floor = os.path.join(work, "gtk_floor")
        flags = subprocess.run(["pkg-config", "--cflags", "--libs", "gtk+-3.0"],
                               capture_output=True, text=True, check=True).stdout.split()
        subprocess.run(["cc", "-O2", "-o", floor, os.path.join(HERE, "gtk_floor.c"), *flags],
                       check=True)
        small = os.path.join(work, "small")
        huge = os.path.join(work, "huge")
        for folder, count in ((small, 20), (huge, 100000)):
            os.mkdir(folder)
            for i in range(count):
                name = f"take{i}.wav" if i % 2 == 0 else f"note{i}.txt"
                os.close(os.open(os.path.join(folder, name), os.O_CREAT | os.O_WRONLY, 0o644))
        server, name = start_xvfb()
        # No session bus for any: wavepick then keeps GTK from looking for
        # one (and its services); the floor is given the same settings, so
        # that neither pays for a bus the other skips.
        runtime = os.path.join(work, "runtime")
        os.mkdir(runtime, 0o700)
        env = dict(os.environ, DISPLAY=name, WAVEPICK_DIALOG="desktop", HOME=work,
                   XDG_RUNTIME_DIR=runtime)
        for variable in ("WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS"):
            env.pop(variable, None)
        # wavepick finds no bus and sets these itself (and more); the floor
        # programs get them here.
        floor_env = dict(env, DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent/bench-no-bus",
                         NO_AT_BRIDGE="1", GSETTINGS_BACKEND="memory", GIO_USE_VFS="local",
                         GTK_USE_PORTAL="0")
        connection = xdisplay.Display(name)
        results = {"floor": [], "chooser": [], "small": [], "huge": []}
        for _ in range(rounds):
            results["floor"].append(time_to_map([floor], work, floor_env, connection))
            results["chooser"].append(time_to_map([floor, "chooser"], small, floor_env,
                                                  connection))
            results["small"].append(time_to_map([binary], small, env, connection))
            results["huge"].append(time_to_map([binary], huge, env, connection))
        print(f"median [lowest-highest] of {rounds} rounds; ms from start to window mapped")
        print(f"  minimal GTK 3 window        {spread(results['floor'], 1000)}")
        for key, label in (("chooser", "GTK's bare chooser"), ("small", "wavepick, 20 entries"),
                           ("huge", "wavepick, 100,000")):
            ratios = [a / b for a, b in zip(results[key], results["floor"])]
            print(f"  {label:<26} {spread(results[key], 1000)}"
                  f"   / floor {spread(ratios, 1, 2)}")
        print("scrolling 100,000 entries, ms from a key to the first redraw after it, per run:")
        for _ in range(3):
            latencies, settled = scroll_latencies(binary, huge, env, connection)
            latencies.sort()
            print(f"  median {statistics.median(latencies) * 1000:.1f}, "
                  f"95th {latencies[int(len(latencies) * 0.95) - 1] * 1000:.1f}, "
                  f"highest {latencies[-1] * 1000:.1f} of {len(latencies)} keys "
                  f"(the folder taken in after {settled:.1f} s)")
    finally:
        if server is not None:
            server.terminate()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
