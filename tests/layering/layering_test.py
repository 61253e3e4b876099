#!/usr/bin/env python3
"""Calls go down the pipeline, checked on the object files of one library.

Usage: layering_test.py NM OBJECT...

Each object file belongs to the source folder it was compiled from (the
path below the target's ".dir" folder). An object that refers to a symbol
defined (strongly) only in folders above its own fails the check. The
language modules' fixed names are bound at link time by design: a symbol
that grammar_es/, grammar_en/, gen_es/ or transfer/english/ defines for the
shared code may be called from anywhere. Generated tables are data below
every folder.
"""
import subprocess
import sys

# Pipeline order, lowest first; the two grammars share a level.
RANK = {
    'generated': 0, 'base': 1, 'lexicon': 2, 'morph': 3, 'parser': 4,
    'grammar_es': 5, 'grammar_en': 5, 'transfer': 6, 'gen_es': 7,
    'session': 8, 'tools': 9, 'bridge': 10,
}
MODULES = ('grammar_es', 'grammar_en', 'gen_es', 'transfer/english')
STRONG = set('TDBRG')  # defined here, not weak or common


def folder(path):
    parts = path.replace('\\', '/').split('/')
    for i, p in enumerate(parts):
        if p.endswith('.dir'):
            below = parts[i + 1:-1]
            if below[:2] == ['transfer', 'english']:
                return 'transfer/english'
            return below[0] if below else ''
    raise SystemExit('layering: cannot tell the folder of ' + path)


def rank(f):
    return RANK['transfer'] if f == 'transfer/english' else RANK[f]


def violations(objects):
    """objects: {name: (folder, defined symbols, undefined symbols)}.
    Answers (object, symbol, defining folders) for each call upward."""
    where = {}
    for name, (f, defs, _) in objects.items():
        for s in defs:
            where.setdefault(s, set()).add(f)
    bad = []
    for name, (f, _, undefs) in sorted(objects.items()):
        for s in sorted(undefs):
            at = where.get(s)
            if not at or any(m in MODULES for m in at):
                continue
            if all(rank(d) > rank(f) for d in at):
                bad.append((name, s, sorted(at)))
    return bad


def selfcheck():
    # A parser object calling up into session/ is caught; a call down, a
    # call to a language module and a call defined also at its own level
    # are not.
    objs = {
        'p.o': ('parser', {'pf'}, {'sf', 'bf', 'gf', 'both'}),
        's.o': ('session', {'sf', 'both'}, set()),
        'b.o': ('base', {'bf'}, set()),
        'g.o': ('grammar_es', {'gf'}, {'pf'}),
        'q.o': ('parser', {'both'}, set()),
    }
    got = violations(objs)
    if got != [('p.o', 'sf', ['session'])]:
        raise SystemExit('layering: the check itself is wrong: %r' % (got,))


def symbols(nm, paths):
    """{path: (strong definitions, undefined symbols)}, from one nm run."""
    got = {p: (set(), set()) for p in paths}
    out = subprocess.run([nm, '-A'] + paths, capture_output=True, text=True, check=True).stdout
    for line in out.splitlines():
        path, sep, rest = line.rpartition('.o:')
        fields = rest.split()
        if not sep or len(fields) < 2:
            continue
        defs, undefs = got[path + '.o']
        if fields[-2] == 'U':
            undefs.add(fields[-1])
        elif fields[-2] in STRONG:
            defs.add(fields[-1])
    return got


def demangle(nm, names):
    cxxfilt = nm[:-2] + 'c++filt' if nm.endswith('nm') else 'c++filt'
    try:
        out = subprocess.run([cxxfilt], input='\n'.join(names), capture_output=True, text=True, check=True).stdout
        return out.splitlines()
    except (OSError, subprocess.CalledProcessError):
        return names


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    selfcheck()
    nm = sys.argv[1]
    # CTest may hand the object list over as one ";"-separated argument.
    paths = [p for a in sys.argv[2:] for p in a.split(';') if p]
    objects = {}
    for path, (defs, undefs) in symbols(nm, paths).items():
        f = folder(path)
        if f not in RANK and f != 'transfer/english':
            raise SystemExit('layering: %s is in no known folder (%s)' % (path, f))
        objects[path] = (f, defs, undefs)
    bad = violations(objects)
    names = demangle(nm, [s for _, s, _ in bad])
    for (obj, _, at), name in zip(bad, names):
        print('%s calls %s, defined only above it in %s' % (obj.split('.dir/')[-1], name, ', '.join(at)))
    if bad:
        sys.exit(1)
    print('layering: %d object files, every call goes down the pipeline' % len(objects))


if __name__ == '__main__':
    main()
