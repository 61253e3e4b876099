#!/usr/bin/env python3
"""Bulk vocabulary for the Spanish-English library, from open dictionaries.

Reads the Spanish morphological dictionary and the Spanish-English
bilingual dictionary of Debian's apertium-eng-spa (printed with lt-print,
from lttoolbox-dev) and WordNet (wordnet-base), and writes two text
lexicons in the engine's own formats, to be compiled like the core:

  esensb.lx  Spanish lemmas: part of speech, inflection class, sense name,
             semantic features (nouns) and slot frames (verbs)
  esentb.lx  their English words, and those of the multiword senses
  esensmw.lx multiword senses of the bilingual dictionary (fixed
             expressions, compounds, verb phrases), stored under their head
             word; an addenda lexicon, so that its senses join those of a
             head word the core has

Only dictionary data is read: lemmas, forms and tags, word pairs, WordNet
classes, frames and sense counts. A lemma's inflection class is the one
whose analysis (qxclassfit, this build's morphology) accounts for every
form the dictionary lists; a lemma no class fits is reported and left out.
Lemmas of the core lexicon are left out too: the core always wins.

usage: import.py --core CORE.lx --morph MORPHDIR --classfit QXCLASSFIT
                 --datadir DATA --out OUTDIR [--apertium DIR] [--wordnet DIR]
                 [--report FILE] [--morf-att FILE --bil-att FILE]
"""
import argparse
import collections
import os
import re
import subprocess
import sys
import tempfile

APERTIUM = '/usr/share/apertium/apertium-eng-spa'
WORDNET = '/usr/share/wordnet'

# ---- lt-print listings -----------------------------------------------------


def read_att(text):
    """The sections of an lt-print listing: (transitions, finals) each."""
    secs = []
    tr = collections.defaultdict(list)
    fin = set()
    for line in text.splitlines():
        if line == '--':
            secs.append((tr, fin))
            tr = collections.defaultdict(list)
            fin = set()
            continue
        f = line.split('\t')
        if len(f) >= 4:
            tr[int(f[0])].append((int(f[1]), f[2], f[3]))
        elif f and f[0]:
            fin.add(int(f[0]))
    secs.append((tr, fin))
    return secs


def paths(tr, fin, skip=(), limit=3_000_000):
    """Every path that visits no state twice: (input, output) strings.

    A transition back into the path (a pass-through loop of tags, or the
    digits of a number) ends the path there. Output symbols in skip cut the
    branch (the enclitic pronouns).
    """
    out = []
    stack = [(0, '', '', frozenset([0]))]
    while stack and len(out) < limit:
        s, i, o, seen = stack.pop()
        ends = s in fin
        for b, x, y in tr.get(s, ()):
            if y in skip:
                continue
            if b in seen:
                ends = True
                continue
            stack.append((b, i + ('' if x == 'ε' else x), o + ('' if y == 'ε' else y), seen | {b}))
        if ends and i:
            out.append((i, o))
    return out


def lt_print(path):
    return subprocess.run(['lt-print', path], check=True, capture_output=True,
                          text=True).stdout


TAG = re.compile(r'<([^>]+)>')


def split_analysis(a):
    """'casa<n><f><pl>' -> ('casa', ['n', 'f', 'pl'])."""
    k = a.find('<')
    if k < 0:
        return a, []
    return a[:k], TAG.findall(a[k:])


# ---- WordNet ----------------------------------------------------------------

LEXFILES = {  # noun lexicographer files -> the grammar's semantic features
    4: 'act', 6: 'physobj', 7: 'abst', 8: 'physobj', 9: 'abst', 10: 'comm',
    11: 'evnt', 12: 'abst', 13: 'physobj', 15: 'locn', 17: 'physobj',
    18: 'h', 19: 'evnt', 20: 'physobj', 23: 'meas', 26: 'abst',
    27: 'physobj', 28: 'tm',
}
# The grammar's semantic types from WordNet (data/esen/semtypes.txt says
# which type comes from where): noun lexicographer files, verb files, and
# the verb frames, read as who does what to whom.
NOUNTYPES = {5: 'st_animal', 7: 'st_attribute', 8: 'bodypart', 9: 'st_concept', 14: 'collectn',
             21: 'st_money'}
VERBTYPES = {38: 'motion_v', 37: 'sentiment_v'}
INTRANS = {1, 2, 3, 4, 6, 7, 12, 13, 22, 23, 27}
TRANS = {8, 9, 10, 11, 14, 15, 16, 17, 18, 19, 20, 21, 24, 25, 30, 31}
SOMEBODY = {2, 7, 8, 9, 14, 15, 16, 17, 18, 19, 20, 21, 22, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33}
SOMETHING = {1, 4, 5, 6, 10, 11, 12, 35}


