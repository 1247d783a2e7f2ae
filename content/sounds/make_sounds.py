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


# ---------------------------------------------------------------- cast sounds of the skills

def tone(freq_at, seconds, attack, decay, harmonics=(1.0,)):
    """A tone whose frequency follows freq_at(t), under an envelope."""
    out, phase = [], 0.0
    for i in range(int(RATE * seconds)):
        t = i / RATE
        phase += 2 * math.pi * freq_at(t) / RATE
        out.append(sum(a * math.sin((k + 1) * phase) for k, a in enumerate(harmonics)) * envelope(t, attack, decay))
    return out


def noise(rnd, seconds, attack, decay, smooth):
    """Noise through a one-pole low pass: a small `smooth` makes it dull, 1 keeps it bright."""
    out, low = [], 0.0
    for i in range(int(RATE * seconds)):
        t = i / RATE
        low += smooth * (rnd.uniform(-1, 1) - low)
        out.append(low * envelope(t, attack, decay))
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(n)]


def scaled(samples, gain):
    return [s * gain for s in samples]


def slash(rnd):
    # A swish: bright noise sweeping up, cut short.
    return mix(noise(rnd, 0.2, 0.03, 0.05, 0.6), scaled(tone(lambda t: 500 + 2500 * t, 0.2, 0.02, 0.05), 0.2))


def shout(rnd):
    # A short rough call: a low buzz falling in pitch.
    return mix(tone(lambda t: 180 - 60 * t, 0.4, 0.02, 0.2, (1.0, 0.5, 0.33, 0.25)),
               scaled(noise(rnd, 0.4, 0.02, 0.15, 0.3), 0.3))


def buff():
    # A rising arpeggio of three notes.
    notes = (523.3, 659.3, 784.0)
    out = []
    for k, f in enumerate(notes):
        out += tone(lambda t, f=f: f, 0.12, 0.004, 0.08 + 0.05 * k, (1.0, 0.3))
    return out


def shoot(rnd):
    # A bow string's twang, then the arrow's hiss.
    return mix(tone(lambda t: 110, 0.25, 0.001, 0.06, (1.0, 0.6, 0.3)), scaled(noise(rnd, 0.25, 0.05, 0.06, 0.8), 0.4))


def magic():
    # A shimmering chirp: two detuned tones gliding up.
    return mix(tone(lambda t: 600 + 1200 * t, 0.35, 0.01, 0.15), tone(lambda t: 606 + 1210 * t, 0.35, 0.01, 0.15))


def fire(rnd):
    # A whoosh and a crackle.
    crackle = [rnd.uniform(-1, 1) * (1 if rnd.random() < 0.05 else 0) * envelope(i / RATE, 0.02, 0.2)
               for i in range(int(RATE * 0.5))]
    return mix(noise(rnd, 0.5, 0.08, 0.15, 0.15), scaled(crackle, 0.6))


def aura():
    # A soft swell on an open fifth.
    return mix(tone(lambda t: 330, 0.7, 0.2, 0.4), tone(lambda t: 495, 0.7, 0.25, 0.4))


def holy():
    # A bell: a pure tone with an inharmonic partial, ringing out.
    return tone(lambda t: 880, 0.6, 0.002, 0.25, (1.0, 0.0, 0.0, 0.0, 0.3))


def heal():
    # Two gentle notes a fourth apart, a little sparkle on top.
    return tone(lambda t: 587.3 if t < 0.15 else 784.0, 0.5, 0.01, 0.2, (1.0, 0.2, 0.1))


def level_up():
    # A bright fanfare: four notes climbing a major chord, the last one held and ringing.
    notes = ((523.3, 0.1), (659.3, 0.1), (784.0, 0.1), (1046.5, 0.45))
    out = []
    for f, length in notes:
        out += tone(lambda t, f=f: f, length, 0.004, length * 0.6, (1.0, 0.4, 0.2))
    return out


def pick_strike(rnd):
    # Metal on stone: a hard click with a high ring.
    return mix(noise(rnd, 0.15, 0.0005, 0.01, 1.0), scaled(tone(lambda t: 2400, 0.3, 0.001, 0.08), 0.4))


def chop(rnd):
    # An axe in wood: a dull knock.
    return mix(noise(rnd, 0.18, 0.001, 0.03, 0.25), scaled(tone(lambda t: 160 - 80 * t, 0.18, 0.001, 0.04), 0.7))


def squelch(rnd):
    # A wet wobble.
    return mix(tone(lambda t: 140 + 60 * math.sin(2 * math.pi * 18 * t), 0.3, 0.01, 0.1),
               scaled(noise(rnd, 0.3, 0.01, 0.08, 0.1), 0.5))


def bite(rnd):
    # Two quick snaps.
    snap = noise(rnd, 0.06, 0.0005, 0.012, 0.9)
    return snap + [0.0] * int(RATE * 0.04) + snap


def slam(rnd):
    # A heavy thump with a rumble after it.
    return mix(tone(lambda t: 70 - 30 * t, 0.6, 0.002, 0.2), scaled(noise(rnd, 0.6, 0.005, 0.25, 0.05), 1.5))


