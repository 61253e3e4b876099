// Target features of a node: computed from its source phrase and its place
// in the tree, with agreement made by sharing pairs instead of copying
// values. The list is built by pushing on its front; sort_features fixes
// the final order once transfer is done.
#include "base/feas.h"
#include "base/list.h"
#include "base/records.h"
#include "base/sgh.h"
#include "base/term.h"
#include "base/wstr.h"
#include "transfer/tfeas.h"
#include "transfer/tfpriv.h"
#include "transfer/tnode.h"

namespace qx {

using namespace tfx;

namespace {

// The computation of one node: the pairs pushed so far and what they are
// computed from.
struct Feas {
  sgh* g;
  list* nodes;
  tnode* n;
  phrase* p;
  // noun_agreement and adj_row may replace it, and lang_features gets whatever it holds at the
  // end, not the list target_features was called with.
  term* agree;  // the agreement source as finally chosen
  // Grows at the front, and get_fea returns the first match, so a second push of an attribute
  // would hide the earlier pair.
  term* out = nullptr;
  int kind = -1;  // number kind of a noun or adjective (lnum, olnum)
  // Set together with IsCoord T. It must be known before by_pos runs, because the prep, infto and
  // special cases read it before marking the node IsZero.
  bool coord = false;

  int has(int atom) const { return phhas(g, p, atom); }
  bool in(int slotat) const { return n->slot == slotat; }
  // Returns the pair so that a caller can keep it: target_features holds on to the POS pair, which
  // adv_row and prep_row may rewrite in place.
  term* push(term* pair) {
    out = Cons(PR(g), pair, out);
    return pair;
  }
  term* put(int attr, term* value) { return push(create_fea(g, attr, value)); }
  term* atom(int attr, int a) { return put(attr, A_t(PR(g), a)); }
  term* dflt(int attr) { return put(attr, tfx::dflt(g, attr, n)); }
  term* dval(int attr) { return tfx::dflt(g, attr, n); }
  // Pushes the very pair found in from, so a later change of its value shows in both nodes. When
  // from has no such pair, the new one belongs to this node alone and is not added to from.
  term* share(int attr, term* from, term* value) { return push(share_fea(g, attr, from, value)); }
  // Unlike share, a value that is not null overwrites the one already in from's pair, and so
  // changes the other node too.
  term* own(int attr, term* from, term* value) { return push(own_fea(g, attr, from, value)); }
  void ssem() { put(tf_SSem, semterms()); }
  term* semterms() const;
};

// Extra terms of the phrase; a date gets its marks (tma, day or month).
term* Feas::semterms() const {
  term* x = p->extra;
  term* s = p->head ? p->head->senseterm : nullptr;
  if (!dateswitch(g) || !ispair(s) || !ateq(car(s), a_date)) return x;
  if (has(a_tma)) x = Cons(PR(g), A_t(PR(g), a_tma), x);
  // True when element i of the date term exists and is not the atom u; a term too short for i
  // counts as not given.
  auto given = [&](int i) {
    term* e = s;
    for (int k = 0; k < i; ++k) e = cdr(e);
    return ispair(e) && !ateq(car(e), a_u);
  };
  // Elements 1 and 2 win over element 3: (date u 5 3) gets dy, while (date u u 3) gets mo. With
  // none of the three given, neither mark is added.
  if (given(1) || given(2))
    x = Cons(PR(g), A_t(PR(g), a_dy), x);
  else if (given(3))
    x = Cons(PR(g), A_t(PR(g), a_mo), x);
  return x;
}

bool only_digits(cst s) {
  // Null and empty text are not numbers. "1,000.5" passes and "3rd" does not; a lone "," passes
  // too, since no digit is required.
  if (!s || !*s) return false;
  for (; *s; ++s)
    if (!qx_iswdigit(*s) && *s != L'.' && *s != L',') return false;
  return true;
}

// The next daughter after the node itself, when the node is the first.
tnode* next_after_first(tnode* n) {
  // A node stands in its own daughters list to mark its place among them, so an entry before it
  // means that it has left daughters and null is returned.
  list* d = n->daughters;
  if (!d || d->p != n || !d->next) return nullptr;
  return static_cast<tnode*>(d->next->p);
}

void coordination(Feas& f) {
  if (f.has(a_cord)) {
    f.atom(tf_IsCoord, a_T);
    f.coord = true;
    return;
  }
  // Without the cord feature, only a top node with no agreement source can still count: its head
  // must be a conjunction word and the daughter right after it must sit in lconj or rconj.
  if (f.agree || !f.in(a_top)) return;
  tnode* next = next_after_first(f.n);
  if (next && (next->slot == a_lconj || next->slot == a_rconj) && f.p->head && isconj(f.g, f.p->head->hcit)) {
    f.atom(tf_IsCoord, a_T);
    f.coord = true;
  }
}

void number_kind(Feas& f) {
  int pp = phpos(f.p);
  term* s = f.p->head ? f.p->head->senseterm : nullptr;
  if (!numswitch(f.g) || (pp != a_noun && pp != a_adj) || !s) return;
  // The general kind num is split by the head's sense text: "1,000" gives lnum, a text with
  // letters gives olnum. Kinds other than these three leave kind at -1, so no AType comes from it.
  int k = num_type(f.g, f.p, s);
  if (k == a_num)
    f.kind = only_digits(f.p->head->sense) ? a_lnum : a_olnum;
  else if (k == a_lnum || k == a_olnum)
    f.kind = k;
}

// A subject noun counts only when it fills its verb's first slot.
bool counts_as_subject(Feas& f) {
  return f.n->mother && get_fill1_node(f.g, f.nodes, f.n->mother) == f.n;
}

void noun_agreement(Feas& f) {
  term* a = f.agree;
  // Both copies are cleared, so the Case share in noun_row and the lang_features call also see no
  // agreement source.
  if (f.in(a_subj) && !counts_as_subject(f)) a = f.agree = nullptr;
  tnode* m = f.n->mother;
  // The pronoun's mother m is the verb of the relative clause, in slot nrel, so m's own mother is
  // the antecedent.
  bool relpron = f.in(a_subj) && a && f.has(a_pron) && f.has(a_wh) && m && m->slot == a_nrel && m->mother;
  if (relpron) {
    // The antecedent's pairs: the relative clause agrees with it.
    f.agree = m->mother->features;
    // The defaults fill only what the antecedent leaves open; a value it already has is kept, and
    // a pair it lacks is made new for the pronoun.
    for (int attr : {tf_Person, tf_Formality, tf_Number, tf_Gender}) f.share(attr, f.agree, f.dval(attr));
    return;
  }
  f.dflt(tf_Person);
  f.dflt(tf_Formality);
  f.dflt(tf_Number);
  if (f.in(a_subj) && a)
    f.own(tf_Gender, a, f.dval(tf_Gender));  // the verb sees the subject's gender
  else if (f.in(a_nadj) && f.has(a_num))
    f.share(tf_Gender, a, f.dval(tf_Gender));
  else
    f.dflt(tf_Gender);
}

void noun_row(Feas& f) {
  f.dflt(tf_NType);
  noun_agreement(f);
  // The order of the tests decides: gen wins over every slot rule. A noun with num in nnoun, or in
  // nadj when it is no propn, falls through to the last branch and shares the Case of its
  // agreement source.
  if (f.has(a_gen))
    f.atom(tf_Case, a_gen);
  else if ((f.in(a_nnoun) && !f.has(a_num)) || (f.in(a_nadj) && !f.has(a_propn) && !f.has(a_num)))
    f.atom(tf_Case, tf_cmp);
  else if ((f.in(a_nadj) || f.in(a_nprop)) && f.has(a_propn))
    f.atom(tf_Case, a_nom);
  else
    f.share(tf_Case, f.agree, f.dval(tf_Case));
  f.ssem();
  if (f.has(a_pron)) {
    f.dflt(tf_DType);
  } else {
    // Pairs with a null value: get_fea finds them, so a later set_fea fills the pair in place
    // instead of pushing a second one.
    f.put(tf_NClass, nullptr);
    f.put(tf_CClass, nullptr);
  }
  f.dflt(tf_HasWh);
  if (f.kind >= 0) f.atom(tf_AType, f.kind);
}

// The subject's features of a verb, when it has a subject.
bool verb_subject(Feas& f, term** s) {
  if (f.in(a_obj)) return false;
  tnode* subj = get_fill1_node(f.g, f.nodes, f.n);
  if (!subj) return false;
  *s = subj->features;
  phrase* sp = subj->source;
  // A wh pronoun subject that has no features yet can't supply agreement, so the list of the
  // clause's mother, the antecedent, stands in for it.
  if (f.in(a_nrel) && !subj->features && f.n->mother && phhas(f.g, sp, a_pron) && phhas(f.g, sp, a_wh) &&
      !phhas(f.g, sp, a_def))
    *s = f.n->mother->features;
  return true;
}

void verb_row(Feas& f) {
  sgh* g = f.g;
  bool conj = f.in(a_lconj) || f.in(a_rconj);
  // The clause level (get_lev): indep at the top, else dep.
  int lev = f.in(a_top) ? tf_indep : tf_dep;
  // A verb under an infto node counts as indep even below the top. Conjuncts are left out because
  // they share their level from agree further down.
  if (!conj && f.agree && fea_is(f.agree, tf_POS, a_infto)) lev = tf_indep;
  term* vinfl = f.dval(tf_VInfl);
  // A ving or ven form in nadj is treated like an adjective: it gets Case, PCS and Attrib, but no
  // Mood, Voice or ClLev.
  bool attrib = f.in(a_nadj) && (ateq(vinfl, a_ving) || ateq(vinfl, a_ven));
  if (ateq(vinfl, a_vfin)) f.dflt(tf_Tense);
  if (!attrib) {
    f.dflt(tf_Mood);
    f.dflt(tf_Voice);
  }
  f.put(tf_VInfl, vinfl);
  // These two pairs are the verb's own even when it has a subject; only Formality and Gender are
  // shared with the subject below.
  f.dflt(tf_Person);
  f.dflt(tf_Number);
  term* s = nullptr;
  if (verb_subject(f, &s)) {
    f.share(tf_Formality, s, f.dval(tf_Formality));
    f.share(tf_Gender, s, f.dval(tf_Gender));
  } else {
    f.dflt(tf_Formality);
    // With no subject found, Gender is tied to the mother verb instead, unless that verb heads a
    // relative clause (SSlot nrel).
    bool verbmom = fea_is(f.agree, tf_POS, a_verb) && !fea_is(f.agree, tf_SSlot, a_nrel);
    if (verbmom || f.in(a_objprep))
      f.share(tf_Gender, f.agree, f.dval(tf_Gender));
    else
      f.dflt(tf_Gender);
  }
  if (f.in(a_nadj) && (attrib || ateq(vinfl, a_gerund))) f.dflt(tf_Case);
  f.ssem();
  f.put(tf_VClass, nullptr);
  f.dflt(tf_Utter);
  term* l = A_t(PR(g), lev);
  if (!f.in(a_nadj)) {
    // A conjunct takes the ClLev pair of its agreement source, so lev counts only if that pair is
    // missing or still null.
    if (conj)
      f.share(tf_ClLev, f.agree, l);
    else
      f.put(tf_ClLev, l);
  } else if (attrib) {
    f.atom(tf_PCS, tf_posi);
    f.atom(tf_Attrib, a_T);
  } else {
    f.put(tf_ClLev, l);
  }
  f.dflt(tf_HasWh);
}

term* adj_source(Feas& f) {
  tnode* m = f.n->mother;
  // The acompar node in between is skipped, so the adjective agrees with what the comparison
  // belongs to.
  if (f.in(a_sccomp) && m && m->slot == a_acompar && m->mother) return m->mother->features;
  if (f.in(a_pred)) return get_subj_feas(f.g, f.nodes, m, f.agree);
  return f.agree;
}

void adj_row(Feas& f) {
  term* a = f.agree = adj_source(f);
  term* v = f.dval(tf_PCS);
  term* s = f.p->head ? f.p->head->senseterm : nullptr;
  // The kind found by number_kind comes first; otherwise the atom that opens the sense term is
  // tried, and -1 means no number.
  int k = f.kind >= 0 ? f.kind : ispair(s) ? t_a(car(s)) : -1;
  if (numswitch(f.g) && s && (k == a_lnum || k == a_olnum)) {
    f.atom(tf_AType, k);
    // A number adjective gets PCS posi whatever default was read above, which is why the pair is
    // pushed only later, from v.
    v = A_t(PR(f.g), tf_posi);
  }
  f.dflt(tf_Person);
  f.dflt(tf_Formality);
  bool attrib = false;
  if (a) {
    // Under a verb the adjective's default Gender overwrites the verb's, and Number stays its own.
    // Under any other source both are shared, and values already set there win.
    if (fea_is(a, tf_POS, a_verb)) {
      f.own(tf_Gender, a, f.dval(tf_Gender));
      f.dflt(tf_Number);
    } else {
      f.share(tf_Number, a, f.dval(tf_Number));
      f.share(tf_Gender, a, f.dval(tf_Gender));
    }
    // A conjunct of a predicate adjective is itself predicative, though its slot is lconj or
    // rconj; without this test the adj source would make it attributive.
    bool predconj = (f.in(a_lconj) || f.in(a_rconj)) && fea_is(a, tf_SSlot, a_pred);
    attrib = !f.in(a_pred) && !predconj && (fea_is(a, tf_POS, a_noun) || fea_is(a, tf_POS, a_adj));
  } else {
    f.dflt(tf_Gender);
    f.dflt(tf_Number);
  }
  if (attrib)
    f.share(tf_Case, a, f.dval(tf_Case));
  else
    f.dflt(tf_Case);
  f.ssem();
  f.put(tf_PCS, v);
  f.atom(tf_Attrib, attrib ? a_T : a_F);
  // The null value leaves the source's pair as it is; when there is none, the pair is made empty.
  f.share(tf_HasWh, a, nullptr);
}

void adv_row(Feas& f, term* posp) {
  f.share(tf_Case, f.agree, f.dval(tf_Case));
  f.ssem();
  f.dflt(tf_PCS);
  f.dflt(tf_HasWh);
#ifdef QX_SRC_ES
  // The POS pair is already in the list, so its value is replaced; a second pair would leave the
  // old one behind.
  if (f.has(a_partf)) irplacd(posp, A_t(PR(f.g), tf_ptcl));
#else
  (void)posp;
#endif
}

void det_row(Feas& f) {
  f.dflt(tf_DType);
  f.dflt(tf_Person);
  f.share(tf_Formality, f.agree, A_t(PR(f.g), tf_formal));
  f.dflt(tf_Number);
  f.dflt(tf_Gender);
  f.share(tf_Case, f.agree, f.dval(tf_Case));
  f.ssem();
  f.share(tf_HasWh, f.agree, nullptr);
}

// The head has no filled first frame slot.
bool no_first_filler(const phrase* p) {
  list* fr = p->head ? p->head->frame : nullptr;
  // A missing head, an empty frame, a null entry and an entry without a phrase all count as
  // unfilled.
  return !fr || !static_cast<slotph*>(fr->p) || !static_cast<slotph*>(fr->p)->ph;
}

void prep_row(Feas& f, term* posp) {
  sgh* g = f.g;
  f.atom(tf_Case, a_dat);
  f.ssem();
  // Only a bare partf preposition, with no filler and no modifiers on either side, turns into a
  // particle; one in pred under an nrela node stays a preposition.
  if (f.has(a_partf) && no_first_filler(f.p) && !f.p->lmods && !f.p->rmods &&
      !(f.in(a_pred) && fea_is(f.agree, tf_SSlot, a_nrela))) {
    irplacd(posp, A_t(PR(g), tf_ptcl));
    // A coordinated preposition over particles is a particle too.
    if (fea_is(f.agree, tf_POS, a_prep) && fea_is(f.agree, tf_IsCoord, a_T))
      irplacd(get_fea(f.agree, tf_POS), A_t(PR(g), tf_ptcl));
  }
  // The null value only links the preposition to the verb's Gender pair, so nothing in the verb's
  // list changes.
  if (f.in(a_vprep) && fea_is(f.agree, tf_POS, a_verb)) f.share(tf_Gender, f.agree, nullptr);
#ifndef QX_SRC_ES
  if (f.in(a_iobj) && !f.coord) f.atom(tf_IsZero, a_T);
#endif
}

void by_pos(Feas& f, term* posp) {
  switch (phpos(f.p)) {
    case a_noun: return noun_row(f);
    case a_verb: return verb_row(f);
    case a_adj: return adj_row(f);
    case a_adv: return adv_row(f, posp);
    case a_det: return det_row(f);
    case a_prep: return prep_row(f, posp);
    case a_qual:
      f.share(tf_Case, f.agree, f.dval(tf_Case));
      f.ssem();
      f.dflt(tf_PCS);
      return;
    // Unlike most cases here, infto and special push no SSem pair.
    case a_infto:
      if (!f.in(a_top) && !f.coord) f.atom(tf_IsZero, a_T);
      return;
    case a_special:
      if (f.in(a_nposs) && !f.coord) f.atom(tf_IsZero, a_T);
      return;
    case a_incomplete: f.atom(tf_IsZero, a_T); return;
    default: f.ssem(); return;
  }
}

}  // namespace

term* target_features(sgh* g, list* topcell, tnode* n, term* agree) {
  if (!n) return nullptr;
  Feas f{g, topcell, n, n->source, agree};
  if (!f.p) {
    // A node without a source phrase has only its slot to go by.
    f.atom(tf_SSlot, n->slot);
    return lang_features(g, nullptr, f.out, agree, n->slot);
  }
  term* posp = f.atom(tf_POS, phpos(f.p));
  f.atom(tf_SSlot, n->slot);
  // This and number_kind must run before by_pos, whose rows read coord and kind.
  coordination(f);
  number_kind(f);
  by_pos(f, posp);
  int opt = srcopt(g, n);
  if (opt != a_nop) f.atom(tf_SSlotOpt, opt);
  return lang_features(g, f.p, f.out, f.agree, n->slot);
}

}  // namespace qx
