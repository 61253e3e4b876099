#!/usr/bin/env python3
"""Translates the golden Spanish sentences (tests/data/esdata/golden_esen.txt:
"Spanish<TAB>English" lines under "## phenomenon" headings) with the build's
qxtrans and prints, per phenomenon, how many come out exactly right, then
the wrong ones with what came out.

usage: golden.py [--build DIR] [--quiet] [FILE]
"""
import argparse
import os
import subprocess
import sys


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser()
    ap.add_argument('--build', default=os.path.join(root, 'build'))
    ap.add_argument('--quiet', action='store_true')
    ap.add_argument('file', nargs='?', default=os.path.join(root, 'tests/data/esdata/golden_esen.txt'))
    a = ap.parse_args()
    groups, order = {}, []
    group = '(none)'
    for line in open(a.file, encoding='utf-8'):
        line = line.rstrip('\n')
        if line.startswith('## '):
            group = line[3:]
            continue
        if not line or line.startswith('#') or '\t' not in line:
            continue
        es, en = line.split('\t', 1)
        if group not in groups:
            groups[group] = []
            order.append(group)
        groups[group].append((es, en))
    src = [es for g in order for es, _ in groups[g]]
    tool = os.path.join(a.build, 'tools', 'host', 'qxtrans')
    # One segment a sentence: each line is followed by a blank line, which
    # ends a segment under spacelinecut; each output block is one line.
    r = subprocess.run([tool, '-d', 'esen', '-p', os.path.join(a.build, 'data'), '-o', '*spacelinecut=on'],
                       input=''.join(x + '\n\n' for x in src), capture_output=True, text=True)
    out = [' '.join(b.split('\n')) for b in r.stdout.split('\n\n')]
    k = total = right = 0
    wrong = []
    for g in order:
        ok = 0
        for es, en in groups[g]:
            got = out[k].strip() if k < len(out) else ''
            k += 1
            # " | " parts the English a line accepts: one Spanish form with
            # two readings, or two standard English forms.
            if got in en.split(' | '):
                ok += 1
            else:
                wrong.append((g, es, en, got))
        total += len(groups[g])
        right += ok
        print('%3d/%-3d %s' % (ok, len(groups[g]), g))
    print('%3d/%-3d all' % (right, total))
    if not a.quiet:
        for g, es, en, got in wrong:
            print('\n[%s] %s\n  want: %s\n  got:  %s' % (g, es, en, got))
    return 0


if __name__ == '__main__':
    sys.exit(main())
