#!/usr/bin/env python3
"""Bulk vocabulary for the English-Spanish library, from open dictionaries.

Reads the English morphological dictionary and the English-Spanish
bilingual dictionary of Debian's apertium-eng-spa (printed with lt-print)
and WordNet (wordnet-base), and writes text lexicons in the engine's own
formats, compiled behind the core:

  enessb.lx  English lemmas: part of speech, sense name, semantic features
             (nouns) and slot frames (verbs) from WordNet
  enestb.lx  their Spanish words, with the inflection class (and, for
             nouns, the gender) the Spanish lexicons give them
  enessmw.lx multiword senses of the bilingual dictionary under their head
             word (an addenda lexicon: its senses join those of a head the
             core has)

A Spanish word is taken only when the Spanish generator can inflect it:
the Spanish morphology lexicon (esmrf.lx, made from the Spanish lexicons
and checked with the generator) must give it a class of its part of
speech; an English lemma whose every Spanish word fails is reported and
left out. The dictionary's inflected forms of each lemma are analysed with
this build's English morphology (qxclassfit_enes), whose irregular forms
are those of the tables of data/en: a form it does not read back as the
lemma's is reported. Lemmas of the core lexicon are left out: the core
always wins.

usage: import_enes.py --core ENESS.lx --esmrf ESMRF.lx --classfit QXCLASSFIT
                      --datadir DATA --out OUTDIR [--estrans LX...]
                      [--apertium DIR] [--wordnet DIR] [--report FILE]
                      [--morf-att FILE --bil-att FILE]
"""
import argparse
import collections
import importlib.util
import os
import re
import subprocess
import sys
import tempfile

_spec = importlib.util.spec_from_file_location(
    'vocab_es', os.path.join(os.path.dirname(os.path.abspath(__file__)), 'import.py'))
es = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(es)

POSMAP = {'n': 'n', 'vblex': 'v', 'adj': 'adj', 'adv': 'adv', 'np': 'propn'}
# The Spanish generator's class ranges by part of speech (gen_es/smorph.cpp).
CLASSES = {'n': (901, 967), 'adj': (501, 551), 'v': (1, 107)}
WORD = re.compile(r"^[a-z]+(-[a-z]+)*$")
PROPER = re.compile(r"^[A-Z][a-z]+(-[A-Z]?[a-z]+)*$")
SWORD = re.compile(r"^[a-záéíóúüñ]+(-[a-záéíóúüñ]+)*$")
SPROPER = re.compile(r"^[A-ZÁÉÍÓÚÑa-záéíóúüñ][a-záéíóúüñA-ZÁÉÍÓÚÑ]*( [A-ZÁÉÍÓÚÑa-záéíóúüñ]+)*$")

# Forms checked against the English morphology: plurals, the past, the
# participles and the third person, the synthetic comparisons. Nouns the
# dictionary marks as acronyms and the verbs' own person forms of "be"
# style are not looked at.
FORMTAGS = {'n': {'pl'}, 'v': {'past', 'pp', 'ger', 'p3', 'pprs', 'subs'}, 'adj': {'comp', 'sup'}, 'adv': set()}

# The tags of a lemma's own form: a form with them that is spelt otherwise
# is another spelling of the lemma.
BASETAGS = {'n': {'sg'}, 'v': {'inf'}, 'adj': {'sint'}, 'adv': set()}

# The English grammar's semantic features from WordNet's noun files:
# persons, times, measures.
NOUNFEAS = {18: 'h', 28: 'tm', 23: 'meas'}
PROPNFEAS = {'ant': 'h', 'cog': 'h'}


def core_keys(path):
    """key -> the parts of speech of its senses (a multiword sense's too)."""
    keys = {}
    with open(path, encoding='latin-1') as f:
        for line in f:
            if line.startswith('%') or ' < ' not in line:
                continue
            k, v = line.rstrip('\n').split(' < ', 1)
            keys[k.strip()] = {t.strip().lstrip('(').split(' ')[0] for t in v.split(' < ') if t.strip()}
    return keys


def plural_of_core(lemma, core):
    """The core noun whose regular plural the lemma is (students of
    student), or None: the analysis reads it, and the core's noun wins."""
    bases = [lemma[:-1]] if lemma.endswith('s') else []
    if lemma.endswith('es'):
        bases.append(lemma[:-2])
    if lemma.endswith('ies'):
        bases.append(lemma[:-3] + 'y')
    return next((b for b in bases if b in core and 'n' in core[b]), None)


