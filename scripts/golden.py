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
import tempfile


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
    # One text a sentence, as the golden tests translate them: each is a
    # file of its own, so none follows another (a sentence that opens its
    # text reads differently from one in running text).
    with tempfile.TemporaryDirectory() as tmp:
        names = []
        for i, x in enumerate(src):
            names.append(os.path.join(tmp, '%04d' % i))
            with open(names[-1], 'w', encoding='utf-8') as f:
                f.write(x + '\n')
        r = subprocess.run([tool, '-d', 'esen', '-p', os.path.join(a.build, 'data')] + names,
                           capture_output=True, text=True)
    out = r.stdout.split('\n')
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
