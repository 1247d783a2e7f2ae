#!/usr/bin/env python3
"""Synthesises the game's sound clips: 22050 Hz, mono, 16-bit WAV, small enough to keep in the tree.

Run: python3 content/sounds/make_sounds.py. Seeded, so it always writes the same files.
"""

import math
import os
import random
import struct
import wave

RATE = 22050
HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.8 / peak if peak > 0.8 else 1.0  # never clip
    with wave.open(os.path.join(HERE, name + '.wav'), 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b''.join(struct.pack('<h', int(s * scale * 32767)) for s in samples))


def envelope(t, attack, decay):
    return min(1.0, t / attack) * math.exp(-t / decay) if attack > 0 else math.exp(-t / decay)


def footstep(rnd):
    # A soft thud on dirt: low-passed noise with a quick decay.
    out, low = [], 0.0
    for i in range(int(RATE * 0.12)):
        t = i / RATE
        low += 0.18 * (rnd.uniform(-1, 1) - low)
        out.append(low * envelope(t, 0.004, 0.03) * 2.5 + 0.3 * math.sin(2 * math.pi * 90 * t) * envelope(t, 0.002, 0.02))
    return out


def click():
    out = []
    for i in range(int(RATE * 0.05)):
        t = i / RATE
        out.append(0.6 * math.sin(2 * math.pi * 1800 * t) * envelope(t, 0.0005, 0.008))
    return out


def hit(rnd):
    # A punchy falling tone with a burst of noise on top.
    out, phase = [], 0.0
    for i in range(int(RATE * 0.22)):
        t = i / RATE
        phase += 2 * math.pi * (220 - 500 * t) / RATE
        tone = math.sin(phase) * envelope(t, 0.002, 0.06)
        noise = rnd.uniform(-1, 1) * envelope(t, 0.001, 0.025)
        out.append(0.7 * tone + 0.5 * noise)
    return out


def pickup():
    # Two rising notes, a fifth apart.
    out = []
    for i in range(int(RATE * 0.25)):
        t = i / RATE
        freq = 880 if t < 0.08 else 1320
        local = t if t < 0.08 else t - 0.08
        out.append(0.5 * (math.sin(2 * math.pi * freq * t) + 0.3 * math.sin(4 * math.pi * freq * t))
                   * envelope(local, 0.003, 0.06))
    return out


def ambient(rnd):
    """Eight seconds of a gentle loop: soft chords under a plucked melody; ends where it starts."""
    seconds = 8.0
    n = int(RATE * seconds)
    out = [0.0] * n
    chords = [(220.0, 277.2, 329.6), (196.0, 246.9, 293.7), (174.6, 220.0, 261.6), (196.0, 246.9, 329.6)]
    bar = n // len(chords)
    for c, chord in enumerate(chords):
        for i in range(bar):
            t = i / RATE
            # Fade each chord in and out so bars join, and the loop point is silent-smooth.
            amp = 0.12 * math.sin(math.pi * i / bar)
            out[c * bar + i] += amp * sum(math.sin(2 * math.pi * f * t) for f in chord)
    melody = [659.3, 587.3, 523.3, 587.3, 493.9, 523.3, 587.3, 440.0, 523.3, 493.9, 440.0, 392.0, 440.0, 493.9,
              523.3, 493.9]
    step = n // len(melody)
    for k, freq in enumerate(melody):
        for i in range(min(step, int(RATE * 0.45))):
            t = i / RATE
            out[k * step + i] += 0.22 * math.sin(2 * math.pi * freq * t) * envelope(t, 0.005, 0.18)
    return out


def main():
    rnd = random.Random(31)
    write('footstep', footstep(rnd))
    write('click', click())
    write('hit', hit(rnd))
    write('pickup', pickup())
    write('ambient', ambient(rnd))


if __name__ == '__main__':
    main()