def core_sense_bases(path):
    """The sense names of the core without their number (turn_off of
    turn_off1): a phrasal verb the core writes with its own frame."""
    out = set()
    with open(path, encoding='latin-1') as f:
        for line in f:
            if not line.startswith('%'):
                out.update(re.findall(r'\(sn ([A-Za-z_]+)\d*\)', line))
                # A verb with a prepositional complement (depend on) has the
                # phrase too, with its object; the dictionary's has none.
                m = re.match(r'([A-Za-z-]+) < ', line)
                if m and ' < v ' in line:
                    out.update(m.group(1) + '_' + p for p in re.findall(r'\(p ([a-z]+)\)', line))
    return out


def esmrf_classes(path):
    """Spanish morphology lexicon: key -> classes (verbs keyed by the
    infinitive without its last two letters)."""
    out = {}
    if not path or not os.path.exists(path):
        return out
    with open(path, encoding='latin-1') as f:
        for line in f:
            if line.startswith('%') or ' < ' not in line:
                continue
            k, v = line.rstrip('\n').split(' < ', 1)
            out[k.strip()] = [int(c) for c in v.split() if c.isdigit()]
    return out


def spanish_class(mrf, word, pos, gender):
    """The class the generator inflects the Spanish word by, or None; for a
    noun, the class of the gender the dictionary gives when there is one."""
    lo, hi = CLASSES[pos]
    key = word[:-2] if pos == 'v' and len(word) > 2 else word  # ir is keyed whole
    cs = [c for c in mrf.get(key, []) if lo <= c <= hi]
    if pos == 'v':
        # Every verb class fits one infinitive ending; the key is shared by
        # verbs of other endings (com-er, com-ir), so the class must fit.
        cs = [c for c in cs if word[-2:] in verb_endings(c)]
    if pos == 'n' and gender in ('m', 'f'):
        same = [c for c in cs if 951 <= c or (c % 2 == 1) == (gender == 'm')]
        cs = same
    return cs[0] if cs else None


_VERB_ENDINGS = {}


def verb_endings(c):
    return _VERB_ENDINGS.get(c, ('ar', 'er', 'ir', 'ír'))


def read_verb_endings(morphdir):
    for inf, cs in es.verb_classes(morphdir).items():
        for c in cs:
            _VERB_ENDINGS.setdefault(c, ())
            _VERB_ENDINGS[c] += (inf,)


def feminine(word):
    """The feminine of a Spanish noun the dictionary gives by its masculine
    lemma with a feminine tag (chico, f: chica), or None."""
    if word.endswith('o'):
        return word[:-1] + 'a'
    if word.endswith('or'):
        return word + 'a'
    if word.endswith(('ón', 'és')):  # patrón patrona, francés francesa
        return word[:-2] + {'ó': 'o', 'é': 'e'}[word[-2]] + word[-1] + 'a'
    return None


def spanish_word(mrf, word, pos, gender):
    """The Spanish word as the generator inflects it and its class (0 for
    a word that takes no inflection), or (word, None). A phrase inflects
    its first word (casa de campo, tener éxito; the dictionary's # marks
    it), or none when it is no noun or verb."""
    words = word.replace('#', '').split()
    if len(words) > 1:
        hashed = next((i for i, w in enumerate(word.split()) if w.endswith('#')), 0)
        # A phrase of a noun or verb inflects its first word only.
        if pos not in ('n', 'v'):
            return ' '.join(words), (0 if pos == 'adv' else None)
        if hashed != 0:
            return word, None
        return ' '.join(words), spanish_class(mrf, words[0], pos, gender)
    if pos not in CLASSES:
        return word, 0
    cls = spanish_class(mrf, word, pos, gender)
    if cls is None and pos == 'n' and gender == 'f' and feminine(word):
        fw = feminine(word)
        cls = spanish_class(mrf, fw, pos, gender)
        if cls is not None:
            return fw, cls
    return word, cls


def spanish_target(word, pos):
    """The transfer target of a Spanish word or phrase: a phrase of a noun
    or verb inflects its first word (A // B)."""
    words = word.split()
    if len(words) == 1:
        return word
    if pos in ('n', 'v'):
        rest = ' '.join(words[1:])
        return '(%s // %s)' % (words[0], rest if len(words) == 2 else '"%s"' % rest)
    return '"%s"' % word


def noun_gender(cls):
    if 951 <= cls:
        return ''
    return 'm' if cls % 2 else 'f'


