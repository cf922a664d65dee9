#!/usr/bin/env python3
"""Lays out the browser build's site: the page, the game, its settings and fonts,
and the asset tree cut into packs the page fetches (web/pre.js).

  python3 web/pack.py --assets ASSETS --game BUILD/src --out SITE

Packs: "base" loads with the page (the start-up scenes' art, the interface,
the texts, the sounds of the start-up scenes, the settings and the fonts);
"menu" holds the menu's art, the portraits and the other sounds; "epiNN" one
episode's pictures. Each pack is one file named by its content, so a browser
may keep it for good; packs.json (fetched fresh each time) names them.
"""
import argparse
import concurrent.futures
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

BASE_SOUNDS = {'bgm_prologue', 'sfx_rain', 'sfx_thunder', 'sfx_button', 'sfx_paper'}
FONT_DIR = '/usr/share/fonts/opentype/noto'
# Debian's fonttools lives with Debian's python, whichever python runs this.
SUBSET_PYTHON = '/usr/bin/python3' if os.path.exists('/usr/bin/python3') else sys.executable
# The four faces the game draws with (regular and bold, sans and serif); face 0
# of each collection carries every script of the seven languages.
FONTS = {
    'NotoSansCJK-Regular.otf': 'NotoSansCJK-Regular.ttc',
    'NotoSansCJK-Bold.otf': 'NotoSansCJK-Bold.ttc',
    'NotoSerifCJK-Regular.otf': 'NotoSerifCJK-Regular.ttc',
    'NotoSerifCJK-Bold.otf': 'NotoSerifCJK-Bold.ttc',
}


# The desktop reads stage pictures stored without PNG filters (quicker to
# decode); on the wire the site's copies carry the "up" filter on every row:
# a tenth smaller for an eighth more decode time (adaptive filters save 16 %
# but Paeth rows take 60 % longer to decode). One trial of zlib level 7
# (level 9 saves 2 % more at four times the time). No colour-type or
# bit-depth reductions, so every picture decodes to the same pixels.
OPTIPNG = ['optipng', '-quiet', '-zc7', '-zm8', '-zs0', '-f2', '-nx']
PNG_CACHE = os.path.join(os.path.expanduser('~'), '.cache', 'second-look-web', 'png-filtered')


def filtered_png(source):
    """The PNG file `source` re-encoded with filters: a cached copy named by
    the source's content and the options, made once."""
    data = open(source, 'rb').read()
    key = hashlib.sha256(data + ' '.join(OPTIPNG).encode()).hexdigest()[:24]
    cached = os.path.join(PNG_CACHE, key + '.png')
    if not os.path.exists(cached):
        os.makedirs(PNG_CACHE, exist_ok=True)
        fd, work = tempfile.mkstemp(suffix='.png', dir=PNG_CACHE)
        try:
            with os.fdopen(fd, 'wb') as f:
                f.write(data)
            subprocess.run(OPTIPNG + [work], check=True)
            # optipng leaves a file it cannot shrink as it was.
            os.replace(work, cached)
        except BaseException:
            if os.path.exists(work):
                os.unlink(work)
            raise
    return cached


def filter_pngs(entries, jobs):
    """Points every PNG of the packs at its filtered copy; returns the bytes
    before and after."""
    pngs = [(pack, i) for pack, items in entries.items() for i, (_, src) in enumerate(items)
            if isinstance(src, str) and src.endswith('.png')]
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        copies = list(pool.map(lambda e: filtered_png(entries[e[0]][e[1]][1]), pngs))
    before = after = 0
    for (pack, i), copy in zip(pngs, copies):
        path, src = entries[pack][i]
        before += os.path.getsize(src)
        after += os.path.getsize(copy)
        entries[pack][i] = (path, copy)
    return before, after


def pack_of(rel):
    """The pack a file of the asset tree goes into."""
    parts = rel.split('/')
    if parts[0] == 'Textures' and len(parts) > 2:
        m = re.fullmatch(r'Epi_(\d\d)', parts[1])
        if m:
            return 'epi' + m.group(1), 'Textures/' + parts[1]
        if parts[1] in ('Menu', 'Characters'):
            return 'menu', 'Textures/' + parts[1]
        return 'base', None
    if parts[0] == 'Sounds':
        stem = os.path.splitext(parts[-1])[0]
        return ('base', None) if stem in BASE_SOUNDS else ('menu', 'Sounds')
    return 'base', None


def texts_of_game(repo, assets):
    """Every character the game may draw: the content document, the interface
    texts, the story and the strings in the sources, and printable ASCII."""
    chars = set(chr(c) for c in range(0x20, 0x7f))
    chars.update('…–—‘’“”«»·•×→←↑↓★☆♪％＋－・「」『』、。！？：；（）～　')
    roots = [assets, os.path.join(repo, 'src'), os.path.join(repo, 'content', 'story')]
    for root in roots:
        for folder, _, files in os.walk(root):
            for name in files:
                if not name.endswith(('.xml', '.txt', '.cpp', '.h', '.json', '.tsv')):
                    continue
                with open(os.path.join(folder, name), encoding='utf-8', errors='ignore') as f:
                    chars.update(f.read())
    return ''.join(sorted(c for c in chars if c >= ' '))


