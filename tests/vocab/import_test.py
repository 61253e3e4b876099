#!/usr/bin/env python3
"""The vocabulary importer over a small fixture dictionary: each lemma gets
the class whose analysis accounts for all its forms, or is refused; the
core's lemmas stay out, and so do lemmas with a form that is a function
word of the core; the lexicons come out in ISO-8859-1; multiword
entries go under their head word when every other word has a reading;
a pronominal verb, an English phrase, an irregular participle, a feminine
noun and a lemma the Spanish dictionary lacks are imported as the core
writes them; every lemma left out is reported with its reason.

usage: import_test.py IMPORT.PY QXCLASSFIT DATADIR MORPHDIR
"""
import importlib.util
import os
import subprocess
import sys
import tempfile


def att(pairs):
    """An lt-print listing with one linear path per (surface, analysis)."""
    lines, state = [], 0
    for surface, analysis in pairs:
        ins = list(surface)
        outs = []
        k = 0
        while k < len(analysis):
            if analysis[k] == '<':
                e = analysis.index('>', k)
                outs.append(analysis[k:e + 1])
                k = e + 1
            else:
                outs.append(analysis[k])
                k += 1
        n = max(len(ins), len(outs))
        ins += ['ε'] * (n - len(ins))
        outs += ['ε'] * (n - len(outs))
        prev = 0
        for x, y in zip(ins, outs):
            state += 1
            lines.append('%d\t%d\t%s\t%s\t0.000000' % (prev, state, x, y))
            prev = state
        lines.append('%d\t0.000000' % state)
    return '\n'.join(lines) + '\n'