def spanish_targets(paths):
    """Spanish words that the Spanish lexicons translate: word -> English
    words (their targets), to prefer a word that translates back."""
    back = collections.defaultdict(set)
    for p in paths:
        if not os.path.exists(p):
            continue
        with open(p, encoding='latin-1') as f:
            for line in f:
                if line.startswith('%') or ' < ' not in line:
                    continue
                k, v = line.rstrip('\n').split(' < ', 1)
                for part in v.split(' < '):
                    w = part.split()
                    if len(w) >= 2 and re.match(r'^[A-Za-z-]+$', w[1]):
                        back[k.strip()].add(w[1])
    return back


def verb_slots(frames):
    """The English verb's slot frame from WordNet's sentence frames."""
    slots = ['(subj n)']
    obj = []
    if frames & {8, 9, 10, 11, 14, 15, 16, 17, 18, 19, 20, 21, 24, 25, 30, 31}:
        obj.append('n')
    if frames & {26}:
        obj.append('thatc')
    if frames & {28}:
        obj.append('inf')
    if frames & {33}:
        obj.append('ing')
    if obj:
        slots.append('(obj %s)' % ' '.join(obj))
    if frames & {14}:
        slots.append('(iobj n)')
    if frames & {24}:
        slots.append('(comp inf)')
    elif frames & {25}:
        slots.append('(comp binf)')
    return slots


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--core', required=True)
    ap.add_argument('--esmrf', required=True)
    ap.add_argument('--classfit', required=True)
    ap.add_argument('--datadir', required=True)
    ap.add_argument('--out', required=True)
    ap.add_argument('--morph', required=True, help='data/es/morph, the Spanish verb classes')
    ap.add_argument('--estrans', nargs='*', default=[], help='Spanish-English transfer lexicons')
    ap.add_argument('--apertium', default=es.APERTIUM)
    ap.add_argument('--wordnet', default=es.WORDNET)
    ap.add_argument('--report', default='')
    ap.add_argument('--morf-att', default='')
    ap.add_argument('--bil-att', default='')
    a = ap.parse_args()

    morf = os.path.join(a.apertium, 'eng-spa.automorf.bin')
    bil = os.path.join(a.apertium, 'eng-spa.autobil.bin')
    rbil = os.path.join(a.apertium, 'spa-eng.autobil.bin')
    rbil_text = ''
    if a.morf_att and a.bil_att:
        morf_text = open(a.morf_att, encoding='utf-8').read()
        bil_text = open(a.bil_att, encoding='utf-8').read()
    elif os.path.exists(morf) and os.path.exists(bil):
        morf_text, bil_text = es.lt_print(morf), es.lt_print(bil)
        if os.path.exists(rbil):
            rbil_text = es.lt_print(rbil)
    else:
        print('*** import_enes: no apertium-eng-spa dictionaries in ' + a.apertium, file=sys.stderr)
        return 1

    core = core_keys(a.core)
    read_verb_endings(a.morph)
    mrf = esmrf_classes(a.esmrf)
    # The first transfer lexicon is the hand-written core: its words and
    # their English weigh more than the bulk's.
    backs = [spanish_targets([p]) for p in a.estrans]

    # English forms by (lemma, part of speech).
    secs = es.read_att(morf_text)
    big = max(secs, key=lambda s: sum(len(v) for v in s[0].values()))
    forms = collections.defaultdict(set)  # (lemma, pos) -> {(form, tags)}
    for surface, analysis in es.paths(*big, skip=('<enc>', '+')):
        lemma, tags = es.split_analysis(analysis)
        if not tags or tags[0] not in POSMAP or '#' in analysis or ' ' in surface:
            continue
        pos = POSMAP[tags[0]]
        ok = PROPER.match(lemma) if pos == 'propn' else WORD.match(lemma)
        if not ok or 'acr' in tags:
            continue
        forms[(lemma, pos)].add((surface, tuple(tags[1:])))

    # Spanish words by English (lemma, part of speech), and the Spanish
    # side's own pairs, read back.
    pairs = set()
    if rbil_text:
        secs = es.read_att(rbil_text)
        rb = max(secs, key=lambda s: sum(len(v) for v in s[0].values()))
        for src, tgt in es.paths(*rb):
            pairs.add((es.split_analysis(src)[0], es.split_analysis(tgt)[0]))
    secs = es.read_att(bil_text)
    big = max(secs, key=lambda s: sum(len(v) for v in s[0].values()))
    spanish = collections.defaultdict(list)  # (lemma, pos) -> [(word, gender)]
    mwpairs = []
    for src, tgt in es.paths(*big):
        sl, st = es.split_analysis(src)
        tl, tt = es.split_analysis(tgt)
        if not st or st[0] not in POSMAP:
            continue
        pos = POSMAP[st[0]]
        if ' ' in sl:
            mwpairs.append((sl, pos, tl, tt))
            continue
        ok = SPROPER.match(tl) if pos == 'propn' else all(SWORD.match(w) for w in tl.replace('#', '').split())
        if not ok or not tl:
            continue
        g = next((t for t in tt if t in ('m', 'f', 'mf')), '')
        if (tl, g) not in spanish[(sl, pos)]:
            spanish[(sl, pos)].append((tl, g))

    # Every lemma with a Spanish word, whose forms the English morphology
    # is to read back.
    # A lemma that is also a form of the English tables (shot, rent) keeps
    # its own entry: the analysis adds the table's reading after it.
    cands = {k for k in forms if k in spanish and k[0] not in core}
    plurals = sorted(k for k in cands if k[1] == 'n' and plural_of_core(k[0], core))
    cands -= set(plurals)
    keys = set(core) | {lemma for lemma, _ in forms}
    # The core wins by key: a part of speech it does not give stays
    # unread, and is listed for the core.
    hidden = sorted((lemma, pos, spanish[(lemma, pos)][0][0]) for lemma, pos in forms
                    if lemma in core and (lemma, pos) in spanish and pos != 'propn' and pos not in core[lemma])
    readings = collections.defaultdict(set)  # (lemma, pos) -> forms read as its
    with tempfile.TemporaryDirectory() as tmp:
        cl = os.path.join(tmp, 'cand.lx')
        fo = os.path.join(tmp, 'forms.txt')
        bykey = collections.defaultdict(list)
        for lemma, pos in sorted(cands):
            if pos != 'propn':
                bykey[lemma].append('%s (sn %s@%s)' % (pos, lemma, pos))
        with open(cl, 'w', encoding='utf-8') as f:
            for k in sorted(bykey):
                f.write(k + ' < ' + ' < '.join(bykey[k]) + '\n')
        allforms = sorted({s for (lemma, pos) in cands if pos != 'propn' for s, _ in forms[(lemma, pos)]})
        with open(fo, 'w', encoding='utf-8') as f:
            f.write('\n'.join(allforms) + '\n')
        res = subprocess.run([os.path.abspath(a.classfit), cl, fo], cwd=a.datadir,
                             check=True, capture_output=True, text=True).stdout
    sn = re.compile(r'\(sn ([^@ ()]+)@(\w+)\)')
    for line in res.splitlines():
        form, _, sense = line.split('\t', 2)
        for m in sn.finditer(sense):
            readings[(m.group(1), m.group(2))].add(form)

    wn = es.WordNet(a.wordnet)
    entries = collections.defaultdict(list)  # lemma -> [(pos, sense text, target)]
    unread, refused = [], []
    spelling = {}  # (lemma, pos) -> base forms spelt otherwise
    order = {'n': 0, 'v': 1, 'adj': 2, 'adv': 3, 'propn': 4}
    for lemma, pos in sorted(cands, key=lambda k: (k[0], order[k[1]])):
        fl = forms[(lemma, pos)]
        if pos != 'propn':
            if not readings[(lemma, pos)]:
                refused.append((lemma, pos, 'the English morphology reads none of its forms'))
                continue
            # A form that is a lemma of its own (amazing, acting) is read as
            # that lemma: the lexicon's entry comes first.
            spelling[(lemma, pos)] = {s for s, ts in fl if s != lemma and WORD.match(s) and s not in keys
                                      and ts and set(ts) <= BASETAGS[pos]}
            want = FORMTAGS.get(pos, set())
            miss = sorted({s for s, ts in fl if set(ts) & want and s not in readings[(lemma, pos)]
                           and s.lower() not in keys
                           and not any(s.startswith(v[:-2]) for v in spelling[(lemma, pos)])})
            if miss:
                unread.append((lemma, pos, miss))
        # The Spanish word: one the generator inflects; among them, one
        # the hand-written Spanish core translates back to the lemma, a
        # word of that core (its everyday words), one the bulk translates
        # back, one the Spanish-English dictionary pairs with it, a single
        # word, then the first.
        ok = []
        for k, (w, g) in enumerate(spanish[(lemma, pos)]):
            w, cls = spanish_word(mrf, w, pos, g)
            if cls is None:
                continue
            core_back = bool(backs) and lemma in backs[0].get(w, ())
            in_core = bool(backs) and w in backs[0]
            bulk_back = any(lemma in b.get(w, ()) for b in backs[1:])
            score = (core_back, in_core, bulk_back, (w, lemma) in pairs, ' ' not in w, -k)
            ok.append((score, w, g, cls))
        if not ok:
            refused.append((lemma, pos, 'the Spanish generator inflects none of %s'
                            % ' '.join(w for w, _ in spanish[(lemma, pos)])))
            continue
        _, word, g, cls = max(ok)
        target = spanish_target(word, pos)
        if pos == 'n' and ' ' not in word:
            g = noun_gender(cls) or g
            if g in ('m', 'f'):
                target = '(%s %s)' % (word, g)
        if cls:
            target += ' (Paradigm %d)' % cls
        parts = [pos]
        wpos = 'n' if pos == 'propn' else pos
        senses = wn.senses(lemma, wpos) if pos in ('n', 'v') else []
        if pos == 'n' and senses and NOUNFEAS.get(senses[0][0]):
            parts.append(NOUNFEAS[senses[0][0]])
        if pos == 'propn':
            tags = {t for _, ts in fl for t in ts}
            parts += [PROPNFEAS[t] for t in sorted(tags) if t in PROPNFEAS][:1]
        if pos == 'v':
            frames = set().union(*[fr for _, fr in senses]) if senses else set()
            if senses and senses[0][0] == 32 and 26 in frames:
                parts.append('sayv')
        entries[lemma].append((pos, parts, target, senses))

    # Other spellings of a lemma (center of centre) get its senses under
    # their own key: the analysis finds a stem by its key.
    for lemma, pos in sorted(spelling):
        for v in sorted(spelling[(lemma, pos)]):
            if v not in core and v not in entries:
                entries.setdefault(v + ' ', []).extend(e for e in entries.get(lemma, []) if e[0] == pos)
    for k in [k for k in entries if k.endswith(' ')]:
        entries[k[:-1]] = entries.pop(k)

    mw, mwleft = multiwords(mwpairs, core, entries, mrf, a)

    os.makedirs(a.out, exist_ok=True)
    unwritable = []
    targets = collections.defaultdict(list)
    nsenses = 0
    with open(os.path.join(a.out, 'enessb.lx'), 'w', encoding='latin-1') as fs:
        fs.write('%% English bulk vocabulary, generated at build time; the core wins.\n')
        for lemma in sorted(entries):
            ss, ts = [], []
            for k, (pos, parts, target, senses) in enumerate(entries[lemma], 1):
                name = '%s%d' % (lemma.lower(), k)
                slots = []
                if pos == 'v':
                    slots = verb_slots(set().union(*[fr for _, fr in senses]) if senses else set())
                ss.append(' '.join(parts[:1] + ['(sn %s)' % name] + parts[1:] + slots))
                ts.append('%s %s' % (name, target))
            line = lemma + ' < ' + ' < '.join(ss) + '\n'
            if not latin1(line, *ts):
                unwritable.append(lemma)
                continue
            fs.write(line)
            targets[lemma] += ts
            nsenses += len(ss)
    nmw = es.write_mw_and_targets(os.path.join(a.out, 'enessmw.lx'), os.path.join(a.out, 'enestb.lx'),
                                  'Multiword senses of the English bulk vocabulary under their head words',
                                  'Spanish words of the English bulk vocabulary', mw, targets, unwritable)

    lines = ['imported %d English lemmas (%d senses), refused %d; %d multiword senses, %d left out; '
             '%d lemmas with forms the English morphology reads otherwise; %d parts of speech the core hides'
             % (len(entries) - len(unwritable), nsenses, len(refused), nmw, len(mwleft), len(unread), len(hidden))]
    lines += ['refused: %s %s: %s' % x for x in refused]
    lines += ['forms not read as %s %s (not in the tables of data/en): %s' % (l, p, ' '.join(fs[:8]))
              for l, p, fs in unread]
    lines += ['multiword left out: %s: %s' % x for x in mwleft]
    lines += ['the core has %s without its %s (%s)' % x for x in hidden]
    lines += ['%s is the plural of the core noun %s' % (k[0], plural_of_core(k[0], core)) for k in plurals]
    lines += ['not in ISO-8859-1: %s' % l for l in unwritable]
    if a.report:
        with open(a.report, 'w', encoding='utf-8') as f:
            f.write('\n'.join(lines) + '\n')
    print(lines[0])
    return 0


