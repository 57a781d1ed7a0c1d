#!/usr/bin/env python3
"""Checks where the preview's controls lie in the Open dialog, from the
lines dialog_windows.exe prints (standard input).

check_layout.py             the band is whole, inside the dialog, below and
                            in line with its own controls, its controls apart
check_layout.py --grown F   against the lines in F, taken before the dialog
                            grew: the band kept to the bottom and widened as
                            much as the dialog did
check_layout.py --scaled F  against the lines in F, taken at 96 DPI: the
                            band's lines and waveform are at least 1.3 times
                            as tall
Exit status 1, with the reason, when a check fails.
"""
import sys

PREVIEW = ["preview.format", "preview.file", "preview.play", "preview.waveform", "preview.status"]
CANCEL, FILE_NAME_LABEL = 2, 1090


def read(lines):
    windows = []
    for line in lines:
        fields = line.rstrip("\n").split(" ", 11)
        if len(fields) < 11:
            continue
        windows.append({
            "handle": fields[0], "parent": fields[1], "id": int(fields[2]), "name": fields[3],
            "class": fields[4], "visible": fields[5] == "1",
            "rect": tuple(int(v) for v in fields[7:11]),
        })
    if not windows:
        sys.exit("no dialog")
    dialog = windows[0]
    children = [w for w in windows if w["parent"] == dialog["handle"]]
    preview = {w["name"]: w for w in windows if w["name"].startswith("preview.")}
    return dialog, children, preview


def overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def inside(inner, outer):
    return (inner[0] >= outer[0] and inner[1] >= outer[1] and
            inner[2] <= outer[2] and inner[3] <= outer[3])


def fail(reason):
    print("layout: " + reason)
    sys.exit(1)


def check_band(dialog, children, preview):
    missing = [name for name in PREVIEW if name not in preview or not preview[name]["visible"]]
    if missing:
        fail("not shown: " + ", ".join(missing))
    hook = next((w for w in children if w["class"] == "#32770"), None)
    if hook is None:
        fail("no hook window")
    own = [w for w in children if w["visible"] and w is not hook]
    for name in PREVIEW:
        rect = preview[name]["rect"]
        if not inside(rect, hook["rect"]) or not inside(rect, dialog["rect"]):
            fail("%s %s is not inside the dialog" % (name, rect))
        for other in PREVIEW:
            if other < name and overlap(rect, preview[other]["rect"]):
                fail("%s overlaps %s" % (name, other))
        for control in own:
            if overlap(rect, control["rect"]):
                fail("%s %s overlaps the dialog's %s %d %s" %
                     (name, rect, control["class"], control["id"], control["rect"]))
    by_id = {w["id"]: w for w in own}
    if CANCEL in by_id:
        cancel = by_id[CANCEL]["rect"]
        if preview["preview.format"]["rect"][1] < cancel[3]:
            fail("the band starts above the Cancel button's bottom")
        play = preview["preview.play"]["rect"]
        if (play[0], play[2]) != (cancel[0], cancel[2]):
            fail("Play %s is not under Cancel %s" % (play, cancel))
        if preview["preview.waveform"]["rect"][2] != cancel[2]:
            fail("the waveform does not end where Cancel does")
    if FILE_NAME_LABEL in by_id:
        if preview["preview.format"]["rect"][0] != by_id[FILE_NAME_LABEL]["rect"][0]:
            fail("the band does not start where the File name label does")


def size(rect):
    return rect[2] - rect[0], rect[3] - rect[1]


def main(argv):
    dialog, children, preview = read(sys.stdin)
    check_band(dialog, children, preview)
    if len(argv) == 3:
        with open(argv[2]) as before_file:
            old_dialog, _, old_preview = read(before_file)
        wave, old_wave = preview["preview.waveform"]["rect"], old_preview["preview.waveform"]["rect"]
        if argv[1] == "--grown":
            grew_x = size(dialog["rect"])[0] - size(old_dialog["rect"])[0]
            grew_y = size(dialog["rect"])[1] - size(old_dialog["rect"])[1]
            if abs((size(wave)[0] - size(old_wave)[0]) - grew_x) > 2:
                fail("the dialog grew by %d, the waveform by %d" %
                     (grew_x, size(wave)[0] - size(old_wave)[0]))
            if abs((wave[3] - old_wave[3]) - grew_y) > 2:
                fail("the dialog grew down by %d, the waveform moved by %d" %
                     (grew_y, wave[3] - old_wave[3]))
        elif argv[1] == "--scaled":
            for name in ("preview.format", "preview.waveform"):
                now, then = size(preview[name]["rect"])[1], size(old_preview[name]["rect"])[1]
                if now < 1.3 * then:
                    fail("%s is %d pixels tall, %d at 96 DPI" % (name, now, then))
        else:
            print(__doc__, file=sys.stderr)
            return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
