#!/usr/bin/env python3
"""Random input for the dialog on a terminal of its own (a pty, no tmux).

Sends a seeded stream of typed keys, UTF-8 and invalid bytes, known and
unknown escape sequences, fragments of them, over-long ones, pastes of all
of these (line feeds, Esc and end-marker fragments included), wheel events
and resizes; never Enter nor a lone Esc, so the dialog must still be open
at the end. Then Esc, which must cancel: exit status 0, "canceled" as the
only line on standard output, nothing on standard error.

The dialog starts in a folder of a few (empty) files made for the run.

Usage: random_input.py PROGRAM [--seed N] [--events N] [--seconds S]
The seed is printed; RANDOM_INPUT_SEED sets it too, to replay a failure.
CTest runs it as terminal.random_input.
"""

import argparse
import fcntl
import os
import random
import select
import struct
import subprocess
import sys
import tempfile
import termios
import threading
import time

PASTE_START = b"\x1b[200~"
PASTE_END = b"\x1b[201~"
# Keys the dialog knows that neither end it nor stop it, nor make a sound.
KNOWN_SEQUENCES = [
    b"\x1b[A", b"\x1b[B", b"\x1b[C", b"\x1b[D", b"\x1bOA", b"\x1bOB", b"\x1b[H", b"\x1b[F",
    b"\x1b[1~", b"\x1b[4~", b"\x1b[3~", b"\x1b[5~", b"\x1b[6~", b"\x1b[1;5F", b"\x1b[1;3A",
    b"\x1bOP", b"\x1b[15~", b"\x1b\x7f", b"\x1b\x1b[A",
]
UNKNOWN_SEQUENCES = [
    b"\x1b[25~", b"\x1b[57427u", b"\x1b[2;3Z", b"\x1b]2;title\x07", b"\x1b]0;x\x1b\\",
    b"\x1bP1$r0m\x1b\\", b"\x1bo", b"\x1b\xc3\xa9", b"\x1b[200", b"\x1b[1;",
    b"\x1b[1\x01", b"\x1b[1\xc3\xa9", b"\x1b[\x1b[B",
]
# Ctrl-A, E, F, K, P, R, T, U, W, Backspace (both), Tab and others dropped.
# Not Ctrl-C, Z, \ (signals), S, Q (flow control), O and NUL (playback),
# CR, LF (Enter), nor Esc.
CONTROL_BYTES = [0x01, 0x02, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0B, 0x0C, 0x10, 0x12, 0x14, 0x15,
                 0x17, 0x18, 0x19, 0x7F]
TEXT = [b"a", b"k", b"t", b"e", b".", b"w", b"v", b"/", b" ", b"*", b"\\", b"'", b"%", b"~",
        b"\xc3\xa9", b"\xe6\x97\xa5", b"\xf0\x9f\x8e\xb5", b"\xc2\xa0"]
# Bytes that are not UTF-8, and a C1 control that is.
INVALID = [b"\xff", b"\xfe", b"\xc3", b"\x80", b"\xa9", b"\xe6\x97", b"\xed\xa0\x80", b"\xc2\x9b"]


# Inputs that once went wrong, sent first: a paste with an invalid byte, a
# Ctrl-U and a CR (it confirmed), an Esc before a paste's end (it hid the
# end), a sequence longer than the reader's bound (its rest was typed).
FIXED = [
    PASTE_START + b"\xffabc\x15/tmp/a.wav\r" + PASTE_END,
    PASTE_START + b"\x1b" + PASTE_END,
    b"\x1b[" + b"1" * 6000 + b"m",
]


def random_text(rng, pieces):
    return b"".join(rng.choice(TEXT + INVALID) for _ in range(pieces))


def paste(rng):
    parts = []
    for _ in range(rng.randint(0, 12)):
        kind = rng.random()
        if kind < 0.5:
            parts.append(random_text(rng, rng.randint(1, 10)))
        elif kind < 0.7:
            # Not Ctrl-C, Ctrl-Z, Ctrl-\\: the terminal makes signals of
            # them, pasted or not.
            parts.append(rng.choice([b"\r", b"\n", b"\r\n", b"\t", b"\x15", b"\x7f", b"\x1b"]))
        elif kind < 0.85:
            parts.append(rng.choice([b"\x1b[201", b"\x1b[20", b"\x1b[", PASTE_START]))
        elif kind < 0.9:
            parts.append(b"x" * rng.randint(4100, 5000))  # longer than a name
        else:
            parts.append(rng.choice(KNOWN_SEQUENCES + UNKNOWN_SEQUENCES))
    return PASTE_START + b"".join(parts) + PASTE_END


def event(rng):
    """One event's bytes, or an int: a new terminal size as rows * 1000 + columns."""
    kind = rng.random()
    if kind < 0.35:
        return rng.choice(TEXT)
    if kind < 0.45:
        return rng.choice(INVALID)
    if kind < 0.55:
        return bytes([rng.choice(CONTROL_BYTES)])
    if kind < 0.70:
        return rng.choice(KNOWN_SEQUENCES)
    if kind < 0.80:
        return rng.choice(UNKNOWN_SEQUENCES)
    if kind < 0.90:
        return paste(rng)
    if kind < 0.93:
        # The wheel, as SGR mouse reports: 64 up, 65 down.
        return b"\x1b[<%d;%d;%dM" % (rng.choice([64, 65]), rng.randint(1, 80), rng.randint(1, 24))
    if kind < 0.95:
        body = b"1;" * rng.randint(2000, 3000)
        return rng.choice([b"\x1b[" + body + b"m", b"\x1b]" + body + b"\x07"])
    return rng.randint(3, 60) * 1000 + rng.randint(10, 200)


