#!/usr/bin/env python3
"""Speed and memory of the terminal dialog on huge folders.

For each size N it builds two folders: "half", N entries of which half are
*.wav (the rest *.txt, which the dialog does not list), and "wav", N *.wav
entries. Names are a word and a number (ambient0.wav, bass1.txt, ...,
zither25.wav), one word for each letter, so that the words' blocks follow
each other in the list and a name starting with z lies near its end.

In rounds, one measurement after another in each round so that a ratio
compares runs made under the same load, it times:
  - the floor: a bare getdents64 pass over the folder (dir_floor.c, built
    here with the system's compiler), and `ls -1U` and `ls -1` beside it;
  - the first frame: the dialog opened in a pseudo-terminal until its first
    full frame (the folder read and its first screen in order);
  - single keys to the screen that shows them, once the folder is ordered
    (on 1,000,000 entries also right after the first frame): each key is
    sent alone, when the screen has been quiet a while, and timed until a
    terminal emulator (pyte) reading the output shows its effect: Down (the
    row count under the list moves on), a first letter that jumps deep into
    the list (z), and each later letter of a late name typed after it;
  - Esc, from the key to the program's end (which includes the wait that
    tells a lone Esc from a key's sequence);
  - the idle dialog's wake-ups (its threads' voluntary context switches over
    a few seconds), and a burst of 100 Down keys sent in one write: until
    the screen shows the 100th row selected, and until it settles;
  - on 1,000,000 entries, Esc while the folder is still being read.
Peak memory is each program's own: the dialog's VmHWM read before it ends,
`ls -1`'s from wait4 in a small exec wrapper (peak_rss.c), since a child
forked from Python starts with, and the kernel keeps across exec, Python's
size.

Reports medians over the rounds with their spread [lowest-highest] per
size and folder, then one table of the main figures.

Usage: bench/dialog_bench.py PATH_TO_WAVEPICK [N ...]   (default: 1000 100000)
"""
import os
import pty
import re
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

HERE = os.path.dirname(os.path.abspath(__file__))
RUNS = 7
# How long after the first frame a huge folder's full order is surely in.
SETTLE = 4.0
# How long the idle dialog is watched.
IDLE_WINDOW = 5.0
# How long the screen must stay quiet to count as settled, after a burst
# and before each single key.
QUIET = 0.5
KEY_QUIET = 0.15
BURST = 100
COLUMNS, LINES = 120, 40
WORDS = ["ambient", "bass", "chord", "drum", "echo", "flute", "guitar", "harp", "intro", "jingle",
         "kick", "loop", "marimba", "noise", "organ", "piano", "quartet", "riff", "snare", "take",
         "ukulele", "violin", "wind", "xylophone", "yell", "zither"]


def natural_key(name):
    return [int(part) if part.isdigit() else part for part in re.split(r"(\d+)", name.lower())]


