// The noun's adjective, postposed phrase, noun and comparison fillers:
// Spanish adjective order and agreement as costs, "la palabra clave",
// "más libros que revistas".
#include "grammar_es/eslists.h"
#include "grammar_es/nounfill.h"
#include "grammar_es/vfill.h"
#include "parser/access.h"
#include "parser/modacc.h"
#include "parser/punct.h"
#include "parser/slotacc.h"

namespace qx {

// Weighs adjectives, postposed adjective phrases, nouns and comparisons as modifiers of a noun, F
// being the candidate and H the phrase it would join. nadjfun, nadjpfun and nnounfun pack their
// arguments into a Fillctx whose helpers change the shared cost and the feature sets f and h,
// while ncomparfun works on its arguments directly. A helper settles the matter with kReject or
// kAccept, or returns kGo to let its caller apply further rules. For adjectives the left-side
// preferences come first, and nadj_both then checks punctuation, agreement and open slots for
// either side.
const wchar_t* const adjbeforenouns[] = {L"otro", L""};
const wchar_t* const adjlikedets[] = {L"mucho", L""};

using namespace vf;

namespace {

// The first two values double as filler results, so they must stay 0 and 1. kGo is a signal
// between helpers and their callers and must not be returned from a filler.
enum { kReject = 0, kAccept = 1, kGo = 2 };

bool detbefore(sgh* g, const phrase* F) { return befpf(g, F, a_det, a_def) || befpf(g, F, a_det, a_indef); }
bool isdhyphen(const phrase* p) { return p && p->head && p->head->tokid == stok::dhyphen; }

// nadjfun rules 4-16: an adjective before the noun.
int nadj_left_a(Fillctx& c) {
  sgh* g = c.g;
  phrase *x = nullptr, *y = nullptr;
  if (aftpf(g, c.F, a_noun, a_cn) && c.fh(a_indef)) *c.cost -= 3.5;
  if (citelist<nounadjwds>(c.H) && citelist<nounadjwds>(c.F)) *c.cost += 3.5;
  if ((isa(g, c.H, L"hlanguage") || isa(g, c.H, L"st_people")) && detbefore(g, c.F)) *c.cost += 4.0;
  if (befpf(g, c.F, a_det, a_def) && isa(g, c.F, L"st_attribute")) *c.cost -= 3.0;
  // Ends the whole test here, so the punctuation and agreement rules of nadj_both do not apply to
  // this case.
  if (isa(g, c.H, L"notfnd") && aftpf(g, c.F, a_noun, a_propn) && c.fh(a_indef)) return kAccept;
  if (isa(g, c.F, L"nounadj") && detbefore(g, c.F) && aftpf(g, c.F, a_noun, a_cn)) *c.cost += 0.5;
  // Two nounadj words cost 5.0, but a place1 adjective other than "otro" gets all of it back.
  // Between a determiner and a common noun the 0.5 from the line above still remains.
  if (isa(g, c.F, L"nounadj") && isa(g, c.H, L"nounadj")) {
    *c.cost += 5.0;
    if (isa(g, c.F, L"place1") && !citeis(c.F, L"otro")) *c.cost -= 5.0;
  }
  if (firstmod(c.H, a_nadj, &x) && Posfea(g, x, a_noun, a_num)) *c.cost += 1.0;
  bool amb = citelist<ambnounvbs>(c.F);
  if (amb && (!Headpos(g, c.H, a_noun) || c.hh(a_advnoun))) *c.cost += 3.0;
  if (c.fh(a_detadj)) *c.cost -= 3.0;
  // The two discounts exclude each other: beside a nounadj head "otro" earns 7.0 and the
  // determiner rule is not tried.
  if (isa(g, c.H, L"nounadj") && citelist<adjbeforenouns>(c.F)) *c.cost -= 7.0;
  // "otro" after a determiner stands before its noun ("la otra casa").
  else if (citelist<adjbeforenouns>(c.F) && wbefore(g, c.F) && Wordpos(g, wbefore(g, c.F), a_det)) *c.cost -= 2.0;
  // One branch at most applies, so "mucho" gets its 0.2 just when neither 1.0 charge was made and
  // it agrees with H.
  if (amb && c.hh(a_propn))
    *c.cost += 1.0;
  else if (Headpos(g, c.F, a_verb))
    *c.cost += 1.0;
  else if (ndetagr(g, c.F, c.H, c.f, c.h) && citelist<adjlikedets>(c.F))
    *c.cost -= 0.2;
  // Looks two levels down: F's prepositional phrase, then that preposition's object.
  if (rmodph(c.F, a_aprep, &x) && rmodph(x, a_objprep, &y) && ph(g, y, a_glom) && ph(g, y, a_tm)) *c.cost += 1.0;
  return kGo;
}

// nadjfun rule 25: an agreeing adjective.
int nadj_agree_a(Fillctx& c) {
  sgh* g = c.g;
  // A pronoun head takes no adjective except "lo", and then only on the right ("lo bueno").
  if (c.hh(a_pron) && (!c.R || !citeis(c.H, L"lo"))) return kReject;
  if (rmodoptcite(c.F, a_aprep, a_p, L"para")) *c.cost -= 4.0;
  // Agreement is a hard condition here, not a cost. The discount for "para" above cannot rescue a
  // phrase that disagrees.
  if (!numgenagr(g, c.f, c.h, c.H, 1)) return kReject;
  if (c.fh(a_possadj)) *c.cost -= 1.0;
  if (c.hh(a_tma) && !c.hh(a_dy) && !c.hh(a_mo)) *c.cost += 1.0;
  if (!c.fh(a_lcase) && c.hh(a_lcase) && Headpf(g, c.F, a_noun, a_propn)) *c.cost += 1.0;
  if (Headpos(g, c.F, a_adv) && Lbpf(g, c.H, a_verb, a_ven))
    *c.cost += 1.0;
  else if (c.hh(a_propn) && Headpf(g, c.H, a_noun, a_cn))
    *c.cost += 1.0;
  // H records each adjective it takes. One on the right marks it a_ri1 and is blocked by a_ri2;
  // one on the left marks it a_le2 and is blocked by a_le3.
  if (c.R) {
    if (Posfea(g, c.H, a_noun, a_num) && Headpos(g, c.F, a_noun)) *c.cost += 1.0;
    if (c.hh(a_ri2)) return kReject;
    Addffea(g, c.h, a_ri1);
  } else {
    if (c.hh(a_le3)) return kReject;
    Addffea(g, c.h, a_le2);
  }
  return kGo;
}

// nadjfun rule 27: a number beside the noun takes the agreed number and
// the noun's gender.
int nadj_num(Fillctx& c) {
  sgh* g = c.g;
  // "el tres por ciento": a percentage is singular whatever its number.
  if (c.hh(a_percent) && !c.R) return kGo;
  // Both sides must share a number. If F is a_sg and a_pl while H is only a_pl, sg is false and pl
  // true, so both sets are left with a_pl alone. If both carry both, nothing is narrowed.
  bool sg = c.fh(a_sg) && c.hh(a_sg), pl = c.fh(a_pl) && c.hh(a_pl);
  if (!sg && !pl) return kReject;
  for (feaset* s : {c.f, c.h}) {
    Delffea(g, s, a_sg);
    Delffea(g, s, a_pl);
    if (sg) Addffea(g, s, a_sg);
    if (pl) Addffea(g, s, a_pl);
  }
  // Gender goes one way, from h to f. F's own marks are dropped, so when H has neither gender F
  // ends with neither.
  bool m = c.hh(a_m), fem = c.hh(a_f);
  Delffea(g, c.f, a_m);
  Delffea(g, c.f, a_f);
  if (m) Addffea(g, c.f, a_m);
  if (fem) Addffea(g, c.f, a_f);
  if (!c.R && Posfea(g, c.F, a_noun, a_num)) {
    if (Headpos(g, c.H, a_noun) && citeis(c.F, L"uno")) *c.cost += 0.1;
    // A number placed before the noun should not already have its own object on the right; the 7.0
    // makes that grouping a last resort without refusing it.
    if (hasrmod(c.F, a_nobj)) *c.cost += 7.0;
  }
  return kGo;
}

// The one open slot a participle or gerund adjunct may keep (rule 28).
int gap_ok(int optat, phrase* F) {
  slot* s = nullptr;
  // Success without a slot handed back is refused as well, so a phrase with nothing left open does
  // not pass as a gap phrase.
  if (!sat1isfill(optat, F, &s) || !s || s->slotat == a_objprep) return kReject;
  return s->slotat != a_subj ? kAccept : kReject;
}

// nadjfun rules 18-28.
int nadj_both(Fillctx& c) {
  sgh* g = c.g;
  int kb = wbefore(g, c.F), ka = wafter(g, c.F);
  if (citelist<nounadjwds>(c.F) && ph(g, c.H, a_glom) && ph(g, c.H, a_tm)) return kAccept;
  if (ph(g, c.H, a_cn) && ka && Wordpos(g, ka, a_prep) && citeis(c.F, L"solar")) *c.cost -= 2.0;
  if (befpf(g, c.F, a_verb, a_vfin) && aftpf(g, c.F, a_verb, a_vfin) &&
      (isa(g, c.F, L"adjadv") || c.fh(a_compar) || c.fh(a_possadj)))
    *c.cost += 2.0;
  // Right after "lo", a form that is both a_ven and a_vsg is not taken as an adjective.
  if (c.fh(a_ven) && c.fh(a_vsg) && kb && weq(lcword(g, kb), L"lo")) return kReject;
  *c.cost -= 1.0;
  // Apart from no punctuation, just a hyphen passes, and then only while H has no noun modifier.
  if (c.P != 0 && !(c.P == stok::hyphen && !firstmod(c.H, a_nnoun, nullptr))) return kReject;
  // This branch comes first, so a coordinated F skips the number and gender tests of the branches
  // below, whatever its option.
  if (c.fh(a_cord)) {
    if (isdhyphen(c.F)) *c.cost += 2.0;
    if (haslmod(c.F, a_lconj) && hasrmod(c.F, a_rconj) && c.hh(a_cn) && !hasrmod(c.H, a_nadj)) *c.cost -= 1.0;
    if (c.O == a_n) return kReject;
  } else if (c.O == a_a) {
    if (nadj_agree_a(c) == kReject) return kReject;
  } else if (fpos(c.f) == a_verb) {
    if (!numgenagr(g, c.f, c.h, c.H, 1)) return kReject;
    // Once H has a_ri3, a verb form on the right must carry a_ri1 to be let in.
    if (c.R && c.hh(a_ri3) && !c.fh(a_ri1)) return kReject;
    // A verb form that can also be read as a noun, or as an adjective by the Headpfsat test, is
    // refused as a verb.
    if (Headpos(g, c.F, a_noun) || Headpfsat(g, c.F, a_adj, -1)) return kReject;
    if (Headpos(g, c.H, a_adv) && !c.hh(a_le1)) *c.cost += 2.0;
  } else if (c.O == a_num) {
    if (nadj_num(c) == kReject) return kReject;
  } else if (c.O == a_n) {
    return kReject;
  }
  // Option a_en wants an open slot, unlike the final Satisfied test, and it returns here whether
  // or not F is coordinated. An a_ing phrase with just a vnoun on its left is held to the same
  // rule.
  if (c.O == a_en) {
    if (senseis(c.F, L"haberex")) *c.cost += 1.0;
    if (c.fh(a_badvenadj)) *c.cost += 5.0;
    return gap_ok(a_en, c.F);
  }
  if (c.O == a_ing && onlylmod(c.F, a_vnoun, nullptr)) return gap_ok(0, c.F);
  return Satisfied(g, c.F) ? kAccept : kReject;
}

// nadjpfun rules 5-9: a postposed adjective phrase.
int nadjp_a(Fillctx& c) {
  sgh* g = c.g;
  phrase *x = nullptr, *y = nullptr;
  // The normal way in: F is a_post, a_ri1 or a_adjpass, or H is a pronoun, and the a_aobj test
  // finds nothing. Otherwise F must pass compound_cite and pays 1.0.
  if ((c.fh(a_post) || c.fh(a_ri1) || c.fh(a_adjpass) || c.hh(a_pron)) && !rmodf(c.F, a_aobj, 15, a_verb)) {
    // Favours a series: with "A, B y C" grouped as (A, B) y C, the left conjunct has conjuncts of
    // its own. After a comma such a group of nounadj words earns 10.0.
    if (isa(g, c.F, L"nounadj") && commabefore(g, c.F) && lmodph(c.F, a_lconj, &x) && haslmod(x, a_lconj) &&
        hasrmod(x, a_rconj) && isa(g, x, L"nounadj"))
      *c.cost -= 10.0;
    else if (onlyrmod(c.F, a_aprep, nullptr))
      return kReject;
  } else {
    if (!compound_cite(c.F)) return kReject;
    *c.cost += 1.0;
  }
  // A pronoun that is not indefinite accepts just "mismo" ("ella misma").
  if (c.hh(a_pron) && !c.hh(a_indef)) {
    if (!citeis(c.F, L"mismo")) return kReject;
    *c.cost -= 3.5;
  }
  if (Headpos(g, c.H, a_adv) && (c.hh(a_indef) || !c.fh(a_post))) *c.cost += 2.0;
  // For a proper noun with neither side lower-case the charges add up to 6.0: 2.0 if F has no
  // adverb reading, then 4.0.
  if (Headpos(g, c.F, a_noun) && !c.fh(a_le1) && !c.hh(a_ri1) && !c.hh(a_pron)) {
    if (!Headpos(g, c.F, a_adv)) *c.cost += 2.0;
    if (!c.fh(a_lcase) && !c.hh(a_lcase) && c.hh(a_propn)) *c.cost += 4.0;
  }
  if (Headpos(g, c.F, a_adv) && rmodph(c.F, a_acompar, &x) && rmodoptph(x, a_sccomp, a_bfin, &y)) *c.cost += 1.0;
  return Satisfied(g, c.F) ? kAccept : kReject;
}

// nadjpfun rules 10-12.
int nadjp_tail(Fillctx& c) {
  sgh* g = c.g;
  if (c.O == a_av) {
    if (!c.fh(a_post) && !(c.fh(a_tmadv) && c.hh(a_tm))) return kReject;
    if (!c.hh(a_perspron)) *c.cost -= 0.5;
    int ka = wafter(g, c.F);
    if (Headpos(g, c.F, a_prep) && ka && (Wordpos(g, ka, a_noun) || Wordpos(g, ka, a_det))) *c.cost += 2.0;
  } else if (c.O == a_n) {
    // Without a_tma, F needs a_nadjpn and must agree with H. With a_tma agreement is not asked,
    // but a pronoun on either side costs 1.0.
    if (!c.fh(a_tma)) {
      if (!c.fh(a_nadjpn) || !numgenagr(g, c.f, c.h, c.H, 1)) return kReject;
    } else if (c.fh(a_pron) || c.hh(a_perspron)) {
      *c.cost += 1.0;
    }
    if (!c.fh(a_le3) && haslmodpos(c.F, a_nadj, a_verb)) return kReject;
  }
  return Satisfied(g, c.F) ? kAccept : kReject;
}

// nnounfun rule 7: a coordinated noun modifier.
int nnoun_coord(Fillctx& c) {
  sgh* g = c.g;
  phrase *x = nullptr, *y = nullptr;
  // Both conjuncts are needed for these rules. A coordinated F that lacks one falls through to the
  // plural charge below.
  if (c.fh(a_cord) && lmodph(c.F, a_lconj, &x) && rmodph(c.F, a_rconj, &y)) {
    for (phrase* k : {x, y}) {
      // Each conjunct is checked separately, so one plain plural is enough to refuse the pair.
      if (!ph(g, k, a_sg) && !ph(g, k, a_plmod)) return kReject;
      if (ph(g, k, a_cord) && !citeis(k, L"(")) return kReject;
      if (Headpfsat(g, k, a_adj, -1)) return kReject;
    }
    // Mixing a compound with a simple conjunct is costly but still possible.
    if (compound_cite(x) != compound_cite(y)) *c.cost += 4.0;
    if (isdhyphen(c.F)) *c.cost += 2.0;
  } else if (!c.fh(a_sg) && !c.fh(a_plmod)) {
    *c.cost += c.fh(a_lcase) || c.F->lb == 0 ? 5.0 : 2.0;
  }
  return kGo;
}

// H or one of its left ndet, nadv, nadj modifiers is a comparison word.
bool comparison_word(const phrase* H) {
  phrase* x = nullptr;
  if (citelist<compwds>(H)) return true;
  for (int s : {a_ndet, a_nadv, a_nadj})
    if (lmodph(H, s, &x) && citelist<compwds>(x)) return true;
  return false;
}

}  // namespace

int nadjfun(sgh* g, int side, int punct, slot*, int optat, term*, int, phrase* F, phrase* H, feaset* f, feaset* h,
            phrase**, list**, list**, list**, list**, double* cost, double*) {
  Fillctx c{.g = g, .R = side == 1, .P = punct, .O = optat, .F = F, .H = H, .f = f, .h = h, .cost = cost};
  if (!c.R) {
    // An F of this kind fits either number and is accepted before agreement is tried; beside a
    // number it pays 1.0.
    if (isa(g, F, L"notfnd")) {
      if (c.hh(a_num)) *cost += 1.0;
      Addffea(g, f, a_sgpl);
      return 1;
    }
    if (c.hh(a_le3)) return 0;
    // Other options skip nadj_left_a and go straight to the rules shared by both sides.
    if (optat != a_a) {
      if (fpos(f) == a_verb) *cost += 1.0;
    } else {
      int r = nadj_left_a(c);
      if (r != kGo) return r;
    }
  } else if (citeis(H, L"lo")) {
    *cost += 2.0;
  } else if (ph(g, F, a_sgpl) && ph(g, F, a_m) && ph(g, F, a_f)) {
    *cost += 2.0;
  }
  return nadj_both(c);
}

int nadjpfun(sgh* g, int side, int punct, slot*, int optat, term*, int, phrase* F, phrase* H, feaset* f, feaset* h,
             phrase**, list**, list**, list**, list**, double* cost, double*) {
  Fillctx c{.g = g, .R = side == 1, .P = punct, .O = optat, .F = F, .H = H, .f = f, .h = h, .cost = cost};
  // A number is allowed just on the left and after a comma.
  if (optat == a_num) {
    if (punct != kComma || c.R) return 0;
    return Satisfied(g, F);
  }
  phrase* x = nullptr;
  // A coordination of this shape is exempt from the punctuation test in the next branch. It earns
  // 5.0 and then goes to the helper for its option.
  if (haslmod(F, a_lconj) && Lbpf(g, F, a_verb, a_ven) && rmodph(F, a_rconj, &x) && ph(g, x, a_adj) &&
      commabefore(g, F)) {
    *cost -= 5.0;
    if (optat != a_a) return nadjp_tail(c);
  } else if (punct != 0) {
    if (punct != kComma) return 0;
    // After a comma a_n pays 3.0 and a_a pays 1.0; other options are refused.
    if (optat == a_n) {
      *cost += 3.0;
      return nadjp_tail(c);
    }
    if (optat != a_a) return 0;
    *cost += 1.0;
  } else if (optat != a_a) {
    return nadjp_tail(c);
  }
  return nadjp_a(c);
}

int nnounfun(sgh* g, int, int punct, slot*, int, term*, int, phrase* F, phrase* H, feaset* f, feaset* h, phrase**,
             list**, list**, list**, list**, double* cost, double*) {
  // R and O are not set in this context, so helpers called from here, such as nnoun_coord, must
  // not depend on them.
  Fillctx c{.g = g, .P = punct, .F = F, .H = H, .f = f, .h = h, .cost = cost};
  // With the general 2.0 added further down, a hyphenated modifier of a head without a_unitph
  // starts at 4.0.
  if (punct == stok::hyphen) {
    if (!c.hh(a_unitph)) *cost += 2.0;
  } else if (punct != 0) {
    return 0;
  }
  bool onemod = false;
  // A noun that already has something on its right may still modify H if that is a single modifier
  // of a listed kind and no punctuation intervenes.
  if (c.fh(a_ri1)) {
    phrase* r = nullptr;
    if (!onermod(F, &r) || punct != 0) return 0;
    // onermod has just succeeded, so rmods is taken to hold one mod record.
    auto* m = static_cast<const mod*>(F->rmods->p);
    // rb - rb's partner lb counts words, so the preposition phrase may have up to three: lb 4 and
    // rb 7 cover words 5 to 7.
    if (m->optat != a_pt && m->slotat != a_nid && !(c.fh(a_unitph) && pos(r) == a_prep && r->rb - r->lb <= 3))
      return 0;
    onemod = true;
  }
  if (!onemod && Headpfsat(g, F, a_adj, a_noattrib)) return 0;
  // A pair opened by its pre-conjunction ("y A y B") joins the noun it
  // follows; it does not modify it.
  if (haslmod(F, a_pconj)) return 0;
  // The span from F's start to H's end assumes that F stands to the left of H.
  if (Hasmw(g, F->lb, H->rb)) return 0;
  if (citeis(F, L"son") && Npuncid(g, F->rb, kComma) && befpf(g, F, a_noun, a_cn)) return 0;
  *cost += 2.0;
  if (nnoun_coord(c) == kReject) return 0;
  if (c.hh(a_cord) && (Lmodfea(g, H, a_lconj, a_ri1) || Rmodfea(g, H, a_rconj, a_ri1))) return 0;
  phrase* x = nullptr;
  if (firstmod(H, a_nnoun, &x) && ph(g, x, a_cord)) *cost += citeis(x, L"or") ? 3.0 : 2.0;
  return Satisfied(g, F);
}

int ncomparfun(sgh* g, int, int punct, slot*, int optat, term*, int, phrase* F, phrase* H, feaset* f, feaset* h,
               phrase**, list**, list**, list**, list**, double* cost, double*) {
  if (punct != 0) return 0;
  if (!has(g, h, a_ri1) && rmodoptph(F, a_sccomp, a_n, nullptr)) *cost -= 1.0;
  if (rmodoptph(F, a_sccomp, a_p, nullptr)) *cost -= 1.0;
  phrase* d = nullptr;
  // The "de" of "más de" depends on H or its determiner being a comparison word. This branch
  // settles the case and does not reach the "tanto" rules.
  if (optat == a_p && citeis(F, L"de")) {
    bool comp = lmodph(H, a_ndet, &d) ? citelist<compwds>(d) || citelist<compwds>(H) : citelist<compwds>(H);
    if (!comp) return 0;
    *cost -= 1.0;
    if (!Satisfied(g, F)) return 0;
    if (whsubj_objprep(g, F)) *cost += 1.0;
    return 1;
  }
  bool obj = rmodoptph(F, a_objprep, a_n, nullptr);
  if (lmodoptcite(H, a_ndet, a_dt, L"tanto") && obj) *cost -= 3.0;
  if (lmodoptcite(H, a_nadv, a_av, L"tanto") && obj) *cost -= 3.0;
  bool test = false;
  // A clause may pass by the looser satorfill, while a preposition must be Satisfied. An a_thansc
  // clause beside a comparison word is accepted at once; the a_assc and a_asprep kinds still need
  // the asmuchwds test.
  if (optat == a_sc) {
    if (!satorfill(F)) return 0;
    if (has(g, f, a_thansc) && comparison_word(H)) return 1;
    test = has(g, f, a_assc);
  } else if (optat == a_p) {
    if (!Satisfied(g, F)) return 0;
    test = has(g, f, a_asprep);
  } else {
    return 0;
  }
  if (!test) return 0;
  cst fc = cite(F);
  // The word of equality may be H's first left modifier or H itself. An F without a citation form
  // is not held to this.
  if (fc && *fc && !(firstlmod(H, &d) && citelist<asmuchwds>(d)) && !citelist<asmuchwds>(H)) return 0;
  *cost -= 1.0;
  return 1;
}

}  // namespace qx