def set_size(fd, rows, columns):
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--seed", type=int,
                        default=int(os.environ.get("RANDOM_INPUT_SEED", "0")) or None)
    parser.add_argument("--events", type=int, default=3000)
    parser.add_argument("--seconds", type=float, default=20,
                        help="the longest one write may wait for the dialog")
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else random.SystemRandom().randrange(1, 2**31)
    print(f"seed {seed} (replay: RANDOM_INPUT_SEED={seed})", flush=True)
    rng = random.Random(seed)

    master, slave = os.openpty()
    set_size(slave, 24, 80)
    tty_name = os.ttyname(slave)
    env = dict(os.environ, TERM="xterm-256color",
               LC_ALL=rng.choice(["C.UTF-8", "C.UTF-8", "C"]))

    def take_terminal():
        # In a session of its own, the first terminal opened becomes its
        # controlling terminal: the program's /dev/tty.
        os.close(os.open(tty_name, os.O_RDWR))

    work = tempfile.TemporaryDirectory(prefix="wavepick-random.")
    folder = os.path.join(work.name, "media")
    os.makedirs(os.path.join(folder, "sub"))
    for name in ["a.wav", "b.WAV", "kick.wav", "take2.wav", "take10.wav", "my take.wav",
                 "notes.txt", "sub/in.wav", "caf\u00e9.wav"]:
        open(os.path.join(folder, name), "w").close()
    out = open(os.path.join(work.name, "out"), "w+b")
    err = open(os.path.join(work.name, "err"), "w+b")
    program = subprocess.Popen([os.path.abspath(args.program)], cwd=folder, env=env,
                               stdin=subprocess.DEVNULL, stdout=out, stderr=err,
                               start_new_session=True, preexec_fn=take_terminal)
    # Held open here, so that reading the screen never fails while the
    # program has not yet opened its terminal.

    # The screen is read and thrown away, or the program would block on it.
    # The dialog is up once it has switched bracketed paste on.
    dialog_up = threading.Event()
    os.set_blocking(master, False)  # writes wait in select(), with a deadline
    def drain():
        tail = b""
        while True:
            select.select([master], [], [])
            try:
                data = os.read(master, 65536)
            except BlockingIOError:
                continue
            except OSError:
                return
            if not data:
                return
            if b"\x1b[?2004h" in tail + data:
                dialog_up.set()
            tail = data[-16:]
    threading.Thread(target=drain, daemon=True).start()

    def failure(message, last):
        print(f"FAIL (seed {seed}): {message}")
        print("last input:")
        for item in last:
            text = repr(item)
            print("  " + (text if len(text) < 200 else f"{text[:100]} ... {text[-60:]}"))
        out.seek(0)
        err.seek(0)
        print(f"stdout: {out.read()!r}")
        print(f"stderr: {err.read()!r}"[:4000])
        if program.poll() is None:
            program.kill()
        sys.exit(1)

    if not dialog_up.wait(timeout=10):
        failure("the dialog never came up", [])

    # A dialog that stops taking input (a hang, or work that grows with
    # what was typed) fails here rather than at the test's timeout: no write
    # may wait longer than this, however long the whole run takes.
    def send(data):
        view = memoryview(data)
        while view:
            if not select.select([], [master], [], args.seconds)[1]:
                failure(f"the dialog took no input for {args.seconds} s", last)
            try:
                view = view[os.write(master, view[:4096]):]
            except BlockingIOError:
                pass

    last = list(FIXED)
    sent = 0
    started = time.monotonic()
    send(b"".join(FIXED))
    while sent < args.events:
        batch = bytearray()
        for _ in range(rng.randint(1, 20)):
            item = event(rng)
            sent += 1
            if isinstance(item, int):
                set_size(master, item // 1000, item % 1000)
            else:
                batch += item
            last = (last + [item])[-20:]
        if batch:
            send(batch)
        if program.poll() is not None:
            failure(f"the dialog ended before Esc, with status {program.returncode}", last)
        # Now and then, time for the dialog to catch up: sequences cut off
        # by a pause, and redraws between keys.
        if rng.random() < 0.1:
            time.sleep(0.02)

    # An invalid byte and Esc in one write: the Esc cancels. Once more after
    # a pause, should the key list be open or an Esc have gone into a string
    # control cut off by the end of the stream.
    time.sleep(0.05)
    send(b"\xff\x1b")
    for _ in range(10):
        try:
            program.wait(timeout=1)
            break
        except subprocess.TimeoutExpired:
            send(b"\x1b")
    else:
        failure("the dialog did not end after Esc", last)
    out.seek(0)
    err.seek(0)
    stdout, stderr = out.read(), err.read()
    if program.returncode != 0 or stdout != b"canceled\n" or stderr:
        failure(f"status {program.returncode}, expected 0 and one line: canceled", last)
    print(f"PASS (seed {seed}): {sent} events in {time.monotonic() - started:.1f} s")


if __name__ == "__main__":
    main()
