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


class Skip(Exception):
    """The case cannot run here (a locale not generated): exit 77."""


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
        for name in [name for name, value in full_env.items() if value is None]:
            del full_env[name]
        # No controlling terminal (a new session): as from a desktop launcher.
        self.process = subprocess.Popen(
            [program], cwd=self.folder, env=full_env, stdin=subprocess.DEVNULL,
            stdout=open(self.out_path, "wb"), stderr=open(self.err_path, "wb"),
            start_new_session=True)
        STARTED.append(self.process)
        self.window = None

    def wait_window(self):
        """Waits until the window is mapped and has the keyboard: a key sent
        before then goes nowhere (with no window manager, to the window under
        the pointer, if any)."""
        def found():
            result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", self.title],
                                    capture_output=True, text=True)
            ids = result.stdout.split()
            return ids[0] if ids else None
        self.window = poll("the window", found)

        def has_keyboard():
            subprocess.run(["xdotool", "windowfocus", self.window], capture_output=True)
            result = subprocess.run(["xdotool", "getwindowfocus"], capture_output=True, text=True)
            return result.stdout.strip() == self.window
        poll("the window to have the keyboard", has_keyboard)
        return self.window

    def window_shown(self):
        result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", self.title],
                                capture_output=True, text=True)
        return bool(result.stdout.split())

    def keys(self, *keys):
        subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)

    def type_name(self, name, app=None, field="File name"):
        """Types a name into the File name field (named `field` to screen
        readers) and confirms it, as a person does: Ctrl-L puts the cursor
        there with its text selected, so typing replaces what a refusal
        left."""
        self.keys("ctrl+l")
        subprocess.run(["xdotool", "type", "--delay", "30", name], check=True)
        if app is not None:
            entry = name_entry(app, field)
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

    def expect_end(self, line, status=0, errors=b""):
        rc = self.wait_exit()
        if rc != status:
            raise Failure(f"exit status {rc}, expected {status}")
        if self.output() != line:
            raise Failure(f"standard output {self.output()!r}, expected {line!r}")
        if self.errors() != errors:
            raise Failure(f"standard error {self.errors()!r}, expected {errors!r}")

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


def name_entry(app, field="File name"):
    return accessible(app, "text", name=field)


def label_text(app, description, expected, timeout=TIMEOUT, role=None):
    """Waits until the label described so (the message line: the
    notification) reads `expected`."""
    role = role or ("notification" if description == "message" else "label")
    label = accessible(app, role, description=description)
    try:
        return poll(f"{description} to read {expected!r}", lambda: label.name == expected, timeout)
    except Failure:
        raise Failure(f"{description} reads {label.name!r}, expected {expected!r}")


