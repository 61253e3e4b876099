// Which default options (options.cpp) each complement option of an
// English sense brings into the word's slot frame, and the slots a frame
// gets by part of speech when the sense names none.
#include "base/atname.h"
#include "grammar_en/engram.h"
#include "morph/slotframe.h"

namespace qx {

namespace {

constexpr int kAny = kFrameAny, kOther = kFrameOther;
#define E(...) {__VA_ARGS__, -1}

// Rows in selection order; every row that matches adds its entries.
const FrameSel kSels[] = {
    // Noun phrases.
    {a_subj, a_n, FC_NOTAUX, E(0, 1, 12)},
    {a_subj, a_n, FC_AUX, E(15, 16, 18)},
    {a_obj, a_n, FC_ANY, E(24, 25, 27)},
    {a_obj, a_n, FC_QMARK, E(74)},         // what did he see?
    {a_iobj, a_n, FC_ANY, E(40)},
    {a_comp, a_n, FC_ANY, E(61, 73)},
    {a_pred, a_n, FC_ANY, E(46)},
    {a_nobj, a_n, FC_ANY, E(51)},          // an of-phrase
    {a_nid, a_n, FC_ANY, E(59)},
    {a_aobj, a_n, FC_ANY, E(57)},
    {a_avobj, a_n, FC_ANY, E(58)},
    {a_objprep, a_n, FC_ANY, E(102, 104, 107, 110)},
    {kOther, a_n, FC_ANY, E(60)},
    // Clauses as subjects: to-infinitive, that-clause, gerund, wh-clauses, for-to.
    {a_subj, a_v, FC_ANY, E(4, 6, 3, 8, 9, 7)},
    // Wh-clauses.
    {kAny, a_wh, FC_ANY, E(71)},
    {a_obj, a_wh, FC_ANY, E(28)},
    {a_subj, a_wh, FC_ANY, E(8, 9)},
    {kOther, a_wh, FC_ANY, E(74)},
    {kAny, a_wh, FC_ANY, E(75, 76)},
    {a_subj, a_whsc, FC_ANY, E(10)},
    {a_obj, a_whsc, FC_ANY, E(76)},
    {a_comp, a_whsc, FC_ANY, E(76)},
    // Finite clauses: that-clauses, and bare ones (English drops "that").
    {a_subj, a_thatc, FC_ANY, E(6)},
    {a_subj, a_fin, FC_ANY, E(6)},
    {a_obj, a_thatc, FC_VERB, E(67)},
    {a_comp, a_thatc, FC_VERB, E(67)},
    {a_pred, a_thatc, FC_VERB, E(67)},
    {a_obj, a_fin, FC_VERB, E(67, 68)},
    {a_comp, a_fin, FC_VERB, E(67, 68)},
    {a_pred, a_fin, FC_VERB, E(67, 68)},
    {a_nobj, a_thatc, FC_ANY, E(55)},
    {a_aobj, a_thatc, FC_ANY, E(55)},
    {a_nobj, a_fin, FC_ANY, E(55, 56)},
    {a_aobj, a_fin, FC_ANY, E(55, 56)},
    {kAny, a_bfin, FC_ANY, E(78)},
    {kAny, a_finv, FC_VERB, E(69, 67)},
    {kAny, a_finv, FC_NOTVERB, E(56, 55)},
    {a_obj, a_finq, FC_ANY, E(30)},
    {a_comp, a_finq, FC_ANY, E(70)},
    {a_obj, a_fina, FC_ANY, E(31)},
    // Non-finite phrases.
    {kAny, a_inf, FC_ANY, E(62)},
    {a_auxcomp, a_binf, FC_ANY, E(45)},
    {kOther, a_binf, FC_ANY, E(63)},
    {a_obj, a_ing, FC_ANY, E(32)},
    {a_pred, a_ing, FC_ANY, E(50)},
    {kOther, a_ing, FC_ANY, E(64)},
    {a_obj, a_ger, FC_ANY, E(33)},
    {a_pred, a_en, FC_ANY, E(49)},
    {kOther, a_en, FC_ANY, E(65)},
    {kAny, a_ena, FC_ANY, E(66)},
    {kAny, a_ft, FC_ANY, E(79)},
    {kAny, a_prop, FC_ANY, E(62, 67, 79)},
    // Adjectives, adverbs, particles and place phrases.
    {a_pred, a_a, FC_ANY, E(47)},
    {a_objprep, a_a, FC_ANY, E(81, 65, 64)},
    {kOther, a_a, FC_ANY, E(81)},
    {a_objprep, a_na, FC_ANY, E(104)},
    {kOther, a_na, FC_ANY, E(25)},
    {kAny, a_av, FC_ANY, E(82)},
    {kAny, a_p, FC_ANY, E(83)},
    {kAny, a_pt, FC_ANY, E(93, 94)},       // give up, go away
    {a_pred, a_lo, FC_ANY, E(48, 96)},
    {kOther, a_lo, FC_ANY, E(95, 97, 96)},
    {kAny, a_io, FC_ANY, E(80)},
    {kAny, a_meas, FC_ANY, E(100)},
    {kAny, a_nummeas, FC_ANY, E(101)},
    {kAny, a_sc, FC_ANY, E(77), /*bare=*/1},
    // Pronouns of fixed use.
    {a_subj, a_it, FC_ANY, E(13)},
    {a_obj, a_it, FC_ANY, E(34)},
    {a_obj, a_so, FC_ANY, E(35)},
    {a_comp, a_so, FC_ANY, E(99)},
    {a_obj, a_rflx, FC_ANY, E(37)},
    {a_iobj, a_rflx, FC_ANY, E(43)},
    // Quotations: before a saying verb, or after any head.
    {a_obj, a_qt, FC_ANY, E(39, 98)},
    {kOther, a_qt, FC_ANY, E(98)},
    {kAny, -1, FC_ANY, E(-1)},
};

// Subjects a verb gets when its sense names none: noun phrases, predicate
// adjectives and the gerund (smoking kills); of "be" and auxiliaries; of
// a modal (gerunds too).
const int kSubj[] = {0, 1, 12, 3, -1};
const int kAuxSubj[] = {15, 16, 18, -1};
const int kModalSubj[] = {19, 20, 22, 18, -1};
const int kModalAux[] = {45, -1};
// A preposition's object: a noun phrase, an adjective, a gerund, wh-clauses
// (about whether he comes); with pobjp also a bare prepositional phrase.
const int kObjprep[] = {102, 104, 106, 107, 110, 111, -1};
const int kPobjp[] = {113, -1};
// A subordinating conjunction's clause: finite, participle, gerund,
// adjective, noun, infinitive, place or time adverb (until now), then a
// prepositional phrase (than in Paris); with thansc a wh-clause.
const int kSccomp[] = {114, 115, 116, 117, 122, 118, 119, 121, -1};
const int kThansc[] = {73, -1};
const int kSubinfcomp[] = {123, -1};

#undef E

const FrameMap kEnglishFrames = {
    kSels, /*prep=*/83, kSubj, kAuxSubj, kModalSubj, kModalAux, /*agent=*/23,
    kObjprep, kPobjp, kSccomp, kThansc, kSubinfcomp,
};

}  // namespace

void init_framemap(sgh* g) { set_framemap(g, &kEnglishFrames); }

}  // namespace qx