def note(freq):
    """A note's frequency from semitones above A3 (220 Hz)."""
    return 220.0 * 2 ** (freq / 12)


def pluck(out, start, freq, length, amp, decay, bright=0.3):
    """Adds a plucked note at sample `start`: a fundamental with a fading octave, gently attacked."""
    for i in range(min(int(RATE * length), len(out) - start)):
        t = i / RATE
        env = envelope(t, 0.006, decay)
        out[start + i] += amp * env * (math.sin(2 * math.pi * freq * t) +
                                       bright * math.exp(-t / (decay / 2)) * math.sin(4 * math.pi * freq * t))


def pad(out, start, freqs, length, amp):
    """Adds a soft sustained chord that swells in and out over its length, so bars join smoothly."""
    n = min(int(RATE * length), len(out) - start)
    for i in range(n):
        t = i / RATE
        swell = amp * math.sin(math.pi * i / n)
        out[start + i] += swell * sum(math.sin(2 * math.pi * f * t) + 0.2 * math.sin(6 * math.pi * f * t)
                                      for f in freqs) / len(freqs)


def theme(seconds, chords, melody, beats_per_bar, pad_amp, lead_amp, decay, bright):
    """A looping tune: one chord per bar under a melody of (beat, semitone) notes; seamless at the loop."""
    n = int(RATE * seconds)
    out = [0.0] * n
    bar = n // len(chords)
    for c, chord in enumerate(chords):
        pad(out, c * bar, [note(s) for s in chord], bar / RATE, pad_amp)
    beat = bar // beats_per_bar
    for at, semis in melody:
        pluck(out, int(at * beat), note(semis), 0.9, lead_amp, decay, bright)
    return out


def village():
    """The village: a bright major tune, four bars of G, D, Em and C, plucked and unhurried."""
    chords = [(-2, 2, 5), (5, 9, 12), (7, 10, 14), (3, 7, 10)]
    melody = [(0, 14), (1, 17), (2, 19), (3, 17), (4, 21), (5, 19), (6, 17), (7, 14),
              (8, 19), (9, 17), (10, 14), (11, 12), (12, 10), (13, 12), (14, 14), (15.5, 10)]
    return theme(12.0, chords, melody, 4, 0.16, 0.22, 0.22, 0.35)


def outside():
    """The fields: an open tune on a pentatonic scale over slow suspended chords, airy and wide."""
    chords = [(0, 7, 14), (-2, 5, 12), (3, 10, 17), (-4, 3, 10)]
    melody = [(0, 19), (1.5, 21), (3, 24), (5, 21), (6, 19), (8, 16), (9.5, 19), (11, 21),
              (13, 24), (14, 26), (15, 24)]
    return theme(14.0, chords, melody, 4, 0.14, 0.18, 0.35, 0.15)


def dungeon(rnd):
    """The dungeon: a low minor drone with a slow pulse, sparse bell notes and a breath of cold air."""
    seconds = 12.0
    n = int(RATE * seconds)
    out = [0.0] * n
    chords = [(-12, -5, 0), (-14, -7, -2), (-12, -5, 0), (-11, -4, 1)]
    bar = n // len(chords)
    for c, chord in enumerate(chords):
        pad(out, c * bar, [note(s) for s in chord], bar / RATE, 0.2)
    for at, semis in ((0, 12), (2.5, 15), (4, 10), (6.5, 8), (8, 12), (10, 7), (11.5, 3)):
        pluck(out, int(at * RATE), note(semis), 1.6, 0.13, 0.6, 0.6)
    low = 0.0
    for i in range(n):  # wind: noise, low-passed, breathing with a slow swell that loops whole
        low += 0.02 * (rnd.uniform(-1, 1) - low)
        out[i] += low * 0.6 * (0.5 + 0.5 * math.sin(2 * math.pi * i / n * 3))
    return out


def footsteps(rnd):
    """Two steps in half a second: a walking pace, played on a loop while an entity moves."""
    out = [0.0] * int(RATE * 0.5)
    for k, start in enumerate((0, int(RATE * 0.25))):
        step = footstep(rnd)
        for i, v in enumerate(step[:len(out) - start]):
            out[start + i] += v * (1.0 if k == 0 else 0.85)
    return out


def main():
    rnd = random.Random(31)
    write('footstep', footstep(rnd))
    write('click', click())
    write('hit', hit(rnd))
    write('pickup', pickup())
    write('ambient', ambient(rnd))
    write('slash', slash(rnd))
    write('shout', shout(rnd))
    write('buff', buff())
    write('shoot', shoot(rnd))
    write('magic', magic())
    write('fire', fire(rnd))
    write('aura', aura())
    write('holy', holy())
    write('heal', heal())
    write('pick', pick_strike(rnd))
    write('chop', chop(rnd))
    write('squelch', squelch(rnd))
    write('bite', bite(rnd))
    write('slam', slam(rnd))
    write('music_village', village())
    write('music_outside', outside())
    write('music_dungeon', dungeon(rnd))
    write('footsteps', footsteps(rnd))
    write('level_up', level_up())


if __name__ == '__main__':
    main()
