#!/usr/bin/env python3
"""Synthesises the program's five sound effects into src/resources/files.

Only the standard library is used; the output is 16-bit mono PCM WAV at
44.1 kHz.  The random generator is seeded, so every run writes the same bytes.
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 44100


def envelope(i, n, attack, release):
    t = i / RATE
    left = (n - i) / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, left / release) if release > 0 else 1.0
    return a * r


def glide(f0, f1, seconds, volume=0.45):
    """A soft tone sliding from f0 to f1 Hz, with a touch of its octave."""
    n = int(seconds * RATE)
    out, phase = [], 0.0
    for i in range(n):
        x = i / n
        f = f0 * (f1 / f0) ** x
        phase += 2 * math.pi * f / RATE
        s = math.sin(phase) + 0.25 * math.sin(2 * phase)
        out.append(volume * s * envelope(i, n, 0.008, 0.06))
    return out


def click(seconds=0.045, volume=0.8, rng=None):
    """A short wooden tick: a decaying 1.9 kHz ring over a noise transient."""
    rng = rng or random.Random(1)
    n = int(seconds * RATE)
    out, lp = [], 0.0
    for i in range(n):
        t = i / RATE
        noise = rng.uniform(-1, 1)
        lp += 0.35 * (noise - lp)
        ring = math.sin(2 * math.pi * 1900 * t) * math.exp(-t * 140)
        body = math.sin(2 * math.pi * 620 * t) * math.exp(-t * 90)
        out.append(volume * (0.55 * ring + 0.3 * body + 0.5 * lp * math.exp(-t * 400)))
    return out


def riffle(rng):
    """Cards being shuffled into order: a quick run of soft ticks."""
    out = [0.0] * int(0.36 * RATE)
    t = 0.0
    k = 0
    while t < 0.3:
        tick = click(0.03, 0.35 + 0.25 * rng.random(), rng)
        start = int(t * RATE)
        for j, s in enumerate(tick):
            if start + j < len(out):
                out[start + j] += s
        t += 0.018 + 0.012 * rng.random() + k * 0.0006
        k += 1
    return out


def crumple(rng):
    """Paper thrown away: band-limited noise falling in pitch and level."""
    n = int(0.42 * RATE)
    out, lp, hp_prev, prev = [], 0.0, 0.0, 0.0
    for i in range(n):
        x = i / n
        cutoff = 0.45 * (1 - x) + 0.05
        noise = rng.uniform(-1, 1)
        lp += cutoff * (noise - lp)
        hp = lp - prev
        prev = lp
        crackle = rng.uniform(-1, 1) if rng.random() < 0.02 * (1 - x) else 0.0
        out.append((0.9 * hp + 0.35 * lp + 0.5 * crackle) * envelope(i, n, 0.01, 0.18) * 0.6)
    return out


def write(folder, name, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = min(1.0, 0.9 / peak)
    frames = b"".join(struct.pack("<h", int(max(-1, min(1, s * scale)) * 32767)) for s in samples)
    path = os.path.join(folder, name + ".wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    print(f"{name + '.wav':20} {len(samples) / RATE * 1000:5.0f} ms")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "src", "resources", "files")
    rng = random.Random(20210)
    write(folder, "ScoreClick", click(rng=rng))
    write(folder, "LowerSound", glide(880, 440, 0.22))
    write(folder, "UpperSound", glide(440, 880, 0.22))
    write(folder, "missletter2", riffle(rng))
    write(folder, "deletesound", crumple(rng))


if __name__ == "__main__":
    main()
