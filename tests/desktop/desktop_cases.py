"""End-to-end cases of the desktop Open dialog: the real program in a GTK
window on a private Xvfb display, driven with xdotool and read through the
accessibility interface (AT-SPI). Run by run_case.sh, one case a process:
    desktop_cases.py CASE PROGRAM WORK_FOLDER
Each case prints what it saw on failure and exits non-zero."""
import math
import os
import signal
import struct
import subprocess
import sys
import time
import wave

TIMEOUT = 20.0
TITLE = "Open wave file"


class Failure(Exception):
    pass


# Every program a case starts, so that a failed case ends its own and no
# other (tests run side by side).
STARTED = []


def poll(what, check, timeout=TIMEOUT):
    """Returns check()'s first true value, polling; fails after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(0.1)


def write_wave(path, seconds, channels=2, rate=44100, level=None):
    with wave.open(path, "wb") as out:
        out.setnchannels(channels)
        out.setsampwidth(2)
        out.setframerate(rate)
        frames = bytearray()
        for i in range(int(seconds * rate)):
            value = level if level is not None else int(12000 * math.sin(2 * math.pi * 440 * i / rate))
            frames += struct.pack("<h", value) * channels
        out.writeframes(bytes(frames))


class Dialog:
    """The program under test, its streams in files."""

    def __init__(self, program, work, env=None, title=TITLE):
        self.work = work
        self.title = title
        self.folder = os.path.join(work, "media")
        os.makedirs(self.folder, exist_ok=True)
        write_wave(os.path.join(self.folder, "chord.wav"), 2.0)
        for name in ("x.lnk", "X.LNK", "noext", "notes.txt"):
            open(os.path.join(self.folder, name), "w").close()
        os.makedirs(os.path.join(self.folder, "sub"), exist_ok=True)
        self.out_path = os.path.join(work, "out")
        self.err_path = os.path.join(work, "err")
        full_env = dict(os.environ)
        full_env.update(env or {})
        # No controlling terminal (a new session): as from a desktop launcher.
        self.process = subprocess.Popen(
            [program], cwd=self.folder, env=full_env, stdin=subprocess.DEVNULL,
            stdout=open(self.out_path, "wb"), stderr=open(self.err_path, "wb"),
            start_new_session=True)
        STARTED.append(self.process)
        self.window = None

    def wait_window(self):
        def found():
            result = subprocess.run(["xdotool", "search", "--name", self.title],
                                    capture_output=True, text=True)
            ids = result.stdout.split()
            return ids[0] if ids else None
        self.window = poll("the window", found)
        subprocess.run(["xdotool", "windowfocus", "--sync", self.window], capture_output=True)
        return self.window

    def window_shown(self):
        result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", self.title],
                                capture_output=True, text=True)
        return bool(result.stdout.split())

    def keys(self, *keys):
        subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)

    def type_name(self, name, app=None):
        """Types a name into the File name field and confirms it, as a person
        does: Ctrl-L puts the cursor there with its text selected, so typing
        replaces what a refusal left."""
        self.keys("ctrl+l")
        subprocess.run(["xdotool", "type", "--delay", "30", name], check=True)
        if app is not None:
            entry = name_entry(app)
            poll(f"the field to read {name!r}",
                 lambda: entry.queryText().getText(0, -1).startswith(name))
        self.keys("Return")

    def cancel(self):
        self.keys("Escape")

    def geometry(self):
        result = subprocess.run(["xdotool", "getwindowgeometry", "--shell", self.window],
                                capture_output=True, text=True, check=True)
        values = dict(line.split("=", 1) for line in result.stdout.split())
        return int(values["WIDTH"]), int(values["HEIGHT"])

    def alive(self):
        return self.process.poll() is None

    def wait_exit(self, timeout=TIMEOUT):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end")

    def output(self):
        with open(self.out_path, "rb") as f:
            return f.read()

    def errors(self):
        with open(self.err_path, "rb") as f:
            return f.read()

    def expect_end(self, line, status=0):
        rc = self.wait_exit()
        if rc != status:
            raise Failure(f"exit status {rc}, expected {status}")
        if self.output() != line:
            raise Failure(f"standard output {self.output()!r}, expected {line!r}")
        if self.errors():
            raise Failure(f"standard error is not empty: {self.errors()!r}")

    def stop(self):
        if self.alive():
            self.process.kill()
            self.process.wait()


# --- the accessibility interface ---------------------------------------

def application(name="wavepick"):
    import pyatspi

    def found():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        return None
    return poll("the program on the accessibility bus", found)


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def accessible(app, role, name=None, description=None):
    def found():
        for node in descendants(app):
            try:
                if node.getRoleName() != role:
                    continue
                if name is not None and node.name != name:
                    continue
                if description is not None and node.description != description:
                    continue
                return node
            except Exception:
                continue
        return None
    return poll(f"a {role} {name or description!r}", found)


def name_entry(app):
    return accessible(app, "text")


def label_text(app, description, expected, timeout=TIMEOUT):
    """Waits until the label described so (the message line: the
    notification) reads `expected`."""
    role = "notification" if description == "message" else "label"
    label = accessible(app, role, description=description)
    try:
        return poll(f"{description} to read {expected!r}", lambda: label.name == expected, timeout)
    except Failure:
        raise Failure(f"{description} reads {label.name!r}, expected {expected!r}")


def click(node, count=1):
    import pyatspi
    x, y, width, height = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", "--sync", str(x + width // 2), str(y + height // 2),
                    "click", "--repeat", str(count), "--delay", "60", "1"], check=True)


# --- the cases ----------------------------------------------------------

def case_pick_by_typing(program, work):
    dialog = Dialog(program, work)
    dialog.wait_window()
    dialog.type_name("chord.wav", application())
    dialog.expect_end(f"filename: '{dialog.folder}/chord.wav'\n".encode())


def case_pick_by_double_click(program, work):
    dialog = Dialog(program, work)
    dialog.wait_window()
    app = application()
    click(accessible(app, "table cell", name="chord.wav"), count=2)
    dialog.expect_end(f"filename: '{dialog.folder}/chord.wav'\n".encode())


def case_names_shown_apart(program, work):
    folder = os.fsencode(os.path.join(work, "media"))
    os.makedirs(folder)
    for name in (b"take\xff.wav", b"take\xfe.wav", b"line\nbreak.wav", b"evil\xe2\x80\xaevaw.wav"):
        with open(os.path.join(folder, name), "wb") as f:
            write_wave(f, 0.5)  # the wave module takes no bytes for a path
    dialog = Dialog(program, work)
    dialog.wait_window()
    app = application()
    # Each name as its own bytes say, never as a look-alike: an invalid
    # byte, a line feed and a bidi control each show as \xNN.
    for shown in ("take\\xFE.wav", "line\\x0Abreak.wav", "evil\\xE2\\x80\\xAEvaw.wav"):
        accessible(app, "table cell", name=shown)
    click(accessible(app, "table cell", name="take\\xFF.wav"), count=2)
    dialog.expect_end(b"filename: '" + folder + b"/take\xff.wav'\n")


def case_refusals_keep_window_open(program, work):
    dialog = Dialog(program, work)
    dialog.wait_window()
    app = application()
    for name, message in [
        ("x.lnk", "This name was not accepted: 'x.lnk'"),
        ("X.LNK", "This name was not accepted: 'X.LNK'"),
        ("noext", "This name was not accepted: 'noext'"),
        ("gone.wav", "File does not exist: 'gone.wav'"),
    ]:
        dialog.type_name(name, app)
        label_text(app, "message", message)
        if not dialog.alive() or not dialog.window_shown():
            raise Failure(f"the window closed on {name}")
    # A refused name does not land in the user's recent files.
    recent = os.path.join(os.environ["HOME"], ".local/share/recently-used.xbel")
    time.sleep(0.5)  # not an assertion: lets a pending write of the list land
    if os.path.exists(recent) and "x.lnk" in open(recent, encoding="utf-8", errors="replace").read():
        raise Failure("a refused name is in the recent files")
    dialog.cancel()
    dialog.expect_end(b"canceled\n")


def start_sound_server(work):
    """PulseAudio with a null sink, ALSA's default routed to it, its monitor
    recorded: what the program plays is heard at the pace of a device."""
    pulse = os.path.join(work, "pulse")
    os.makedirs(pulse, exist_ok=True)
    env = dict(os.environ, PULSE_RUNTIME_PATH=pulse)
    server = subprocess.Popen(
        ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disable-shm=yes",
         "--use-pid-file=no", "--system=false", "--load=module-null-sink sink_name=nullsink",
         f"--load=module-native-protocol-unix socket={pulse}/native auth-anonymous=1"],
        env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    poll("the sound server", lambda: os.path.exists(f"{pulse}/native"), 10)
    os.environ["PULSE_SERVER"] = f"unix:{pulse}/native"
    with open(os.path.join(os.environ["HOME"], ".asoundrc"), "w") as f:
        f.write("pcm.!default { type pulse }\nctl.!default { type pulse }\n")
    heard = os.path.join(work, "heard.raw")
    recorder = subprocess.Popen(
        ["parec", "-d", "nullsink.monitor", "--raw", "--format=s16le", "--rate=8000",
         "--channels=1"], stdout=open(heard, "wb"), stderr=subprocess.DEVNULL)
    return [server, recorder], heard


def heard_bytes(path):
    with open(path, "rb") as f:
        return sum(1 for b in f.read() if b != 0)


def case_preview_and_playback(program, work):
    """The preview reads the selected file; the play button says what a
    press does, as the player reports it: Play then Stop leaves it on Play,
    and Play then plays again (once it stayed on Stop, and the next press
    played nothing). Space in the list plays and stops too."""
    services, heard = start_sound_server(work)
    try:
        dialog = Dialog(program, work)
        write_wave(os.path.join(dialog.folder, "long.wav"), 10.0, channels=1, rate=8000, level=4096)
        dialog.wait_window()
        app = application()
        click(accessible(app, "table cell", name="chord.wav"))
        label_text(app, "file name", "chord.wav")
        label_text(app, "WAVE format", "0:02.00\n44.1 kHz\nstereo\n16-bit\n352.8 KB")
        click(accessible(app, "table cell", name="long.wav"))
        label_text(app, "WAVE format", "0:10.00\n8 kHz\nmono\n16-bit\n160.0 KB")
        label_text(app, "play time", "0:10")
        accessible(app, "push button", name="Play").queryAction().doAction(0)
        poll("the sound", lambda: heard_bytes(heard) > 0, 10)
        label_text(app, "play time", "0:01 / 0:10", timeout=10)
        accessible(app, "push button", name="Stop").queryAction().doAction(0)
        accessible(app, "push button", name="Play")
        settled = poll("the sound to stop", lambda: settle(heard), 10)
        if settled > 8000 * 2 * 5:
            raise Failure(f"Stop did not stop the sound ({settled} bytes heard)")
        # Play again plays again; Space in the list stops it.
        accessible(app, "push button", name="Play").queryAction().doAction(0)
        poll("the sound again", lambda: heard_bytes(heard) > settled, 10)
        dialog.keys("space")  # the list has the keyboard since the click
        accessible(app, "push button", name="Play")
        again = poll("the sound to stop again", lambda: settle(heard), 10)
        if again > settled + 8000 * 2 * 5:
            raise Failure(f"Space did not stop the sound ({again - settled} bytes heard)")
        dialog.cancel()
        dialog.expect_end(b"canceled\n")
    finally:
        for service in services:
            service.kill()


def settle(path):
    """The bytes heard once nothing more comes in for half a second."""
    before = heard_bytes(path)
    time.sleep(0.5)
    after = heard_bytes(path)
    return after if after == before else None


def case_hook_protocol(program, work):
    """The hook sees the platform's order of notifications, and the
    message-result slot decides a refusal, as in the terminal dialog. The
    probe refuses the first confirmed name (1 and the slot set) and takes
    the second (1 with the slot empty)."""
    probe = os.path.join(work, "hook_probe")
    subprocess.run(["cp", os.environ["HOOK_PROBE"], probe], check=True)
    # The module is found beside the program, as in a build tree.
    os.symlink(os.path.join(os.path.dirname(program), "wavepick-desktop.so"),
               os.path.join(work, "wavepick-desktop.so"))
    log = os.path.join(work, "hook.log")
    dialog = Dialog(probe, work, {"HOOK_LOG": log}, title="Hook probe")
    dialog.wait_window()
    app = application("hook_probe")
    dialog.type_name("chord.wav", app)
    label_text(app, "message", "This name was not accepted: 'chord.wav'")
    dialog.type_name("chord.wav", app)
    dialog.expect_end(f"1 {dialog.folder}/chord.wav\n".encode())
    lines = open(log).read().splitlines()
    if lines[:3] != ["WM_INITDIALOG Hook probe", "CDN_INITDONE", "CDN_FOLDERCHANGE"]:
        raise Failure(f"the first notifications were {lines[:3]}")
    oks = [line for line in lines if line.startswith("CDN_FILEOK")]
    expected = f"CDN_FILEOK {dialog.folder}/chord.wav chord.wav window=same"
    if oks != [expected, expected]:
        raise Failure(f"the hook saw {oks}")
    if "CDN_SELCHANGE" not in lines:
        raise Failure("no CDN_SELCHANGE")


def case_pick_under_wayland(program, work):
    """A Wayland session with no X display (headless weston, which takes no
    synthetic keys): the window shows, a row selected through the
    accessibility interface is previewed, and Open, pressed likewise, picks
    it."""
    dialog = Dialog(program, work)
    app = application()
    cell = accessible(app, "table cell", name="chord.wav")
    # The row under the keyboard's cursor is the one selected.
    cell.queryComponent().grabFocus()
    label_text(app, "WAVE format", "0:02.00\n44.1 kHz\nstereo\n16-bit\n352.8 KB")
    accessible(app, "push button", name="Open").queryAction().doAction(0)
    dialog.expect_end(f"filename: '{dialog.folder}/chord.wav'\n".encode())


def case_stalled_check_keeps_window_live(program, work):
    """The check of a confirmed name stalls (a preload library holds stat()
    of the path, as an unreachable mount would): the window says
    "Checking...", and Esc still closes it while the stall holds."""
    release = os.path.join(work, "release")
    dialog = Dialog(program, work, {
        "LD_PRELOAD": os.environ["STALL_PRELOAD"], "STALL_RELEASE": release,
        # Preloaded ahead of the sanitizers' runtime, where they are built in.
        "ASAN_OPTIONS": "verify_asan_link_order=0:detect_leaks=0"})
    try:
        dialog.wait_window()
        app = application()
        dialog.type_name("STALLSTAT.wav", app)
        label_text(app, "message", "Checking...")
        dialog.cancel()
        dialog.expect_end(b"canceled\n")
    finally:
        open(release, "w").close()


def case_choice_of_front_end(program, work):
    # Asked for the terminal, with no terminal: no window, at once.
    dialog = Dialog(program, work, {"WAVEPICK_DIALOG": "terminal"})
    dialog.expect_end(b"canceled\n")
    # Asked for a window, with no display: the terminal, and there is none.
    env = {"WAVEPICK_DIALOG": "desktop"}
    os.environ.pop("DISPLAY")
    dialog = Dialog(program, work, env)
    dialog.expect_end(b"canceled\n")


def case_signals_close_the_window(program, work):
    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        dialog = Dialog(program, work)
        dialog.wait_window()
        dialog.process.send_signal(number)
        dialog.expect_end(b"", -number)
        if dialog.window_shown():
            raise Failure("the window is still shown")


def daemons():
    """Helper daemons started from this case's session (their environment
    holds its runtime folder): others on the machine are not ours."""
    result = subprocess.run(["ps", "-eo", "pid=,comm="], capture_output=True, text=True)
    names = ("dbus-daemon", "dbus-launch", "at-spi-bus-laun", "at-spi2-registr", "dconf-service",
             "gvfsd", "xdg-desktop-por", "xdg-document-po", "xdg-permission-")
    mark = f"XDG_RUNTIME_DIR={os.environ['XDG_RUNTIME_DIR']}".encode()
    found = set()
    for line in result.stdout.splitlines():
        pid, name = line.split(None, 1)
        if not any(name.startswith(n) for n in names):
            continue
        try:
            with open(f"/proc/{pid}/environ", "rb") as f:
                if mark in f.read().split(b"\0"):
                    found.add(pid)
        except OSError:
            continue  # gone, or not ours to read
    return found


def case_no_daemons_left_without_bus(program, work):
    before = daemons()
    dialog = Dialog(program, work)
    dialog.wait_window()
    dialog.cancel()
    dialog.expect_end(b"canceled\n")
    time.sleep(1)  # not an assertion: a daemon that would stay has started by now
    left = daemons() - before
    if left:
        raise Failure(f"helper processes left running: {sorted(left)}")


def main_thread_wakeups(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("voluntary_ctxt_switches:"):
                return int(line.split()[1])
    raise Failure("no context switch count")


def case_idle_window_sleeps(program, work):
    """Once it has settled, a window nobody touches sleeps: some second in
    the next fifteen has at most a few wake-ups of the toolkit's thread (a
    spinner animating out of sight makes sixty every second)."""
    dialog = Dialog(program, work)
    dialog.wait_window()

    def quiet_second():
        before = main_thread_wakeups(dialog.process.pid)
        time.sleep(1)
        return main_thread_wakeups(dialog.process.pid) - before <= 5
    poll("a second without redraws", quiet_second, timeout=15)
    dialog.cancel()
    dialog.expect_end(b"canceled\n")


def case_idle_window_sleeps_without_bus(program, work):
    case_idle_window_sleeps(program, work)


def main():
    case, program, work = sys.argv[1], sys.argv[2], sys.argv[3]
    function = globals().get(f"case_{case}")
    if function is None:
        cases = sorted(n[5:] for n in globals() if n.startswith("case_"))
        print(f"unknown case {case}; cases: {' '.join(cases)}")
        return 2
    try:
        function(program, work)
    except Failure as failure:
        shot = os.path.join(os.environ.get("DESKTOP_TEST_SHOTS", work), f"{case}.png")
        try:
            subprocess.run(["import", "-window", "root", shot], capture_output=True)
        except OSError:
            pass  # no ImageMagick here: the report goes on without the picture
        print(f"FAILED {case}: {failure}")
        for name in ("out", "err"):
            path = os.path.join(work, name)
            if os.path.exists(path):
                print(f"--- {name}:", open(path, "rb").read()[-2000:])
        return 1
    finally:
        # Whatever a failed case left running ends with it: its own programs
        # only, never those of another test running beside it.
        for process in STARTED:
            if process.poll() is None:
                process.kill()
                process.wait()
    print(f"passed {case}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