def semtypes(pos, senses):
    """The types of a noun or verb from its English word's first senses."""
    if not senses:
        return []
    if pos == 'n':
        t = NOUNTYPES.get(senses[0][0])
        return [t] if t else []
    if pos != 'v':
        return []
    lexfile = senses[0][0]
    frames = set().union(*[fr for _, fr in senses])
    out = []
    if lexfile == 32 and 26 in frames:
        out.append('sayv')  # a verb of communication that takes a that-clause
    if lexfile in VERBTYPES:
        out.append(VERBTYPES[lexfile])
    if frames and frames <= INTRANS:
        out.append('trueintrans')
    elif frames & TRANS and not frames & INTRANS:
        out.append('truetrans')
    if frames and frames <= SOMEBODY | {3, 23, 34} and frames & SOMEBODY:
        out.append('human_agent')
    elif frames and frames <= SOMETHING | {3, 23, 34} and frames & SOMETHING:
        out.append('nhuman_agent')
    if frames & {9, 24, 25, 30} and not frames & {8, 11}:
        out.append('human_object')
    elif frames & {8, 11} and not frames & {9, 10, 24, 25, 30}:
        out.append('nhuman_object')
    if frames & {14, 15, 27}:
        out.append('human_goal')
    return out


WNPOS = {'n': ('noun', '1'), 'v': ('verb', '2'), 'adj': ('adj', '3'), 'adv': ('adv', '4')}


class WordNet:
    def __init__(self, d):
        self.d = d
        self.count = collections.Counter()  # (lemma, pos digit) -> tag count
        self.index = {}  # (lemma, posname) -> synset offsets in sense order
        self.data = {}
        if not os.path.isdir(d):
            return
        with open(os.path.join(d, 'cntlist.rev'), encoding='utf-8') as f:
            for line in f:
                key, _, n = line.split()
                lemma, rest = key.split('%', 1)
                p = rest[0]
                self.count[(lemma, '3' if p == '5' else p)] += int(n)
        for posname in ('noun', 'verb'):
            with open(os.path.join(d, 'index.' + posname), encoding='utf-8') as f:
                for line in f:
                    if line.startswith(' '):
                        continue
                    w = line.split()
                    ptrs = int(w[3])
                    nsyn = int(w[2])
                    offs = w[6 + ptrs:6 + ptrs + nsyn]
                    self.index[(w[0], posname)] = offs
        for posname in ('noun', 'verb'):
            self.data[posname] = self._offsets(posname)

    def _offsets(self, posname):
        """offset -> (lexfile number, frame numbers) of one data file."""
        table = {}
        with open(os.path.join(self.d, 'data.' + posname), encoding='utf-8') as f:
            for line in f:
                if line.startswith(' '):
                    continue
                w = line.split('|')[0].split()
                lexfile = int(w[1])
                nw = int(w[3], 16)
                k = 4 + 2 * nw
                nptr = int(w[k])
                k += 1 + 4 * nptr
                frames = set()
                if posname == 'verb' and k < len(w):
                    nf = int(w[k])
                    for j in range(nf):
                        frames.add(int(w[k + 2 + 3 * j]))
                table[w[0]] = (lexfile, frames)
        return table

    def freq(self, word, pos):
        return self.count[(word.replace(' ', '_').lower(), WNPOS[pos][1])] if pos in WNPOS else 0

    def senses(self, word, pos, n=2):
        """(lexfile, frames) of the word's first n senses."""
        posname = WNPOS.get(pos, ('',))[0]
        offs = self.index.get((word.replace(' ', '_').lower(), posname), [])[:n]
        return [self.data[posname][o] for o in offs if o in self.data.get(posname, {})]


# ---- the engine's classes ------------------------------------------------------


def verb_classes(morphdir):
    """Verb classes by infinitive ending, from the morphology table."""
    by_inf = collections.defaultdict(list)
    with open(os.path.join(morphdir, 'classes.txt'), encoding='utf-8') as f:
        for line in f:
            w = line.split()
            if not w or w[0].startswith('#') or w[1] == '-':
                continue
            by_inf[w[1]].append(int(w[0]))
    return by_inf


def nominal_classes(morphdir):
    """Noun classes (901-969) and adjective classes of the ending table, in
    the order of their first ending row: the table lists the plain endings
    (a plural in -s, -es) before the special ones, so among classes that
    all fit a lemma the first is the plainest."""
    nouns, adjs = [], []
    with open(os.path.join(morphdir, 'nouns.txt'), encoding='utf-8') as f:
        for line in f:
            w = line.split()
            if len(w) < 4 or w[0].startswith('#'):
                continue
            c = int(w[3])
            more = [c]
            if c >= 900 and len(w) > 4 and int(w[4]) >= 900:
                more.append(int(w[4]))  # the second accepted class
            for k in more:
                dest = nouns if k >= 900 else adjs
                if k not in dest and (k >= 900 or k >= 500):
                    dest.append(k)
    return nouns, adjs


WORD = re.compile(r"^[a-záéíóúüñç]+(-[a-záéíóúüñç]+)*$")
PROPER = re.compile(r"^[A-ZÁÉÍÓÚÑ][a-záéíóúüñçA-ZÁÉÍÓÚÑ]*(-[A-ZÁÉÍÓÚÑ]?[a-záéíóúüñç]+)*$")
EWORD = re.compile(r"^[A-Za-zÀ-ÖØ-öø-ÿ][A-Za-zÀ-ÖØ-öø-ÿ' .-]*$")

