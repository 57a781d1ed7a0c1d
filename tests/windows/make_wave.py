#!/usr/bin/env python3
"""Writes the WAVE files the Windows dialog cases pick, preview and play.

make_wave.py FILE tone SECONDS
    16-bit mono at 8 kHz: a 440 Hz tone that swells and fades twice, so that
    its waveform has a shape to see.
make_wave.py FILE level ORDER TAG CHANNELS BITS CONTAINER SAMPLE [SECONDS]
    a steady level at 8 kHz (half a second unless SECONDS): RIFF for ORDER
    "le", RIFX for "be"; format tag TAG, BITS significant bits in CONTAINER
    bytes a sample, every sample the bytes SAMPLE (hex, as stored).
"""
import math
import struct
import sys

RATE = 8000


def write(path, big_endian, tag, channels, bits, container, data):
    order = ">" if big_endian else "<"
    align = channels * container
    fmt = struct.pack(order + "HHIIHH", tag, channels, RATE, RATE * align, align, bits)
    body = (b"WAVE" + b"fmt " + struct.pack(order + "I", len(fmt)) + fmt +
            b"data" + struct.pack(order + "I", len(data)) + data)
    riff = b"RIFX" if big_endian else b"RIFF"
    with open(path, "wb") as out:
        out.write(riff + struct.pack(order + "I", len(body)) + body)


def main(argv):
    path, kind = argv[1], argv[2]
    if kind == "tone":
        frames = int(float(argv[3]) * RATE)
        samples = []
        for i in range(frames):
            swell = abs(math.sin(2 * math.pi * i / frames))
            samples.append(int(0.8 * 32767 * swell * math.sin(2 * math.pi * 440 * i / RATE)))
        write(path, False, 1, 1, 16, 2, struct.pack("<%dh" % frames, *samples))
        return 0
    if kind == "level":
        order, tag, channels, bits, container, sample = argv[3:9]
        seconds = float(argv[9]) if len(argv) > 9 else 0.5
        frames = int(seconds * RATE)
        data = bytes.fromhex(sample) * (frames * int(channels))
        write(path, order == "be", int(tag), int(channels), int(bits), int(container), data)
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
