"""The short sound effects: one function per named sound, each returning samples."""
import math

from synth import (RATE, bandpass, exp_decay, envelope, fade_edges, highpass, lowpass, midi_to_freq,
                   mix_into, multiply, noise, normalise, scale, seeded, silence, tone)

BELL = ((1, 1.0), (2.01, 0.45), (3.0, 0.2), (4.2, 0.1))
PLUCK = ((1, 1.0), (2, 0.5), (3, 0.25), (4, 0.12))


def ding(note, seconds, partials=BELL, decay=None):
    t = tone(midi_to_freq(note), seconds, partials)
    return multiply(t, exp_decay(len(t), decay or seconds))


def coin():
    return chime(0.45, [(88, 0.0, 0.35, 0.3, 0.7), (95, 0.07, 0.4, 0.35, 0.8)], BELL, 0.8)


def glitter():
    rng = seeded('glitter')
    out = silence(1.1)
    notes = [84, 88, 91, 96, 100, 103]
    for i, note in enumerate(notes):
        mix_into(out, ding(note, 0.5, decay=0.45), i * 0.07, 0.6 - i * 0.05)
    shimmer = multiply(highpass(noise(1.1, rng), 5000), exp_decay(int(1.1 * RATE), 1.0))
    mix_into(out, shimmer, 0.0, 0.12)
    return normalise(fade_edges(out), 0.75)


def swoosh(seconds, low, high, name, gain=1.0):
    rng = seeded(name)
    n = int(seconds * RATE)
    raw = noise(seconds, rng)
    centre = [low + (high - low) * math.sin(math.pi * i / n) for i in range(n)]
    out = []
    # a moving band: two one-pole stages around the moving centre
    lp = lowpass(raw, centre)
    hp = highpass(lp, low * 0.5)
    env = [math.sin(math.pi * i / n) ** 2 for i in range(n)]
    out = multiply(hp, env)
    return scale(out, gain)


def throw():
    out = swoosh(0.45, 600, 3500, 'throw')
    plop = multiply(tone(300, 0.15, glide_to=120), exp_decay(int(0.15 * RATE), 0.12))
    mix_into(out, plop, 0.42, 0.5)
    return normalise(fade_edges(out), 0.8)


def reel(name, clicks, spacing, pitch):
    rng = seeded(name)
    out = silence(clicks * spacing + 0.05)
    for i in range(clicks):
        n = int(0.012 * RATE)
        click = multiply(bandpass(noise(0.012, rng), pitch * (1 + 0.05 * rng.uniform(-1, 1)), 3.0),
                         exp_decay(n, 0.01))
        mix_into(out, click, i * spacing, 1.0)
    return normalise(fade_edges(out), 0.6)


def lift_repeat_1():
    return reel('lift1', 9, 0.035, 3200)


def lift_repeat_2():
    return reel('lift2', 7, 0.045, 2600)


def lift_end():
    rng = seeded('liftend')
    out = silence(0.8)
    splash = multiply(lowpass(noise(0.6, rng), 2500), envelope(int(0.6 * RATE), 0.01, 0.55))
    mix_into(out, splash, 0.0, 0.8)
    mix_into(out, swoosh(0.3, 800, 4000, 'liftend2'), 0.05, 0.6)
    for i in range(5):
        drop = multiply(tone(900 + 300 * rng.random(), 0.08, glide_to=1500 + 400 * rng.random()),
                        exp_decay(int(0.08 * RATE), 0.06))
        mix_into(out, drop, 0.15 + i * 0.09 + rng.random() * 0.04, 0.25)
    return normalise(fade_edges(out), 0.8)


def enter_basket():
    rng = seeded('basket')
    out = silence(0.5)
    thud = multiply(tone(140, 0.25, ((1, 1.0), (2, 0.3)), glide_to=80), exp_decay(int(0.25 * RATE), 0.2))
    mix_into(out, thud, 0.0, 0.9)
    rustle = multiply(bandpass(noise(0.3, rng), 2500, 0.8), exp_decay(int(0.3 * RATE), 0.25))
    mix_into(out, rustle, 0.02, 0.5)
    flop = multiply(tone(400, 0.06, glide_to=250), exp_decay(int(0.06 * RATE), 0.05))
    mix_into(out, flop, 0.16, 0.4)
    mix_into(out, flop, 0.27, 0.3)
    return normalise(fade_edges(out), 0.8)


