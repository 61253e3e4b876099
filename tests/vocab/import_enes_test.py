#!/usr/bin/env python3
"""The English-Spanish vocabulary importer over a small fixture dictionary:
each English lemma gets its part of speech and the Spanish word the
generator inflects, with that word's class (and a noun's gender); a lemma
whose Spanish words the generator cannot inflect is refused and reported;
the core's lemmas stay out, another spelling gets a key of its own; forms the
English morphology does not read back are reported; multiword entries go
under their head word.

usage: import_enes_test.py IMPORT_ENES.PY QXCLASSFIT_ENES DATADIR MORPHDIR
"""
import importlib.util
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from import_test import att  # noqa: E402  (the lt-print listing writer)

MORF = [
    ('walk', 'walk<vblex><inf>'), ('walks', 'walk<vblex><pri><p3><sg>'),
    ('walked', 'walk<vblex><past>'), ('walked', 'walk<vblex><pp>'), ('walking', 'walk<vblex><ger>'),
    ('bend', 'bend<vblex><inf>'), ('bent', 'bend<vblex><past>'), ('bent', 'bend<vblex><pp>'),
    ('dive', 'dive<vblex><inf>'), ('dove', 'dive<vblex><past>'), ('dived', 'dive<vblex><pp>'),
    ('city', 'city<n><sg>'), ('cities', 'city<n><pl>'),
    ('bank', 'bank<n><sg>'), ('banks', 'bank<n><pl>'),
    ('wolf', 'wolf<n><sg>'), ('wolves', 'wolf<n><pl>'),
    ('gadget', 'gadget<n><sg>'), ('gadgets', 'gadget<n><pl>'),
    ('card', 'card<n><sg>'), ('cards', 'card<n><pl>'),
    ('credit', 'credit<n><sg>'), ('credits', 'credit<n><pl>'),
    ('dog', 'dog<n><sg>'), ('dogs', 'dog<n><pl>'), ('dog', 'dog<vblex><inf>'),
    ('quick', 'quick<adj><sint>'), ('quicker', 'quick<adj><sint><comp>'),
    ('quickest', 'quick<adj><sint><sup>'),
    ('centre', 'centre<n><sg>'), ('centres', 'centre<n><pl>'),
    ('center', 'centre<n><sg>'), ('centers', 'centre<n><pl>'),
    ('shot', 'shot<n><sg>'), ('shots', 'shot<n><pl>'),
    ('girl', 'girl<n><sg>'), ('girls', 'girl<n><pl>'),
    ('succeed', 'succeed<vblex><inf>'), ('succeeded', 'succeed<vblex><past>'),
    ('quickly', 'quickly<adv>'),
]
BIL = [
    ('walk<vblex>', 'caminar<vblex>'), ('bend<vblex>', 'doblar<vblex>'), ('dive<vblex>', 'bucear<vblex>'),
    ('city<n>', 'ciudad<n><f>'), ('bank<n>', 'orilla<n><f>'), ('bank<n>', 'banco<n><m>'),
    ('wolf<n>', 'lobo<n><m>'), ('gadget<n>', 'chisme<n><m>'), ('card<n>', 'tarjeta<n><f>'),
    ('credit<n>', 'crédito<n><m>'), ('dog<n>', 'perro<n><m>'), ('dog<vblex>', 'perseguir<vblex>'), ('quick<adj>', 'rápido<adj>'),
    ('quickly<adv>', 'rápidamente<adv>'), ('centre<n>', 'centro<n><m>'), ('shot<n>', 'tiro<n><m>'),
    ('girl<n>', 'chico<n><f>'), ('succeed<vblex>', 'tener# éxito<vblex>'),
    ('credit card<n>', 'tarjeta de crédito<n><f>'), ('give# up<vblex>', 'renunciar<vblex>'),
    ('wolf whistle<n>', 'silbido<n><m>'), ('the same<adv>', 'igual<adv>'),
    ('depend# on<vblex>', 'depender# de<vblex>'),
]
CORE = '''dog < n (sn dog1)
give < v (sn give1) (obj n)
up < adv (sn up1)
the < det sgpl def the (sn the)
same < adj (sn same1)
depend < v (sn depend1) (p on)
on < prep (sn on1)
'''
# The Spanish morphology lexicon: verbs by their stem; no chisme, no silbido.
ESMRF = '''camin < 1
dobl < 1
buce < 1
renunci < 1
depend < 2
ciudad < 910
orilla < 910
banco < 909
lobo < 909
tarjeta < 910
crédito < 909
rápido < 501
centro < 909
tiro < 909
chico < 909
chica < 910
ten < 42
'''
ESTRANS = 'banco < banco1 bank\n'
EXPECT = {  # enessb.lx
    'walk': 'v (sn walk1) (subj n)',
    'city': 'n (sn city1)',
    'quick': 'adj (sn quick1)',
    'quickly': 'adv (sn quickly1)',
    'shot': 'n (sn shot1)',  # a form of the tables (shoot shot shot), a noun of its own
    'centre': 'n (sn centre1)',
    'center': 'n (sn center1)',  # another spelling, under its own key
}
TARGETS = {  # enestb.lx
    'walk': 'walk1 caminar (Paradigm 1)',
    'city': 'city1 (ciudad f) (Paradigm 910)',
    'bank': 'bank1 (banco m) (Paradigm 909)',
    'wolf': 'wolf1 (lobo m) (Paradigm 909)',
    'quick': 'quick1 rápido (Paradigm 501)',
    'quickly': 'quickly1 rápidamente',
    'center': 'center1 (centro m) (Paradigm 909)',
    'girl': 'girl1 (chica f) (Paradigm 910)',  # chico with a feminine tag
    'succeed': 'succeed1 (tener // éxito) (Paradigm 42)',
}
MULTI = {  # enessmw.lx
    'card': '(n (credit)) (sn credit_card1)',
    'give': '(v () (up)) (sn give_up1) (subj n)',
}
MTARGETS = {'card': 'credit_card1 (tarjeta // "de crédito") (Paradigm 910)',
            'give': 'give_up1 renunciar (Paradigm 1)'}
