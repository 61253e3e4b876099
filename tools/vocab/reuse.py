#!/usr/bin/env python3
"""Runs the vocabulary import, or takes another build tree's result of it.

usage: reuse.py --out GEN [--from DIR] --inputs PATH... -- COMMAND...

What the import writes depends only on its inputs: the dictionaries, the
core lexicons and data, and the sources of the morphology that fits the
inflection classes (compile options such as the sanitizers change
nothing). Their digest goes to GEN/inputs.key. When DIR holds the files of
an import made from the same digest, every file there is copied to GEN
and COMMAND does not run; otherwise COMMAND runs and its result is keyed.
"""
import argparse
import hashlib
import os
import shutil
import subprocess
import sys

KEY = 'inputs.key'


def files_of(path):
    if os.path.isfile(path):
        yield path
        return
    for root, dirs, names in os.walk(path):
        dirs.sort()
        for n in sorted(names):
            if not n.startswith('.'):
                yield os.path.join(root, n)


def digest(paths):
    # Files are named relative to the input that holds them: an input made
    # in the build tree (the Spanish morphology lexicon) sits at another
    # path in each build.
    h = hashlib.sha256()
    for p in paths:
        for f in files_of(p):
            name = os.path.join(os.path.basename(p), os.path.relpath(f, p)) if f != p else os.path.basename(p)
            h.update(name.encode() + b'\0')
            with open(f, 'rb') as r:
                h.update(hashlib.sha256(r.read()).digest())
    return h.hexdigest()


def read(path):
    try:
        with open(path) as f:
            return f.read().strip()
    except OSError:
        return None


def main():
    argv = sys.argv[1:]
    if '--' not in argv:
        raise SystemExit(__doc__)
    cut = argv.index('--')
    ap = argparse.ArgumentParser()
    ap.add_argument('--out', required=True)
    ap.add_argument('--from', dest='source')
    ap.add_argument('--inputs', nargs='+', required=True)
    args = ap.parse_args(argv[:cut])
    command = argv[cut + 1:]
    key = digest(args.inputs)
    os.makedirs(args.out, exist_ok=True)
    keyfile = os.path.join(args.out, KEY)
    src = args.source
    if src and os.path.abspath(src) != os.path.abspath(args.out) and read(os.path.join(src, KEY)) == key:
        # Every file the import wrote there.
        for o in sorted(os.listdir(src)):
            if o != KEY and os.path.isfile(os.path.join(src, o)):
                shutil.copyfile(os.path.join(src, o), os.path.join(args.out, o))
        print('vocabulary: the import of %s is reused (same inputs)' % src)
    else:
        if os.path.exists(keyfile):
            os.remove(keyfile)  # no stale key beside a failed import's files
        if subprocess.call(command) != 0:
            sys.exit(1)
    with open(keyfile, 'w') as f:
        f.write(key + '\n')


if __name__ == '__main__':
    main()