def make_folder(root, count, all_wave):
    """Builds the folder; returns it and the late name typed in it (the last
    listed name that starts with z)."""
    folder = os.path.join(root, f"{'wav' if all_wave else 'half'}{count}")
    os.mkdir(folder)
    late = None
    for i in range(count):
        listed = all_wave or i % 2 == 0
        word = WORDS[(i if all_wave else i // 2) % len(WORDS)]
        name = f"{word}{i}.{'wav' if listed else 'txt'}"
        os.close(os.open(os.path.join(folder, name), os.O_CREAT | os.O_WRONLY, 0o644))
        if listed and word[0] == "z" and (late is None or natural_key(name) > natural_key(late)):
            late = name
    return folder, late[:-len(".wav")]


def build_helpers(work):
    helpers = {}
    for name in ("dir_floor", "peak_rss"):
        helpers[name] = os.path.join(work, name)
        subprocess.run(["cc", "-O2", "-o", helpers[name], os.path.join(HERE, f"{name}.c")], check=True)
    return helpers


def run_plain(argv):
    """The command's time from fork to its end, forked as the dialog is."""
    start = time.perf_counter()
    pid = os.fork()
    if pid == 0:
        devnull = os.open(os.devnull, os.O_WRONLY)
        os.dup2(devnull, 1)
        os.execvp(argv[0], argv)
    _, status = os.waitpid(pid, 0)
    if status != 0:
        raise RuntimeError(f"{argv} failed")
    return time.perf_counter() - start


def peak_of(peak_rss, argv):
    """The command's own peak resident memory, in KiB."""
    result = subprocess.run([peak_rss, *argv], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                            text=True, check=True)
    return int(result.stderr.split()[-1])


class Dialog:
    """The program in a pseudo-terminal of COLUMNS x LINES, its output read
    through a terminal emulator."""

    def __init__(self, binary, folder):
        self.start = time.perf_counter()
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.chdir(folder)
            env = dict(os.environ, TERM="xterm-256color", LC_ALL="C.UTF-8",
                       COLUMNS=str(COLUMNS), LINES=str(LINES))
            env.pop("WAVEPICK_QUIET", None)
            os.execve(binary, [binary], env)
        self.screen = pyte.Screen(COLUMNS, LINES)
        self.stream = pyte.ByteStream(self.screen)

    def text(self):
        return "\n".join(self.screen.display)

    def read_raw_until(self, marker, timeout):
        """Reads until the raw output holds `marker` (faster than the
        emulator, for the first frame); feeds the emulator afterwards."""
        seen = b""
        deadline = time.monotonic() + timeout
        while marker not in seen:
            left = deadline - time.monotonic()
            if left <= 0:
                raise RuntimeError(f"the dialog never wrote {marker!r}")
            if select.select([self.fd], [], [], left)[0]:
                seen += os.read(self.fd, 65536)
        at = time.perf_counter()
        self.stream.feed(seen)
        return at

    def read_for(self, seconds):
        deadline = time.monotonic() + seconds
        while (left := deadline - time.monotonic()) > 0:
            if select.select([self.fd], [], [], left)[0]:
                self.stream.feed(os.read(self.fd, 65536))

    def quiet(self, seconds):
        """Reads until nothing has come for `seconds`."""
        while select.select([self.fd], [], [], seconds)[0]:
            self.stream.feed(os.read(self.fd, 65536))

    def key_until(self, key, shown, timeout=30):
        """Sends one key; returns the time until the screen shows it."""
        self.quiet(KEY_QUIET)
        if shown(self):
            raise RuntimeError(f"the screen showed key {key!r} before it was sent:\n{self.text()}")
        start = time.perf_counter()
        os.write(self.fd, key)
        deadline = time.monotonic() + timeout
        while not shown(self):
            left = deadline - time.monotonic()
            if left <= 0:
                raise RuntimeError(f"key {key!r} never shown:\n{self.text()}")
            if select.select([self.fd], [], [], left)[0]:
                data = os.read(self.fd, 65536)
                at = time.perf_counter()
                self.stream.feed(data)
        return at - start

    def peak_kib(self):
        with open(f"/proc/{self.pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        raise RuntimeError("no VmHWM")

    def escape(self):
        """Sends Esc; returns the time until the program has closed the
        terminal."""
        start = time.perf_counter()
        os.write(self.fd, b"\x1b")
        while True:
            if select.select([self.fd], [], [], 30)[0]:
                try:
                    if not os.read(self.fd, 65536):
                        break
                except OSError:
                    break
        took = time.perf_counter() - start
        os.waitpid(self.pid, 0)
        os.close(self.fd)
        return took


def position_shown(row, count):
    pattern = re.compile(r"(?<![\d,])%d/%d\b" % (row, count))
    return lambda dialog: pattern.search(dialog.text()) is not None


def field_shown(typed):
    """The File name field starts with `typed`, the cursor right after it."""
    def shown(dialog):
        for y, line in enumerate(dialog.screen.display):
            at = line.find("File name:")
            if at < 0:
                continue
            start = at + len("File name:")
            start += len(line[start:]) - len(line[start:].lstrip(" "))
            return (line[start:].startswith(typed) and dialog.screen.cursor.y == y
                    and dialog.screen.cursor.x == start + len(typed))
        return False
    return shown


def first_frame(binary, folder, listed):
    dialog = Dialog(binary, folder)
    # The first full frame: the folder read and its first screen in order,
    # which the position under the list ("-/N") says.
    drawn = dialog.read_raw_until(b"-/%d " % listed, 300) - dialog.start
    peak = dialog.peak_kib()
    dialog.escape()
    return drawn, peak


def keys_to_screen(binary, folder, listed, late, settle):
    """Single keys timed to the screen that shows them: three Downs, then z
    (the first letter typed: a jump deep into the list), then the rest of a
    late name letter by letter; then Esc to the end."""
    dialog = Dialog(binary, folder)
    dialog.read_raw_until(b"-/%d " % listed, 300)
    dialog.read_for(settle)  # the order and the details come in
    downs = [dialog.key_until(b"\x1b[B", position_shown(row, listed)) for row in (1, 2, 3)]
    deep = dialog.key_until(b"z", field_shown("z"))
    later = [dialog.key_until(late[i].encode(), field_shown(late[:i + 1]))
             for i in range(1, len(late))]
    peak = dialog.peak_kib()
    dialog.quiet(KEY_QUIET)
    esc = dialog.escape()
    return dict(down=downs, deep=deep, later=later, esc=esc, peak=peak)


def esc_while_reading(binary, folder):
    """Time from Esc to the program's end, sent while the folder is still
    being read: the keyboard must not wait for the read."""
    dialog = Dialog(binary, folder)
    dialog.read_raw_until(b"Reading folder", 60)
    return dialog.escape()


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


def idle_and_burst(binary, folder, listed, settle):
    """Opens the dialog, waits until the folder is ordered, counts wake-ups
    per second while idle, then sends BURST Down keys in one write and
    times them until shown and until the screen settles."""
    dialog = Dialog(binary, folder)
    dialog.read_raw_until(b"-/%d " % listed, 300)
    dialog.read_for(settle)
    before = context_switches(dialog.pid)
    time.sleep(IDLE_WINDOW)
    wakeups = (context_switches(dialog.pid) - before) / IDLE_WINDOW
    shown = position_shown(BURST, listed)
    # Output is only collected with its arrival times here, and put on the
    # screen afterwards: the emulator is slow enough to delay the reads.
    arrivals = []
    start = time.perf_counter()
    os.write(dialog.fd, b"\x1b[B" * BURST)
    while True:
        if not select.select([dialog.fd], [], [], QUIET)[0]:
            if arrivals or time.perf_counter() - start > 30:
                break
            continue
        data = os.read(dialog.fd, 65536)
        arrivals.append((time.perf_counter() - start, data))
    shown_at = None
    for at, data in arrivals:
        dialog.stream.feed(data)
        if shown(dialog):
            shown_at = at
            break
    if shown_at is None:
        raise RuntimeError("the burst was never shown")
    settled_at = arrivals[-1][0]
    dialog.escape()
    return wakeups, shown_at, settled_at


def spread(values, scale=1.0, digits=1):
    values = [v * scale for v in values]
    return (f"{statistics.median(values):.{digits}f} "
            f"[{min(values):.{digits}f}-{max(values):.{digits}f}]")


def measure(binary, helpers, folder, count, listed, late, label):
    settle = SETTLE if count >= 1000000 else 1.0
    rounds = []
    for _ in range(RUNS):
        r = dict(floor=run_plain([helpers["dir_floor"], folder]),
                 ls_u=run_plain(["ls", "-1U", folder]),
                 ls=run_plain(["ls", "-1", folder]),
                 ls_peak=peak_of(helpers["peak_rss"], ["ls", "-1", folder]))
        r["frame"], frame_peak = first_frame(binary, folder, listed)
        keys = keys_to_screen(binary, folder, listed, late, settle)
        r.update(keys)
        r["peak"] = max(frame_peak, keys["peak"])
        if count >= 1000000:
            r["early"] = keys_to_screen(binary, folder, listed, late, 0.0)
        rounds.append(r)
    idle = [idle_and_burst(binary, folder, listed, settle) for _ in range(RUNS)]
    col = lambda name: [r[name] for r in rounds]
    ratio = lambda a, b: [r[a] / r[b] for r in rounds]
    over = lambda rs, name: [v for r in rs for v in (r[name] if isinstance(r[name], list) else [r[name]])]
    peak, ls_peak = max(col("peak")), max(col("ls_peak"))
    print(f"{count:,} entries, {label} ({listed:,} listed); ms, median [lowest-highest] of {RUNS} rounds")
    print(f"  floor (getdents64) {spread(col('floor'), 1000, 2)}   ls -1U {spread(col('ls_u'), 1000)}"
          f"   ls -1 {spread(col('ls'), 1000)}")
    print(f"  first frame {spread(col('frame'), 1000)}   / floor {spread(ratio('frame', 'floor'), 1, 2)}"
          f"   / ls -1U {spread(ratio('frame', 'ls_u'), 1, 2)}")
    print(f"  keys to screen, ordered: Down {spread(over(rounds, 'down'), 1000)}"
          f"   z, deep {spread(col('deep'), 1000)}"
          f"   later letters ({late[1:]}) {spread(over(rounds, 'later'), 1000)}")
    if count >= 1000000:
        early = [r["early"] for r in rounds]
        print(f"  keys to screen, right after the first frame: Down {spread(over(early, 'down'), 1000)}"
              f"   z, deep {spread(over(early, 'deep'), 1000)}"
              f"   later letters {spread(over(early, 'later'), 1000)}")
    print(f"  Esc to the end {spread(col('esc'), 1000)}")
    print(f"  idle {spread([i[0] for i in idle], 1, 1)} wake-ups/s   {BURST} Down keys in one write:"
          f" shown {spread([i[1] for i in idle], 1000)}, settled {spread([i[2] for i in idle], 1000)}")
    print(f"  peak RSS: dialog {peak / 1024:.1f} MB, ls -1 {ls_peak / 1024:.1f} MB,"
          f" dialog / ls -1 {peak / ls_peak:.2f}", flush=True)
    return [f"{count:,}", label, spread(col("floor"), 1000, 2), spread(col("ls_u"), 1000),
            spread(col("frame"), 1000), spread(ratio("frame", "floor"), 1, 2),
            spread(ratio("frame", "ls_u"), 1, 2), spread(over(rounds, "down"), 1000),
            spread(col("deep"), 1000), spread(over(rounds, "later"), 1000),
            spread(col("esc"), 1000), spread([i[0] for i in idle], 1, 1),
            f"{spread([i[1] for i in idle], 1000)}, {spread([i[2] for i in idle], 1000)}",
            f"{peak / ls_peak:.2f}"]


def main():
    binary = os.path.abspath(sys.argv[1])
    sizes = [int(n) for n in sys.argv[2:]] or [1000, 100000]
    root = tempfile.mkdtemp(prefix="wavepick-bench.")
    table = []
    try:
        helpers = build_helpers(root)
        for count in sizes:
            for all_wave, label in ((False, "half *.wav"), (True, "all *.wav")):
                folder, late = make_folder(root, count, all_wave)
                listed = count if all_wave else (count + 1) // 2
                entries = int(subprocess.run([helpers["dir_floor"], folder], capture_output=True,
                                             text=True, check=True).stdout)
                if entries != count + 2:  # . and ..
                    raise RuntimeError(f"the floor counted {entries} entries in {folder}")
                table.append(measure(binary, helpers, folder, count, listed, late, label))
                if count >= 1000000 and not all_wave:
                    esc = [esc_while_reading(binary, folder) for _ in range(RUNS)]
                    print(f"  Esc while the folder is read: {spread(esc, 1000)} ms", flush=True)
                shutil.rmtree(folder)
        print()
        print("| entries | folder | floor | ls -1U | first frame | first frame / floor"
              " | first frame / ls -1U | Down | z, deep | later letters | Esc to the end"
              " | idle wake-ups/s | 100 keys: shown, settled | peak RSS: dialog / ls -1 |")
        print("| ---: | --- |" + " ---: |" * 12)
        for row in table:
            print("| " + " | ".join(row) + " |")
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