# Forms the engine's morphology leaves to the lexicon or to derivation: the
# future subjunctive and the absolute superlative.
RARE = {'fts', 'sup'}

POSMAP = {'n': 'n', 'adj': 'adj', 'vblex': 'v', 'adv': 'adv', 'np': 'propn'}
FUNCTION = {'det', 'pron', 'prep', 'conj', 'subconj'}  # the core's closed classes


def core_keys(path):
    return set(core_entries(path))


def core_entries(path):
    """key -> the texts of its senses."""
    out = {}
    with open(path, encoding='latin-1') as f:
        for line in f:
            if line.startswith('%') or ' < ' not in line:
                continue
            k, v = line.rstrip('\n').split(' < ', 1)
            out[k.strip()] = [x.strip() for x in v.split(' < ')]
    return out


MORCODE = re.compile(r'\(mor_code (\d+)\)')
MWHEAD = re.compile(r'^\((\w+) \(([^()]*)\)(?: \(([^()]*)\))?\)')



# ---- multiword entries -------------------------------------------------------

# Parts of speech of the bilingual dictionary's multiword entries that stand
# for one word of the engine's grammar. Phrases of closed-class words
# (pronouns, determiners, relatives, conjunctions, modal phrases) and
# numbers are the grammar's own business and stay out.
MWPOS = {'n': 'n', 'vblex': 'v', 'adj': 'adj', 'adv': 'adv', 'cnjadv': 'adv', 'ij': 'adv',
         'pr': 'prep', 'np': 'propn'}
PROPNFEAS = {'loc': 'locn', 'ant': 'h', 'cog': 'h', 'al': 'org'}
COMPARATIVE = {'más', 'menos', 'tan', 'tanto', 'tanta', 'tantos', 'tantas', 'mayor', 'menor', 'mejor', 'peor'}
RELATIVE = {'cual', 'cuales', 'quien', 'quienes', 'cuyo', 'cuya', 'cuyos', 'cuyas'}
MWWORD = re.compile(r"^[A-Za-záéíóúüñçÁÉÍÓÚÑ]+$")


def target_term(words, hashed, pos):
    """The English side as a transfer target: the inflected word first
    (A // B), the last word of a noun inflected after the others (A :: B),
    else the words as they stand."""
    def text(ws):
        return ws[0] if len(ws) == 1 else '"%s"' % ' '.join(ws)
    if any("'" in w or '.' in w for w in words):
        if len(words) == 1:
            return '"%s"' % words[0]
        return '"%s"' % ' '.join(words)
    if len(words) == 1:
        return words[0]
    if hashed == 0 or (pos == 'v' and hashed is None):
        return '(%s // %s)' % (words[0], text(words[1:]))
    if pos == 'n' and hashed in (None, len(words) - 1):
        return '(%s :: %s)' % (text(words[:-1]), words[-1])
    return text(words)


def split_hash(text):
    """'jefe# de estado' -> (['jefe', 'de', 'estado'], 0); no '#': None."""
    words, hashed = [], None
    for w in text.split():
        if w.endswith('#'):
            w = w[:-1]
            hashed = len(words)
        # the tokenizer reads the contractions as two words
        words += CONTRACTIONS.get(w, [w])
    return words, hashed


CONTRACTIONS = {'al': ['a', 'el'], 'del': ['de', 'el']}


