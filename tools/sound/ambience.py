"""Looping ambient beds of the fishing spots and the camp; each loop repeats seamlessly."""
import math

from synth import (RATE, bandpass, exp_decay, highpass, lowpass, make_loop, mix_into, multiply, noise,
                   normalise, scale, seeded, tone)

LOOP_SECONDS = 10.0
CROSSFADE = 1.0


def _bed(name, cutoff, swell_period, swell_depth, gain=1.0):
    """Soft filtered noise whose loudness swells slowly (waves, wind)."""
    rng = seeded(name)
    seconds = LOOP_SECONDS + CROSSFADE
    n = int(seconds * RATE)
    raw = lowpass(lowpass(noise(seconds, rng), cutoff), cutoff * 1.5)
    phase = rng.random() * 2 * math.pi
    env = [1.0 - swell_depth + swell_depth * (0.5 + 0.5 * math.sin(2 * math.pi * i / (swell_period * RATE) + phase))
           for i in range(n)]
    return scale(multiply(raw, env), gain)


def _chirp(rng, base):
    seconds = 0.09 + rng.random() * 0.06
    t = tone(base, seconds, ((1, 1.0), (2, 0.15)), glide_to=base * (1.3 + rng.random() * 0.4))
    env = [math.sin(math.pi * i / len(t)) for i in range(len(t))]
    return multiply(t, env)


def _birds(out, rng, count, base):
    for _ in range(count):
        start = rng.uniform(0.3, LOOP_SECONDS - 1.0)
        for k in range(rng.randint(2, 4)):
            mix_into(out, _chirp(rng, base * (1 + 0.1 * rng.uniform(-1, 1))), start + k * 0.14, 0.10)


def _laps(out, rng, count, pitch):
    for _ in range(count):
        start = rng.uniform(0.2, LOOP_SECONDS - 0.5)
        seconds = 0.25
        lap = multiply(bandpass(noise(seconds, rng), pitch * (0.8 + 0.4 * rng.random()), 1.5),
                       [math.sin(math.pi * i / (seconds * RATE)) for i in range(int(seconds * RATE))])
        mix_into(out, lap, start, 0.35)


def _finish(samples, peak):
    return normalise(make_loop(samples, CROSSFADE), peak)


def lake():
    rng = seeded('amb_lake')
    out = _bed('amb_lake', 500, 5.0, 0.5, 0.8)
    _laps(out, rng, 10, 500)
    _birds(out, rng, 4, 2600)
    return _finish(out, 0.35)


def river():
    rng = seeded('amb_river')
    out = _bed('amb_river', 1400, 3.0, 0.2, 1.0)
    for _ in range(70):
        f = 600 + rng.random() * 900
        b = multiply(tone(f, 0.04, glide_to=f * 1.6), exp_decay(int(0.04 * RATE), 0.035))
        mix_into(out, b, rng.uniform(0.0, LOOP_SECONDS), 0.08)
    _birds(out, rng, 2, 3200)
    return _finish(out, 0.35)


def seaside():
    rng = seeded('amb_seaside')
    out = _bed('amb_seaside', 900, 5.0, 0.85, 1.0)
    for _ in range(2):
        start = rng.uniform(1.0, LOOP_SECONDS - 1.5)
        gull = tone(1300, 0.35, ((1, 1.0), (2, 0.4), (3, 0.2)), glide_to=900)
        gull = multiply(gull, [math.sin(math.pi * i / len(gull)) for i in range(len(gull))])
        mix_into(out, gull, start, 0.05)
        mix_into(out, gull, start + 0.4, 0.04)
    return _finish(out, 0.38)


def mountain():
    rng = seeded('amb_mountain')
    wind = bandpass(noise(LOOP_SECONDS + CROSSFADE, rng), 700, 0.6)
    n = len(wind)
    env = [0.5 + 0.5 * math.sin(2 * math.pi * i / (5.5 * RATE)) ** 2 for i in range(n)]
    out = multiply(wind, env)
    creek = scale(highpass(_bed('amb_mountain_creek', 2500, 2.0, 0.1), 800), 0.6)
    mix_into(out, creek, 0.0, 1.0)
    _birds(out, rng, 3, 2200)
    return _finish(out, 0.33)


def harbour():
    rng = seeded('amb_harbour')
    out = _bed('amb_harbour', 400, 4.0, 0.6, 0.9)
    _laps(out, rng, 8, 350)
    bell = multiply(tone(392, 2.5, ((1, 1.0), (2.76, 0.5), (5.4, 0.25))), exp_decay(int(2.5 * RATE), 2.4))
    mix_into(out, bell, 2.0, 0.12)
    for i in range(int(LOOP_SECONDS * 2)):
        start = i * 0.5 + rng.random() * 0.05
        chirp = multiply(tone(4200, 0.05), [math.sin(math.pi * k / (0.05 * RATE)) for k in range(int(0.05 * RATE))])
        mix_into(out, chirp, start, 0.025)
    for _ in range(2):
        creak = multiply(bandpass(noise(0.5, rng), 450, 8.0),
                         [math.sin(math.pi * k / (0.5 * RATE)) for k in range(int(0.5 * RATE))])
        mix_into(out, creak, rng.uniform(0.5, LOOP_SECONDS - 1.0), 0.6)
    return _finish(out, 0.35)


def rain():
    rng = seeded('amb_rain')
    out = scale(highpass(lowpass(noise(LOOP_SECONDS + CROSSFADE, rng), 5000), 400), 0.7)
    for _ in range(500):
        f = 1500 + rng.random() * 3500
        drop = multiply(bandpass(noise(0.015, rng), f, 4.0), exp_decay(int(0.015 * RATE), 0.012))
        mix_into(out, drop, rng.uniform(0.0, LOOP_SECONDS), 0.5)
    return _finish(out, 0.38)


def campfire():
    rng = seeded('amb_campfire')
    out = scale(_bed('amb_campfire', 250, 3.0, 0.3), 1.0)
    for _ in range(160):
        n = int(0.006 * RATE)
        crack = multiply(highpass(noise(0.006, rng), 2000), exp_decay(n, 0.005))
        mix_into(out, crack, rng.uniform(0.0, LOOP_SECONDS), 0.3 + 0.7 * rng.random())
    return _finish(out, 0.33)


# name -> (maker, mixer group, sound area)
AMBIENCE = {
    'amb_lake': (lake, 'EMM', 'Outdoor'),
    'amb_river': (river, 'EMM', 'Outdoor'),
    'amb_seaside': (seaside, 'EMM', 'Outdoor'),
    'amb_mountain': (mountain, 'EMM', 'Outdoor'),
    'amb_harbour': (harbour, 'EMM', 'Outdoor'),
    'amb_rain': (rain, 'EMM', 'Outdoor'),
    'amb_campfire': (campfire, 'EMM', 'Indoor'),
}

# which loop each spot plays in fine weather and in rain
SPOT_AMBIENCE = {
    2001: ('amb_lake', 'amb_rain'),
    2002: ('amb_river', 'amb_rain'),
    2003: ('amb_seaside', 'amb_rain'),
    2004: ('amb_mountain', 'amb_rain'),
    2005: ('amb_harbour', 'amb_rain'),
}
