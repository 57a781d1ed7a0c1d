#!/usr/bin/env python3
"""Speed and memory of the terminal dialog on huge folders.

Builds folders of N entries (half *.wav, half other names) and, for each,
measures: the dialog opened in a pseudo-terminal, drawn, and cancelled with
Esc; the same with 200 Down keys and 10 typed characters before the Esc; and
`ls -1U` (the directory-reading floor) and `ls -1` on the same folder.
Reports the median wall time of several runs and the peak resident memory,
with the ratios that the targets are stated in.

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

RUNS = 5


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


def run_dialog(binary, folder, keys):
    start = time.perf_counter()
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(folder)
        env = dict(os.environ, TERM="xterm-256color", LC_ALL="C.UTF-8", COLUMNS="120", LINES="40")
        os.execve(binary, [binary], env)
    deadline = time.monotonic() + 300
    read_until(fd, b"Files of type", deadline)
    drawn = time.perf_counter() - start
    for key in keys:
        os.write(fd, key)
        time.sleep(0.002)  # as a fast typist; keeps keys apart from Esc sequences
    os.write(fd, b"\x1b")
    while True:  # drain until the child closes the terminal
        ready, _, _ = select.select([fd], [], [], 1)
        if ready:
            try:
                if not os.read(fd, 65536):
                    break
            except OSError:
                break
    _, _, usage = os.wait4(pid, 0)
    os.close(fd)
    return time.perf_counter() - start, usage.ru_maxrss, drawn


def median_run(run):
    results = [run() for _ in range(RUNS)]
    median = statistics.median(r[0] for r in results), max(r[1] for r in results)
    if len(results[0]) > 2:
        median += (statistics.median(r[2] for r in results),)
    return median


def main():
    binary = os.path.abspath(sys.argv[1])
    sizes = [int(n) for n in sys.argv[2:]] or [1000, 100000]
    keys = [b"\x1b[B"] * 200 + [c.encode() for c in "take12345x"]
    root = tempfile.mkdtemp(prefix="wavepick-bench.")
    try:
        print(f"{'entries':>9} {'ls -1U':>9} {'ls -1':>9} {'drawn':>9} {'+Esc':>9} {'+keys':>9} "
              f"{'drawn/lsU':>9} {'Esc/lsU':>8} {'keys cost':>9} {'RSS ls-1':>9} {'RSS dlg':>9} {'mem/ls-1':>8}")
        for count in sizes:
            folder = make_folder(root, count)
            subprocess.run(["ls", "-1U", folder], stdout=subprocess.DEVNULL)  # warm the cache
            ls_u, _ = median_run(lambda: run_plain(["ls", "-1U", folder]))
            ls_sorted, ls_rss = median_run(lambda: run_plain(["ls", "-1", folder]))
            dialog, dialog_rss, drawn = median_run(lambda: run_dialog(binary, folder, []))
            with_keys, keys_rss, _ = median_run(lambda: run_dialog(binary, folder, keys))
            print(f"{count:>9} {ls_u * 1000:>7.1f}ms {ls_sorted * 1000:>7.1f}ms {drawn * 1000:>7.1f}ms "
                  f"{dialog * 1000:>7.1f}ms {with_keys * 1000:>7.1f}ms {drawn / ls_u:>9.2f} {dialog / ls_u:>8.2f} "
                  f"{(with_keys - dialog) * 1000:>7.1f}ms "
                  f"{ls_rss / 1024:>7.1f}MB {max(dialog_rss, keys_rss) / 1024:>7.1f}MB "
                  f"{max(dialog_rss, keys_rss) / ls_rss:>8.2f}")
            shutil.rmtree(folder)
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
