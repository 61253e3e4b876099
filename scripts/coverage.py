#!/usr/bin/env python3
"""Lexical coverage of a Spanish or English text: the share of its word
tokens that the lexicons analyse, with the core lexicon alone and with the
bulk addenda, and the most frequent words that stay unanalysed.

Names and numbers are left aside: a token holding a digit, and a capitalised
token that does not begin a sentence, are not counted. In Spanish text a
word of the special-word list (estoks.lx: EE.UU.) is one token, as the
tokenizer takes it, and a name; so is a word with a capital after its
first letter wherever it stands (CDU, iPad, Hewlett-Packard). In English text a
clitic ('s, 're, n't ...) is left to the word it leans on, a hyphenated
word counts as its parts (the tokenizer cuts it there), and a capitalised
word that begins a sentence is a name when it has a second capital
(KMT) or the text has it capitalised inside a sentence and never in small
letters (Deutsche Bank).

usage: coverage.py [--build DIR] [--top N] [-d esen|enes] FILE.es|FILE.en
(the direction follows the file's suffix unless -d names it)
"""
import argparse
import collections
import os
import re
import subprocess
import sys

TOKEN = re.compile(r"[^\W_]+(?:[-'][^\W_]+)*", re.UNICODE)
SENTENCE_END = re.compile(r'[.!?¡¿:;"«»()]\s*$')


# English contractions whose first part is no word of its own.
NEGATED = {"ca": "can", "wo": "will", "sha": "shall"}


def english_word(w):
    """The word an English token with an apostrophe stands for."""
    low = w.lower()
    if low.endswith("n't") and len(w) > 3:
        base = w[:-3]
        return NEGATED.get(base.lower(), base)
    k = w.find("'")
    return w[:k] if k > 0 else w


def special_words(pair):
    """The words the tokenizer of the pair takes whole (estoks.lx)."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data', pair, pair[:2] + 'toks.lx')
    if not os.path.exists(path):
        return []
    with open(path, encoding='latin-1') as f:
        return [l.strip() for l in f if l.strip() and not l.startswith('%')]


def words(path, english=False, special=()):
    """Counted word tokens: (the word, its sentence-initial capital lowered;
    the word as written)."""
    out = []
    named, seen = set(), set()  # capitalised inside a sentence; in small letters
    whole = re.compile('|'.join(re.escape(w) for w in special)) if special else None
    with open(path, encoding='utf-8') as f:
        for line in f:
            start = True
            pos = 0
            spans = [m.span() for m in whole.finditer(line)] if whole else []
            for m in TOKEN.finditer(line):
                between = line[pos:m.start()]
                if any(a <= m.start() < b for a, b in spans):
                    pos = m.end()
                    start = False
                    continue  # a part of a special word: the whole is a name
                pos = m.end()
                if SENTENCE_END.search(between):
                    start = True
                w = m.group(0)
                if not english and any(c.isupper() for c in w[1:]):
                    start = False
                    continue  # an acronym or a brand: a name
                if english and "'" in w:
                    w = english_word(w)
                parts = w.split('-') if english else [w]
                for k, w in enumerate(parts):
                    first = start and k == 0
                    if not w or any(c.isdigit() for c in w):
                        continue
                    written = w
                    if w[0].isupper():
                        if not first:
                            named.add(w)
                            continue  # a name
                        w = w[0].lower() + w[1:]
                    seen.add(w if not first else '')
                    out.append((w, written, first))
                start = False
    if english:
        out = [(w, written, first) for w, written, first in out
               if not (first and written != w and (any(c.isupper() for c in written[1:])
                                                   or (written in named and w not in seen)))]
    return [(w, written) for w, written, _ in out]


def analysed(build, option, vocab, pair='esen'):
    name = 'qxcover' if pair == 'esen' else 'qxcover_' + pair
    tool = os.path.abspath(os.path.join(build, 'tools', 'vocab', name))
    args = [tool] + ([option] if option else [])
    r = subprocess.run(args, input='\n'.join(vocab) + '\n', capture_output=True, text=True,
                       cwd=os.path.join(build, 'data'), check=True)
    ok = set()
    for line in r.stdout.splitlines():
        w, _, flag = line.rpartition('\t')
        if flag == '1':
            ok.add(w)
    return ok


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--build', default='build')
    ap.add_argument('--top', type=int, default=50)
    ap.add_argument('-d', dest='pair', choices=('esen', 'enes'))
    ap.add_argument('text')
    a = ap.parse_args()
    pair = a.pair or ('enes' if a.text.endswith('.en') else 'esen')
    toks = words(a.text, english=pair == 'enes', special=special_words(pair) if pair == 'esen' else ())
    counts = collections.Counter(w for w, _ in toks)
    # A capital at the start of a sentence may be the word's own (Mr, I):
    # either form the lexicons read counts.
    vocab = sorted({w for t in toks for w in t})
    bulk = os.path.exists(os.path.join(a.build, 'data', pair, pair + 'sb.lxw'))
    core = analysed(a.build, '*slexicons=%ss.lx' % pair, vocab, pair)
    full = analysed(a.build, '', vocab, pair) if bulk else core
    n = len(toks)

    def share(ok):
        return 100.0 * sum(1 for w, written in toks if w in ok or written in ok) / n if n else 0.0

    read = {w for w, written in toks if w in full or written in full}
    print('word tokens counted: %d (%d distinct)' % (n, len(counts)))
    print('analysed, core lexicon alone:  %5.1f%%' % share(core))
    if bulk:
        print('analysed, core and bulk addenda: %5.1f%%' % share(full))
    else:
        print('analysed, core and bulk addenda: (no bulk vocabulary in this build)')
    missing = [(w, c) for w, c in counts.most_common() if w not in read][:a.top]
    print('most frequent unanalysed words:')
    for w, c in missing:
        print('  %5d  %s' % (c, w))
    return 0


if __name__ == '__main__':
    sys.exit(main())