def subset_fonts(repo, assets, out_dir):
    os.makedirs(out_dir, exist_ok=True)
    text = texts_of_game(repo, assets)
    with tempfile.NamedTemporaryFile('w', suffix='.txt', delete=False, encoding='utf-8') as f:
        f.write(text)
        text_file = f.name
    try:
        for out, source in FONTS.items():
            src = os.path.join(FONT_DIR, source)
            if not os.path.exists(src):
                sys.exit(f'pack: the font {src} is missing (Debian package fonts-noto-cjk)')
            subprocess.run([SUBSET_PYTHON, '-m', 'fontTools.subset', src, '--font-number=0', f'--text-file={text_file}',
                            '--layout-features=*', '--no-hinting', '--desubroutinize',
                            f'--output-file={os.path.join(out_dir, out)}'], check=True)
    finally:
        os.unlink(text_file)
    return len(text)


def web_settings(repo):
    """The shipped settings with the fonts the site carries."""
    with open(os.path.join(repo, 'config', 'second-look.ini'), encoding='utf-8') as f:
        text = f.read()
    text = re.sub(r'(?ms)^\[fonts\].*?(?=^\[|\Z)', '', text)
    return text.rstrip('\n') + '\n\n[fonts]\n; The subset faces the site carries.\n' \
        'sans = /fonts/NotoSansCJK-Regular.otf\nsans_bold = /fonts/NotoSansCJK-Bold.otf\n' \
        'serif = /fonts/NotoSerifCJK-Bold.otf\nserif_regular = /fonts/NotoSerifCJK-Regular.otf\n'


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--assets', required=True)
    ap.add_argument('--game', required=True, help='folder holding second-look.js and .wasm')
    ap.add_argument('--out', required=True)
    ap.add_argument('--jobs', type=int, default=4, help='PNG re-encodes at once')
    ap.add_argument('--unfiltered', action='store_true', help='ship the PNGs as the asset tree has them')
    args = ap.parse_args()
    repo = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

    out = args.out
    packs_dir = os.path.join(out, 'packs')
    fonts_dir = os.path.join(os.path.dirname(out.rstrip('/')), 'web-fonts')
    os.makedirs(packs_dir, exist_ok=True)

    # Fonts are cut once per set of texts: the cut takes a while.
    text_key = hashlib.sha256(texts_of_game(repo, args.assets).encode()).hexdigest()[:16]
    stamp = os.path.join(fonts_dir, 'texts.key')
    if not (os.path.exists(stamp) and open(stamp).read() == text_key):
        count = subset_fonts(repo, args.assets, fonts_dir)
        with open(stamp, 'w') as f:
            f.write(text_key)
        print(f'pack: fonts cut to {count} characters')

    # (pack, path in the game's file system, bytes)
    entries = {}
    folders = {}
    for folder, _, files in os.walk(args.assets):
        for name in sorted(files):
            full = os.path.join(folder, name)
            rel = os.path.relpath(full, args.assets).replace(os.sep, '/')
            pack, done_folder = pack_of(rel)
            entries.setdefault(pack, []).append(('/assets/' + rel, full))
            if done_folder:
                folders.setdefault(pack, set()).add(done_folder)
    if not args.unfiltered:
        if not shutil.which('optipng'):
            sys.exit('pack: optipng is missing (Debian package optipng)')
        before, after = filter_pngs(entries, args.jobs)
        print(f'pack: PNGs re-encoded with filters, {before / 1e6:.2f} MB -> {after / 1e6:.2f} MB')
    settings = web_settings(repo).encode()
    entries['base'].append(('/config/second-look.ini', settings))
    for name in FONTS:
        entries['base'].append(('/fonts/' + name, os.path.join(fonts_dir, name)))

    for old in os.listdir(packs_dir):
        os.unlink(os.path.join(packs_dir, old))
    manifest = {'packs': {}}
    for pack in sorted(entries):
        blob = bytearray()
        files = []
        for path, source in sorted(entries[pack], key=lambda e: e[0]):
            data = source if isinstance(source, bytes) else open(source, 'rb').read()
            files.append([path, len(blob), len(data)])
            blob += data
        digest = hashlib.sha256(blob).hexdigest()[:16]
        file = f'{pack}.{digest}.bin'
        with open(os.path.join(packs_dir, file), 'wb') as f:
            f.write(blob)
        # Pictures and sounds are compressed already; texts, fonts and the
        # content document are not: a pack that shrinks travels compressed.
        packed = gzip.compress(bytes(blob), 6)
        if len(packed) < len(blob) * 0.97:
            with open(os.path.join(packs_dir, file + '.gz'), 'wb') as f:
                f.write(packed)
        manifest['packs'][pack] = {'file': file, 'size': len(blob), 'files': files,
                                   'folders': sorted(folders.get(pack, []))}
    with open(os.path.join(out, 'packs.json'), 'w') as f:
        json.dump(manifest, f, separators=(',', ':'))

    for name in ('second-look.js', 'second-look.wasm'):
        shutil.copyfile(os.path.join(args.game, name), os.path.join(out, name))
    shutil.copyfile(os.path.join(repo, 'web', 'index.html'), os.path.join(out, 'index.html'))
    # Text and code travel compressed when the browser asks for it (web/serve.py).
    for name in ('second-look.js', 'second-look.wasm', 'packs.json', 'index.html'):
        with open(os.path.join(out, name), 'rb') as src, gzip.open(os.path.join(out, name + '.gz'), 'wb', 9) as dst:
            shutil.copyfileobj(src, dst)

    for pack, info in manifest['packs'].items():
        print(f"pack: {pack:6} {info['size'] / 1e6:6.2f} MB, {len(info['files'])} files")


if __name__ == '__main__':
    main()
