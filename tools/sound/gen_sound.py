"""Writes every sound of the game: effects and ambience to assets/Sounds, tracks to assets/Music.

Also writes assets/Sounds/sounds.json, the sound list the audio manager is set up from.
Run through tools/sound/generate; the output is committed, so a fresh clone needs no run.
"""
import json
import multiprocessing
import os
import sys

import ambience
import effects
import music
from synth import RATE, write_wav

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
SOUNDS = os.path.join(ROOT, 'assets', 'Sounds')
MUSIC = os.path.join(ROOT, 'assets', 'Music')


def makers():
    """name -> (maker, folder) of every file."""
    out = {name: (maker, SOUNDS) for name, (maker, _) in effects.EFFECTS.items()}
    out.update({name: (maker, SOUNDS) for name, (maker, _, _) in ambience.AMBIENCE.items()})
    out.update({name: (maker, MUSIC) for name, maker in music.tracks().items()})
    return out


def render(name):
    maker, folder = makers()[name]
    samples = maker()
    write_wav(os.path.join(folder, name + '.wav'), samples)
    return name, len(samples) / RATE


def catalogue():
    """The sound list: effects and loops with their mixer group, volume, loop flag and area."""
    sounds = []
    for name, (_, group) in effects.EFFECTS.items():
        sounds.append(dict(name=name, file=f'Assets/Sounds/{name}.wav', group=group, volume=1.0,
                           loop=False, playOnAwake=False, area='All'))
    for name, (_, group, area) in ambience.AMBIENCE.items():
        sounds.append(dict(name=name, file=f'Assets/Sounds/{name}.wav', group=group, volume=0.8,
                           loop=True, playOnAwake=False, area=area))
    tracks = [dict(name=name, file=f'Assets/Music/{name}.wav', group='BGM') for name in music.tracks()]
    spots = {str(spot): dict(ambSoundSunny=sunny, ambSoundRainy=rainy)
             for spot, (sunny, rainy) in ambience.SPOT_AMBIENCE.items()}
    return dict(sampleRate=RATE, musicGroupNum=music.MUSIC_GROUPS, sounds=sounds, music=tracks, spots=spots)


def main():
    os.makedirs(SOUNDS, exist_ok=True)
    os.makedirs(MUSIC, exist_ok=True)
    only = set(sys.argv[1:])
    todo = [name for name in makers() if not only or name in only]
    with multiprocessing.Pool() as pool:
        for name, seconds in pool.imap_unordered(render, todo):
            print(f'{name}: {seconds:.2f} s')
    with open(os.path.join(SOUNDS, 'sounds.json'), 'w', encoding='utf-8') as out:
        json.dump(catalogue(), out, indent=1)
        out.write('\n')


if __name__ == '__main__':
    main()