def click(node, count=1):
    """Clicks the middle of `node`, or of what `node()` finds, found again
    should the list have been rebuilt meanwhile."""
    import pyatspi

    def extents():
        try:
            found = node() if callable(node) else node
            return found.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        except Exception:
            if not callable(node):
                raise
            return None
    x, y, width, height = poll("a place to click", extents)
    # A click within the toolkit's double-click time (400 ms) of the last one
    # would count as its second or third, as for a person clicking that fast.
    global LAST_CLICK
    time.sleep(max(0.0, LAST_CLICK + 0.5 - time.monotonic()))
    subprocess.run(["xdotool", "mousemove", "--sync", str(x + width // 2), str(y + height // 2),
                    "click", "--repeat", str(count), "--delay", "60", "1"], check=True)
    LAST_CLICK = time.monotonic()


LAST_CLICK = 0.0  # when click() last clicked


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
    # Chosen, it goes into the File name field escaped likewise, not reversed.
    click(accessible(app, "table cell", name="evil\\xE2\\x80\\xAEvaw.wav"))
    entry = name_entry(app)
    poll("the field to show the name escaped",
         lambda: entry.queryText().getText(0, -1) == "evil\\xE2\\x80\\xAEvaw.wav")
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
    # Asked for the terminal, with no terminal: no window, at once, and a
    # word on why.
    no_terminal = b"wavepick: no dialog shown: there is no terminal (/dev/tty: No such device or address)"
    dialog = Dialog(program, work, {"WAVEPICK_DIALOG": "terminal"})
    dialog.expect_end(b"canceled\n", errors=no_terminal + b"\n")
    # Asked for a window, with no display: the terminal, and there is none.
    env = {"WAVEPICK_DIALOG": "desktop"}
    os.environ.pop("DISPLAY")
    dialog = Dialog(program, work, env)
    dialog.expect_end(b"canceled\n", errors=no_terminal + b", and no window could be shown\n")
    # Asked for quiet: the same, with nothing on standard error.
    dialog = Dialog(program, work, dict(env, WAVEPICK_QUIET="1"))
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


def cells(app):
    """The names of the list's cells on the accessibility bus now."""
    names = set()
    for node in descendants(app):
        try:
            if node.getRoleName() == "table cell" and node.name:
                names.add(node.name)
        except Exception:
            continue
    return names


def focused(node):
    import pyatspi
    return node.getState().contains(pyatspi.STATE_FOCUSED)


def fidelity_folder(dialog):
    """Beside chord.wav and notes.txt: folder.d holding one file, sub with a
    WAVE file and a text file, and names that type-ahead must tell apart."""
    folder = dialog.folder
    for name in ("folder.d/inside.wav", "sub/deep.wav", "tada.wav", "Take3.wav"):
        os.makedirs(os.path.dirname(os.path.join(folder, name)), exist_ok=True)
        write_wave(os.path.join(folder, name), 0.2)
    open(os.path.join(folder, "sub", "readme.txt"), "w").close()


def case_typed_names_mean_what_the_platform_means(program, work):
    """What a typed name means comes from the core, as in the terminal: Enter
    with nothing typed does nothing; a typed folder opens with one Enter
    (never a file inside it); patterns filter, in a typed folder too;
    Backspace in the list goes up; Tab with nothing to complete leaves the
    field."""
    dialog = Dialog(program, work)
    fidelity_folder(dialog)
    dialog.wait_window()
    app = application()
    accessible(app, "table cell", name="chord.wav")
    # Enter at once: nothing happens (the next action shows the window
    # still there and nothing printed).
    dialog.keys("Return")
    dialog.type_name("folder.d", app)
    accessible(app, "table cell", name="inside.wav")
    if not dialog.alive() or dialog.output():
        raise Failure(f"Enter picked something: {dialog.output()!r}")
    # Backspace in the list: up again, the folder come from selected.
    click(lambda: accessible(app, "table cell", name="inside.wav"))
    dialog.keys("BackSpace")
    accessible(app, "table cell", name="chord.wav")
    # Patterns filter: in this folder, then in a typed one.
    dialog.type_name("*.txt", app)
    poll("only notes.txt", lambda: "notes.txt" in cells(app) and "chord.wav" not in cells(app))
    # The rows a filter brings into view get their details, as scrolled-to ones do.
    poll("notes.txt's details", lambda: "Not WAVE" in cells(app))
    dialog.type_name("sub/*.wav", app)
    poll("sub filtered", lambda: "deep.wav" in cells(app) and "readme.txt" not in cells(app))
    # Tab with nothing to complete moves on from the field.
    entry = name_entry(app)
    dialog.keys("ctrl+l")
    subprocess.run(["xdotool", "type", "zzz"], check=True)
    poll("the field to have the keyboard", lambda: focused(entry))
    dialog.keys("Tab")
    poll("Tab to leave the field", lambda: not focused(entry))
    if not dialog.alive() or dialog.output():
        raise Failure(f"the window ended: {dialog.output()!r}")
    dialog.cancel()
    dialog.expect_end(b"canceled\n")


def case_arrows_in_the_name_field_move_in_the_list(program, work):
    """Down and Up in the File name field move the list's selection and the
    field follows, as in the terminal's dialog; the keyboard stays in the
    field (the toolkit would move it on, and a further Down would change the
    file type unseen)."""
    dialog = Dialog(program, work)
    dialog.wait_window()
    app = application()
    entry = name_entry(app)
    dialog.keys("ctrl+l", "Down", "Down")  # sub/, then chord.wav
    poll("the field to follow the list",
         lambda: entry.queryText().getText(0, -1) == "chord.wav")
    dialog.keys("Down")  # past the last row: nothing moves
    poll("the field to keep the keyboard", lambda: focused(entry))
    dialog.keys("Return")
    dialog.expect_end(f"filename: '{dialog.folder}/chord.wav'\n".encode())


def case_typed_names_pick_what_the_platform_picks(program, work):
    """Quotes are stripped, letter case is resolved to the name stored, and
    type-ahead in the list goes to the core's first match (tada.wav for
    "ta", before Take3.wav), which Enter picks."""
    # kept: a completion taken with End is typed on from as shown ("SU"
    # completes to "sub", End, then "/de" completes in sub), never respelled
    # as typed ("SUb/de", which names no folder).
    for action, picked in (("typed:\"chord.wav\"", "chord.wav"), ("typed:CHORD.WAV", "chord.wav"),
                           ("list:ta", "tada.wav"), ("kept:SU", "sub/deep.wav")):
        place = os.path.join(work, picked + action.split(":")[0])
        # Each run its own memory: a remembered folder would be another's.
        dialog = Dialog(program, place, {"XDG_STATE_HOME": place})
        fidelity_folder(dialog)
        dialog.wait_window()
        app = application()
        how, text = action.split(":", 1)
        if how == "typed":
            dialog.type_name(text, app)
        elif how == "kept":
            entry = name_entry(app)
            click(entry)
            subprocess.run(["xdotool", "type", "--delay", "60", text], check=True)
            poll("the completion", lambda: entry.queryText().getText(0, -1) == "sub")
            dialog.keys("End")
            subprocess.run(["xdotool", "type", "--delay", "60", "/de"], check=True)
            poll("completion in sub", lambda: entry.queryText().getText(0, -1) == "sub/deep.wav")
            dialog.keys("Return")
        else:
            click(lambda: accessible(app, "table cell", name="sub"))
            subprocess.run(["xdotool", "type", "--delay", "30", text], check=True)
            dialog.keys("Return")
        try:
            dialog.expect_end(f"filename: '{dialog.folder}/{picked}'\n".encode())
        except Failure as failure:
            raise Failure(f"{action}: {failure}")


def case_messages_never_widen_the_window(program, work):
    """A long name in a message wraps within the window: once it widened a
    window to 2,116 px on a 1,600 px screen."""
    dialog = Dialog(program, work)
    dialog.wait_window()
    app = application()
    accessible(app, "table cell", name="chord.wav")
    before = dialog.geometry()
    name = "a-very-long-name-" * 12 + ".wav"
    entry = name_entry(app)
    entry.queryEditableText().setTextContents(name)
    entry.queryComponent().grabFocus()
    dialog.keys("End", "Return")
    label_text(app, "message", f"File does not exist: '{name}'")
    if dialog.geometry() != before:
        raise Failure(f"the window went from {before} to {dialog.geometry()}")
    dialog.cancel()
    dialog.expect_end(b"canceled\n")


def case_remembers_its_size_and_folder(program, work):
    """The size and the last folder come back in the next run, from the
    usual per-user place; the request's folder (%SystemRoot%\\Media) is not
    there, so the remembered one is where it starts."""
    dialog = Dialog(program, work)
    dialog.wait_window()
    app = application()
    accessible(app, "table cell", name="chord.wav")
    subprocess.run(["xdotool", "windowsize", "--sync", dialog.window, "720", "520"], check=True)
    poll("the new size", lambda: dialog.geometry() == (720, 520))
    dialog.type_name("sub", app)
    poll("sub shown", lambda: "chord.wav" not in cells(app))
    dialog.cancel()
    dialog.expect_end(b"canceled\n")
    state = os.path.join(os.environ["HOME"], ".local/state/wavepick/desktop.ini")
    if not os.path.exists(state):
        raise Failure(f"nothing remembered in {state}")
    write_wave(os.path.join(dialog.folder, "sub", "inner.wav"), 0.2)
    dialog = Dialog(program, work)
    dialog.wait_window()
    app = application()
    accessible(app, "table cell", name="inner.wav")
    if dialog.geometry() != (720, 520):
        raise Failure(f"the size came back as {dialog.geometry()}")
    dialog.cancel()
    dialog.expect_end(b"canceled\n")


def case_fits_the_screen(program, work):
    """A size remembered from a bigger screen never puts the window past
    this one's work area (once the first run on Wayland did not fit)."""
    state = os.path.join(os.environ["HOME"], ".local/state/wavepick")
    os.makedirs(state)
    with open(os.path.join(state, "desktop.ini"), "w") as f:
        f.write("[window]\nwidth=3000\nheight=2000\n")
    dialog = Dialog(program, work)
    dialog.wait_window()
    accessible(application(), "table cell", name="chord.wav")
    width, height = dialog.geometry()
    if width > 1280 or height > 800:
        raise Failure(f"a {width}x{height} window on a 1280x800 screen")
    dialog.cancel()
    dialog.expect_end(b"canceled\n")


def case_picks_go_to_recent_files(program, work):
    """A pick lands in the desktop's recent files as a WAVE file, written
    before the program ends; a refused name never does."""
    dialog = Dialog(program, work)
    dialog.wait_window()
    app = application()
    dialog.type_name("x.lnk", app)
    label_text(app, "message", "This name was not accepted: 'x.lnk'")
    dialog.type_name("chord.wav", app)
    dialog.expect_end(f"filename: '{dialog.folder}/chord.wav'\n".encode())
    recent = os.path.join(os.environ["HOME"], ".local/share/recently-used.xbel")
    text = open(recent, encoding="utf-8").read() if os.path.exists(recent) else ""
    if f"file://{dialog.folder}/chord.wav" not in text or "audio/x-wav" not in text:
        raise Failure(f"the pick is not in the recent files: {text[-600:]!r}")
    if "x.lnk" in text:
        raise Failure("a refused name is in the recent files")
    # The history is the person's alone to read.
    mode = os.stat(recent).st_mode & 0o777
    if mode != 0o600:
        raise Failure(f"the recent files can be read by others: {oct(mode)}")
    # With the desktop's history switched off, a pick is not recorded.
    os.remove(recent)
    settings = os.path.join(os.environ["HOME"], ".config/gtk-3.0/settings.ini")
    os.makedirs(os.path.dirname(settings), exist_ok=True)
    with open(settings, "w") as f:
        f.write("[Settings]\ngtk-recent-files-enabled=false\n")
    dialog = Dialog(program, work)
    dialog.wait_window()
    dialog.type_name("chord.wav", application())
    dialog.expect_end(f"filename: '{dialog.folder}/chord.wav'\n".encode())
    if os.path.exists(recent):
        raise Failure("a pick was recorded with the history switched off")


def screen_area(x, y, width, height):
    """The screen's pixels in that rectangle, as rows of (r, g, b)."""
    ppm = subprocess.run(["import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}",
                          "ppm:-"], capture_output=True, check=True).stdout
    fields = ppm.split(maxsplit=4)
    w, h = int(fields[1]), int(fields[2])
    data = fields[4]
    return [[tuple(data[(row * w + col) * 3:(row * w + col) * 3 + 3]) for col in range(w)]
            for row in range(h)]


def case_escape_marks_show_in_a_dark_theme(program, work):
    """An escaped byte is set apart in the theme's colours: in a dark theme
    its mark is a light block (once it was #404040 on #2D2D2D, unseen)."""
    folder = os.fsencode(os.path.join(work, "media"))
    os.makedirs(folder)
    with open(os.path.join(folder, b"take\xff.wav"), "wb") as f:
        write_wave(f, 0.2)
    dialog = Dialog(program, work, {"GTK_THEME": "Adwaita:dark"})
    dialog.wait_window()
    app = application()
    import pyatspi
    cell = accessible(app, "table cell", name="take\\xFF.wav")

    def light_block(node):
        x, y, width, height = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        rows = screen_area(x, y, width, height)
        # The row's ground is dark; a mark is a run of light pixels wider
        # than any letter's stroke, on several lines.
        lines = 0
        for row in rows:
            run = longest = 0
            for r, g, b in row:
                run = run + 1 if r + g + b > 450 else 0
                longest = max(longest, run)
            lines += longest >= 12
        return lines >= 6
    poll("a light mark in the dark list", lambda: light_block(cell), timeout=5)
    # The preview's title too, once the file is chosen.
    click(lambda: cell)
    title = accessible(app, "label", name="take\\xFF.wav")
    poll("a light mark in the preview's title", lambda: light_block(title), timeout=5)
    dialog.cancel()
    dialog.expect_end(b"canceled\n")


def case_damaged_or_foreign_module_is_not_trusted(program, work):
    """The module is looked at before it is mapped and its answer checked:
    a truncated module once killed the program with SIGBUS, and one of
    another build that said "accepted" made it print an empty path. With a
    display and no terminal, each ends in "canceled"."""
    module = os.path.join(os.path.dirname(program), "wavepick-desktop.so")
    whole = open(module, "rb").read()
    fake = os.environ["FAKE_DESKTOP_MODULE"]
    for what, contents, env in (("truncated", whole[:len(whole) // 2], {}),
                                ("lying", open(fake, "rb").read(), {"FAKE_MODULE_ANSWER": "lie"})):
        place = os.path.join(work, what)
        os.makedirs(place)
        copy = os.path.join(place, "wavepick")
        subprocess.run(["cp", program, copy], check=True)
        with open(os.path.join(place, "wavepick-desktop.so"), "wb") as f:
            f.write(contents)
        dialog = Dialog(copy, place, env)
        try:
            # No terminal, and the window not trusted: nothing was shown, and
            # the one line on standard error says so.
            dialog.expect_end(b"canceled\n", errors=b"wavepick: no dialog shown: there is no terminal"
                              b" (/dev/tty: No such device or address), and no window could be"
                              b" shown\n")
        except Failure as failure:
            raise Failure(f"{what} module: {failure}")


def case_random_input_never_sticks(program, work):
    """Seeded random keys, clicks, drags and resizes, in a folder with link
    loops and names that need escaping: the window never stops answering
    (Esc ends it within seconds at any point), nothing is written on
    standard error, and anything picked is a file that is there."""
    import random
    seed = int(os.environ.get("RANDOM_SEED", "22"))
    rng = random.Random(seed)
    dialog = Dialog(program, work)
    fidelity_folder(dialog)
    os.symlink("loop", os.path.join(dialog.folder, "loop"))
    os.symlink(".", os.path.join(dialog.folder, "self"))
    for i in range(300):
        open(os.path.join(dialog.folder, f"n{i}.wav"), "w").close()
    dialog.wait_window()
    application()
    keys = ["a", "t", "s", "u", "b", "slash", "Tab", "shift+Tab", "Return", "BackSpace", "Up",
            "Down", "Page_Down", "Home", "End", "space", "F2", "alt+Up", "ctrl+l", "alt+n",
            "ctrl+h", "F5", "asterisk", "period", "w", "v", "quotedbl"]
    for step in range(150):
        choice = rng.random()
        if choice < 0.7:
            dialog.keys(rng.choice(keys))
        elif choice < 0.9:
            x, y = rng.randrange(0, 980), rng.randrange(0, 600)
            subprocess.run(["xdotool", "mousemove", "--window", dialog.window, str(x), str(y),
                            "click", "--repeat", str(rng.choice((1, 1, 2))), "1"],
                           capture_output=True)
        else:
            subprocess.run(["xdotool", "windowsize", dialog.window, str(rng.randrange(200, 1400)),
                            str(rng.randrange(150, 900))], capture_output=True)
        if not dialog.alive():
            break
    if dialog.alive():
        subprocess.run(["xdotool", "windowfocus", dialog.window], capture_output=True)
        dialog.keys("Escape")
    rc = dialog.wait_exit(10)
    out = dialog.output()
    if rc != 0 or dialog.errors():
        raise Failure(f"seed {seed}: exit {rc}, standard error {dialog.errors()!r}")
    if out != b"canceled\n":
        if not (out.startswith(b"filename: '") and out.endswith(b"'\n")):
            raise Failure(f"seed {seed}: standard output {out!r}")
        if not os.path.isfile(out[len(b"filename: '"):-2]):
            raise Failure(f"seed {seed}: picked {out!r}, which is not a file")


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


def locale_env(name):
    """The environment that starts the program in locale `name`
    (de_DE.UTF-8) as a desktop session does, LANG alone: nothing that
    outranks it (LANGUAGE, LC_ALL, LC_*). Skips where it is not generated."""
    generated = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    if name.lower().replace("utf-8", "utf8") not in [line.lower() for line in generated]:
        raise Skip(f"no {name} locale here")
    env = {key: None for key in os.environ if key.startswith("LC_") or key == "LANGUAGE"}
    env["LANG"] = name
    return env


def case_german_words(program, work):
    """Under a German locale the window speaks German: its own words (labels,
    column headers, buttons, screen readers' names), GTK's Open and Cancel
    in GTK's German, the core's words and messages, numbers in German's
    way; the result line stays the protocol's, untranslated."""
    dialog = Dialog(program, work, locale_env("de_DE.UTF-8"))
    dialog.wait_window()
    app = application()
    # GTK's own words come from GTK's catalogue, where it is installed.
    gtk_german = os.path.exists("/usr/share/locale/de/LC_MESSAGES/gtk30.mo")
    for role, name in [("label", "Suchen in:"), ("label", "Dateiname:"), ("label", "Dateityp:"),
                       ("table column header", "Name"), ("table column header", "Dauer"),
                       ("table column header", "Format"), ("table column header", "Größe"),
                       ("table column header", "Letzte Änderung"),
                       ("push button", "Öffnen" if gtk_german else "Open"),
                       ("push button", "Abbrechen" if gtk_german else "Cancel"),
                       ("push button", "Übergeordneter Ordner"), ("check box", "Vorhören (F2)")]:
        accessible(app, role, name=name)
    label_text(app, "WAVE-Format", "Keine Datei ausgewählt")
    click(accessible(app, "table cell", name="chord.wav"))
    label_text(app, "WAVE-Format", "0:02,00\n44,1 kHz\nStereo\n16 Bit\n352,8 kB")
    accessible(app, "push button", name="Abspielen")
    dialog.type_name("x.lnk", app, field="Dateiname")
    label_text(app, "Meldung", "Dieser Name wurde nicht angenommen: 'x.lnk'", role="notification")
    dialog.type_name("chord.wav", app, field="Dateiname")
    dialog.expect_end(f"filename: '{dialog.folder}/chord.wav'\n".encode())


def case_mnemonics_follow_the_translation(program, work):
    """Alt with a letter does what the window's words underline: in French,
    Alt+N is GTK's A_nnuler and cancels, and File name ("Nom de _fichier")
    takes Alt+F (Alt+N once went to File name in every language, and French
    Cancel never had its key)."""
    dialog = Dialog(program, work, locale_env("fr_FR.UTF-8"))
    dialog.wait_window()
    app = application()
    field = name_entry(app, "Nom de fichier")
    click(accessible(app, "table cell", name="chord.wav"))
    poll("the list to have the keyboard", lambda: not focused(field))
    dialog.keys("alt+f")
    poll("Alt+F to reach the file name", lambda: focused(field))
    dialog.keys("alt+n")
    dialog.expect_end(b"canceled\n")


def case_columns_show_whole(program, work):
    """Each of the list's columns shows whole or not at all, in any language,
    direction and width: German's wider words at the default size (once
    "Letzte Änderung" ran past the list's edge, with no mark), Hebrew laid
    out right to left, and French in a narrow window, where the name column
    gives way and then columns leave, from the date on."""
    import pyatspi
    ran = 0
    for locale, size, least in (("de_DE.UTF-8", None, 5), ("he_IL.UTF-8", None, 5),
                                ("fr_FR.UTF-8", (720, 520), 2)):
        try:
            env = locale_env(locale)
        except Skip:
            continue
        ran += 1
        place = os.path.join(work, locale)
        env["XDG_STATE_HOME"] = place
        if size is not None:
            os.makedirs(os.path.join(place, "wavepick"))
            with open(os.path.join(place, "wavepick", "desktop.ini"), "w") as f:
                f.write(f"[window]\nwidth={size[0]}\nheight={size[1]}\n")
        dialog = Dialog(program, place, env)
        dialog.wait_window()
        app = application()
        table = accessible(app, "table")
        seen = []

        def whole():
            def extents(node):
                box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                return box.x, box.width
            try:
                left, width = extents(table)
                seen[:] = [(node.name,) + extents(node) for node in descendants(table)
                           if node.getRoleName() == "table column header"]
            except Exception:
                return False
            return len(seen) >= least and all(
                left <= x and x + w <= left + width for _, x, w in seen)
        try:
            poll("every column whole", whole, timeout=10)
        except Failure:
            raise Failure(f"{locale}: the list spans {table.queryComponent().getExtents(0)}, "
                          f"its headers {seen}")
        dialog.cancel()
        dialog.expect_end(b"canceled\n")
    if ran == 0:
        raise Skip("none of the locales is generated here")


def case_long_formats_say_themselves_short(program, work):
    """A format wider than its column says itself in short words, as the
    terminal's list does, rather than losing its end ("11.025 kHz  6 chann…"
    once hid the sample size); a common one stays in full."""
    folder = os.path.join(work, "media")
    os.makedirs(folder)
    write_wave(os.path.join(folder, "room 6ch.wav"), 0.1, channels=6, rate=11025)
    dialog = Dialog(program, work)
    dialog.wait_window()
    app = application()
    poll("the short format", lambda: "11.025k 6ch s16" in cells(app))
    poll("the full format", lambda: "44.1 kHz  stereo  16-bit" in cells(app))
    dialog.cancel()
    dialog.expect_end(b"canceled\n")


def main():
    case, program, work = sys.argv[1], sys.argv[2], sys.argv[3]
    function = globals().get(f"case_{case}")
    if function is None:
        cases = sorted(n[5:] for n in globals() if n.startswith("case_"))
        print(f"unknown case {case}; cases: {' '.join(cases)}")
        return 2
    try:
        function(program, work)
    except Skip as skip:
        print(f"SKIP {case}: {skip}")
        return 77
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
