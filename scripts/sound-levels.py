#!/usr/bin/env python3
"""Loudness of the game's clips, as dumped by `quizzlo --dump-sounds DIR`.

    scripts/sound-levels.py DIR

For each WAV: the RMS level (dBFS, both channels) over the clip's active part, that is the 50 ms
windows no more than 30 dB under the clip's loudest window, so silence before, between and after
the sound does not pull its level down; then how far each clip sits from the mean of the effects
and how far the music sits under them.
"""
import math
import os
import struct
import sys
import wave

WINDOW_SECONDS = 0.05
ACTIVE_RANGE_DB = 30.0


def samples(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            raise SystemExit(f"{path}: expected 16-bit samples")
        frames = w.readframes(w.getnframes())
        rate, channels = w.getframerate(), w.getnchannels()
    data = struct.unpack(f"<{len(frames) // 2}h", frames)
    return [s / 32768.0 for s in data], rate, channels


def active_rms_db(path):
    data, rate, channels = samples(path)
    step = max(1, int(rate * WINDOW_SECONDS)) * channels
    windows = []
    for i in range(0, len(data), step):
        chunk = data[i : i + step]
        if chunk:
            windows.append(sum(x * x for x in chunk) / len(chunk))
    loudest = max(windows)
    if loudest <= 0:
        return float("-inf")
    floor = loudest * 10 ** (-ACTIVE_RANGE_DB / 10)
    active = [p for p in windows if p >= floor]
    return 10 * math.log10(sum(active) / len(active))


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    folder = sys.argv[1]
    levels = {}
    for name in sorted(os.listdir(folder)):
        if name.endswith(".wav"):
            levels[name[:-4]] = active_rms_db(os.path.join(folder, name))
    effects = {k: v for k, v in levels.items() if k != "music"}
    if not effects:
        raise SystemExit(f"{folder}: no effect clips")
    mean = sum(effects.values()) / len(effects)
    print(f"{'clip':<12} {'RMS dBFS':>9} {'vs effects':>11}")
    for name, db in levels.items():
        print(f"{name:<12} {db:9.1f} {db - mean:+11.1f}")
    spread = max(effects.values()) - min(effects.values())
    print(f"effects: mean {mean:.1f} dBFS, loudest to quietest {spread:.1f} dB")
    if "music" in levels:
        print(f"music sits {mean - levels['music']:.1f} dB under the effects")


if __name__ == "__main__":
    main()