latin1 = es.latin1


# Parts of speech of multiword entries that stand for one word of the
# grammar; phrases of function words are the grammar's own business.
MWPOS = {'n', 'v', 'adv'}
MWWORD = re.compile(r"^[a-z]+$")


def definite_articles(path):
    """The core's words with a one-word definite determiner sense (the)."""
    out = set()
    with open(path, encoding='latin-1') as f:
        for line in f:
            if line.startswith('%') or ' < ' not in line:
                continue
            k, v = line.rstrip('\n').split(' < ', 1)
            if any(t.split()[:1] == ['det'] and 'def' in t.split() for t in v.split(' < ')):
                out.add(k.strip())
    return out


def opens_noun_phrase(words, h, core, definite):
    """Whether an adverb phrase is the definite article before a last word
    that the core has as an adjective (the same): a noun phrase of its
    own, and read as one adverb it would take the noun phrase it opens
    (the same car)."""
    return (h == len(words) - 1 and h > 0 and 'adj' in core.get(words[h], ())
            and all(w in definite for w in words[:h]))


def multiwords(mwpairs, core, entries, mrf, a):
    """English multiword senses: head -> [(sense text, sense name, target)],
    and the entries left out with the reason. A noun compound's head is its
    last word, a verb phrase's its first (the dictionary's # marks it);
    every word must be one the lexicons read, and the Spanish head word one
    the generator inflects."""
    known = set(core) | set(entries)
    # A verb phrase the core has (turn off, pick up) keeps the core's frame,
    # with its object; the dictionary gives none.
    corephrasal = core_sense_bases(a.core)
    definite = definite_articles(a.core)
    out = collections.defaultdict(list)
    left = []
    names = collections.Counter()
    seen = set()
    for sl, pos, tl, tt in sorted(mwpairs):
        if pos not in MWPOS:
            continue
        words, hashed = es.split_hash(sl)
        key = (tuple(words), pos)
        if key in seen:
            continue
        phrase = ' '.join(words)
        if not all(MWWORD.match(w) for w in words):
            left.append((phrase, 'a word of other characters than letters'))
            seen.add(key)
            continue
        h = hashed if hashed is not None else (0 if pos == 'v' else len(words) - 1)
        head = words[h]
        odd = [w for i, w in enumerate(words) if w not in known]
        if odd:
            left.append((phrase, 'no reading for ' + ' '.join(odd)))
            seen.add(key)
            continue
        if pos == 'v' and '_'.join(words) in corephrasal:
            left.append((phrase, 'the core has the verb phrase'))
            seen.add(key)
            continue
        if pos == 'adv' and opens_noun_phrase(words, h, core, definite):
            left.append((phrase, 'the article and an adjective open a noun phrase'))
            seen.add(key)
            continue
        swords = tl.replace('#', '').split()
        if not swords or not all(SWORD.match(w) for w in swords):
            continue
        # The Spanish phrase inflects its first word (casa de campo, dar
        # cuenta); a single Spanish word inflects as it stands.
        cls = 0
        if pos in CLASSES:
            g = next((t for t in tt if t in ('m', 'f', 'mf')), '')
            cls = spanish_class(mrf, swords[0], pos, g)
            if cls is None:
                left.append((phrase, 'the Spanish generator does not inflect ' + swords[0]))
                seen.add(key)
                continue
        if len(swords) == 1:
            target = swords[0]
        else:
            rest = ' '.join(swords[1:])
            target = '(%s // %s)' % (swords[0], rest if len(swords) == 2 else '"%s"' % rest)
        if cls:
            target += ' (Paradigm %d)' % cls
        seen.add(key)
        before, after = tuple(reversed(words[:h])), tuple(words[h + 1:])
        rest = '(%s)' % ' '.join(before) + (' (%s)' % ' '.join(after) if after else '')
        base = '_'.join(words)
        names[base] += 1
        name = '%s%d' % (base, names[base])
        slots = ['(subj n)'] if pos == 'v' else []
        out[head].append((' '.join(['(%s %s)' % (pos, rest), '(sn %s)' % name] + slots), name, target))
    return out, left


if __name__ == '__main__':
    sys.exit(main())