MORF = [
    ('hablo', 'hablar<vblex><pri><p1><sg>'), ('hablamos', 'hablar<vblex><pri><p1><pl>'),
    ('habló', 'hablar<vblex><ifi><p3><sg>'), ('hablar', 'hablar<vblex><inf>'),
    ('hablare', 'hablar<vblex><fts><p1><sg>'),  # future subjunctive: not required
    ('pienso', 'pensar<vblex><pri><p1><sg>'), ('pensamos', 'pensar<vblex><pri><p1><pl>'),
    ('pensar', 'pensar<vblex><inf>'),
    ('casa', 'casa<n><f><sg>'), ('casas', 'casa<n><f><pl>'),
    ('año', 'año<n><m><sg>'), ('años', 'año<n><m><pl>'),
    ('libro', 'libro<n><m><sg>'), ('libros', 'libro<n><m><pl>'),
    ('rápido', 'rápido<adj><m><sg>'), ('rápida', 'rápido<adj><f><sg>'),
    ('rápidos', 'rápido<adj><m><pl>'), ('rápidas', 'rápido<adj><f><pl>'),
    ('trabar', 'trabar<vblex><inf>'), ('trabuxe', 'trabar<vblex><ifi><p1><sg>'),
    ('jefe', 'jefe<n><m><sg>'), ('jefes', 'jefe<n><m><pl>'),
    ('vario', 'vario<adj><m><sg>'), ('varia', 'vario<adj><f><sg>'),
    ('varios', 'vario<adj><m><pl>'), ('varias', 'vario<adj><f><pl>'),
    # a pronominal verb, read as its base
    ('casar', 'casarse<vblex><pron><inf>'), ('caso', 'casarse<vblex><pron><pri><p1><sg>'),
    ('casé', 'casarse<vblex><pron><ifi><p1><sg>'), ('casamos', 'casarse<vblex><pron><pri><p1><pl>'),
    ('posibilitar', 'posibilitar<vblex><inf>'), ('posibilita', 'posibilitar<vblex><pri><p3><sg>'),
    # an irregular participle beside a regular class
    ('reabrir', 'reabrir<vblex><inf>'), ('reabre', 'reabrir<vblex><pri><p3><sg>'),
    ('reabrimos', 'reabrir<vblex><pri><p1><pl>'), ('reabierto', 'reabrir<vblex><pp><m><sg>'),
    ('reabierta', 'reabrir<vblex><pp><f><sg>'), ('reabiertos', 'reabrir<vblex><pp><m><pl>'),
    # a feminine in -a of a noun whose class is masculine
    ('canciller', 'canciller<n><m><sg>'), ('cancilleres', 'canciller<n><m><pl>'),
    ('cancillera', 'canciller<n><f><sg>'), ('cancilleras', 'canciller<n><f><pl>'),
]
BIL = [
    ('hablar<vblex>', 'speak<vblex>'), ('pensar<vblex>', 'think<vblex>'),
    ('casa<n><f>', 'house<n>'), ('año<n><m>', 'year<n>'), ('libro<n><m>', 'book<n>'),
    ('rápido<adj>', 'fast<adj>'), ('trabar<vblex>', 'lock<vblex>'), ('jefe<n><m>', 'boss<n>'),
    ('vario<adj>', 'varied<adj>'),
    # multiword entries: fixed, with an inflected head, with a contraction
    ('por favor<adv>', 'please<adv>'), ('medio ambiente<n><m>', 'environment<n>'),
    ('jefe# de estado<n><m>', 'head# of state<n>'), ('al final<adv>', 'in the end<adv>'),
    ('lengua materna<n><f>', 'mother tongue<n>'),
    ('a ojo de buen cubero<adv>', 'at a guess<adv>'), ('sin embargo<adv>', 'nevertheless<adv>'),
    ('hablar# claro<vblex>', 'speak# plainly<vblex>'),
    ('casarse<vblex><pron>', 'get# married<vblex>'), ('posibilitar<vblex>', 'make# possible<vblex><sep>'),
    ('reabrir<vblex>', 'reopen<vblex>'), ('canciller<n>', 'chancellor<n>'),
    # in the bilingual dictionary only: regular forms; none for a verb
    ('barriga<n><f>', 'belly<n>'), ('mecer<vblex>', 'rock<vblex>'),
    # a phrase of a core verb: the core's frames and conditions decide
    ('dar# la espalda<vblex>', 'turn# away<vblex>'),
    # a name beside a head in small letters
    ('gracias a Dios<ij>', 'thank God<ij>'), ('Abu Dahdah<np><ant>', 'Abu Dahdah<np>'),
]
CORE = '''libro < n (mor_code 909) (sn libro1)
por < prep (sn por1) (objprep n)
favor < n (mor_code 911) (sn favor1)
de < prep (sn de1) (objprep n)
a < prep (sn a1) (objprep n)
el < det (mor_code 210) def (sn el1)
final < n (mor_code 911) (sn final1)
medio < adj (mor_code 501) (sn medio1)
ambiente < n (mor_code 909) (sn ambiente1)
estado < n (mor_code 909) (sn estado1)
lengua < n (mor_code 910) (sn lengua1)
claro < adj (mor_code 501) (sn claro1)
embargo < n (mor_code 909) (sn embargo1) < (adv (sin)) (sn sin_embargo1)
sin < prep (sn sin1) (objprep n)
varios < det m pl (sn varios1)
dar < v (mor_code 51) (sn dar1) (subj n) (obj n) (iobj n)
espalda < n (mor_code 910) (sn espalda1)
la < det (mor_code 210) def (sn la1)
Dios < propn m (sn dios1)
gracias < n f pl (sn gracias1)
'''
MULTI = {  # head: senses of esensmw.lx
    'favor': '(adv (por)) (sn por_favor1)',
    'ambiente': '(n (medio)) m sg (sn medio_ambiente1)',
    'jefe': '(n () (de estado)) (mor_code 909) (sn jefe_de_estado1)',
    'final': '(adv (el a)) (sn a_el_final1)',
    'materna': '(n (lengua)) f sg (sn lengua_materna1)',
    'hablar': '(v () (claro)) (mor_code 1) (sn hablar_claro1) (subj n)',
    'gracias': '(adv () (a Dios)) (sn gracias_a_dios1)',
    # parts of no reading are matched as written
    'cubero': '(adv (buen de ojo a)) (sn a_ojo_de_buen_cubero1)',
}
MTARGETS = {'favor': 'por_favor1 please', 'ambiente': 'medio_ambiente1 environment',
            'final': 'a_el_final1 "in the end"', 'hablar': 'hablar_claro1 (speak // plainly)'}
LEFT = {  # multiwords left out, and why
    'Abu Dahdah': 'no reading for Abu',
    'sin embargo': 'the core has it',
    'dar la espalda': "the core's frames of dar decide its complements",
}
EXPECT = {
    'hablar': 'v (mor_code 1) (sn hablar1) (subj n)',
    'pensar': 'v (mor_code 4) (sn pensar1) (subj n)',
    'casa': 'n (mor_code 910) (sn casa1)',
    'año': 'n (mor_code 909) (sn año1)',
    'rápido': 'adj (mor_code 501) (sn rápido1)',
    'casar': 'v (mor_code 1) (sn casar1) (subj n) (obj rflx)',
    'posibilitar': 'v (mor_code 1) (sn posibilitar1) (subj n)',
    'reabrir': 'v (mor_code 3) (sn reabrir1) (subj n)',
    'reabierto': '(ven reabrir)',
    'reabiertos': '(ven reabrir) m pl',
    'canciller': 'n (mor_code 911) (sn canciller1)',
    'cancillera': 'n (mor_code 910) (sn cancillera1)',
    'barriga': 'n (mor_code 910) (sn barriga1)',
}
TARGETS = {'año': 'año1 year', 'casa': 'casa1 house',
           'casar': 'casar1 if (x (rflx & del1)) (get // married) (xf rflxv) else (get // married)',
           'posibilitar': 'posibilitar1 (make // possible)', 'cancillera': 'cancillera1 chancellor'}
