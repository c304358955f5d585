"""Builds the art kit: every picture is composed as SVG by the artkit modules, the SVG sources go to
tools/art/svg/ and the pictures to assets/Images/ (rasterised by tools/art/raster.cpp).

Only pictures whose SVG changed (or whose PNG is missing) are rasterised again; files that the
kit no longer makes are removed. Run through tools/art/generate; the output is committed.

  gen_art.py                 regenerate everything
  gen_art.py --sheet GLOB    also write a contact sheet of the matching pictures to .build/sheet.png
"""
import fnmatch
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from artkit import registry  # noqa: E402

ROOT = os.path.abspath(os.path.join(HERE, '..', '..'))
SVG_DIR = os.path.join(HERE, 'svg')
ASSETS = os.path.join(ROOT, 'assets')
BUILD = os.path.join(HERE, '.build')
RASTER = os.path.join(BUILD, 'raster')


def raster_tool():
    source = os.path.join(HERE, 'raster.cpp')
    if os.path.exists(RASTER) and os.path.getmtime(RASTER) >= os.path.getmtime(source):
        return RASTER
    os.makedirs(BUILD, exist_ok=True)
    flags = subprocess.run(['pkg-config', '--cflags', '--libs', 'sdl2', 'SDL2_image'], check=True,
                           capture_output=True, text=True).stdout.split()
    subprocess.run(['g++', '-O2', '-Wall', '-Wextra', source, '-o', RASTER] + flags, check=True)
    return RASTER


def rasterise(jobs):
    """Runs the raster tool over (svg, png, w, h) jobs, several processes at once."""
    if not jobs:
        return
    tool = raster_tool()
    workers = max(1, min(len(jobs), os.cpu_count() or 4))
    chunks = [jobs[i::workers] for i in range(workers)]
    procs = []
    for k, chunk in enumerate(chunks):
        listing = os.path.join(BUILD, f'jobs_{k}.txt')
        with open(listing, 'w') as f:
            for svg, png, w, h in chunk:
                f.write(f'{svg} {png} {w} {h}\n')
        procs.append(subprocess.Popen([tool, listing]))
    failed = [p for p in procs if p.wait() != 0]
    if failed:
        sys.exit('raster failed')


def write_if_changed(path, text):
    try:
        with open(path, encoding='utf-8') as f:
            if f.read() == text:
                return False
    except OSError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)
    return True


def remove_stale(pictures, notes):
    """Deletes SVG sources, PNG pictures and picture notes the kit no longer makes."""
    wanted = {rel[:-4] for rel in pictures}
    for dirpath, _, files in os.walk(os.path.join(ASSETS, 'Images')):
        for name in files:
            full = os.path.join(dirpath, name)
            if name.endswith('.meta.json') and os.path.relpath(full, ASSETS) not in notes:
                os.remove(full)
    for folder, ext in ((SVG_DIR, '.svg'), (os.path.join(ASSETS, 'Images'), '.png')):
        base = SVG_DIR if folder == SVG_DIR else ASSETS
        for dirpath, _, files in os.walk(folder):
            for name in files:
                if not name.endswith(ext):
                    continue
                full = os.path.join(dirpath, name)
                rel = os.path.relpath(full, base)[:-len(ext)]
                if rel not in wanted:
                    os.remove(full)


def sheet(pictures, pattern, columns=8, cell=160):
    """A contact sheet of the matching pictures, each scaled into one cell."""
    names = sorted(rel for rel in pictures if fnmatch.fnmatch(rel, pattern))[:96]
    rows = (len(names) + columns - 1) // columns
    parts = []
    for i, rel in enumerate(names):
        svg, w, h = pictures[rel]
        body = re.sub(r'^<svg[^>]*>', '', svg.strip())[:-len('</svg>')]
        k = cell / max(w, h)
        x, y = (i % columns) * cell, (i // columns) * cell
        parts.append(f'<rect x="{x + 2}" y="{y + 2}" width="{cell - 4}" height="{cell - 4}" fill="#e8e4dc"/>')
        parts.append(f'<g transform="translate({x} {y}) scale({k:.4f})">{body}</g>')
    width, height = columns * cell, max(1, rows) * cell
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">' + ''.join(parts) + '</svg>')
    os.makedirs(BUILD, exist_ok=True)
    svg_path = os.path.join(BUILD, 'sheet.svg')
    with open(svg_path, 'w') as f:
        f.write(text)
    rasterise([(svg_path, os.path.join(BUILD, 'sheet.png'), width, height)])


def main(argv):
    kit = registry.build()
    pictures = kit.pictures
    jobs = []
    for rel, (svg, w, h) in sorted(pictures.items()):
        svg_path = os.path.join(SVG_DIR, rel[:-4] + '.svg')
        png_path = os.path.join(ASSETS, rel)
        changed = write_if_changed(svg_path, svg)
        if changed or not os.path.exists(png_path):
            os.makedirs(os.path.dirname(png_path), exist_ok=True)
            jobs.append((svg_path, png_path, w, h))
    rasterise(jobs)
    notes = registry.texts(kit)
    for rel, text in notes.items():
        write_if_changed(os.path.join(ASSETS, rel), text)
    remove_stale(pictures, notes)
    print(f'art kit: {len(pictures)} pictures, {len(jobs)} drawn again')
    if len(argv) == 2 and argv[0] == '--sheet':
        sheet(pictures, argv[1])


if __name__ == '__main__':
    main(sys.argv[1:])
