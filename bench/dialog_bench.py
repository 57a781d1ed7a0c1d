#!/usr/bin/env python3
"""Speed and memory of the terminal dialog on huge folders.

Builds folders of N entries (half *.wav, half other names) and, for each,
measures: the dialog opened in a pseudo-terminal until its first full frame
(the folder read and its first screen in order), then cancelled with Esc;
the same with 200 Down keys and 10 typed characters before the Esc; `ls -1U`
(the directory-reading floor) and `ls -1` on the same folder; and, at
1,000,000 entries, the keys' cost again once the full order is in, and how
soon Esc ends the dialog while the folder is still being read. Once a
folder is ordered it also counts the dialog's wake-ups while idle (its
threads' voluntary context switches over a few seconds), and times a burst
of 100 Down keys sent in one write: until the screen shows the 100th row
selected, and until the screen settles (details and preview drawn).
Runs every measurement in rounds, one after another in each round, so that
a ratio compares runs made under the same load. Reports medians over the
rounds with their spread (lowest to highest), the ratios that the goals are
stated in, and the peak resident memory.

Usage: bench/dialog_bench.py PATH_TO_WAVEPICK [N ...]   (default: 1000 100000)
"""
import os
import pty
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

try:
    import pyte  # Debian's python3-pyte: the screen as a terminal shows it
except ImportError:  # another python3 first on PATH than Debian's own
    sys.path.append("/usr/lib/python3/dist-packages")
    import pyte

RUNS = 7
# How long after the first frame a huge folder's full order is surely in.
SETTLE = 4.0
# How long the idle dialog is watched, and how long a quiet screen must stay
# quiet to count as settled.
IDLE_WINDOW = 5.0
QUIET = 0.5
BURST = 100


def make_folder(root, count):
    folder = os.path.join(root, f"n{count}")
    os.mkdir(folder)
    for i in range(count):
        name = f"take{i}.wav" if i % 2 == 0 else f"note{i}.txt"
        os.close(os.open(os.path.join(folder, name), os.O_CREAT | os.O_WRONLY, 0o644))
    return folder


def run_plain(argv):
    start = time.perf_counter()
    pid = os.fork()
    if pid == 0:
        devnull = os.open(os.devnull, os.O_WRONLY)
        os.dup2(devnull, 1)
        os.execvp(argv[0], argv)
    _, _, usage = os.wait4(pid, 0)
    return time.perf_counter() - start, usage.ru_maxrss


def read_until(fd, marker, deadline):
    seen = b""
    while marker not in seen:
        left = deadline - time.monotonic()
        if left <= 0:
            raise RuntimeError("the dialog did not draw in time")
        ready, _, _ = select.select([fd], [], [], left)
        if ready:
            try:
                seen += os.read(fd, 65536)
            except OSError:
                break
    return seen


def drain_until_closed(fd):
    """Reads the terminal until the child has closed it."""
    while True:
        ready, _, _ = select.select([fd], [], [], 1)
        if ready:
            try:
                if not os.read(fd, 65536):
                    return
            except OSError:
                return


def run_dialog(binary, folder, keys, shown, settle=0.0):
    start = time.perf_counter()
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(folder)
        env = dict(os.environ, TERM="xterm-256color", LC_ALL="C.UTF-8", COLUMNS="120", LINES="40")
        os.execve(binary, [binary], env)
    deadline = time.monotonic() + 300
    # The first full frame: the folder read and its first screen in order,
    # which the position under the list ("-/N") says.
    read_until(fd, b"-/%d " % shown, deadline)
    drawn = time.perf_counter() - start
    time.sleep(settle)  # the same pause in the runs compared: it cancels out
    for key in keys:
        os.write(fd, key)
        time.sleep(0.002)  # as a fast typist; keeps keys apart from Esc sequences
    os.write(fd, b"\x1b")
    drain_until_closed(fd)
    _, _, usage = os.wait4(pid, 0)
    os.close(fd)
    return time.perf_counter() - start, usage.ru_maxrss, drawn


def esc_while_reading(binary, folder):
    """Time from Esc to the program's end, sent while the folder is still
    being read: the keyboard must not wait for the read."""
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(folder)
        env = dict(os.environ, TERM="xterm-256color", LC_ALL="C.UTF-8", COLUMNS="120", LINES="40")
        os.execve(binary, [binary], env)
    read_until(fd, b"Reading folder", time.monotonic() + 60)
    start = time.perf_counter()
    os.write(fd, b"\x1b")
    drain_until_closed(fd)
    os.wait4(pid, 0)
    os.close(fd)
    return time.perf_counter() - start