def multiwords(mwpairs, core, lemmas, analysable, wn):
    """The multiword senses: head key -> [(sense text, sense name, target)],
    and the entries left out with their reasons."""
    taken = set()  # (before, head, after) of the core's multiword senses
    for k, senses in core.items():
        for t in senses:
            m = MWHEAD.match(t)
            if m:
                taken.add((tuple(m.group(2).split()), k, tuple((m.group(3) or '').split())))
    cand = collections.defaultdict(list)  # (words, hashed, pos) -> English words
    for sl, st, tl, tt in mwpairs:
        pos = MWPOS.get(st[0])
        if not pos or 'pron' in st or not EWORD.match(tl.replace('#', '')):
            continue
        words, hashed = split_hash(sl)
        ewords, ehashed = split_hash(tl)
        key = (tuple(words), hashed, pos, tuple(t for t in st[1:] if t in ('m', 'f', 'mf', 'sg', 'pl') or t in PROPNFEAS))
        if (ewords, ehashed) not in cand[key]:
            cand[key].append((ewords, ehashed))
    out = collections.defaultdict(list)
    left = []
    names = collections.Counter()
    for (words, hashed, pos, tags), engs in sorted(cand.items()):
        phrase = ' '.join(words)
        if not all(MWWORD.match(w) for w in words):
            left.append((phrase, 'a word of other characters than letters'))
            continue
        h = hashed
        if h is None:
            # the last word; when that is a name, the first in small
            # letters (gracias a Dios, árbol de Navidad)
            low = [i for i, w in enumerate(words) if not w[0].isupper()]
            h = low[0] if low and pos != 'propn' and words[-1][0].isupper() else len(words) - 1
        head = words[h]
        # A capital is matched as written: a name the lexicons read (Dios,
        # Navidad) may stand beside the head, which is looked up in small
        # letters.
        if pos != 'propn' and (head[0].isupper() or
                               any(w[0].isupper() and w not in analysable for w in words)):
            left.append((phrase, 'a capitalised word'))
            continue
        before, after = tuple(reversed(words[:h])), tuple(words[h + 1:])
        if (before, head, after) in taken:
            left.append((phrase, 'the core has it'))
            continue
        if words[0] in COMPARATIVE:
            left.append((phrase, 'a comparison: the grammar reads it'))
            continue
        if head in RELATIVE:
            # por el cual, en la cual: a preposition with its relative
            left.append((phrase, 'a relative: the grammar reads it'))
            continue
        if pos == 'v' and head in core:
            # The core writes its verbs' phrases as frames and transfer
            # conditions (tener hambre, dejar de): a phrase of the
            # dictionary would compete with them.
            left.append((phrase, "the core's frames of %s decide its complements" % head))
            continue
        odd = [w for i, w in enumerate(words) if i != h and w not in analysable and w.lower() not in analysable]
        if odd and (pos == 'propn' or any(w[0].isupper() for w in odd)):
            # The parts of a phrase are matched by their text, so a word of
            # no reading of its own may stand in one (ad hoc, grosso modo);
            # a name of unknown words is left to the names.
            left.append((phrase, 'no reading for ' + ' '.join(odd)))
            continue
        feas, slots = [], []
        code = None
        if hashed is not None:
            # The head inflects: its lemma's class, from the core or the import.
            code = lemmas.get((head, pos))
            if code is None and (pos not in ('n', 'adj') or head not in analysable):
                left.append((phrase, 'the inflected word %s is no %s of the lexicons' % (head, pos)))
                continue
            if code:
                feas.append('(mor_code %d)' % code)
        if hashed is None or code is None:
            # a head of no class of this part of speech (comunicado de
            # prensa) is matched as written: the phrase does not inflect
            if pos in ('n', 'propn') and not feas:
                g = [t for t in tags if t in ('m', 'f')] or ['m']
                feas += g + (['pl'] if 'pl' in tags else ['sg'])
            if pos == 'propn':
                feas += [PROPNFEAS[t] for t in tags if t in PROPNFEAS][:1]
        ewords, ehashed = max(engs, key=lambda e: (wn.freq(' '.join(e[0]), pos if pos in WNPOS else 'n'),
                                                  -engs.index(e)))
        if pos == 'n':
            se = wn.senses(ewords[-1] if ehashed is None else ewords[ehashed], 'n')
            f = LEXFILES.get(se[0][0]) if se else None
            if f:
                feas.append(f)
        elif pos == 'v':
            slots.append('(subj n)')
        elif pos == 'prep':
            slots.append('(objprep n)')
        rest = '(%s)' % ' '.join(before) + (' (%s)' % ' '.join(after) if after else '')
        base = '_'.join(w.lower() for w in words)
        names[base] += 1
        name = '%s%d' % (base, names[base])
        sense = ' '.join(['(%s %s)' % (pos, rest)] + feas + ['(sn %s)' % name] + slots)
        out[head].append((sense, name, target_term(ewords, ehashed, pos)))
    return out, left




def english_head(w):
    """The word of an English target WordNet is asked about: the inflected
    one of a phrase (make of make# possible)."""
    words, hashed = split_hash(w)
    return words[hashed] if hashed is not None else w


def lemma_sense(lemma, pos, c, words, rflx, forms, wn):
    """(head, features and slots, English word, reflexive) of one sense of
    an imported lemma; rflx for the pronominal use of a verb (casarse)."""
    single = [w for w in words if ' ' not in w] or words
    wpos = {'propn': 'n'}.get(pos, pos)
    best = max(single, key=lambda w: (wn.freq(w.replace('#', ''), wpos), -single.index(w)))
    head = [pos] + (['(mor_code %d)' % c] if c else [])
    parts = []
    if pos == 'propn':
        tags = {t for _, ts in forms[(lemma, pos)] for t in ts}
        parts.append('f' if 'f' in tags and 'm' not in tags else 'm')
    senses = wn.senses(english_head(best), wpos) if pos in ('n', 'v') else []
    if pos == 'n' and senses:
        f = LEXFILES.get(senses[0][0])
        if f:
            parts.append(f)
    types = semtypes(pos, senses)
    if rflx:
        # the reflexive pronoun is its object: no type of the object's kind
        types = [t for t in types if t not in ('truetrans', 'human_object', 'nhuman_object')]
    parts += types
    if pos == 'v':
        frames = set().union(*[fr for _, fr in senses]) if senses else set()
        parts.append('(subj n)')
        if rflx:
            parts.append('(obj rflx)')
        elif frames & {26}:
            parts.append('(obj n thatc)')
        elif frames & {28, 32}:
            parts.append('(obj n inf)')
        elif frames & {8, 9, 10, 11, 14, 15, 16, 17, 18, 19, 20, 21, 31}:
            parts.append('(obj n)')
        if frames & {14, 15, 21} and not rflx:
            parts.append('(iobj n)')
    return head, parts, best, rflx


