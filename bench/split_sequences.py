#!/usr/bin/env python3
"""How far apart the parts of a key's sequence may arrive and still make the
key, and how soon a lone Esc ends the dialog.

A slow link (ssh over a bad network) may deliver an arrow as Esc, then the
rest of its sequence later. For each gap, the dialog is opened in a
pseudo-terminal on a folder of three files, an arrow is sent in two parts
that far apart (after its Esc, for both forms of arrow, and after its
"Esc ["), and the screen tells whether the arrow was taken (the first file
selected), the dialog cancelled, or the key lost. Then a lone Esc is timed
until the program has closed the terminal.

Usage: bench/split_sequences.py PATH_TO_WAVEPICK [ROUNDS] [GAPS_MS]
       (default: 5 rounds, gaps 60,100,130,145,160,200)
"""
import os
import pty
import select
import statistics
import sys
import tempfile
import time

try:
    import pyte  # Debian's python3-pyte: the screen as a terminal shows it
except ImportError:  # another python3 first on PATH than Debian's own
    sys.path.append("/usr/lib/python3/dist-packages")
    import pyte

SPLITS = ((b"\x1b", b"[B", "Esc | [B"), (b"\x1b", b"OB", "Esc | OB"), (b"\x1b[", b"B", "Esc [ | B"))


def spawn(binary, folder):
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(folder)
        os.execve(binary, [binary], dict(os.environ, TERM="xterm-256color", LC_ALL="C.UTF-8"))
    return pid, fd


def feed_until(fd, stream, screen, shown, timeout):
    deadline = time.monotonic() + timeout
    while not shown("\n".join(screen.display)):
        left = deadline - time.monotonic()
        if left <= 0:
            return False
        if select.select([fd], [], [], left)[0]:
            try:
                data = os.read(fd, 65536)
            except OSError:
                return False
            if not data:
                return False
            stream.feed(data)
    return True


def drain(fd):
    try:
        while os.read(fd, 65536):
            pass
    except OSError:
        pass


def opened(binary, folder):
    pid, fd = spawn(binary, folder)
    screen = pyte.Screen(80, 24)
    stream = pyte.ByteStream(screen)
    if not feed_until(fd, stream, screen, lambda text: "-/3 " in text, 30):
        raise RuntimeError("the dialog did not draw")
    return pid, fd, screen, stream


def split_arrow(binary, folder, first, rest, gap):
    pid, fd, screen, stream = opened(binary, folder)
    os.write(fd, first)
    time.sleep(gap)  # the split itself
    os.write(fd, rest)
    taken = feed_until(fd, stream, screen, lambda text: "File name:     a1.wav" in text, 1.5)
    alive = os.waitpid(pid, os.WNOHANG) == (0, 0)
    if alive:
        os.write(fd, b"\x1b")
        drain(fd)
        os.waitpid(pid, 0)
    os.close(fd)
    return "key" if taken else "lost" if alive else "cancel"


def lone_escape(binary, folder):
    pid, fd, _, _ = opened(binary, folder)
    start = time.perf_counter()
    os.write(fd, b"\x1b")
    drain(fd)
    took = time.perf_counter() - start
    os.waitpid(pid, 0)
    os.close(fd)
    return took


def main():
    binary = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    gaps = [int(g) for g in (sys.argv[3] if len(sys.argv) > 3 else "60,100,130,145,160,200").split(",")]
    folder = tempfile.mkdtemp(prefix="wavepick-split.")
    try:
        for i in (1, 2, 3):
            open(os.path.join(folder, f"a{i}.wav"), "w").close()
        print(f"{rounds} rounds a gap: arrow taken / dialog cancelled / key lost")
        for first, rest, label in SPLITS:
            for gap in gaps:
                got = [split_arrow(binary, folder, first, rest, gap / 1000) for _ in range(rounds)]
                print(f"  {label:10} {gap:4d} ms apart: "
                      f"{got.count('key')} / {got.count('cancel')} / {got.count('lost')}", flush=True)
        times = [lone_escape(binary, folder) * 1000 for _ in range(2 * rounds)]
        print(f"lone Esc to the end: {statistics.median(times):.1f} ms "
              f"[{min(times):.1f}-{max(times):.1f}]")
    finally:
        for name in os.listdir(folder):
            os.unlink(os.path.join(folder, name))
        os.rmdir(folder)


if __name__ == "__main__":
    main()
