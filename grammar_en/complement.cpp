// The second complements of English verbs (particles, prepositional,
// adjectival, participial and infinitival complements) and the predicate
// complement of copulas: what they allow and what it costs.
#include <cwchar>

#include "base/chart.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/wordlists.h"
#include "grammar_en/ensyn.h"
#include "grammar_en/fillctx.h"
#include "grammar_en/fillers.h"
#include "parser/access.h"
#include "parser/filltest.h"
#include "parser/modacc.h"
#include "parser/punct.h"
#include "parser/slotacc.h"

namespace qx {

using namespace enf;

namespace {

// The furthest a complement may stand beyond the verb's object.
constexpr int kMaxObjDistance = 10;
// A noun or adjective predicate right of a verb whose object is open.
constexpr double kOpenObjectPred = 3.0;
// A bare-infinitive predicate whose subject is not a clause.
constexpr double kBarePred = 1.0;
// A bare -ing adjective predicate that is also an intransitive verb's -ing.
constexpr double kIngAdjPred = 1.0;
// A prepositional phrase after a verb whose object is open, where another
// reading of the verb has the preposition as particle and an object.
constexpr double kParticleObject = 2.0;

bool inseg(sgh* g, int p) { return p >= 1 && p <= g->chart.nwords; }
bool lcat(sgh* g, int p, cst w) {
  st x = nullptr;
  return inseg(g, p) && Wlcword(g, p, &x) && x && std::wcscmp(x, w) == 0;
}
// The word before the head word of p ("the word before H's head word").
bool wordbefore(sgh* g, const phrase* p, cst w) { return lcat(g, p->head->wid - 1, w); }
bool nextpf(sgh* g, const phrase* p, int pos, int f) {
  int n = p->head->wid + 1;
  return inseg(g, n) && Wordpf(g, n, pos, f);
}
bool compound(cst w) { return w && (std::wcschr(w, L' ') || std::wcschr(w, L'-') || std::wcschr(w, L'/')); }
bool senseis(const phrase* p, cst s) { return p->head->sense && std::wcscmp(p->head->sense, s) == 0; }
bool lcwordis(const phrase* p, cst s) { return p->head->lcword && std::wcscmp(p->head->lcword, s) == 0; }
bool has(sgh* g, const phrase* p, int a) { return p && Hasffea(g, &p->fea, a); }
// The outermost modifier of a list (the rightmost right or leftmost left).
mod* outer(const list* l) { return l ? static_cast<mod*>(l->p) : nullptr; }
// A word of p's head offers the slot with the option in its frame.
bool offers(sgh* g, phrase* p, int slotat, int opt) { return Headslotopt(g, p, slotat, opt); }
// F's leftmost left modifier fills nadj with a head that takes a noun
// object or complement (a verb before the noun, "a winning team").
bool nadj_takes_n(sgh* g, const phrase* f, phrase** x) {
  mod* m = nullptr;
  if (!mfirstlmod(f, &m, x) || m->slotat != a_nadj) return false;
  return offers(g, *x, a_obj, a_n) || offers(g, *x, a_comp, a_n);
}

// The cost per word between the object's head word and the complement.
double distance_rate(int d) {
  if (d < 3) return 0.1;
  if (d < 5) return 0.2;
  if (d < 7) return 0.4;
  if (d < 9) return 0.6;
  return 0.8;
}

// Step 1: a complement right of the object, not too far from it.
int comp_distance(Fillctx& c) {
  sgh* g = c.g;
  phrase* o = nullptr;
  if (!c.side) return 1;
  if (rmodph(c.H, a_obj, &o)) {
    if (c.O == a_lo || c.O == a_p) {
      int d = c.H->rb - o->rb;
      if (d > kMaxObjDistance) return 0;
      *c.cost += 0.1 * d;
    } else {
      // A relative clause set off by commas does not push an infinitive
      // or gerund away from its verb.
      mod* r = onlymod(o->rmods);
      bool commarel = pos(o) == a_noun && r && r->slotat == a_nrel && Npuncid(g, r->ph->lb, kComma) &&
                      Npuncid(g, r->ph->rb, kComma);
      if (!(commarel && (c.O == a_inf || c.O == a_ing))) {
        int d = c.H->rb - o->head->rb;
        if (d > kMaxObjDistance) return 0;
        *c.cost += d * distance_rate(d);
      }
    }
  }
  if (eobslot(c.H, a_objprep) && !(pos(c.f) == a_prep && c.fh(a_ri1)) && c.O != a_inf) return 0;
  return 1;
}

// Step 2.1: a locative noun or adverb as complement.
int comp_lo(Fillctx& c) {
  sgh* g = c.g;
  if (nounf(g, c.f, a_locnoun)) {
    if (c.hh(a_gerund)) return 0;
    if (verbf(g, c.h, a_sta) && nounf(g, c.f, a_meas)) {
      if (!c.hh(a_ri1)) return 0;
      *c.cost += 1.0;
    }
  }
  if (pos(c.f) == a_noun && c.side) {
    if (c.hh(a_ri3) || (nounf(g, c.f, a_way) && eobslot(c.H, a_obj))) return 0;
    if (!c.hh(a_ri1) && !(citeis(c.F, L"there") && Head2slotopt(g, c.H, a_obj, a_n, a_comp, a_inf))) *c.cost -= 1.0;
    Addffea(g, c.h, a_ri2);
  } else if (pos(c.f) == a_noun) {
    if (!c.hh(a_invertv)) return 0;
    Addffea(g, c.h, a_le1);
  } else if (pos(c.f) == a_adv && c.side && !c.hh(a_ri1)) {
    *c.cost -= 1.0;
  }
  return 1;
}

// Step 2.3: a participle as complement. Returns the answer.
int comp_en(Fillctx& c) {
  sgh* g = c.g;
  if (hasrmod(c.H, a_vsubconj) || (c.punct && !c.hh(a_ri1))) return 0;
  if (eslotopt(c.H, a_comp, a_a) && Headpos(g, c.F, a_adj)) *c.cost += 0.8;
  if (citeis(c.H, L"have") && !c.hh(a_ri1)) *c.cost += 0.5;
  if (hasrmod(c.H, a_vprep)) *c.cost += 1.0;
  if (rmodslotopt(c.F, a_subj, a_agent))
    *c.cost -= 2.0;
  else if (rmodcite(c.F, a_comp, L"by"))
    *c.cost += 2.0;
  return satisfill(g, a_en, c.F, nullptr, c.cost);
}

// Step 2.4: an adjective complement. Returns the answer.
int comp_adj(Fillctx& c) {
  sgh* g = c.g;
  if ((citeis(c.H, L"have") && !rmodslotopt(c.H, a_obj, a_n)) || rmodslotopt(c.H, a_subj, a_agent)) return 0;
  if (eslotopt(c.H, a_obj, a_n)) {
    if (!c.fh(a_ri1)) {
      if (nextpf(g, c.F, a_noun, a_cn)) return 0;
      if (Headpos(g, c.F, a_adv) && !citeis(c.H, L"get")) *c.cost += 1.0;
    }
    *c.cost += 0.5;
  }
  if (!c.oblig && Headpf(g, c.F, a_adv, a_tmadv)) *c.cost += 1.5;
  if (c.punct) return 0;
  return Satisfied(g, c.F);
}

// Step 2.5: a noun phrase as second complement.
int comp_noun(Fillctx& c, term* test) {
  sgh* g = c.g;
  phrase* x = nullptr;
  if (nounf(g, c.f, a_pron) && !c.fh(a_wh)) return 0;
  if (!c.fh(a_le1) && Headpos(g, c.F, a_adj) && eslotopt(c.H, a_comp, a_a)) return 0;
  if (rmodslotopt(c.H, a_subj, a_agent) || hasrmod(c.H, a_vsubconj)) return 0;
  mod* r = outer(c.H->rmods);
  if (!c.fh(a_le1) && r) {
    if (!c.punct && (!test || !c.oblig) && (pos(&r->fea) == a_prep || pos(&r->fea) == a_verb)) return 0;
    if ((nounf(g, c.f, a_num) || nounf(g, c.f, a_propn)) && nounf(g, &r->fea, a_cn) && !Hasffea(g, &r->fea, a_ri1))
      *c.cost += 1.0;
  }
  if (nounf(g, c.f, a_tm)) *c.cost += 0.5;
  if (eslotopt(c.H, a_obj, a_n)) {
    if (!c.hh(a_ven)) *c.cost += 0.5;
  } else if (rmodph(c.H, a_obj, &x) && width(x) > 7) {
    *c.cost += 0.3 * (width(x) - 7);
  }
  return 1;
}

// Step 2.8: a bare infinitive ("let him go").
int comp_binf(Fillctx& c) {
  sgh* g = c.g;
  if (!c.hh(a_ri2) && citeis(c.H, L"have")) return 0;
  if (rmodslotopt(c.H, a_subj, a_agent)) return 0;
  if (c.F->head->wid >= 2 && wordbefore(g, c.F, L"to")) return 0;
  if (senseis(c.F, L"do1")) return 0;
  mod* r = outer(c.H->rmods);
  if (r && r->slotat == a_vprep && !c.punct) *c.cost += 2.0;
  if (!c.fh(a_le1) && !c.hh(a_ri1)) {
    if (Headpos(g, c.F, a_adj) || Headpos(g, c.F, a_noun)) *c.cost += 1.0;
  }
  return 1;
}

// Step 2.10: the indirect object as a complement option.
int comp_io(Fillctx& c) {
  sgh* g = c.g;
  if (nounf(g, c.f, a_num) && !c.fh(a_le1) && !c.fh(a_ri1)) {
    term* t = c.F->head->senseterm;
    if (ispair(t)) t = t->car;
    if (isatom(t) && t->n == a_olnum) return 0;
  }
  if (c.fh(a_comcord)) *c.cost += 0.5;
  if (c.fh(a_ri1)) *c.cost += 1.0;
  if (!c.fh(a_le3) && c.fh(a_detr) && c.fh(a_sg)) {
    *c.cost += 2.0;
    return 1;
  }
  if (!c.fh(a_le1) && !c.oblig) {
    if (Headpos(g, c.F, a_adj) && eslotopt(c.H, a_comp, a_a)) return 0;
    if (Headpf(g, c.F, a_adv, a_prefadv)) *c.cost += 2.0;
  }
  return 1;
}

// Step 2: F is not a preposition. 1: go on to step 5; 0: refuse; 2 and 3:
// the fill is decided, accepted (3) or refused (2).
enum Next { kRefuse = 0, kGoOn = 1, kDoneNo = 2, kDoneYes = 3 };
Next decided(int ok) { return ok ? kDoneYes : kDoneNo; }

Next comp_nonprep(Fillctx& c, term* test) {
  sgh* g = c.g;
  phrase* o = nullptr;
  switch (c.O) {
    case a_lo: return comp_lo(c) ? kGoOn : kRefuse;
    case a_pt:
      if (!c.hh(a_ri1)) *c.cost -= 1.0;
      return kGoOn;
    case a_en: return decided(comp_en(c));
    case a_a: return decided(comp_adj(c));
    case a_n: return comp_noun(c, test) ? kGoOn : kRefuse;
    case a_meas: return c.fh(a_lmeas) || nounf(g, c.f, a_num) ? kGoOn : kRefuse;
    case a_inf:
      if (rmodph(c.H, a_obj, &o)) {
        if (nounf(g, &o->fea, a_wh) && c.side) return kRefuse;
        if (width(o) > 7) *c.cost += 0.3 * (width(o) - 7);
      }
      return kGoOn;
    case a_binf: return comp_binf(c) ? kGoOn : kRefuse;
    case a_ing: {
      mod* r = onlymod(c.F->rmods);
      if (Headpos(g, c.F, a_noun) && !c.hh(a_ri1) && !c.fh(a_le1) && r && !Hasffea(g, &r->fea, a_le2) &&
          eobslot(c.H, a_obj))
        *c.cost += 2.0;
      return kGoOn;
    }
    case a_io: return comp_io(c) ? kGoOn : kRefuse;
    case a_fin:
      if (c.hh(a_thatcpref)) *c.cost += 2.0;
      return kGoOn;
    case a_so:
      if (!citeis(c.F, L"so") || c.punct) return kDoneNo;
      Addffea(g, c.h, c.side ? a_ri2 : a_le1);
      return kDoneYes;
    case a_av:
      *c.cost -= 1.0;
      if (c.punct) return kDoneNo;
      return decided(Satisfied(g, c.F));
    default: return kGoOn;
  }
}

// A left padv filler of a preposition that is itself a particle-like word.
bool particle_padv(sgh* g, const phrase* x) {
  return x && (pos(x) == a_prep || advf(g, &x->fea, a_partf));
}

// "came to protest": "to" before a word that is a noun and an infinitive,
// the noun bare and singular, is the to-infinitive; a count noun of
// a place reached takes a determiner ("came to the protest"). The place
// reading is kept at this cost.
constexpr double kBareNounAfterTo = 2.0;

bool to_bare_infinitive_noun(sgh* g, const phrase* F) {
  phrase* o = nullptr;
  if (pos(F) != a_prep || !citeis(F, L"to") || !onlyrmod(F, a_objprep, &o)) return false;
  if (pos(o) != a_noun || o->lmods || o->rmods || !has(g, o, a_cn) || !has(g, o, a_sg)) return false;
  return o->head && o->lb == F->head->rb && Wordpf(g, o->head->wid, a_verb, a_vinf);
}

// Step 3.2: a preposition as particle or locative.
int prep_lo(Fillctx& c) {
  sgh* g = c.g;
  phrase *p = nullptr, *x = nullptr;
  if (!c.side) {
    if (!c.hh(a_invertv)) return 0;
    if (!c.fh(a_ri1) && !isprepparticle(c.F->head->cit)) return 0;
  } else if (c.hh(a_ri3)) {
    return 0;
  }
  if (rmodph(c.F, a_objprep, &p)) {
    if (nounf(g, &p->fea, a_tm)) return 0;
    if (pos(p) == a_verb && posf(g, c.f, a_prep, a_partf) && Firstw(g, p, L"when")) return 0;
  }
  if (compound(c.F->head->cit) && !posf(g, c.f, a_prep, a_locmp)) return 0;
  if (posf(g, c.f, a_prep, a_timep)) {
    *c.cost += 0.5;
    if (lmodph(c.F, a_padv, &x) && particle_padv(g, x)) *c.cost += 1.0;
    if (!c.hh(a_ri1) && eslot(c.H, a_obj)) *c.cost += 2.0;
  }
  if (lmodoptph(c.F, a_padv, a_av, &x) && advf(g, &x->fea, a_tmadv)) *c.cost += 1.0;
  if (to_bare_infinitive_noun(g, c.F)) *c.cost += kBareNounAfterTo;
  return 1;
}

// Step 3.8: a locative after a static verb.
void prep_static(Fillctx& c) {
  sgh* g = c.g;
  phrase *p = nullptr, *l = nullptr;
  if (verbf(g, c.h, a_sta)) {
    if (posf(g, c.f, a_prep, a_motionp) && rmodph(c.F, a_objprep, &p)) {
      *c.cost += 0.5;
      if (!eslotopt(c.H, a_obj, a_n) &&
          (Headpos(g, p, a_adv) || (lmodph(p, a_lconj, &l) && Headpos(g, l, a_adv))))
        *c.cost += 2.0;
      return;
    }
    if (rmodph(c.F, a_objprep, &p) && pos(p) == a_verb) *c.cost += 0.5;
  } else if (citeis(c.F, L"in") && c.fh(a_ri1)) {
    *c.cost += 1.5;
  }
}

// Another reading of H's head word takes the preposition word of f as its
// particle (pt) and has an object slot: "took off her shoes" is take_off
// with an object, not take with a place.
bool particle_reading(sgh* g, const phrase* h, cst word) {
  const wordframe* w = h->head;
  if (!w || !word || w->rb < 1 || w->rb > g->chart.nwords || w->rb >= kChartPos) return false;
  for (const list* l = g->chart.wphs[w->rb]; l; l = l->next) {
    auto* r = static_cast<const phrase*>(l->p);
    if (!r || r->lb != w->lb || r == h || !eslotopt(r, a_obj, a_n)) continue;
    for (const list* s = r->slots; s; s = s->next) {
      auto* sl = static_cast<const slot*>(s->p);
      for (const list* o = sl ? sl->opts : nullptr; o; o = o->next) {
        auto* op = static_cast<const slotopt*>(o->p);
        if (op && op->optat == a_pt && stmember(word, op->preps)) return true;
      }
    }
  }
  return false;
}

// Step 3: F is a preposition; a particle or locative, or a prepositional
// complement.
int comp_prep(Fillctx& c) {
  sgh* g = c.g;
  phrase* x = nullptr;
  bool lo = c.O == a_lo;
  if (citeis(c.F, L"to") && verbf(g, c.h, a_sta) && eslotopt(c.H, a_comp, a_inf) && !citeis(c.H, L"leave")) {
    if (!c.fh(a_ri1)) return 0;
    *c.cost += 2.0;
  } else if (citeis(c.F, L"up") && c.fh(a_ri1) && !c.hh(a_ri2) && citeis(c.H, L"call")) {
    return 0;
  }
  if (lo && !prep_lo(c)) return 0;
  if (c.O == a_p) {
    if (c.side && ebslotopt(c.H, c.sl, a_comp, a_pt)) return 0;
    if (posf(g, c.f, a_prep, a_nonlocp) && lmodslotopt(c.F, a_padv, a_meas)) return 0;
    if (c.side && c.oblig && Isa0(g, c.H, L"supportw") && hasrmod(c.H, a_obj)) *c.cost -= 3.0;
  }
  bool partf = posf(g, c.f, a_prep, a_partf);
  bool at37 = !c.side;
  if (c.side) {
    mod* r = outer(c.H->rmods);
    mod* rr = r ? outer(r->ph->rmods) : nullptr;
    if (!c.fh(a_ri1) && rr && (rr->slotat == a_nrela || rr->slotat == a_nrel)) {
      if (!partf) return 0;
      *c.cost += 4.0;
    }
    // Step 3.5: a particle or a complete phrase right after the verb.
    bool at36 = false;
    if (!c.hh(a_ri1) && (partf || c.fh(a_ri1))) {
      if (c.fh(a_le1)) {
        if (!lo) at37 = true;
        else if (!(lmodph(c.F, a_padv, &x) && particle_padv(g, x))) at36 = true;
      }
      if (!at37 && !at36 && !(citeis(c.F, L"by") && lo && c.fh(a_ri1))) *c.cost -= 1.0;
    }
    if (!lo) at37 = true;
    if (!at37 && !c.fh(a_le1) && Rbpf(g, c.H, a_prep, a_partf)) *c.cost += 1.0;
  }
  // A phrase right after the verb whose preposition is the particle of
  // another reading with an object: that reading takes the noun.
  if (c.side && c.O != a_pt && c.fh(a_ri1) && !c.hh(a_ri1) && eslotopt(c.H, a_obj, a_n) && !c.hh(a_ven) &&
      particle_reading(g, c.H, c.F->head->cit))
    *c.cost += kParticleObject;
  // Step 3.7.
  if (rmodslotopt(c.H, a_vnfvp, a_inf)) return 0;
  if (partf && c.fh(a_ri1) && !c.hh(a_ri1) && eobslot(c.H, a_obj)) *c.cost += 0.9;
  bool to39 = false;
  if (lmodph(c.F, a_padv, &x) && Hdprepopt(g, c.H, x->head->cits)) {
    *c.cost += 1.0;
    if (!lo) return 1;
    to39 = true;
  }
  if (!lo) return 1;
  if (!to39) prep_static(c);
  Addffea(g, c.h, c.side ? a_ri2 : a_le2);
  return 1;
}

// Step 5: punctuation, the side, and the raising.
int comp_end(Fillctx& c) {
  sgh* g = c.g;
  phrase* x = nullptr;
  if (rmodoptph(c.H, a_obj, a_ing, &x) && Hasffea(g, &x->fea, a_ri1)) return 0;
  if (c.punct && c.punct != stok::lparen) {
    if (c.punct != kComma) return 0;
    phrase* y = nullptr;
    bool comma = rmodph(c.H, a_obj, &y) ? !Commafree(g, y) : rmodph(c.H, a_comp, &y) && !Commafree(g, y);
    if (!comma) return 0;
  }
  if (!c.side) {
    if (!c.hh(a_vfin)) return 0;
    Delffea(g, c.h, a_ven);
    Delffea(g, c.h, a_vinf);
    return satorfill(g, c.F);
  }
  return eraise(c);
}

}  // namespace

int compfun(sgh* g, int side, int punct, slot* sl, int optat, term* test, int oblig, phrase* filler, phrase* head,
            feaset* ffea, feaset* hfea, phrase**, list** lmods, list** rmods, list** slots, list** added, double* cost,
            double*) {
  Fillctx c{g, side, punct, sl, optat, oblig, filler, head, ffea, hfea, lmods, rmods, slots, added, cost};
  if (!comp_distance(c)) return 0;
  if (pos(ffea) != a_prep) {
    Next n = comp_nonprep(c, test);
    if (n == kRefuse || n == kDoneNo) return 0;
    if (n == kDoneYes) return 1;
  } else if (!comp_prep(c)) {
    return 0;
  }
  return comp_end(c);
}

namespace {

// Option en: a participle as predicate ("the door was closed").
int pred_en(Fillctx& c) {
  sgh* g = c.g;
  phrase *a = nullptr, *p = nullptr;
  if (!c.side && c.hh(a_le1)) return 0;
  uint32_t nopred = ftestmask(g, a_nopred)->w[0];
  if (Headfsat(g, c.F, kPosMask | nopred, a_adj) && !hascomprmod(c.F) && !c.hh(a_ving)) {
    // An adjective reading is the better predicate, save after "how".
    if (!(c.H->head->wid >= 2 && wordbefore(g, c.H, L"how"))) return 0;
    *c.cost -= 0.5;
  }
  if (Headpf(g, c.F, a_adj, a_adjpass)) return 0;
  if (rmodoptph(c.F, a_subj, a_agent, &a)) {
    if (!eprepopt(c.F, L"by") ||
        (rmodph(a, a_objprep, &p) && (Hasffea(g, &p->fea, a_le3) || nounf(g, &p->fea, a_h))))
      *c.cost -= 2.0;
  }
  if (c.side) {
    if (haslmod(c.F, a_vprep) && !c.punct) *c.cost += 1.0;
    if (c.hh(a_ri3)) return 0;
    Addffea(g, c.h, a_ri3);
  } else {
    Addffea(g, c.h, a_le4);
  }
  return Satfillraise(g, c.F, c.added, c.cost);
}

// Option ing: a gerund or progressive predicate.
int pred_ing(Fillctx& c) {
  sgh* g = c.g;
  if (c.fh(a_le2) && !haslmod(c.F, a_vdet)) return 0;
  if (c.side) {
    if (c.hh(a_ri3)) return 0;
    Addffea(g, c.h, a_ri3);
  } else {
    if (c.hh(a_le1)) return 0;
    if (nextpf(g, c.F, a_noun, a_cn)) *c.cost += 2.0;
    if (c.punct) *c.cost += 1.0;
    Addffea(g, c.h, a_le4);
  }
  return raise(c);
}

// The head word of f has a reading as the -ing form of a verb that takes
// no object (working, coming, growing).
bool intransitive_ing(sgh* g, const phrase* f) {
  const wordframe* h = f->head;
  if (!h || h->rb < 1 || h->rb > g->chart.nwords || h->rb >= kChartPos) return false;
  for (const list* l = g->chart.wphs[h->rb]; l; l = l->next) {
    auto* r = static_cast<const phrase*>(l->p);
    if (r && r->lb == h->lb && pos(r) == a_verb && Hasffea(g, &r->fea, a_ving) && !eslot(r, a_obj)) return true;
  }
  return false;
}

// Option a: an adjective predicate ("he seems happy").
int pred_adj(Fillctx& c) {
  sgh* g = c.g;
  phrase *x = nullptr, *l = nullptr;
  // A bare -ing adjective of a verb without an object is rather the
  // progressive ("we are working").
  if (c.side && !c.fh(a_le1) && !c.fh(a_ri1) && intransitive_ing(g, c.F)) *c.cost += kIngAdjPred;
  if (c.side) {
    if (c.hh(a_ri1)) {
      if (Headpf(g, c.F, a_adv, a_tmadv)) *c.cost += 0.5;
      if (rmodph(c.H, a_vadv, &x) && lmodph(x, a_lconj, &l) && Headpos(g, l, a_adj)) *c.cost += 1.0;
    } else {
      mod* m = nullptr;
      if (mfirstlmod(c.F, &m, &x) && m->slotat == a_adjpre) {
        if (pos(&m->fea) == a_adv)
          *c.cost += 2.0;
        else if (posf(g, &m->fea, a_det, a_the) && Rbnextpf(g, c.F, a_noun, a_cn))
          *c.cost += 1.0;
      }
    }
    if (c.hh(a_ving) && Headpf(g, c.F, a_verb, a_ven)) *c.cost += 0.5;
  }
  return raise(c);
}

// The rightmost right modifier of H is its subject, after "what ...".
bool what_subject(Fillctx& c, phrase** s) {
  mod* r = outer(c.H->rmods);
  if (!r || r->slotat != a_subj || r->optat != a_n) return false;
  *s = r->ph;
  return c.H->head->wid >= 2 && wordbefore(c.g, c.H, L"what");
}

// Option lo: a locative or particle predicate ("she is in").
int pred_lo(Fillctx& c) {
  sgh* g = c.g;
  phrase *s = nullptr, *p = nullptr;
  if (c.side) {
    if (citeis(c.F, L"of") && rmodoptph(c.H, a_subj, a_n, &s) && nounf(g, &s->fea, a_cn))
      *c.cost += 2.0;
    else if (what_subject(c, &s) && (!nounf(g, &s->fea, a_pron) || c.fh(a_ri1)))
      *c.cost += 2.0;
    mod* r = outer(c.H->rmods);
    if (!c.punct && r && r->slotat == a_vprep) *c.cost += 0.5;
    Addffea(g, c.h, a_ri2);
    return raise(c);
  }
  if (c.hh(a_le1) || c.punct) return 0;
  if (!rmodph(c.F, a_objprep, &p)) {
    if (!isprepparticle(c.F->head->cit)) return 0;
    Addffea(g, c.h, a_le4);
    return 1;
  }
  if (nounf(g, &p->fea, a_tm)) return 0;
  Addffea(g, c.h, a_le4);
  return Satisfied(g, c.F);
}

// Option wh: a wh clause as predicate ("the question is who came").
int pred_wh(Fillctx& c) {
  sgh* g = c.g;
  phrase *s = nullptr, *x = nullptr, *d = nullptr;
  if (Firstw(g, c.F, L"which")) return 0;
  if (Firstw(g, c.F, L"when") && lmodph(c.H, a_subj, &s) && !nounf(g, &s->fea, a_tm) && !citeis(s, L"it") &&
      !citeis(s, L"that"))
    return 0;
  mod* m = nullptr;
  if (mfirstlmod(c.F, &m, &x) && pos(&m->fea) == a_noun && !Hasffea(g, &m->fea, a_pron) &&
      !(lmodoptph(x, a_ndet, a_dt, &d) && Hasffea(g, &d->fea, a_wh)))
    return 0;
  return raise(c);
}

// Option n, step 1: an adjective or participle read as a noun phrase
// needs a modifier to make it one.
int pred_n_shape(Fillctx& c) {
  sgh* g = c.g;
  uint32_t nopred = ftestmask(g, a_nopred)->w[0];
  if (Lbf(g, c.F, kPosMask | nopred, a_adj) || Lbpf(g, c.F, a_verb, a_ven)) {
    if (!c.fh(a_le1)) return 0;
    mod* m = onlymod(c.F->lmods);
    if (m && m->slotat == a_lconj && !Hasffea(g, &m->fea, a_le1)) return 0;
  }
  if (!c.fh(a_le1) && Headpf(g, c.F, a_verb, a_ving)) return 0;
  return 1;
}

// Option n, step 2: a noun predicate after the contracted "'s".
int pred_n_aposts(Fillctx& c) {
  sgh* g = c.g;
  phrase *l = nullptr, *s = nullptr;
  bool bare = !c.fh(a_le3) && nounf(g, c.f, a_cn);
  bool lconj_bare = lmodph(c.F, a_lconj, &l) && !has(g, l, a_le3) && nounf(g, &l->fea, a_cn);
  bool exempt = !bare && !Lbpf(g, c.F, a_noun, a_cn) && !lconj_bare;
  if (!exempt) {
    bool ok = lmodoptph(c.H, a_subj, a_n, &s) &&
              ((nounf(g, &s->fea, a_pron) && nounf(g, &s->fea, a_def)) || nounf(g, &s->fea, a_loc));
    if (!ok) return 0;
  }
  if (Lbpos(g, c.F, a_noun) && !nounf(g, c.f, a_loc)) *c.cost += 2.0;
  if (!c.hh(a_ri1) && c.punct == kComma) *c.cost += 2.0;
  return 1;
}

// Option n, steps 3 to 5: the costs of a noun predicate.
void pred_n_cost(Fillctx& c) {
  sgh* g = c.g;
  phrase *x = nullptr, *l = nullptr, *y = nullptr;
  mod* m = nullptr;
  bool adv = Headpos(g, c.F, a_adv);
  if (mfirstlmod(c.F, &m, &x) && m->slotat == a_nadj) {
    if (nadj_takes_n(g, c.F, &x))
      *c.cost += 3.0;
    else if (pos(&m->fea) == a_verb && adv)
      *c.cost += 3.0;
    else if (adv && onlymod(c.F->lmods) == m)
      *c.cost += 2.0;
  } else if (lmodph(c.F, a_lconj, &l) && nadj_takes_n(g, l, &y)) {
    *c.cost += 3.0;
  }
  bool bare = !c.fh(a_le1) && !c.fh(a_ri1);
  if (mfirstlmod(c.F, &m, &x) && m->slotat == a_ndet && citeis(x, L"that") && nounf(g, c.f, a_propn))
    *c.cost += 2.0;
  else if ((Headpf(g, c.F, a_prep, a_partf) || Headpf(g, c.F, a_adv, a_partf)) && bare)
    *c.cost += 1.0;
  if (nounf(g, c.f, a_pron) && adv && c.hh(a_pl) && bare &&
      (nextpf(g, c.F, a_verb, a_ving) || nextpf(g, c.F, a_verb, a_ven)))
    *c.cost += 1.0;
}

}  // namespace

int predfun(sgh* g, int side, int punct, slot* sl, int optat, term*, int oblig, phrase* filler, phrase* head,
            feaset* ffea, feaset* hfea, phrase**, list** lmods, list** rmods, list** slots, list** added, double* cost,
            double*) {
  Fillctx c{g, side, punct, sl, optat, oblig, filler, head, ffea, hfea, lmods, rmods, slots, added, cost};
  phrase* s = nullptr;
  if (!side && lcwordis(filler, L"aposts")) return 0;
  // An object predicate follows its object ("call him a fool"): with the
  // object still open, the one noun phrase after the verb is the object.
  if (side && (optat == a_n || optat == a_a) && eslot(head, a_obj) && !Hasffea(g, hfea, a_ven))
    *cost += kOpenObjectPred;
  switch (optat) {
    case a_en: return pred_en(c);
    case a_ing: return pred_ing(c);
    case a_a: return pred_adj(c);
    case a_lo: return pred_lo(c);
    case a_wh: return pred_wh(c);
    case a_sc:
      if (Headpf(g, filler, a_adv, a_wh) || Headpf(g, filler, a_verb, a_ven)) return 0;
      if (posf(g, ffea, a_subconj, a_thansc) || (Headpos(g, filler, a_adv) &&
                             (rmodslotopt(filler, a_sccomp, a_n) || rmodslotopt(filler, a_sccomp, a_en))))
        *cost += 2.0;
      return raise(c);
    case a_binf:
      // A bare infinitive follows "be" in a pseudo-cleft ("what he did was
      // open the door"), whose subject is a clause; otherwise the word's
      // other readings are the likelier predicate ("the doors are open").
      if (!lmodph(head, a_subj, &s) || pos(s) != a_verb) *cost += kBarePred;
      return raise(c);
    case a_inf: return satorfill(g, filler);
    case a_thatc:
      if (what_subject(c, &s)) *cost += 1.0;
      return raise(c);
    case a_n:
      if (!pred_n_shape(c)) return 0;
      if (head->head->word && std::wcscmp(head->head->word, L"aposts") == 0 && !pred_n_aposts(c)) return 0;
      pred_n_cost(c);
      return raise(c);
    default: return raise(c);
  }
}

}  // namespace qx
