"""Short background tracks: a seeded melody over a chord loop, one mood per time of day."""
import math

from synth import RATE, exp_decay, lowpass, midi_to_freq, mix_into, multiply, normalise, seeded, tone

MAJOR = [0, 2, 4, 5, 7, 9, 11]
MINOR = [0, 2, 3, 5, 7, 8, 10]

# instrument timbres: partials and decay of one note
PLUCK = ((1, 1.0), (2, 0.45), (3, 0.2), (4, 0.08))
FLUTE = ((1, 1.0), (2, 0.12), (3, 0.05))
BELL = ((1, 1.0), (2.0, 0.35), (3.01, 0.15), (4.1, 0.07))
MARIMBA = ((1, 1.0), (4, 0.25), (10, 0.05))
PAD = ((1, 1.0), (2, 0.3), (3, 0.1))

# mood: tempo (beats a minute), tonic (MIDI), scale, chord degrees (one chord a bar), bars,
# lead timbre and note decay, swing of the rhythm choice (busy 0..1)
MOODS = {
    'start': dict(bpm=100, tonic=60, scale=MAJOR, chords=[0, 4, 5, 3, 0, 4, 3, 4], lead=MARIMBA, decay=0.5, busy=0.6),
    'morning': dict(bpm=96, tonic=62, scale=MAJOR, chords=[0, 3, 4, 0, 5, 3, 4, 4], lead=PLUCK, decay=0.6, busy=0.5),
    'noon': dict(bpm=112, tonic=67, scale=MAJOR, chords=[0, 5, 3, 4, 0, 5, 1, 4], lead=MARIMBA, decay=0.4, busy=0.7),
    'dusk': dict(bpm=84, tonic=65, scale=MAJOR, chords=[0, 2, 5, 3, 0, 2, 3, 4], lead=FLUTE, decay=0.9, busy=0.35),
    'night': dict(bpm=70, tonic=57, scale=MINOR, chords=[0, 5, 2, 6, 0, 3, 4, 4], lead=BELL, decay=1.4, busy=0.25),
}

RHYTHMS_CALM = [[2, 2], [3, 1], [4], [1, 1, 2], [2, 1, 1]]
RHYTHMS_BUSY = [[1, 1, 1, 1], [1, 1, 2], [2, 1, 1], [1, 2, 1], [0.5, 0.5, 1, 2], [1, 1, 0.5, 0.5, 1]]


def _note(midi, seconds, timbre, decay, gain):
    t = tone(midi_to_freq(midi), seconds, timbre)
    env = exp_decay(len(t), decay)
    attack = int(0.008 * RATE)
    for i in range(min(attack, len(env))):
        env[i] *= i / attack
    return [s * e * gain for s, e in zip(t, env)]


def _degree_to_midi(tonic, scale, degree):
    octave, step = divmod(degree, len(scale))
    return tonic + 12 * octave + scale[step]


def _bars_for(bpm):
    """A whole number of 4/4 bars lasting between 12 and 20 seconds."""
    bar = 4 * 60.0 / bpm
    bars = 8
    while bars * bar > 20.0:
        bars -= 2
    while bars * bar < 12.0:
        bars += 2
    return bars


def compose(mood_name, group):
    mood = MOODS[mood_name]
    rng = seeded(f'{mood_name}_{group}')
    bpm = mood['bpm'] + (group - 1) * 6
    tonic = mood['tonic'] + [0, -3, 2][(group - 1) % 3]
    scale = mood['scale']
    chords = list(mood['chords'])
    if group > 1:
        chords = chords[4:] + chords[:4]
        chords[-1] = 4
    beat = 60.0 / bpm
    bars = _bars_for(bpm)
    length = bars * 4 * beat
    out = [0.0] * int(length * RATE + 2 * RATE)

    # chords: soft pad plus a bass note on beats 1 and 3
    for bar in range(bars):
        root = chords[bar % len(chords)] if bar < bars - 1 else 0
        start = bar * 4 * beat
        for k in (0, 2, 4):
            midi = _degree_to_midi(tonic - 12, scale, root + k)
            pad = tone(midi_to_freq(midi), 4 * beat, PAD)
            env = [math.sin(math.pi * i / len(pad)) ** 0.6 for i in range(len(pad))]
            mix_into(out, multiply(pad, env), start, 0.07)
        for b in (0, 2):
            bass = _note(_degree_to_midi(tonic - 24, scale, root), 2 * beat, PLUCK, 1.2 * beat, 0.32)
            mix_into(out, bass, start + b * beat)
        # a light off-beat tick keeps time
        for b in range(4):
            tick = _note(_degree_to_midi(tonic + 12, scale, root + 4), 0.08, MARIMBA, 0.05, 0.03)
            mix_into(out, tick, start + (b + 0.5) * beat)

    # melody: chord tones on strong beats, steps between, resolving home at the end
    degree = 7 + rng.choice([0, 2, 4])
    rhythms = RHYTHMS_BUSY if rng.random() < mood['busy'] else RHYTHMS_CALM
    for bar in range(bars):
        root = chords[bar % len(chords)] if bar < bars - 1 else 0
        pattern = rng.choice(rhythms) if bar < bars - 1 else [2, 2]
        t = bar * 4 * beat
        for i, dur in enumerate(pattern):
            if bar == bars - 1 and i == len(pattern) - 1:
                degree = 7
            elif i == 0:
                targets = [root + 7 + k for k in (0, 2, 4)]
                degree = min(targets, key=lambda d: abs(d - degree) + rng.random())
            else:
                degree += rng.choice([-2, -1, -1, 1, 1, 2, 0])
                degree = max(4, min(13, degree))
            if rng.random() < 0.1 and i > 0:
                t += dur * beat
                continue  # a rest now and then
            note = _note(_degree_to_midi(tonic, scale, degree), min(3.0, dur * beat + mood['decay']),
                         mood['lead'], mood['decay'] * (0.6 + 0.4 * dur), 0.28)
            mix_into(out, note, t)
            t += dur * beat

    # fold the ringing tail back onto the start so the track loops cleanly
    n = int(length * RATE)
    body = out[:n]
    for i, value in enumerate(out[n:]):
        if i < n:
            body[i] += value
    return normalise(lowpass(body, 7000), 0.7)


MUSIC_GROUPS = 2
TIMES = ('morning', 'noon', 'dusk', 'night')


def tracks():
    """name -> maker of every track: "start" and "<group>_<time>" for each group."""
    out = {'start': lambda: compose('start', 1)}
    for group in range(1, MUSIC_GROUPS + 1):
        for time in TIMES:
            out[f'{group}_{time}'] = (lambda g, t: lambda: compose(t, g))(group, time)
    return out