def english_target(best, pos, rflx):
    """The transfer target of an imported sense: a phrase with an inflected
    word as the multiwords write it (make // possible); a pronominal verb
    drops its reflexive pronoun."""
    words, hashed = split_hash(best)
    if hashed is not None:
        eng = target_term(words, hashed, pos)
    else:
        eng = '"%s"' % best if (' ' in best or "'" in best or '.' in best) else best
    if rflx:
        return 'if (x (rflx & del1)) %s (xf rflxv) else %s' % (eng, eng)
    return eng



UNSTRESS = str.maketrans('áéíóú', 'aeiou')


def plural(w):
    """The regular plural of a Spanish noun or adjective, or None where
    the ending leaves it in doubt (a final -s or -x)."""
    if w[-1] in 'aeiouáéó':
        return w + 's'
    if w[-1] in 'íú':
        return w + 'es'
    if w[-1] == 'z':
        return w[:-1] + 'ces'
    if w[-1] in 'sx':
        return None
    if w[-1] in 'nl' or w[-1] in 'rdjy':
        # the stress of a final accented syllable moves off it (nación, naciones)
        if any(c in 'áéíóú' for c in w[-3:-1]) and w[-1] in 'ns':
            return w[:-3] + w[-3:].translate(UNSTRESS) + 'es'
        return w + 'es'
    return None


def regular_forms(lemma, pos, tags):
    """(form, tags) of a lemma the Spanish dictionary lacks."""
    pl = plural(lemma)
    if pos == 'n':
        g = 'f' if 'f' in tags else 'm'
        return [(lemma, [g, 'sg'])] + ([(pl, [g, 'pl'])] if pl else [])
    if lemma.endswith('o'):
        st = lemma[:-1]
        return [(lemma, ['m', 'sg']), (st + 'a', ['f', 'sg']), (st + 'os', ['m', 'pl']), (st + 'as', ['f', 'pl'])]
    return [(lemma, ['mf', 'sg'])] + ([(pl, ['mf', 'pl'])] if pl else [])


def latin1(*texts):
    """Whether ISO-8859-1 holds every text (text lexicons are one byte a
    character)."""
    try:
        for t in texts:
            t.encode('latin-1')
        return True
    except UnicodeEncodeError:
        return False


def write_mw_and_targets(mwpath, tpath, mwtitle, ttitle, mw, targets, unwritable):
    """Writes the multiword senses under their heads (those ISO-8859-1 can
    hold; the others go to unwritable) and then every target, the
    multiwords' included. Answers the number of multiword senses written."""
    nmw = 0
    with open(mwpath, 'w', encoding='latin-1') as fm:
        fm.write('%% ' + mwtitle + ', generated at build time.\n')
        for head in sorted(mw):
            ss = [x for x in mw[head] if latin1(head, x[0], x[2])]
            unwritable += [x[1] for x in mw[head] if x not in ss]
            if not ss:
                continue
            fm.write(head + ' < ' + ' < '.join(x[0] for x in ss) + '\n')
            targets[head] += ['%s %s' % (x[1], x[2]) for x in ss]
            nmw += len(ss)
    with open(tpath, 'w', encoding='latin-1') as ft:
        ft.write('%% ' + ttitle + ', generated at build time.\n')
        for k in sorted(targets):
            ft.write(k + ' < ' + ' < '.join(targets[k]) + '\n')
    return nmw

