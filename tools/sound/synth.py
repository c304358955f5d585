"""Small synthesis kit for the game's sounds: oscillators, envelopes, noise, filters, WAV output.

Everything works on plain Python lists of floats in [-1, 1]; only the standard library is used.
"""
import math
import random
import struct
import wave

RATE = 22050


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix_into(target, source, start_seconds=0.0, gain=1.0):
    """Adds source into target at a time offset, growing target when needed."""
    start = int(start_seconds * RATE)
    end = start + len(source)
    if end > len(target):
        target.extend([0.0] * (end - len(target)))
    for i, value in enumerate(source):
        target[start + i] += value * gain
    return target


def envelope(n, attack, decay, sustain=0.0, release=0.0, hold=None):
    """ADSR envelope of n samples (times in seconds); hold defaults to what is left."""
    a = max(1, int(attack * RATE))
    d = max(1, int(decay * RATE))
    r = int(release * RATE)
    h = n - a - d - r if hold is None else int(hold * RATE)
    h = max(0, h)
    out = []
    for i in range(n):
        if i < a:
            out.append(i / a)
        elif i < a + d:
            t = (i - a) / d
            out.append(1.0 + (sustain - 1.0) * t)
        elif i < a + d + h:
            out.append(sustain)
        elif r > 0 and i < a + d + h + r:
            t = (i - a - d - h) / r
            out.append(sustain * (1.0 - t))
        else:
            out.append(0.0)
    return out


def exp_decay(n, seconds):
    """Exponential fall to about -60 dB over the given seconds."""
    k = math.log(1000.0) / max(1e-4, seconds * RATE)
    return [math.exp(-k * i) for i in range(n)]


def tone(freq, seconds, harmonics=((1, 1.0),), vibrato=0.0, vibrato_rate=5.0, glide_to=None, phase=0.0):
    """Additive tone; harmonics are (multiple, amplitude) pairs; glide_to sweeps the pitch."""
    n = int(seconds * RATE)
    out = [0.0] * n
    norm = sum(abs(a) for _, a in harmonics) or 1.0
    acc = phase
    for i in range(n):
        t = i / RATE
        f = freq if glide_to is None else freq * (glide_to / freq) ** (i / max(1, n - 1))
        if vibrato:
            f *= 1.0 + vibrato * math.sin(2 * math.pi * vibrato_rate * t)
        acc += 2 * math.pi * f / RATE
        value = 0.0
        for mult, amp in harmonics:
            value += amp * math.sin(acc * mult)
        out[i] = value / norm
    return out


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(int(seconds * RATE))]


def lowpass(samples, cutoff):
    """One-pole low-pass; cutoff may be a number or a per-sample list."""
    out = []
    y = 0.0
    const = not isinstance(cutoff, list)
    if const:
        alpha = 1.0 - math.exp(-2 * math.pi * cutoff / RATE)
    for i, x in enumerate(samples):
        if not const:
            alpha = 1.0 - math.exp(-2 * math.pi * cutoff[i] / RATE)
        y += alpha * (x - y)
        out.append(y)
    return out


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff)
    return [x - l for x, l in zip(samples, low)]


def bandpass(samples, centre, q=1.0):
    """Biquad band-pass (constant peak gain)."""
    w0 = 2 * math.pi * centre / RATE
    alpha = math.sin(w0) / (2 * q)
    b0, b1, b2 = alpha, 0.0, -alpha
    a0, a1, a2 = 1 + alpha, -2 * math.cos(w0), 1 - alpha
    b0, b1, b2, a1, a2 = b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0
    x1 = x2 = y1 = y2 = 0.0
    out = []
    for x in samples:
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out.append(y)
    return out


def multiply(samples, env):
    return [s * e for s, e in zip(samples, env)]


def scale(samples, gain):
    return [s * gain for s in samples]


def normalise(samples, peak=0.85):
    top = max((abs(s) for s in samples), default=0.0)
    if top <= 0:
        return samples
    return [s * peak / top for s in samples]


def fade_edges(samples, fade_in=0.004, fade_out=0.02):
    n = len(samples)
    fi = max(1, int(fade_in * RATE))
    fo = max(1, int(fade_out * RATE))
    out = list(samples)
    for i in range(min(fi, n)):
        out[i] *= i / fi
    for i in range(min(fo, n)):
        out[n - 1 - i] *= i / fo
    return out


def make_loop(samples, crossfade_seconds):
    """Folds the tail onto the head so the result repeats without a click."""
    f = int(crossfade_seconds * RATE)
    body = samples[: len(samples) - f]
    tail = samples[len(samples) - f:]
    for i in range(f):
        w = i / f
        body[i] = body[i] * w + tail[i] * (1.0 - w)
    return body


def write_wav(path, samples):
    """16-bit PCM mono WAV at RATE."""
    frames = bytearray()
    for s in samples:
        v = max(-1.0, min(1.0, s))
        frames += struct.pack('<h', int(round(v * 32767)))
    with wave.open(path, 'wb') as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(bytes(frames))


def midi_to_freq(note):
    return 440.0 * 2 ** ((note - 69) / 12)


def seeded(name):
    """A generator seeded from a sound's name, so every sound is stable on its own."""
    seed = 0
    for ch in name:
        seed = (seed * 131 + ord(ch)) % 2147483647
    return random.Random(seed)
