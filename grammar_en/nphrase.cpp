// Fillers of the phrases after an English noun that are not clauses with
// a subject: infinitive and participle phrases (a man to trust, the
// people living here), the noun's own complements (the fact that ..., the
// capital of France) and postposed adjective-like phrases (the people
// present, the only person available).
#include <cwchar>
#include <initializer_list>

#include "base/chart.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/sgh.h"
#include "base/tokrec.h"
#include "base/wordlists.h"
#include "grammar_en/ensyn.h"
#include "grammar_en/fillers.h"
#include "grammar_en/nounph.h"
#include "parser/access.h"
#include "parser/modacc.h"
#include "parser/punct.h"
#include "parser/slotacc.h"

namespace qx {

namespace {

using namespace nounph;
bool joined(cst w) { return w && (std::wcschr(w, L' ') || std::wcschr(w, L'-') || std::wcschr(w, L'/')); }

phrase* leftmost(const phrase* p, int* slotat) {
  mod* m = nullptr;
  phrase* x = nullptr;
  *slotat = -1;
  if (!mfirstlmod(p, &m, &x)) return nullptr;
  *slotat = m->slotat;
  return x;
}

// Past this many words between the head noun and the phrase's end, each
// further word costs the reach penalty.
constexpr int kReach = 10;
constexpr double kReachCost = 0.2;
double reach(const phrase* H) {
  int d = H->head ? H->rb - H->head->rb : 0;
  return d > kReach ? kReachCost * (d - kReach) : 0.0;
}

// The word after p's head word has a reading of that part of speech (with
// feature f when f >= 0).
bool nextreading(sgh* g, const phrase* p, int ps, int f = -1) {
  int n = p->head ? p->head->rb + 1 : 0;
  if (n < 1 || n > g->chart.nwords) return false;
  return f < 0 ? Wordpos(g, n, ps) != 0 : Wordpf(g, n, ps, f) != 0;
}

bool punct_after(sgh* g, int b) {
  if (b < 0 || b >= kChartPos) return false;
  for (const list* l = g->chart.after[b]; l; l = l->next) {
    auto* t = static_cast<const token*>(l->p);
    if (t && t->type != wordtok) return true;
  }
  return false;
}

// The participle's test of a noun premodifier: satisfied but for one
// extracted object, which may be neither a subject nor a preposition's.
int participle_ok(sgh* g, phrase* F, double* c) {
  slot* s = nullptr;
  if (!satisfill(g, a_en, F, &s, c)) return 0;
  return !s || (s->slotat != a_objprep && s->slotat != a_subj);
}

// the time being, the problem is: a participle or gerund after a noun
// that ends in a form of "be". 0 refuses.
int after_be(sgh* g, int punct, phrase* H, const feaset* f) {
  return !(punct == 0 && !has(g, f, a_le1) && Rbcite(g, H, L"be"));
}

// Option ing of nnfvpfun (before the common steps). 0 refuses.
int nnfvp_ing(sgh* g, int punct, phrase* F, phrase* H, feaset* f, feaset* h, double* c) {
  if (!after_be(g, punct, H, f)) return 0;
  if (has(g, h, a_propn)) {
    if (!lmodslotopt(H, a_ndet, a_dt)) return 0;
    if (Headpos(g, F, a_noun)) *c += 1.0;
  }
  phrase* x = nullptr;
  if (Headpos(g, F, a_noun) && !has(g, f, a_le1)) {
    // the building housing offices: a gerund that could be a noun.
    if (!has(g, f, a_ri1)) {
      *c += 1.0;
    } else if (nextreading(g, F, a_noun, a_cn)) {
      *c += 1.0;
      if (F->rb - F->lb == 2) *c += 1.0;
      if (!has(g, h, a_ri1)) *c += 1.0;
    }
  }
  if (Headpos(g, H, a_adj)) {
    if (!has(g, f, a_ri1)) *c += 1.0;
    else if (onermod(F, &x) && pos(x) == a_noun && !ph(g, x, a_le2)) *c += 1.0;
  }
  if (has(g, f, a_vpref)) *c += 1.0;
  if (same(cite(F), L"be") && !has(g, f, a_ri1)) *c += 5.0;
  if (Headpos(g, H, a_adv) && !has(g, h, a_le1)) *c += 4.0;
  if (same(cite(H), L"that")) *c += 1.0;
  if (Prevslotopt(g, F, a_obj, a_n) && onermod(F, &x) && pos(x) == a_noun && !ph(g, x, a_le3)) *c += 1.0;
  if (has(g, h, a_tm)) {
    *c += 1.0;
    if (punct != 0) *c += 1.0;
  }
  return 1;
}

// The by-phrase of a passive participle after a noun: an agent is welcome
// unless a by-slot stays open for it. No refusal.
void nnfvp_agent(sgh* g, phrase* F, double* c) {
  phrase *x = nullptr, *l = nullptr;
  bool byopen = eprepopt(F, L"by") != 0;
  if (rmodoptph(F, a_subj, a_agent, &x)) {
    if (!byopen) *c -= 2.0;
    else if (rmodcite(F, a_nobj, L"by")) *c += 2.0;
  } else if (lmodph(F, a_lconj, &l) && rmodoptph(l, a_subj, a_agent, &x) && !byopen) {
    *c -= 2.0;
  } else if (rmodcite(F, a_nobj, L"by")) {
    *c += 2.0;
  }
}

// Option en of nnfvpfun (before the common steps). 0 refuses.
int nnfvp_en(sgh* g, int punct, phrase* F, phrase* H, feaset* f, feaset* h, double* c) {
  if (!after_be(g, punct, H, f) || Headpf(g, F, a_adj, a_adjpass)) return 0;
  nnfvp_agent(g, F, c);
  if (rmodcite(F, a_vsubconj, L"so")) *c += 3.0;
  if (Headpos(g, H, a_adv) && !has(g, h, a_le1)) *c += 4.0;
  if (same(cite(H), L"that")) *c += 1.0;
  if (has(g, f, a_badvenadj) && has(g, f, a_sayv)) *c += 2.0;
  if (!has(g, f, a_ri1) && has(g, f, a_vpast)) {
    // A bare participle that could as well be a past tense is likelier
    // after "the" or "any": the man arrested.
    int at = -1;
    phrase* d = leftmost(H, &at);
    *c += has(g, h, a_cn) && at == a_ndet && citein(d, {L"the", L"any"}) ? 1.0 : 3.0;
  }
  return 1;
}

// Punctuation between the noun and its non-finite phrase.
void nnfvp_punct(sgh* g, int punct, int optat, phrase* F, phrase* H, const feaset* f, double* c) {
  phrase *x = nullptr, *l = nullptr;
  switch (punct) {
    case stok::comma:
      if (has(g, f, a_ri1)) {
        *c += 1.0;
        if (onlyrmod(F, a_obj, &x) && ph(g, x, a_cord) && lmodph(x, a_lconj, &l) && !ph(g, l, a_le3)) *c += 2.0;
      } else {
        *c += 2.0;
      }
      break;
    case stok::hyphen:
      *c += 3.0;
      if ((optat == a_ing || optat == a_en) && Npuncw(g, F->lb, L"-")) *c += 3.0;
      break;
    case stok::colon:
    case stok::sccolon:
      *c += 2.0;
      break;
    case stok::dhyphen:
      if (!(optat == a_ing && has(g, f, a_npref))) *c += 2.0;
      break;
    default:
      if (H->head && H->head->tokid == stok::dhyphen) *c += 2.0;
  }
}

}  // namespace

int nnfvpfun(sgh* g, int, int punct, slot*, int optat, term*, int, phrase* F, phrase* H, feaset* f, feaset* h,
             phrase**, list**, list**, list**, list**, double* c, double*) {
  *c += reach(H);
  if (pos(H) == a_noun && has(g, h, a_pron) && !has(g, h, a_indef) && !has(g, h, a_wh) &&
      !citein(H, {L"those", L"that", L"both"}))
    return 0;
  if (optat == a_inf) {
    phrase* T = nullptr;
    if (rmodph(F, a_tocomp, &T)) {
      if (same(sense(T), L"do1")) return 0;
      if (!ph(g, T, a_ri1) && has(g, h, a_cord)) *c += 2.0;
    }
    if (has(g, h, a_propn)) *c += 2.0;
    else if (!has(g, h, a_indef) && !has(g, h, a_wh)) *c += 1.0;
    // what to do, someone to trust
    if (has(g, h, a_wh) && !has(g, h, a_ri1) && punct == 0) *c -= 1.0;
  } else if (optat == a_ing) {
    if (!nnfvp_ing(g, punct, F, H, f, h, c)) return 0;
  } else if (optat == a_en) {
    if (!nnfvp_en(g, punct, F, H, f, h, c)) return 0;
  }
  if (haslmod(F, a_vprep)) *c += 3.0;
  if (hasrmod(F, a_vnfvp)) *c += 2.0;
  nnfvp_punct(g, punct, optat, F, H, f, c);
  if (H->rmods && H->rmods->next) *c += 1.0;
  if (has(g, h, a_num)) *c += H->head && H->head->toktype != wordtok ? 3.0 : 1.0;
  int at = -1;
  phrase* lm = leftmost(F, &at);
  if (at == a_vadv && Headpos(g, lm, a_noun)) *c += 1.0;
  if (optat == a_inf) return satorfill(g, F);
  if (optat == a_en) return participle_ok(g, F, c);
  return Satisfied(g, F);
}

namespace {

// Option fin of nobjfun: the finite clause a noun takes (the fact he
// left). 0 refuses.
int nobj_fin(sgh* g, int punct, phrase* F, phrase* H, const feaset* h, double* c) {
  int gap = F->head ? F->head->lb - F->lb : 0;
  if (gap > 15) return 0;
  *c += 0.2 * gap;
  if (!has(g, h, a_le1)) *c += 0.8;
  if (pos(F) == a_verb) {
    if (has(g, h, a_thatcpref)) *c += 2.0;
    mod* outer = H->rmods ? static_cast<mod*>(H->rmods->p) : nullptr;
    if (has(g, h, a_ri1) && !(outer && outer->slotat == a_nobj)) *c += 1.0;
    if (haslmod(F, a_vsubconj)) *c += 2.0;
  }
  if (punct != 0) {
    if (!has(g, h, a_ri1)) return 0;
    *c += 2.0;
  }
  return 1;
}

// A preposition as the noun's complement (the capital of France). Answers
// the raising of its open slots.
int nobj_prep(sgh* g, slot* sl, int optat, phrase* F, phrase* H, const feaset* f, feaset* h, list** raised,
              double* c) {
  if (optat == a_lo) {
    phrase* o = nullptr;
    if (rmodph(F, a_objprep, &o)) {
      if (ph(g, o, a_tm)) *c += 2.0;
    } else if (!isprepparticle(cite(F))) {
      return 0;
    }
  }
  if (!has(g, h, a_ri1) && !has(g, f, a_le1)) {
    *c -= 1.0;
    if (optat == a_n) *c -= 2.0;
  }
  if (has(g, f, a_wh)) Addffea(g, h, a_wh);
  return Eraiseslots(g, sl, optat, F, H, raised);
}

}  // namespace

int nobjfun(sgh* g, int side, int punct, slot* sl, int optat, term*, int, phrase* F, phrase* H, feaset* f,
            feaset* h, phrase**, list**, list**, list**, list** raised, double* c, double*) {
  if (side == 0) return 0;
  *c += reach(H);
  phrase* x = nullptr;
  if (optat == a_inf) {
    if (punct != 0 && Rpuncfree(g, H, F)) *c += 2.0;
    // the pay rise to come: a plural compound head after a singular noun.
    if (has(g, h, a_pl) && !has(g, f, a_le1) && lmodph(H, a_nnoun, &x) && ph(g, x, a_sg) && Headopt(g, H, a_inf))
      *c += 0.8;
  } else if (optat == a_fin) {
    if (!nobj_fin(g, punct, F, H, h, c)) return 0;
  } else if (optat == a_thatc) {
    if (punct == stok::comma && !has(g, h, a_ri1)) *c += 2.0;
  } else if (optat == a_qt) {
    return Quoted(g, F) ? Satisfied(g, F) : 0;
  } else if (optat == a_ft) {
    if (!has(g, h, a_ri1) && !has(g, f, a_le1)) *c -= 1.0;
  } else if (optat == a_pt) {
    if (!has(g, f, a_ri1)) return 1;
  } else if (pos(F) == a_prep) {
    return nobj_prep(g, sl, optat, F, H, f, h, raised, c);
  }
  return Esatisfied(g, F);
}

namespace {

// Option a of nadjpfun after its punctuation: an adjective phrase after
// the noun. 0 refuses.
int nadjp_adj(sgh* g, int punct, phrase* F, phrase* H, const feaset* f, const feaset* h, double* c) {
  phrase* x = nullptr;
  bool postable = has(g, f, a_post) || has(g, f, a_ri1) || has(g, f, a_adjpass) ||
                  (has(g, f, a_lmeasadj) && haslmod(F, a_anoun)) || (pos(H) == a_noun && has(g, h, a_pron));
  if (postable && !(rmodph(F, a_aobj, &x) && pos(x) == a_verb)) {
    if (onlyrmod(F, a_aprep, &x)) return 0;
  } else if (!(lmodcite(H, a_nadj, L"only") && lmodcite(H, a_ndet, L"the"))) {
    if (!joined(cite(F))) return 0;
    *c += 1.0;
  }
  if (has(g, h, a_ri1)) {
    if (!(pos(H) == a_noun && has(g, h, a_pron) && onlyrmod(H, a_nobj, &x))) return 0;
  }
  if (pos(H) == a_noun && has(g, h, a_pron) && !has(g, h, a_indef) && !same(cite(H), L"those")) return 0;
  if (Headpos(g, H, a_adv) && (has(g, h, a_indef) || !has(g, f, a_post))) *c += 2.0;
  if (Headpos(g, F, a_noun) && !has(g, f, a_le1) && !has(g, h, a_ri1) && !has(g, h, a_pron)) {
    if (!Headpos(g, F, a_adv) && !(punct == stok::lparen && has(g, f, a_post))) *c += 2.0;
    if (!has(g, f, a_lcase) && !has(g, h, a_lcase) && has(g, h, a_propn)) *c += 4.0;
  }
  if (Headpos(g, F, a_adv)) {
    phrase* s = nullptr;
    if (rmodph(F, a_acompar, &x) && rmodoptph(x, a_sccomp, a_bfin, &s)) *c += 1.0;
    else if (hasrmod(F, a_adjpost)) *c += 0.5;
  }
  return Satisfied(g, F);
}

// The options other than a, after their punctuation. 0 refuses.
int nadjp_other(sgh* g, int optat, phrase* F, const feaset* f, const feaset* h, double* c) {
  phrase* x = nullptr;
  if (optat == a_av) {
    if (!has(g, f, a_post) && !(has(g, f, a_tmadv) && has(g, h, a_tm))) return 0;
    // the day before he left: a verb next means a clause, not "before".
    if (nextreading(g, F, a_verb, a_vfin) && !has(g, f, a_ri1) && !has(g, f, a_locadv) && !has(g, f, a_partf) &&
        !punct_after(g, F->rb))
      *c += 1.0;
    else if (!has(g, h, a_perspron))
      *c -= 0.5;
    if (Headpos(g, F, a_prep) && (nextreading(g, F, a_noun) || nextreading(g, F, a_det))) *c += 2.0;
  } else if (optat == a_p) {
    if (Rbnextpf(g, F, a_verb, a_ving)) return 0;
    *c += 2.0;
    return 1;
  } else if (optat == a_n) {
    if (!has(g, f, a_le3) && lmodph(F, a_nadj, &x) && pos(x) == a_verb) return 0;
    if (has(g, f, a_pron)) *c += 1.0;
  }
  return Satisfied(g, F);
}

}  // namespace

int nadjpfun(sgh* g, int, int punct, slot*, int optat, term*, int, phrase* F, phrase* H, feaset* f, feaset* h,
             phrase**, list**, list**, list**, list**, double* c, double*) {
  if (optat == a_num) {
    // we two; John, 35, ...
    bool pronnum = has(g, f, a_pl) && pos(H) == a_noun && has(g, h, a_perspron) && has(g, h, a_pl) && punct == 0;
    if (!pronnum && !(has(g, h, a_h) && punct == stok::comma)) return 0;
    return nadjp_other(g, optat, F, f, h, c);
  }
  if (punct == stok::comma) {
    if (optat == a_a) *c += 1.0;
    else if (optat == a_n) *c += 3.0;
    else return 0;
  } else if (punct == stok::lparen) {
    if (optat != a_a || !has(g, f, a_post)) return 0;
  } else if (punct != 0) {
    return 0;
  }
  if (optat == a_a) return nadjp_adj(g, punct, F, H, f, h, c);
  return nadjp_other(g, optat, F, f, h, c);
}

}  // namespace qx