def eat():
    out = silence(0.25)
    for i, f in enumerate((500, 650)):
        gulp = multiply(tone(f, 0.09, ((1, 1.0), (2, 0.2)), glide_to=f * 1.8), exp_decay(int(0.09 * RATE), 0.08))
        mix_into(out, gulp, i * 0.1, 0.8)
    return normalise(fade_edges(out), 0.7)


def enter_room():
    rng = seeded('room')
    out = silence(0.9)
    mix_into(out, swoosh(0.5, 300, 1500, 'room', 0.6), 0.0)
    for i, note in enumerate((72, 76, 79)):
        mix_into(out, ding(note, 0.5, PLUCK, 0.4), 0.25 + i * 0.08, 0.4)
    creak = multiply(bandpass(noise(0.2, rng), 700, 6.0), envelope(int(0.2 * RATE), 0.05, 0.15))
    mix_into(out, creak, 0.0, 0.4)
    return normalise(fade_edges(out), 0.75)


def dialog():
    out = ding(84, 0.07, ((1, 1.0), (3, 0.2)), 0.05)
    return normalise(fade_edges(out, 0.002, 0.01), 0.5)


def car():
    rng = seeded('car')
    seconds = 2.2
    n = int(seconds * RATE)
    engine = tone(55, seconds, ((1, 1.0), (2, 0.6), (3, 0.4), (5, 0.2)), vibrato=0.06, vibrato_rate=11)
    rumble = lowpass(noise(seconds, rng), 300)
    env = [min(1.0, i / (0.4 * RATE)) * min(1.0, (n - i) / (0.6 * RATE)) for i in range(n)]
    out = multiply([e * 0.6 + r * 0.8 for e, r in zip(engine, rumble)], env)
    honk = multiply(tone(440, 0.18, ((1, 1.0), (2, 0.5), (3, 0.3))), envelope(int(0.18 * RATE), 0.01, 0.05, 0.8, 0.04))
    mix_into(out, honk, 1.3, 0.35)
    mix_into(out, honk, 1.55, 0.35)
    return normalise(fade_edges(out), 0.75)


def click_button():
    out = ding(79, 0.08, ((1, 1.0), (2, 0.3)), 0.05)
    tick = multiply(tone(1800, 0.01), exp_decay(int(0.01 * RATE), 0.008))
    mix_into(out, tick, 0.0, 0.5)
    return normalise(fade_edges(out, 0.001, 0.01), 0.6)


def enter_button(note):
    return lambda: normalise(fade_edges(ding(note, 0.12, PLUCK, 0.1), 0.002, 0.01), 0.35)


def chime(length, notes, partials=PLUCK, peak=0.6):
    """Notes rung one after another: (midi note, start seconds, length, decay, gain) each."""
    out = silence(length)
    for note, start, seconds, decay, gain in notes:
        mix_into(out, ding(note, seconds, partials, decay), start, gain)
    return normalise(fade_edges(out), peak)


def popup_open():
    return chime(0.3, [(76, 0.0, 0.2, 0.18, 0.6), (83, 0.06, 0.22, 0.2, 0.6)], peak=0.55)


def popup_close():
    return chime(0.3, [(83, 0.0, 0.2, 0.18, 0.6), (76, 0.06, 0.22, 0.2, 0.6)], peak=0.5)


def level_up():
    return chime(1.0, [(note, i * 0.09, 0.6, 0.5, 0.6) for i, note in enumerate((72, 76, 79, 84))], BELL, 0.75)


def stamp():
    rng = seeded('stamp')
    out = multiply(lowpass(noise(0.2, rng), 900), exp_decay(int(0.2 * RATE), 0.12))
    mix_into(out, multiply(tone(110, 0.15), exp_decay(int(0.15 * RATE), 0.1)), 0.0, 0.8)
    return normalise(fade_edges(out, 0.001), 0.8)


