// The English judgement of a phrase when it is closed (attached to a head,
// or standing as a complete parse) and of a complete parse as a sentence.
// Costs are lower-is-better; a 0 answer rejects the phrase.
//
// Part-of-speech tests compare the part-of-speech field: an adjective's
// code shares bits with the noun code, so a feature-subset test would
// take it for a noun.
#include <cwchar>
#include <initializer_list>

#include "base/atname.h"
#include "base/chart.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/nountag.h"
#include "base/sgh.h"
#include "base/term.h"
#include "base/tokrec.h"
#include "base/wstr.h"
#include "grammar_en/engram.h"
#include "grammar_en/ensyn.h"
#include "morph/semtype.h"
#include "parser/access.h"
#include "parser/filltest.h"
#include "parser/modacc.h"
#include "parser/parser.h"
#include "parser/punct.h"
#include "parser/pwords.h"
#include "parser/slotacc.h"

namespace qx {

namespace {

int pos(const feaset* f) { return feapos(f); }
int pos(const phrase* p) { return p ? feapos(&p->fea) : -1; }
bool has(sgh* g, const feaset* f, int a) { return f && Hasffea(g, f, a); }
bool has(sgh* g, const phrase* p, int a) { return p && Hasffea(g, &p->fea, a); }
void del(sgh* g, feaset* f, std::initializer_list<int> as) {
  for (int a : as) Delffea(g, f, a);
}
bool weq(cst a, cst b) { return a && b && !std::wcscmp(a, b); }
cst cite(const phrase* p) { return p && p->head ? p->head->cit : nullptr; }
bool citeis(const phrase* p, cst w) { return weq(cite(p), w); }
bool citein(const phrase* p, std::initializer_list<cst> ws) {
  for (cst w : ws)
    if (citeis(p, w)) return true;
  return false;
}
bool lowinitial(cst s) { return s && *s && qx_iswlower(*s); }
int nwords(sgh* g) { return g->chart.nwords; }
// The segment's markup tag.
cst segtag(sgh* g) { return g->lasttag; }

// A markup token with that match key at word boundary b.
bool tag_at(sgh* g, int b, cst key) {
  if (b < 0 || b >= kChartPos) return false;
  for (const list* l = g->chart.after[b]; l; l = l->next) {
    const token* t = static_cast<const token*>(l->p);
    if (t && weq(t->tagname, key)) return true;
  }
  return false;
}
bool tagged(sgh* g, const phrase* p, cst open, cst close) { return tag_at(g, p->lb, open) && tag_at(g, p->rb, close); }

// The outermost (leftmost) left and the innermost (leftmost) right modifier.
const mod* leftmost_l(const phrase* p) { return p && p->lmods ? static_cast<const mod*>(p->lmods->p) : nullptr; }
const mod* leftmost_r(const phrase* p) {
  const list* l = p ? p->rmods : nullptr;
  if (!l) return nullptr;
  while (l->next) l = l->next;
  return static_cast<const mod*>(l->p);
}
bool mod_is(const mod* m, int slotat, int optat = -1) {
  return m && m->slotat == slotat && (optat < 0 || m->optat == optat);
}
phrase* outer_l(const phrase* p, int slotat) {
  phrase* x = nullptr;
  return p && lmodph(p, slotat, &x) ? x : nullptr;
}
// The only right modifier of p when it fills the slot.
phrase* only_r(const phrase* p, int slotat) {
  phrase* x = nullptr;
  return p && onlyrmod(p, slotat, &x) ? x : nullptr;
}
phrase* only_l(const phrase* p, int slotat) {
  phrase* x = nullptr;
  return p && onlylmod(p, slotat, &x) ? x : nullptr;
}

// The finite-clause features a verb loses as an imperative or passive.
void drop_finite(sgh* g, feaset* f) { del(g, f, {a_vinf, a_vfin, a_vpres, a_vpast, a_sg, a_pl}); }

// ---- present or past of a form spelt alike (read, put, cut, set) ----

// The cost that puts the other reading first: the tie between the two is
// otherwise exact.
constexpr double kTenseTieCost = 0.5;

enum class TimeCue { none, past, habit };

// What a time adjunct says of the tense: "yesterday", "last week", "two
// years ago" a past; "always", "every day", "usually" a habit, which the
// present tells.
TimeCue adjunct_cue(const phrase* m) {
  if (pos(m) == a_adv) {
    if (citein(m, {L"yesterday", L"ago", L"earlier", L"recently", L"once"})) return TimeCue::past;
    if (citein(m, {L"always", L"usually", L"often", L"sometimes", L"never", L"generally", L"normally", L"rarely",
                   L"seldom", L"frequently", L"regularly", L"now", L"nowadays", L"every day", L"every_day"}))
      return TimeCue::habit;
    return TimeCue::none;
  }
  if (pos(m) != a_noun) return TimeCue::none;
  for (const list* l = m->lmods; l; l = l->next) {
    const phrase* x = static_cast<const mod*>(l->p)->ph;
    if (citein(x, {L"last", L"yesterday"})) return TimeCue::past;
    if (citein(x, {L"every", L"each"})) return TimeCue::habit;
  }
  for (const list* l = m->rmods; l; l = l->next)
    if (citeis(static_cast<const mod*>(l->p)->ph, L"ago")) return TimeCue::past;
  return TimeCue::none;
}

TimeCue clause_cue(const phrase* P) {
  for (const list* side : {P->lmods, P->rmods})
    for (const list* l = side; l; l = l->next) {
      const mod* m = static_cast<const mod*>(l->p);
      if (m->slotat != a_vadv) continue;
      TimeCue c = adjunct_cue(m->ph);
      if (c != TimeCue::none) return c;
    }
  return TimeCue::none;
}

// One thing made or done once, an object with "a" or "an" ("I read a
// book"), is a single event, which the English simple present does not
// tell without a word of habit: it is the past.
bool single_event_object(sgh* g, const phrase* P) {
  phrase* o = nullptr;
  if (!rmodph(P, a_obj, &o) || pos(o) != a_noun || !has(g, o, a_sg)) return false;
  phrase* d = nullptr;
  return lmodph(o, a_ndet, &d) && citein(d, {L"a", L"an"});
}

// Another verb reads the word as its past: "found" is the present of
// "found" and the past of "find", whose forms the tables list because
// they are irregular. The past of an auxiliary ("should" of "shall") is
// no such reading: the modal is its own word.
bool past_of_other_verb(sgh* g, const phrase* P) {
  const wordframe* w = P->head;
  if (w->rb < 1 || w->rb >= kChartPos || isfinaux(w->cit)) return false;
  for (const list* l = g->chart.wphs[w->rb]; l; l = l->next) {
    auto* r = static_cast<const phrase*>(l->p);
    if (r && r->lb == w->lb && pos(r) == a_verb && has(g, r, a_vpast) && r->head && !weq(r->head->cit, w->cit) &&
        !isfinaux(r->head->cit))
      return true;
  }
  return false;
}

// A finite clause whose verb form is present and past alike: the time
// adjuncts choose, and without them a single event is past, and so is
// the irregular past of another verb, the far more common reading
// ("the police found the car": "encontró", not "funda").
double tense_tie_cost(sgh* g, const phrase* P) {
  if (!P->head || !has(g, P, a_vfin) || !has(g, P, a_vsubj)) return 0.0;
  int w = P->head->wid;
  if (!Wordpf(g, w, a_verb, a_vpres) || !Wordpf(g, w, a_verb, a_vpast)) return 0.0;
  bool past = has(g, P, a_vpast), pres = has(g, P, a_vpres);
  if (past == pres) return 0.0;
  TimeCue c = clause_cue(P);
  if (c == TimeCue::none && (single_event_object(g, P) || (pres && past_of_other_verb(g, P)))) c = TimeCue::past;
  if (c == TimeCue::past && pres) return kTenseTieCost;
  if (c == TimeCue::habit && past) return kTenseTieCost;
  return 0.0;
}

// ---- evalphrase ----

struct Ev {
  sgh* g;
  int slot, opt;
  phrase* F;
  feaset* ff;
  phrase* H;
  feaset* hf;
  int full;
  double* C;
  bool f(int a) const { return has(g, ff, a); }
};

void verb_close(Ev& e) {
  sgh* g = e.g;
  phrase* F = e.F;
  if (e.f(a_vsubj) && Lmodfea(g, F, a_vadv, a_vpost)) *e.C += 5.0;
  st word = F->head ? F->head->word : nullptr;
  if (!e.f(a_ri1) && (weq(word, L"aposts") || weq(word, L"apostd"))) *e.C += 3.0;
  if (eslotopt(F, a_obj, a_n) && hasrmodopt(F, a_comp, a_n) && e.full) {
    *e.C += 0.2;
  } else if (citeis(F, L"be") && F->head && F->head->rb < nwords(g)) {
    if (!e.f(a_ri1) || only_r(F, a_vadv)) {
      *e.C += 1.0;
      int next = F->head->rb + 1;
      if (Wordpos(g, next, a_adj) || Wordpf(g, next, a_verb, a_ven)) *e.C += 1.0;
    }
  }
}

int verb_full(Ev& e) {
  sgh* g = e.g;
  phrase* F = e.F;
  if (e.f(a_objpref) && !hasrmod(F, a_obj) && e.opt != a_en) *e.C += 2.0;
  const mod* r1 = leftmost_r(F);
  phrase* V = nullptr;
  if (e.f(a_ving) && e.f(a_transalt) && mod_is(r1, a_obj)) {
    phrase* M = r1->ph;
    phrase* lc = outer_l(M, a_lconj);
    if (!e.f(a_le3)) *e.C += 3.0;
    else if (lc && !has(g, lc, a_le3)) *e.C += 4.0;
  } else if (e.opt == a_en && lmodoptph(F, a_vadv, a_av, &V)) {
    // A participle's adverb may not run on past the word after its own head.
    if (V->head && V->rb > V->head->rb + 1) return 0;
  }
  if (e.f(a_ving) && tagged(g, F, L"title", L"/title")) *e.C -= 1.0;
  return 1;
}

void noun_full(Ev& e) {
  sgh* g = e.g;
  phrase* F = e.F;
  if (tagged(g, F, L"term", L"/term")) {
    *e.C -= 2.0;
  } else if (tagged(g, F, L"title", L"/title")) {
    *e.C -= 1.0;
  } else if (e.f(a_cn) && e.f(a_sg) && Headpf(g, F, a_noun, a_propn) && e.slot != a_nadj && e.slot != a_nnoun) {
    // A singular common noun that could be a name.
    bool le1 = e.f(a_le1), ri1 = e.f(a_ri1);
    bool detadj = le1 && (haslmod(F, a_ndet) || haslmodopt(F, a_nadj, a_a));
    bool notname = ri1 && !only_r(F, a_nprop);
    if (!le1 && !ri1) {
      *e.C += 4.0;
    } else if (e.f(a_lcase)) {
    } else if (detadj || notname) {
      if (mod_is(leftmost_l(F), a_ndet) && g->chart.lcseg && !ri1 && !Isa(g, F, L"gname") && lowinitial(cite(F)))
        *e.C += 2.0;
    } else {
      *e.C += 4.0;
    }
  } else if (e.f(a_propn) && F->head && lowinitial(F->head->sense) && upprpn(g, F)) {
    *e.C += 4.0;
  }
  const mod* l1 = leftmost_l(F);
  if (mod_is(l1, a_nadj, a_en) && has(g, e.hf, a_propn) && Headslotopt(g, l1->ph, a_comp, a_n)) *e.C += 1.0;
}

// ---- topeval ----

struct Tp {
  sgh* g;
  phrase* P;
  bool passive = false;  // a stand-alone passive: no satisfaction test
  bool f(int a) const { return has(g, P, a); }
  void cost(double d) const { P->cost += d; }
};

int verb_top(Tp& t) {
  sgh* g = t.g;
  phrase* P = t.P;
  feaset* pf = &P->fea;
  t.cost(tense_tie_cost(g, P));
  if (t.f(a_vinf) && !t.f(a_vsubj)) {
    drop_finite(g, pf);
    Addffea(g, pf, a_vimpr);
    if (weq(segtag(g), L"sstep")) t.cost(-2.0);
    if (haslmodopt(P, a_comp, a_lo)) t.cost(0.5);
  } else if (t.f(a_ven) && !t.f(a_vsubj) && satisfill(g, a_en, P, nullptr, &P->cost) &&
             !hasrmodopt(P, a_obj, a_n) && !hasrmodopt(P, a_iobj, a_n) && !hasrmodopt(P, a_comp, a_n)) {
    drop_finite(g, pf);
    Addffea(g, pf, a_vpass);
    t.passive = true;
  } else if (t.f(a_vfin) && !t.f(a_vinf) && !t.f(a_vsubj)) {
    if (citeis(P, L"be") && hasrmodopt(P, a_pred, a_n)) return 0;
    cst tag = segtag(g);
    t.cost(tag && isnountag(tag) ? 5.0 : 2.0);
  } else {
    if (P->head && weq(P->head->lcword, L"be") && t.f(a_vsubj) &&
        !citein(outer_l(P, a_subj), {L"you", L"everyone", L"everybody"}))
      return 0;
    phrase* o = only_r(P, a_obj);
    if ((t.f(a_vpass) && haslmodopt(P, a_vnfvp, a_inf)) || (t.f(a_ven) && pos(o) == a_noun && !has(g, o, a_le3)))
      t.cost(5.0);
    else if (t.f(a_ving) && hasrmodopt(P, a_obj, a_fin))
      t.cost(1.0);
  }
  const mod* l1 = leftmost_l(P);
  if (mod_is(l1, a_vadv) && pos(l1->ph) == a_adv && has(g, l1->ph, a_introadv) && (t.f(a_vimpr) || t.f(a_vfin)))
    t.cost(-1.0);
  int n = nwords(g);
  bool allnoun = n > 0;
  for (int i = 1; i <= n && allnoun; ++i) allnoun = Wordpf(g, i, a_noun, a_cn) || Wordpos(g, i, a_conj);
  if (allnoun) {
    t.cost(1.0);
    bool vsg = (pf->w[0] & fsetmask(g, a_vsg)->w[0]) != 0;
    if (P->rb - P->lb == 2 && P->head && P->head->wid == P->lb + 2 && vsg && t.f(a_vpres)) t.cost(1.0);
  } else if (!t.f(a_ri1) && Headpf2(g, P, a_noun, a_cn, a_pl)) {
    phrase* s = only_l(P, a_subj);
    if (pos(s) == a_noun && !has(g, s, a_le1) && has(g, s, a_cn) && has(g, s, a_unitph)) t.cost(1.0);
  }
  if ((citeis(P, L"be") && eslot(P, a_pred) && !t.f(a_wh)) || eslot(P, a_auxcomp)) t.cost(2.0);
  return 1;
}

void noun_top(Tp& t) {
  sgh* g = t.g;
  phrase* P = t.P;
  int n = nwords(g);
  int prefnp = sgflag(g, SG_prefnp);
  bool forcenp = sgflag(g, SG_forcenp) != 0;
  cst tag = segtag(g);
  if (n <= 7 && prefnp) t.cost(-0.2 * (7 - n) * prefnp);
  else if (n <= 7 && tag && isnountag(tag)) t.cost(-0.2 * (7 - n));
  else if (!forcenp) t.cost(0.5);
  if (forcenp) t.cost(-1.0);
  else if (Wordpf(g, 1, a_noun, a_propn) && Wordpf(g, 1, a_verb, a_vinf)) t.cost(2.0);
  if (!t.f(a_le1) && mod_is(leftmost_r(P), a_nnfvp, a_inf) && Hdposprepopt(g, P, a_adj, L"to")) t.cost(2.0);
  if (phrase* r = only_r(P, a_nrel)) t.cost(0.1 * (r->rb - r->lb));
}

void other_top(Tp& t) {
  sgh* g = t.g;
  phrase* P = t.P;
  switch (pos(P)) {
    case a_subconj: {
      t.cost(2.0);
      phrase* x = nullptr;
      if (rmodoptph(P, a_sccomp, a_bfin, &x) && has(g, x, a_comcord)) t.cost(1.0);
      return;
    }
    case a_thatconj: t.cost(isexseg(g) ? 1.0 : 2.0); return;
    case a_adv: {
      phrase* lc = outer_l(P, a_lconj);
      bool intro = pos(lc) == a_adv && (has(g, lc, a_introadv) || has(g, lc, a_interj));
      if (t.f(a_comcord) && intro && actsa(g, L"chat")) t.cost(-6.0);
      else if (t.f(a_introadv) || t.f(a_interj) || hasrmodopt(P, a_avobj, a_n)) t.cost(-1.0);
      else t.cost(2.0);
      return;
    }
    default: t.cost(2.0); return;
  }
}

// A right adjunct of a verb whose obligatory particle is still open: the
// particle comes before any adjunct ("came back to help", never "came to
// help back"), so such a phrase would only end unsatisfied, and being the
// cheaper it would prune the verb's plain reading over the same words.
bool adjunct_before_particle(int side, int slotat, const phrase* head) {
  if (!side || !head || feapos(&head->fea) != a_verb) return false;
  if (!ebslotopt(head, nullptr, a_comp, a_pt)) return false;
  for (const list* l = head->slots; l; l = l->next)
    if (static_cast<const slot*>(l->p)->slotat == slotat) return false;
  return true;
}

}  // namespace

int evalphrase(sgh* g, int side, int slotat, slotopt*, int optat, phrase* filler, feaset* ffea, phrase* head,
               feaset* hfea, list*, int full, double* fcost, double* credit, double* window, term** extra) {
  if (!g || !filler || !ffea || !fcost) return 0;
  if (adjunct_before_particle(side, slotat, head)) return 0;
  if (credit) *credit = 0.0;
  *fcost -= filler->eval;
  Ev e{g, slotat, optat, filler, ffea, head, hfea, full, fcost};
  if (head && hfea && pos(hfea) == a_verb && has(g, hfea, a_vfin) && isfinaux(cite(head)) && window)
    *window = 1.00000001;
  phrase* M = nullptr;
  if (slotat == a_nobj && optat == a_n && has(g, hfea, a_quantn) && rmodoptph(filler, a_objprep, a_n, &M)) {
    if (extra) *extra = Tconc(&g->ptStorage, *extra, M->extra);
    if (has(g, M, a_tm)) Addffea(g, hfea, a_tm);
    else if (has(g, M, a_h)) Addffea(g, hfea, a_h);
    else if (has(g, M, a_lmeas)) Addffea(g, hfea, a_lmeas);
  } else if (pos(ffea) == a_verb) {
    verb_close(e);
  }
  if (!full) return 1;
  if (pos(ffea) == a_verb) {
    *fcost += tense_tie_cost(g, filler);
    return verb_full(e);
  }
  if (pos(ffea) == a_noun) noun_full(e);
  return 1;
}

int topeval(sgh* g, phrase* p) {
  if (!g || !p) return 0;
  Tp t{g, p};
  int n = nwords(g);
  if (sgflag(g, SG_forcenp) && pos(p) != a_noun && p->lb == 0 && p->rb == n) {
    if (n >= 2 && !(p->head && p->head->lb == 0 && p->head->rb == n)) return 0;
    if (exspanph(g, a_noun)) return 0;
  }
  if (pos(p) == a_verb) {
    if (!verb_top(t)) return 0;
  } else if (pos(p) == a_noun) {
    noun_top(t);
  } else {
    other_top(t);
  }
  if (!t.passive && !Satisfied(g, p)) {
    t.cost(1000.0);
    return 1;
  }
  t.cost(valadjust(p));
  return 1;
}

}  // namespace qx