def context_switches(pid):
    """Voluntary context switches of all the process's threads so far: each
    is a sleep that something ended."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status") as status:
                for line in status:
                    if line.startswith("voluntary_ctxt_switches:"):
                        total += int(line.split()[1])
        except OSError:
            pass  # a worker that ended meanwhile
    return total


def idle_and_burst(binary, folder, shown, settle):
    """Opens the dialog, waits until the folder is ordered, counts wake-ups
    per second while idle, then sends BURST Down keys in one write and
    times them until shown and until the screen settles."""
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(folder)
        env = dict(os.environ, TERM="xterm-256color", LC_ALL="C.UTF-8", COLUMNS="120", LINES="40")
        os.execve(binary, [binary], env)
    screen = pyte.Screen(120, 40)
    stream = pyte.ByteStream(screen)
    stream.feed(read_until(fd, b"-/%d " % shown, time.monotonic() + 300))
    deadline = time.monotonic() + settle
    while time.monotonic() < deadline:  # the order and the details come in
        ready, _, _ = select.select([fd], [], [], deadline - time.monotonic())
        if ready:
            stream.feed(os.read(fd, 65536))
    before = context_switches(pid)
    time.sleep(IDLE_WINDOW)
    wakeups = (context_switches(pid) - before) / IDLE_WINDOW
    marker = "%d/%d" % (BURST, shown)
    # Output is only collected with its arrival times here, and put on the
    # screen afterwards: the emulator is slow enough to delay the reads.
    arrivals = []
    start = time.perf_counter()
    os.write(fd, b"\x1b[B" * BURST)
    while True:
        ready, _, _ = select.select([fd], [], [], QUIET)
        if not ready:
            if arrivals or time.perf_counter() - start > 30:
                break
            continue
        data = os.read(fd, 65536)
        arrivals.append((time.perf_counter() - start, data))
    shown_at = None
    for at, data in arrivals:
        stream.feed(data)
        if any(marker in line for line in screen.display):
            shown_at = at
            break
    if shown_at is None:
        raise RuntimeError("the burst was never shown")
    settled_at = arrivals[-1][0]
    os.write(fd, b"\x1b")
    drain_until_closed(fd)
    os.wait4(pid, 0)
    os.close(fd)
    return wakeups, shown_at, settled_at


def spread(values, scale=1.0, digits=2, unit=""):
    values = [v * scale for v in values]
    return (f"{statistics.median(values):.{digits}f}{unit} "
            f"[{min(values):.{digits}f}-{max(values):.{digits}f}]")


def main():
    binary = os.path.abspath(sys.argv[1])
    sizes = [int(n) for n in sys.argv[2:]] or [1000, 100000]
    keys = [b"\x1b[B"] * 200 + [c.encode() for c in "take12345x"]
    root = tempfile.mkdtemp(prefix="wavepick-bench.")
    print(f"median [lowest-highest] of {RUNS} rounds; times in ms")
    try:
        for count in sizes:
            folder = make_folder(root, count)
            subprocess.run(["ls", "-1U", folder], stdout=subprocess.DEVNULL)  # warm the cache
            rounds = []
            for _ in range(RUNS):
                ls_u, _ = run_plain(["ls", "-1U", folder])
                ls_sorted, ls_rss = run_plain(["ls", "-1", folder])
                shown = (count + 1) // 2  # the *.wav half
                dialog, dialog_rss, drawn = run_dialog(binary, folder, [], shown)
                with_keys, keys_rss, _ = run_dialog(binary, folder, keys, shown)
                rounds.append(dict(ls_u=ls_u, ls=ls_sorted, drawn=drawn, esc=dialog, keys=with_keys,
                                   ls_rss=ls_rss, rss=max(dialog_rss, keys_rss)))
            column = lambda name: [r[name] for r in rounds]
            ratio = lambda a, b: [r[a] / r[b] for r in rounds]
            print(f"{count:,} entries")
            print(f"  ls -1U {spread(column('ls_u'), 1000, 1)}   ls -1 {spread(column('ls'), 1000, 1)}")
            print(f"  dialog drawn {spread(column('drawn'), 1000, 1)}   +Esc {spread(column('esc'), 1000, 1)}"
                  f"   +keys {spread(column('keys'), 1000, 1)}")
            print(f"  drawn / ls -1U {spread(ratio('drawn', 'ls_u'))}   Esc / ls -1U {spread(ratio('esc', 'ls_u'))}")
            print(f"  keys cost {spread([r['keys'] - r['esc'] for r in rounds], 1000, 0)}")
            if count >= 1000000:
                late = []
                for _ in range(RUNS):
                    settled, _, _ = run_dialog(binary, folder, [], shown, SETTLE)
                    settled_keys, _, _ = run_dialog(binary, folder, keys, shown, SETTLE)
                    late.append(settled_keys - settled)
                print(f"  keys cost once the order is in ({SETTLE:.0f} s after the first frame): "
                      f"{spread(late, 1000, 0)}")
                esc = [esc_while_reading(binary, folder) for _ in range(RUNS)]
                print(f"  Esc while the folder is read: {spread(esc, 1000, 1)} ms "
                      f"(50 ms of it tell a lone Esc from a key sequence)")
            idle = [idle_and_burst(binary, folder, shown, SETTLE if count >= 1000000 else 1.0)
                    for _ in range(RUNS)]
            print(f"  idle: {spread([i[0] for i in idle], 1, 1)} wake-ups/s   "
                  f"{BURST} Down keys in one write: shown {spread([i[1] for i in idle], 1000, 1)}, "
                  f"settled {spread([i[2] for i in idle], 1000, 1)}")
            print(f"  peak RSS: ls -1 {max(column('ls_rss')) / 1024:.1f} MB, dialog {max(column('rss')) / 1024:.1f} MB,"
                  f" dialog / ls -1 {max(column('rss')) / max(column('ls_rss')):.2f}")
            shutil.rmtree(folder)
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