REPORTED = [
    'refused: gadget n: the Spanish generator inflects none of chisme',
    'forms not read as dive v (not in the tables of data/en): dove',
    'multiword left out: wolf whistle: no reading for whistle',
    # as one adverb it would take the noun phrase it opens (the same car)
    'multiword left out: the same: the article and an adjective open a noun phrase',
    'the core has dog without its v (perseguir)',  # the core wins by key
    # its frame takes "on" with the object the dictionary's phrase lacks
    'multiword left out: depend on: the core has the verb phrase',
]
ABSENT = ['dog', 'gadget']  # the core's, refused

# WordNet's sentence frames to the English verb's slots.
FRAMES = [
    (set(), ['(subj n)']),
    ({2, 22}, ['(subj n)']),
    ({8, 9}, ['(subj n)', '(obj n)']),
    ({8, 26}, ['(subj n)', '(obj n thatc)']),
    ({28}, ['(subj n)', '(obj inf)']),
    ({14, 15}, ['(subj n)', '(obj n)', '(iobj n)']),
    ({24}, ['(subj n)', '(obj n)', '(comp inf)']),
    ({25}, ['(subj n)', '(obj n)', '(comp binf)']),
]


def main():
    imp, classfit, datadir, morphdir = sys.argv[1:5]
    spec = importlib.util.spec_from_file_location('vocab_import_enes', imp)
    mod = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(mod)
    bad = ['verb_slots(%r): got %r, want %r' % (fr, mod.verb_slots(fr), want)
           for fr, want in FRAMES if mod.verb_slots(fr) != want]
    with tempfile.TemporaryDirectory() as tmp:
        for name, pairs in (('morf.att', MORF), ('bil.att', BIL)):
            with open(os.path.join(tmp, name), 'w', encoding='utf-8') as f:
                f.write(att(pairs))
        files = {'core.lx': CORE, 'esmrf.lx': ESMRF, 'estrans.lx': ESTRANS}
        for name, text in files.items():
            with open(os.path.join(tmp, name), 'w', encoding='latin-1') as f:
                f.write(text)
        out = os.path.join(tmp, 'out')
        subprocess.run([sys.executable, imp, '--core', os.path.join(tmp, 'core.lx'),
                        '--esmrf', os.path.join(tmp, 'esmrf.lx'), '--estrans', os.path.join(tmp, 'estrans.lx'),
                        '--classfit', classfit, '--datadir', datadir, '--morph', morphdir,
                        '--out', out, '--wordnet', os.path.join(tmp, 'none'),
                        '--report', os.path.join(tmp, 'r.txt'),
                        '--morf-att', os.path.join(tmp, 'morf.att'),
                        '--bil-att', os.path.join(tmp, 'bil.att')], check=True)

        def entries(name):
            with open(os.path.join(out, name), encoding='latin-1') as f:
                return dict(l.rstrip('\n').split(' < ', 1) for l in f if ' < ' in l)
        src, tgt, multi = entries('enessb.lx'), entries('enestb.lx'), entries('enessmw.lx')
        report = open(os.path.join(tmp, 'r.txt'), encoding='utf-8').read().splitlines()
    for table, got, what in ((EXPECT, src, 'entry'), (TARGETS, tgt, 'target'), (MULTI, multi, 'multiword')):
        for k, v in table.items():
            if got.get(k) != v:
                bad.append('%s (%s): got %r, want %r' % (k, what, got.get(k), v))
    for k, v in MTARGETS.items():
        if v not in tgt.get(k, '').split(' < '):
            bad.append('%s (multiword target): %r not in %r' % (k, v, tgt.get(k)))
    for line in REPORTED:
        if line not in report:
            bad.append('the report lacks %r' % line)
    for k in ABSENT:
        if k in src:
            bad.append('%s must stay out, got %r' % (k, src[k]))
    if any(l.startswith('forms not read as bend ') for l in report):
        bad.append('bent is a form of the English tables and must read as bend')
    for b in bad:
        print('FAIL ' + b)
    if not bad:
        print('English vocabulary import: %d entries as expected' % len(EXPECT))
    return 1 if bad else 0


if __name__ == '__main__':
    sys.exit(main())