def minigame_catch():
    return chime(0.4, [(81, 0.0, 0.3, 0.25, 0.7), (88, 0.05, 0.3, 0.25, 0.5)], BELL, 0.7)


def minigame_miss():
    out = multiply(tone(300, 0.35, PLUCK, glide_to=150), exp_decay(int(0.35 * RATE), 0.3))
    return normalise(fade_edges(out), 0.6)


def pellet():
    rng = seeded('pellet')
    out = silence(0.3)
    for i in range(3):
        drop = multiply(tone(1200 + 500 * rng.random(), 0.05, glide_to=700), exp_decay(int(0.05 * RATE), 0.04))
        mix_into(out, drop, i * 0.06 + rng.random() * 0.02, 0.6)
    return normalise(fade_edges(out), 0.5)


def gift_collect():
    return chime(0.5, [(note, i * 0.06, 0.35, 0.3, 0.6) for i, note in enumerate((91, 96))], BELL, 0.7)


def sprinkle():
    rng = seeded('sprinkle')
    out = swoosh(0.35, 900, 3000, 'sprinkle', 0.5)
    for i in range(8):
        drop = multiply(bandpass(noise(0.03, rng), 2000 + 1500 * rng.random(), 4.0), exp_decay(int(0.03 * RATE), 0.025))
        mix_into(out, drop, 0.3 + i * 0.035 + rng.random() * 0.02, 0.8)
    return normalise(fade_edges(out), 0.7)


def purr():
    rng = seeded('purr')
    seconds = 1.2
    n = int(seconds * RATE)
    base = lowpass(noise(seconds, rng), 400)
    am = [0.5 + 0.5 * math.sin(2 * math.pi * 24 * i / RATE) for i in range(n)]
    env = [math.sin(math.pi * i / n) for i in range(n)]
    return normalise(fade_edges(multiply(multiply(base, am), env)), 0.6)


def meow():
    n_seconds = 0.6
    t = tone(520, n_seconds, ((1, 1.0), (2, 0.6), (3, 0.35), (4, 0.2)), vibrato=0.02, glide_to=380)
    env = envelope(len(t), 0.06, 0.2, 0.7, 0.25)
    return normalise(fade_edges(bandpass(multiply(t, env), 900, 0.7)), 0.6)


# name -> (maker, mixer group)
EFFECTS = {
    'sfx_coin': (coin, 'SEM'),
    'sfx_glitter': (glitter, 'SEM'),
    'sfx_throw': (throw, 'SEM'),
    'sfx_lift_repeat_1': (lift_repeat_1, 'SEM'),
    'sfx_lift_repeat_2': (lift_repeat_2, 'SEM'),
    'sfx_lift_end': (lift_end, 'SEM'),
    'sfx_enter_basket': (enter_basket, 'SEM'),
    'sfx_eat': (eat, 'SEM'),
    'sfx_enter_room': (enter_room, 'SEM'),
    'sfx_dialog': (dialog, 'SEM'),
    'sfx_car': (car, 'SEM'),
    'sfx_popup_open': (popup_open, 'SEM'),
    'sfx_popup_close': (popup_close, 'SEM'),
    'sfx_level_up': (level_up, 'SEM'),
    'sfx_stamp': (stamp, 'SEM'),
    'sfx_minigame_catch': (minigame_catch, 'SEM'),
    'sfx_minigame_miss': (minigame_miss, 'SEM'),
    'sfx_pellet': (pellet, 'SEM'),
    'sfx_gift_collect': (gift_collect, 'SEM'),
    'sfx_sprinkle': (sprinkle, 'SEM'),
    'sfx_purr': (purr, 'SEM'),
    'sfx_meow': (meow, 'SEM'),
    'ClickButton': (click_button, 'SEM'),
    'EnterButton1': (enter_button(84), 'SEM'),
    'EnterButton2': (enter_button(86), 'SEM'),
    'EnterButton3': (enter_button(88), 'SEM'),
}