REFUSED = {  # lemmas left out, and why
    'mecer v': 'no forms in the Spanish dictionary',
    'trabar v': 'no class accounts for all of',
}


# The grammar's semantic types from WordNet's files and frames:
# (part of speech, [(lexicographer file, frames) of the first senses]).
SEMTYPES = [
    (('v', [(38, {2, 22})]), ['motion_v', 'trueintrans', 'human_agent']),
    (('v', [(32, {8, 26}), (32, {9})]), ['sayv', 'truetrans', 'human_agent']),
    (('v', [(32, {8})]), ['truetrans', 'human_agent', 'nhuman_object']),
    (('v', [(37, {1, 10})]), ['sentiment_v', 'nhuman_agent']),
    (('v', [(40, {8, 14})]), ['truetrans', 'human_agent', 'nhuman_object', 'human_goal']),
    (('n', [(5, set())]), ['st_animal']),
    (('n', [(18, set())]), []),
    (('adj', [(5, set())]), []),
]


def main():
    imp, classfit, datadir, morphdir = sys.argv[1:5]
    spec = importlib.util.spec_from_file_location('vocab_import', imp)
    mod = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(mod)
    wrong = [(args, mod.semtypes(*args), want) for args, want in SEMTYPES if mod.semtypes(*args) != want]
    with tempfile.TemporaryDirectory() as tmp:
        for name, pairs in (('morf.att', MORF), ('bil.att', BIL)):
            with open(os.path.join(tmp, name), 'w', encoding='utf-8') as f:
                f.write(att(pairs))
        core = os.path.join(tmp, 'core.lx')
        with open(core, 'w', encoding='latin-1') as f:
            f.write(CORE)
        out = os.path.join(tmp, 'out')
        subprocess.run([sys.executable, imp, '--core', core, '--morph', morphdir,
                        '--classfit', classfit, '--datadir', datadir, '--out', out,
                        '--wordnet', os.path.join(tmp, 'none'), '--report', os.path.join(tmp, 'r.txt'),
                        '--morf-att', os.path.join(tmp, 'morf.att'),
                        '--bil-att', os.path.join(tmp, 'bil.att')], check=True)
        def entries(name):
            with open(os.path.join(out, name), encoding='latin-1') as f:
                return dict(l.rstrip('\n').split(' < ', 1) for l in f if ' < ' in l)
        src, tgt, multi = entries('esensb.lx'), entries('esentb.lx'), entries('esensmw.lx')
        report = open(os.path.join(tmp, 'r.txt'), encoding='utf-8').read()
    bad = ['semtypes%r: got %r, want %r' % w for w in wrong]
    for k, v in EXPECT.items():
        if src.get(k) != v:
            bad.append('%s: got %r, want %r' % (k, src.get(k), v))
    for k, v in TARGETS.items():
        if tgt.get(k) != v:
            bad.append('%s (target): got %r, want %r' % (k, tgt.get(k), v))
    for k, v in MULTI.items():
        if multi.get(k) != v:
            bad.append('%s (multiword): got %r, want %r' % (k, multi.get(k), v))
    for k, v in MTARGETS.items():
        if v not in tgt.get(k, '').split(' < '):
            bad.append('%s (multiword target): %r not in %r' % (k, v, tgt.get(k)))
    if not tgt.get('jefe', '').endswith('jefe_de_estado1 (head // "of state")'):
        bad.append('jefe: the multiword target must follow the lemma, got %r' % tgt.get('jefe'))
    for k, why in LEFT.items():
        if 'multiword left out: %s: %s' % (k, why) not in report:
            bad.append('%s must be left out: %s' % (k, why))
    if 'libro' in src:
        bad.append('libro is in the core and must stay out')
    if 'vario' in src or 'refused: vario adj: its form varios is a function word of the core' not in report:
        bad.append('vario: its form varios is the core determiner; it must be refused and reported')
    for k, why in REFUSED.items():
        if k.split()[0] in src or 'refused: %s: %s' % (k, why) not in report:
            bad.append('%s must be refused and reported: %s' % (k, why))
    for b in bad:
        print('FAIL ' + b)
    if not bad:
        print('vocabulary import: %d entries as expected' % len(EXPECT))
    return 1 if bad else 0


if __name__ == '__main__':
    sys.exit(main())