def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--core', required=True)
    ap.add_argument('--morph', required=True)
    ap.add_argument('--classfit', required=True)
    ap.add_argument('--datadir', required=True)
    ap.add_argument('--out', required=True)
    ap.add_argument('--apertium', default=APERTIUM)
    ap.add_argument('--wordnet', default=WORDNET)
    ap.add_argument('--report', default='')
    ap.add_argument('--cover', default='', help='qxcover, to tell which words the core analyses')
    # lt-print listings given directly (the tests' fixtures)
    ap.add_argument('--morf-att', default='')
    ap.add_argument('--bil-att', default='')
    a = ap.parse_args()

    morf = os.path.join(a.apertium, 'spa-eng.automorf.bin')
    bil = os.path.join(a.apertium, 'spa-eng.autobil.bin')
    if a.morf_att and a.bil_att:
        morf_text = open(a.morf_att, encoding='utf-8').read()
        bil_text = open(a.bil_att, encoding='utf-8').read()
    elif os.path.exists(morf) and os.path.exists(bil):
        morf_text, bil_text = lt_print(morf), lt_print(bil)
    else:
        print('*** import: no apertium-eng-spa dictionaries in ' + a.apertium, file=sys.stderr)
        return 1

    core = core_entries(a.core)

    # Spanish forms by (lemma, part of speech): the largest section of the
    # analyser is its dictionary; the others are numbers and punctuation.
    secs = read_att(morf_text)
    big = max(secs, key=lambda s: sum(len(v) for v in s[0].values()))
    forms = collections.defaultdict(list)  # (lemma, pos) -> [(form, tags)]
    pforms = collections.defaultdict(list)  # the same of pronominal verbs, under their base
    for surface, analysis in paths(*big, skip=('<enc>', '+')):
        lemma, tags = split_analysis(analysis)
        if not tags or tags[0] not in POSMAP or ('pron' in tags and tags[:2] != ['vblex', 'pron']):
            continue
        pos = POSMAP[tags[0]]
        dest = forms
        if pos == 'v' and tags[1:2] == ['pron'] and lemma.endswith('se'):
            # A pronominal verb (casarse) inflects as its base (casar); its
            # English is a sense of its own with a reflexive object.
            lemma, tags, dest = lemma[:-2], tags[:1] + tags[2:], pforms
        ok = PROPER.match(lemma) if pos == 'propn' else WORD.match(lemma)
        if not ok or lemma in core or ' ' in surface:
            continue
        dest[(lemma, pos)].append((surface, tags[1:]))
    # The base's own forms decide its class; a verb only pronominal
    # (atreverse) is read by the pronominal forms.
    for k, fl in pforms.items():
        if k not in forms:
            forms[k] = fl

    # English words by Spanish (lemma, part of speech).
    secs = read_att(bil_text)
    big = max(secs, key=lambda s: sum(len(v) for v in s[0].values()))
    english = collections.defaultdict(list)
    pronominal = collections.defaultdict(list)  # verb lemma -> English of its pronominal use
    biltags = {}  # (lemma, part of speech) -> the bilingual dictionary's tags
    unwritten = collections.defaultdict(list)  # lemma -> English the lexicons cannot hold (Pole_person)
    mwpairs = []
    for src, tgt in paths(*big):
        sl, st = split_analysis(src)
        tl, tt = split_analysis(tgt)
        if ' ' in sl and st:
            mwpairs.append((sl, st, tl, tt))
        if not st or st[0] not in POSMAP:
            continue
        pos = POSMAP[st[0]]
        if not EWORD.match(tl.replace('#', '')):
            unwritten[(sl[:-2] if st[1:2] == ['pron'] and sl.endswith('se') else sl, pos)].append(tl)
            continue
        if pos == 'v' and st[1:2] == ['pron'] and sl.endswith('se'):
            if tl not in pronominal[sl[:-2]]:
                pronominal[sl[:-2]].append(tl)
            continue
        if tl not in english[(sl, pos)]:
            english[(sl, pos)].append(tl)
        biltags.setdefault((sl, pos), st[1:])

    # A noun or adjective of the bilingual dictionary that its Spanish
    # dictionary lacks (barriga, cúpula) gets the regular forms its ending
    # and gender give; the class fitting below checks them like any other.
    for (sl, pos), st in biltags.items():
        if pos in ('n', 'adj') and (sl, pos) not in forms and sl not in core and WORD.match(sl):
            for f in regular_forms(sl, pos, st):
                forms[(sl, pos)].append(f)

    wn = WordNet(a.wordnet)

    # Candidate entries: one sense per class the lemma might take.
    vcls = verb_classes(a.morph)
    ncls, acls = nominal_classes(a.morph)
    cands = {}
    for (lemma, pos), fl in forms.items():
        if (lemma, pos) not in english and not (pos == 'v' and lemma in pronominal):
            continue
        if pos == 'v':
            inf = 'ír' if lemma.endswith('ír') else lemma[-2:]
            cands[(lemma, pos)] = vcls.get(inf, [])
        elif pos == 'n':
            cands[(lemma, pos)] = ncls
        elif pos == 'adj':
            cands[(lemma, pos)] = acls
        else:
            cands[(lemma, pos)] = [0]

    fitted, refused = {}, []
    participles = {}  # verb lemma -> ([masculine singular], [masculine plural]) irregular participle
    feminines = {}  # noun lemma -> its feminine, a noun of its own
    with tempfile.TemporaryDirectory() as tmp:
        cl = os.path.join(tmp, 'cand.lx')
        fo = os.path.join(tmp, 'forms.txt')
        bykey = collections.defaultdict(list)
        for (lemma, pos), cs in cands.items():
            if pos in ('n', 'adj', 'v'):
                bykey[lemma].extend('%s (mor_code %d) (sn %s@%s@%d)' % (pos, c, lemma, pos, c) for c in cs)
        with open(cl, 'w', encoding='utf-8') as f:
            for k in sorted(bykey):
                f.write(k + ' < ' + ' < '.join(bykey[k]) + '\n')
        allforms = sorted({s for key in bykey for pos in ('n', 'adj', 'v')
                           for s, _ in forms.get((key, pos), [])})
        with open(fo, 'w', encoding='utf-8') as f:
            f.write('\n'.join(allforms) + '\n')
        res = subprocess.run([os.path.abspath(a.classfit), cl, fo], cwd=a.datadir,
                             check=True, capture_output=True, text=True).stdout
    covered = collections.defaultdict(set)  # (lemma, pos, class) -> forms
    readfeas = collections.defaultdict(set)
    sn = re.compile(r'\(sn ([^@ ]+)@(\w+)@(\d+)\)')
    for line in res.splitlines():
        form, _, sense = line.split('\t', 2)
        m = sn.search(sense)
        if m:
            key = (m.group(1), m.group(2), int(m.group(3)))
            covered[key].add(form)
            readfeas[key].add((form, ' m ' in sense + ' ', ' f ' in sense + ' '))

    for (lemma, pos), cs in cands.items():
        if pos not in ('n', 'adj', 'v'):
            fitted[(lemma, pos)] = 0
            continue
        fl = [(s, ts) for s, ts in forms[(lemma, pos)]
              if s[:1].lower() == lemma[:1].lower() and not set(ts) & RARE]
        need = {s for s, _ in fl}
        fit = lambda need: [c for c in cs if need <= covered.get((lemma, pos, c), set())]
        # A form that does not begin like its lemma (huele of oler) is
        # required when some class accounts for it; else the class of the
        # other forms is taken.
        other = {s for s, ts in forms[(lemma, pos)] if s[:1].lower() != lemma[:1].lower() and not set(ts) & RARE}
        ok = fit(need | other) if other else []
        ok = ok or fit(need)
        pp = {s for s, ts in fl if 'pp' in ts}
        if pos == 'v' and not ok and pp and fit(need - pp):
            # An irregular participle (reabierto of reabrir, deshecho):
            # the class reads the other forms, the participle is an
            # inflection element of its own, as the core writes them.
            ok = fit(need - pp)
            ms = [s for s, ts in fl if 'pp' in ts and 'm' in ts and 'sg' in ts]
            mp = [s for s, ts in fl if 'pp' in ts and 'm' in ts and 'pl' in ts]
            participles[lemma] = (ms[:1], mp[:1])
        if pos == 'n':
            own = {t for s, ts in fl if s == lemma for t in ts} & {'m', 'f', 'mf'}
            tags = {t for _, ts in fl for t in ts}
            # A person with four forms: niño niña, pintor pintora, jefe
            # jefa, alcalde alcaldesa, poeta poetisa, héroe heroína.
            # The lemma has the class's masculine ending and the dictionary
            # its feminine (coma, of either gender, is no jefe nor poeta).
            ends = {952: ('o', 'a'), 955: ('or', 'ora'), 965: ('e', 'a'), 957: ('e', 'esa'),
                    959: ('a', 'isa'), 961: ('e', 'ina')}
            have = {s for s, _ in fl}
            four = [c for c, (m, f) in ends.items()
                    if c in ok and lemma.endswith(m) and lemma[:len(lemma) - len(m)] + f in have]
            if 'm' in tags and 'f' in tags and four:
                ok = four[:1]
            elif 'm' in tags and 'f' in tags and len(own) == 1:
                # presidente/presidenta: the lemma's own gender only
                g1 = own.pop()
                ok = fit({s for s, ts in fl if g1 in ts})
                ok = [c for c in ok if (c % 2 == 1) == (g1 == 'm') and c not in (952, 953, 960)]
                # The feminine (cancillera of canciller) is an entry of its
                # own, as the core writes jefa beside jefe: a noun in -a
                # with its plural in -as.
                fem = [s for s, ts in fl if 'f' in ts and 'sg' in ts]
                if g1 == 'm' and len(fem) == 1 and fem[0].endswith('a') and \
                        {s for s, ts in fl if 'f' in ts} <= {fem[0], fem[0] + 's'}:
                    feminines[lemma] = fem[0]
            elif 'mf' in tags:
                ok = [c for c in ok if c in (953, 960)] or ok
            elif 'f' in tags:
                ok = [c for c in ok if c % 2 == 0 and c != 952]
            elif 'm' in tags:
                ok = [c for c in ok if c % 2 == 1 and c != 953]
        if ok:
            fitted[(lemma, pos)] = min(ok) if pos == 'v' else min(ok, key=cs.index)
        else:
            refused.append((lemma, pos, sorted(need)))

    # A form that is one of the core's function words (varios of the rare
    # adjective vario) would give that word a reading beside the core's:
    # such a lemma stays out.
    function = {k for k, ss in core.items() if ss and all(t.split()[0] in FUNCTION for t in ss if t.split())}
    shadowing = []
    for (lemma, pos) in sorted(fitted):
        if pos not in ('n', 'adj', 'v'):
            continue
        hit = sorted({s for s, _ in forms[(lemma, pos)] if s != lemma and s in function})
        if hit:
            del fitted[(lemma, pos)]
            shadowing.append((lemma, pos, hit))

    # The entries, senses in a fixed order of parts of speech.
    order = {'n': 0, 'v': 1, 'adj': 2, 'adv': 3, 'propn': 4}
    entries = collections.defaultdict(list)
    for (lemma, pos), c in sorted(fitted.items(), key=lambda kv: (kv[0][0], order[kv[0][1]])):
        uses = [(english[(lemma, pos)], False)] if (lemma, pos) in english else []
        if pos == 'v' and lemma in pronominal:
            uses.append((pronominal[lemma], True))
        for words, rflx in uses:
            entries[lemma].append(lemma_sense(lemma, pos, c, words, rflx, forms, wn))
        fem = feminines.get(lemma) if pos == 'n' else None
        if fem and fem not in core and (fem, 'n') not in fitted and uses:
            head, parts, best, _ = lemma_sense(lemma, pos, 910, uses[0][0], False, forms, wn)
            entries[fem].append((head, parts, best, False))
    inflected = collections.defaultdict(list)  # key -> inflection elements (no sense of their own)
    models = {w.split()[3] for w in open(os.path.join(a.morph, 'classes.txt'), encoding='utf-8')
              if len(w.split()) > 3 and not w.startswith('#')}
    for lemma, (ms, mp) in sorted(participles.items()):
        if (lemma, 'v') not in fitted or lemma in models:
            continue  # a class's model is read by its class's own forms
        for k in ms:
            if k not in core:
                inflected[k].append('(ven %s)' % lemma)
        for k in mp:
            if k not in core:
                inflected[k].append('(ven %s) m pl' % lemma)

    # The multiword senses: their words must be words the engine reads.
    lemmas = {}
    for k, senses in core.items():
        for t in senses:
            w = t.split()
            if w and w[0] in ('n', 'v', 'adj', 'adv', 'prep'):
                m = MORCODE.search(t)
                lemmas.setdefault((k, w[0]), int(m.group(1)) if m else 0)
    for (lemma, pos), c in fitted.items():
        lemmas.setdefault((lemma, pos), c)
    analysable = set(core)
    for (lemma, pos), c in fitted.items():
        analysable.add(lemma)
        analysable |= covered.get((lemma, pos, c), set())
        if not c:
            analysable |= {s for s, _ in forms[(lemma, pos)]}
    words = sorted({w for sl, _, _, _ in mwpairs for w in split_hash(sl)[0]} - analysable)
    if a.cover and words:
        r = subprocess.run([os.path.abspath(a.cover), '*slexicons=esens.lx'], input='\n'.join(words) + '\n',
                           cwd=a.datadir, check=True, capture_output=True, text=True).stdout
        analysable |= {l.rsplit('\t', 1)[0] for l in r.splitlines() if l.endswith('\t1')}
    mw, mwleft = multiwords(mwpairs, core, lemmas, analysable, wn)

    os.makedirs(a.out, exist_ok=True)
    unwritable = []

    # Text lexicons are ISO-8859-1, one byte a character.
    targets = collections.defaultdict(list)
    with open(os.path.join(a.out, 'esensb.lx'), 'w', encoding='latin-1') as fs:
        fs.write('%% Spanish bulk vocabulary, generated at build time; the core wins.\n')
        for lemma in sorted(entries):
            ss, ts = [], []
            for k, (head, parts, best, rflx) in enumerate(entries[lemma], 1):
                name = '%s%d' % (lemma.lower(), k)
                ss.append(' '.join(head + ['(sn %s)' % name] + parts))
                ts.append('%s %s' % (name, english_target(best, head[0], rflx)))
            sline = lemma + ' < ' + ' < '.join(ss) + '\n'
            if not latin1(sline, *ts):
                unwritable.append(lemma)
                continue
            fs.write(sline)
            targets[lemma] += ts
        for k in sorted(inflected):
            if k in entries:
                continue  # the form is a lemma of its own; its readings stay
            line = k + ' < ' + ' < '.join(inflected[k]) + '\n'
            if latin1(line):
                fs.write(line)
    nmw = write_mw_and_targets(os.path.join(a.out, 'esensmw.lx'), os.path.join(a.out, 'esentb.lx'),
                               'Multiword senses of the bulk vocabulary under their head words',
                               'English words of the bulk vocabulary', mw, targets, unwritable)

    left_lemmas = []
    lines = ['imported %d lemmas (%d senses), refused %d with no fitting class and %d whose forms are function '
             'words of the core; %d multiword senses, %d left out'
             % (len(entries), sum(len(v) for v in entries.values()), len(refused), len(shadowing), nmw, len(mwleft))]
    lines += ['refused: %s %s: no class accounts for all of %s' % (l, p, ' '.join(fs[:12])) for l, p, fs in refused]
    lines += ['refused: %s %s: its form %s is a function word of the core' % (l, p, ' '.join(fs))
              for l, p, fs in shadowing]
    # The dictionary's other lemmas the import leaves out, and why.
    for (lemma, pos) in sorted(set(forms) | set(english) | set(unwritten)):
        if pos == 'propn' or lemma in core or (lemma, pos) in fitted or not WORD.match(lemma):
            continue
        if (lemma, pos) in forms and (lemma, pos) not in english and not (pos == 'v' and lemma in pronominal):
            why = 'no English word' + (' the lexicons can write (%s)' % unwritten[(lemma, pos)][0]
                                       if (lemma, pos) in unwritten else ' in the bilingual dictionary')
        elif (lemma, pos) not in forms and ((lemma, pos) in english or (lemma, pos) in unwritten):
            why = 'no forms in the Spanish dictionary'
        else:
            continue
        left_lemmas.append((lemma, pos, why))
    lines += ['refused: %s %s: %s' % x for x in left_lemmas]
    lines += ['multiword left out: %s: %s' % x for x in mwleft]
    lines += ['not in ISO-8859-1: %s' % l for l in unwritable]
    if a.report:
        with open(a.report, 'w', encoding='utf-8') as f:
            f.write('\n'.join(lines) + '\n')
    print(lines[0])
    return 0


if __name__ == '__main__':
    sys.exit(main())
