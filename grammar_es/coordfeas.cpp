// Spanish coordination features: which conjunct pairs are accepted, the
// feature set of the coordinated phrase and the cost of the pairing. A
// pair of different parts of speech goes through the mixed rules, a pair
// of the same part through the per-part rules; both end in the noun
// number step and the separator rules.
#include <cwchar>

#include "base/atname.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/sgh.h"
#include "base/wstr.h"
#include "grammar_es/coordes.h"
#include "grammar_es/esgram.h"
#include "grammar_es/eslists.h"
#include "grammar_es/esutil.h"
#include "parser/access.h"
#include "parser/filltest.h"
#include "parser/modacc.h"
#include "parser/parser.h"
#include "parser/punct.h"
#include "parser/slotacc.h"

namespace qx {

namespace {

// Decides whether two conjuncts can be coordinated, builds the features of the result and prices
// the pairing. The pair rules return the stage at which to continue: kReject and kAccept end the
// work, kNumber first settles singular and plural, and kT1 to kT4 are entry points into the tail,
// which runs from there to the separator rules. The stages share one context whose pointers lead
// to the caller's data. Changes to both conjuncts' features and to the score therefore remain even
// when a later stage rejects.
enum Next { kReject, kAccept, kNumber, kT1, kT2, kT3, kT4 };

// The conjunction is never null here, since coordfeas puts an empty string in its place, but the
// separator token may be. The parts of speech are read once at the start and do not follow later
// feature changes.
struct Co {
  sgh* g;
  cst conj;
  token* p;
  feaset *lf, *rf, *nf;
  phrase *l, *r;
  double* score;
  int lp, rp;
};

// Null on either side counts as different, so a phrase without a head matches no word.
bool same(cst a, cst b) { return a && b && *a == *b && std::wcscmp(a, b) == 0; }
cst cite(const phrase* p) { return p && p->head ? p->head->cit : nullptr; }
bool H(const Co& c, const feaset* f, int a) { return Hasffea(c.g, f, a) != 0; }
void del(const Co& c, feaset* f, std::initializer_list<int> as) {
  for (int a : as) Delffea(c.g, f, a);
}
// Without a separator token this and the type test are false, so separator conditions need no null
// check of their own.
bool pid(const Co& c, int id) { return c.p && c.p->id == id; }
bool ptype(const Co& c, int type) { return c.p && c.p->type == type; }
bool nowh(const Co& c) { return !H(c, c.lf, a_wh) && !H(c, c.rf, a_wh); }
// Head citation of the outermost left modifier in a slot and option.
bool lmodoptcit(const phrase* p, int slot, int opt, cst word) {
  phrase* x = nullptr;
  return lmodoptph(p, slot, opt, &x) && same(cite(x), word);
}
bool anyof(cst s, std::initializer_list<cst> words) {
  for (cst w : words)
    if (same(s, w)) return true;
  return false;
}
bool hasblankish(cst s) { return s && (std::wcschr(s, L' ') || std::wcschr(s, L'-') || std::wcschr(s, L'/')); }

// Number matters when the left conjunct is a noun; other pairs go straight to the tail.
Next after_mixed(const Co& c) { return c.lp == a_noun ? kNumber : kT1; }

// Conjuncts of different parts of speech: the first rule that applies.
Next mixed(Co& c) {
  // The order of the rules counts, because a verb can carry several form features at once. A verb
  // with both a_ven and a_ving beside an adjective on its left is taken as a participle, since
  // that rule comes first.
  sgh* g = c.g;
  const feaset *lf = c.lf, *rf = c.rf;
  int L = c.lp, R = c.rp;
  auto N = [&] { return after_mixed(c); };
  // The verb loses its finite and number features, which leaves the participle reading to match
  // the adjective.
  if (L == a_adj && R == a_verb && H(c, rf, a_ven)) {
    del(c, c.rf, {a_vfin, a_sg, a_pl});
    *c.nf = *c.lf;
    return N();
  }
  if (L == a_verb && H(c, lf, a_ven) && R == a_adj) {
    del(c, c.lf, {a_vfin, a_sg, a_pl});
    *c.nf = *c.rf;
    return N();
  }
  if (L == a_adv && R == a_prep && nowh(c)) return *c.nf = *c.lf, N();
  if (L == a_prep && H(c, lf, a_partf) && !H(c, lf, a_ri1) && R == a_verb && (H(c, rf, a_ven) || H(c, rf, a_ving)))
    return *c.nf = *c.rf, kT1;
  // An adjective whose head can also be a preposition is refused here.
  if (L == a_adj && R == a_prep && !Headpos(g, c.l, a_prep)) return *c.nf = *c.rf, N();
  if (L == a_prep && R == a_adv && nowh(c)) return *c.nf = *c.rf, N();
  // A time or place pronoun joined to a prepositional phrase acts as an adverb. The part of speech
  // is written over the first feature word and the second is cleared, so features of the noun kept
  // in these words do not carry over.
  if (L == a_noun && H(c, lf, a_pron) && (H(c, lf, a_tm) || H(c, lf, a_loc)) && R == a_prep && nowh(c)) {
    c.nf->w[0] = static_cast<uint32_t>(a_adv);
    c.nf->w[1] = 0;
    return N();
  }
  if (L == a_prep && R == a_subconj && nowh(c)) return *c.nf = *c.rf, *c.score += 2.0, N();
  if (L == a_noun && R == a_verb && H(c, rf, a_ving)) return *c.nf = *c.lf, *c.score += 1.0, N();
  if (L == a_verb && H(c, lf, a_ving) && !H(c, lf, a_ri1) && R == a_noun && !Headpos(g, c.l, a_noun))
    return *c.nf = *c.lf, *c.score += 1.0, kT1;
  if (L == a_adj && R == a_verb && H(c, rf, a_ving)) return *c.nf = *c.lf, N();
  if (L == a_verb && H(c, lf, a_ving) && R == a_adj) return *c.nf = *c.rf, N();
  // A noun pairs with a finite wh-clause that is no question and does not begin with "which".
  // Unless the noun has a_wh too, this costs 2.0, and 7.0 in all when the clause begins with
  // "how".
  if (L == a_noun && R == a_verb && H(c, rf, a_wh) && H(c, rf, a_vfin) && H(c, rf, a_vsubj) && !H(c, rf, a_q) &&
      !H(c, rf, a_vthat) && !Firstw(g, c.r, L"which")) {
    *c.nf = *c.lf;
    if (!H(c, lf, a_wh)) {
      *c.score += 2.0;
      if (Firstw(g, c.r, L"how")) *c.score += 5.0;
    }
    del(c, c.rf, {a_ven, a_vinf});
    return N();
  }
  if (L == a_verb && H(c, lf, a_vsubj) && R == a_thatconj) return *c.nf = *c.rf, N();
  if (L == a_verb && R == a_subconj && H(c, rf, a_whsc) && H(c, lf, a_wh) && !H(c, lf, a_q))
    return *c.nf = *c.lf, N();
  if (L == a_verb && R == a_adv && H(c, lf, a_wh) && H(c, rf, a_wh)) return *c.nf = *c.lf, N();
  if (L == a_adv && R == a_verb && H(c, lf, a_wh) && H(c, rf, a_wh) && H(c, lf, a_ri1)) return *c.nf = *c.rf, N();
  // Across an lbrktok separator, an infinitive after a noun is turned into an imperative: its
  // other verb form and number features go before a_vimpr is added.
  if (L == a_noun && !H(c, lf, a_wh) && R == a_verb && H(c, rf, a_vinf) && !H(c, rf, a_vsubj) &&
      ptype(c, lbrktok)) {
    del(c, c.rf, {a_vinf, a_vfin, a_sg, a_pl, a_ven});
    Addffea(g, c.rf, a_vimpr);
    *c.nf = *c.lf;
    return N();
  }
  // Covers an infinitive or gerund followed by "o no".
  if (L == a_verb && (H(c, lf, a_vinf) || H(c, lf, a_ving)) && R == a_adv && same(cite(c.r), L"no") &&
      anyof(c.conj, {L"o", L"ó", L"u"}))
    return *c.nf = *c.lf, N();
  if (L == a_adv && H(c, lf, a_tmadv) && R == a_noun && H(c, rf, a_tm)) return *c.nf = *c.lf, N();
  if (L == a_noun && H(c, lf, a_tm) && R == a_adv && H(c, rf, a_tmadv)) return *c.nf = *c.rf, N();
  if (L == a_adj && R == a_adv && Isa(g, c.r, L"st_manner") &&
      (Isa(g, c.l, L"nounadj") || Isa(g, c.l, L"st_attribute")))
    return *c.nf = *c.rf, N();
  if (L == a_noun && R == a_adj && H(c, rf, a_le3)) return *c.nf = *c.lf, N();
  if (L == a_adj && H(c, lf, a_le3) && R == a_noun) return *c.nf = *c.rf, N();
  // With the determiner "lo" the participle acts as a noun and the result takes the noun's
  // features. Without it the pair still passes, with the left features that coordfeas copied
  // beforehand.
  if (L == a_verb && H(c, lf, a_ven) && R == a_noun) {
    if (lmodoptcit(c.l, a_vdet, a_dt, L"lo")) *c.nf = *c.rf;
    return kT1;
  }
  if (L == a_noun && R == a_verb && H(c, rf, a_ven)) {
    if (lmodoptcit(c.r, a_vdet, a_dt, L"lo")) *c.nf = *c.lf;
    return N();
  }
  // A pair of different parts of speech that no rule above names is refused.
  return kReject;
}

// Two nouns (after the choice of NF).
Next nouns(Co& c) {
  sgh* g = c.g;
  feaset *lf = c.lf, *rf = c.rf, *nf = c.nf;
  if (H(c, lf, a_wh) != H(c, rf, a_wh)) return kReject;
  // A common noun and a proper name, one of them in the class humind, are accepted at once. The
  // number step, the separator rules and all costs are skipped.
  if (H(c, lf, a_cn) && H(c, rf, a_propn) && Isa(g, c.l, L"humind")) return kAccept;
  if (H(c, lf, a_propn) && H(c, rf, a_cn) && Isa(g, c.r, L"humind")) return kAccept;
  bool mismatch = false;
  if (H(c, lf, a_cn)) {
    if (!H(c, rf, a_cn))
      mismatch = true;
    else if (Isa(g, c.r, L"sname"))
      *c.score -= 2.0;
  }
  // A difference in any of the four noun types sets the same flag, so several differences still
  // cost 2.0 together.
  for (int a : {a_cn, a_propn, a_pron, a_num})
    if (H(c, lf, a) != H(c, rf, a)) mismatch = true;
  if (mismatch) {
    *c.score += 2.0;
    // The 2.0 is given back for a common noun on the right after a proper name, if a comma or an
    // lbrktok separator stands between, and after a pronoun with lbrktok. The comma case needs a
    // right conjunct that is not itself a coordination.
    if (H(c, rf, a_cn) && c.p) {
      if (H(c, lf, a_propn)) {
        if (pid(c, stok::comma) && !H(c, &c.r->fea, a_cord))
          *c.score -= 2.0;
        else if (ptype(c, lbrktok))
          *c.score -= 2.0;
      } else if (H(c, lf, a_pron) && ptype(c, lbrktok)) {
        *c.score -= 2.0;
      }
    }
  }
  // This comes on top of the mismatch, so a common noun followed by a plain number costs 4.0.
  if ((H(c, lf, a_cn) && H(c, rf, a_num)) || (H(c, rf, a_cn) && H(c, lf, a_num))) *c.score += 2.0;
  // The result may have been copied from the right conjunct, so the number feature is taken out
  // again, and the plural too when the left side has none.
  if (H(c, rf, a_num) && !H(c, lf, a_num)) {
    Delffea(g, nf, a_num);
    if (!H(c, lf, a_pl)) Delffea(g, nf, a_pl);
  }
  if (H(c, lf, a_tm) != H(c, rf, a_tm)) {
    if (same(cite(c.r), L"entonces")) return kReject;
    *c.score += 2.0;
  }
  // A common noun on the left decides the type of the result, whatever the right side is.
  if (H(c, lf, a_cn) && !H(c, rf, a_cn)) {
    del(c, nf, {a_propn, a_pron, a_num});
    Addffea(g, nf, a_cn);
  }
  // A pronoun feature survives only if both conjuncts have it.
  for (int a : {a_perspron, a_procprn, a_encprn, a_objprn, a_iobjprn, a_objpprn, a_oreflprn}) {
    if (H(c, lf, a) && H(c, rf, a))
      Addffea(g, nf, a);
    else
      Delffea(g, nf, a);
  }
  if (!H(c, lf, a_tm)) del(c, nf, {a_tm, a_tma});
  for (int a : {a_advnoun, a_locnoun, a_meas, a_lmeas, a_goodap})
    if (!H(c, lf, a)) Delffea(g, nf, a);
  // Compares the two sets within the noun mask word by word. A difference earns 1.0 when either
  // citation has several parts and neither side has a_le3.
  const feaset& m = grammar(g)->posmask[0];
  bool differ = false;
  for (int i = 0; i < kFeaWords; ++i)
    if ((lf->w[i] & m.w[i]) != (rf->w[i] & m.w[i])) differ = true;
  if (differ && !H(c, lf, a_le3) && !H(c, rf, a_le3)) {
    if (hasblankish(cite(c.l)) || hasblankish(cite(c.r))) *c.score -= 1.0;
  }
  if (same(c.conj, L"&")) *c.score -= 2.0;
  if (anyof(c.conj, {L"ou", L"et"})) *c.score += 3.0;
  return kNumber;
}

// Two verbs.
Next verbs(Co& c) {
  sgh* g = c.g;
  feaset *lf = c.lf, *rf = c.rf, *nf = c.nf;
  if (H(c, lf, a_vfin) && H(c, rf, a_vinf)) return kReject;
  // Person and number stay in the result where both finite verbs agree: first person singular with
  // third person singular keeps a_vsg and loses both persons.
  if (H(c, lf, a_vfin) && H(c, rf, a_vfin))
    for (int a : {a_vpers1, a_vpers2, a_vpers3, a_vsg, a_vpl})
      if (!(H(c, lf, a) && H(c, rf, a))) Delffea(g, nf, a);
  // One clause with its own subject beside one without costs 1.0. The second direction is free
  // inside a question segment.
  if (H(c, lf, a_vsubj) && !H(c, rf, a_vsubj) && hasrmod(c.l, a_subj)) *c.score += 1.0;
  if (!H(c, lf, a_vsubj) && H(c, rf, a_vsubj) && hasrmod(c.r, a_subj) && !isqseg(g)) *c.score += 1.0;
  if (H(c, lf, a_vimpr) && H(c, rf, a_vsubj)) {
    if (H(c, rf, a_wh)) return kReject;
    del(c, lf, {a_vfin, a_sg, a_pl});
    Addffea(g, nf, a_vimpr);
    if (pid(c, stok::comma)) {
      *c.score += 1.0;
      if (H(c, rf, a_cord)) *c.score += 1.0;
    }
  } else if (H(c, lf, a_q) == H(c, rf, a_q)) {
    // When both sides or neither are questions, a_wh on one side needs a_wh or a_vthat on the
    // other.
    if (!H(c, lf, a_wh) && H(c, rf, a_wh) && !H(c, lf, a_vthat)) return kReject;
    if (H(c, lf, a_wh) && !H(c, rf, a_wh) && !H(c, rf, a_vthat)) return kReject;
  } else if (H(c, lf, a_wh)) {
    if (!H(c, rf, a_wh) && !H(c, rf, a_vthat)) return kReject;
  } else if (!(H(c, rf, a_q) && pid(c, stok::comma) && isfinaux(cite(c.r)) && !H(c, &c.r->fea, a_le1) &&
               hasrmod(c.r, a_subj) && !hasrmod(c.r, a_auxcomp) && !hasrmod(c.r, a_pred))) {
    // The question mismatch that gets past this point is a tag: after a comma, a finite auxiliary
    // with a subject but no complement or predicate, as in "..., does he".
    return kReject;
  }
  if (H(c, lf, a_vsubj)) {
    if (H(c, rf, a_vimpr) && !ptype(c, lbrktok)) return kReject;
    // If the right side is itself a coordination, its left conjunct is looked at too, and a verb
    // there without a_vsubj costs 1.0.
    phrase* lc = nullptr;
    if (H(c, rf, a_cord) && lmodph(c.r, a_lconj, &lc) && feapos(&lc->fea) == a_verb && !H(c, &lc->fea, a_vsubj))
      *c.score += 1.0;
  }
  // The form "para" is both a preposition and a form of these two verbs, so the verb reading is
  // made dearer after a complement with "para".
  phrase* comp = nullptr;
  if (anyof(cite(c.r), {L"parir", L"parar"}) && rmodoptph(c.l, a_comp, a_p, &comp) && same(cite(comp), L"para"))
    *c.score += 2.0;
  // "entre" is likewise both a preposition and a form of "entrar".
  if (same(cite(c.r), L"entrar")) *c.score += 2.0;
  if (H(c, lf, a_vsubj) && H(c, rf, a_vsubj) && H(c, lf, a_vfin) && cite(c.r) && memstar(cite(c.r), sayvbs) &&
      hasrmodopt(c.l, a_auxcomp, a_ena))
    return kReject;
  // A participle feature on one side alone is dropped from that side and from the result. This
  // must come before the next check: a left verb that was only a participle, beside a finite one,
  // now has no form left and is rejected.
  if (H(c, lf, a_ven) != H(c, rf, a_ven)) {
    Delffea(g, H(c, lf, a_ven) ? lf : rf, a_ven);
    Delffea(g, nf, a_ven);
  }
  for (const feaset* f : {lf, rf, nf})
    if (!H(c, f, a_vinf) && !H(c, f, a_vfin) && !H(c, f, a_ven) && !H(c, f, a_ving)) return kReject;
  // An introductory adverb set off by a comma at the start of the left clause costs 2.0.
  phrase* first = nullptr;
  if (firstsllmod(c.l, a_vadv, &first) && feapos(&first->fea) == a_adv && H(c, &first->fea, a_introadv) &&
      Npuncid(g, first->rb, stok::comma))
    *c.score += 2.0;
  return kT1;
}

// Conjuncts of the same part of speech.
Next samepos(Co& c) {
  sgh* g = c.g;
  // The features of the result are chosen before the rules of each part of speech, which then
  // correct them. Two unmodified nouns around a slash, the left one a number, go directly to the
  // number step and avoid the noun costs.
  if (ptype(c, lbrktok)) {
    *c.nf = *c.lf;
  } else if (pid(c, stok::slash) && c.lp == a_noun && H(c, &c.l->fea, a_num) && !H(c, c.lf, a_le1) &&
             !H(c, c.lf, a_ri1) && !H(c, c.rf, a_le1) && !H(c, c.rf, a_ri1)) {
    *c.nf = *c.lf;
    return kNumber;
  } else {
    *c.nf = H(c, c.lf, a_m) && !H(c, c.rf, a_m) ? *c.lf : *c.rf;
  }
  switch (c.lp) {
    case a_noun:
      return nouns(c);
    case a_verb:
      return verbs(c);
    case a_adj:
      if (hasrmodopt(c.r, a_aobj, a_thatc) && Headslotopt(g, c.l, a_aobj, a_thatc)) *c.score -= 1.0;
      if (H(c, c.lf, a_noattrib)) Addffea(g, c.nf, a_noattrib);
      return kT1;
    case a_subconj:
      // "que" cannot be joined to a different subordinating conjunction.
      if (same(cite(c.l), L"que") && !same(cite(c.r), L"que")) return kReject;
      return kT1;
    default:
      return kT1;
  }
}

Next number(Co& c) {
  sgh* g = c.g;
  cst k = c.conj;
  // The plural is added without removing a singular already present, so "y" after a singular
  // result leaves both readings open. "ou" and the final default remove the singular, while "ni",
  // "(" and "-" set both.
  if (anyof(k, {L"y", L"o", L"ó", L"u", L"tanto", L"como"})) return Addffea(g, c.nf, a_pl), kT3;
  if (same(k, L"ou")) return Delffea(g, c.nf, a_sg), Addffea(g, c.nf, a_pl), kT3;
  if (same(k, L"ni")) return Addffea(g, c.nf, a_sg), Addffea(g, c.nf, a_pl), kT3;
  if (anyof(k, {L"(", L"-"})) return Addffea(g, c.nf, a_sg), Addffea(g, c.nf, a_pl), kT2;
  Delffea(g, c.nf, a_sg);
  Addffea(g, c.nf, a_pl);
  return kT2;
}

bool inverbconjs(int id) {
  for (const int* v = verbconjs; *v >= 0; ++v)
    if (*v == id) return true;
  return false;
}

// The relative-clause chains that a comma may not close between two
// common nouns.
bool commachain(const phrase* l) {
  // Two patterns are tried: a relative clause on the noun itself, or one inside its prepositional
  // modifier. Both must end in an object noun with an a_p modifier of its own.
  phrase *a = nullptr, *b = nullptr, *x = nullptr, *y = nullptr, *z = nullptr;
  if (firstslrmod(l, a_nobj, &a) && rmodoptph(a, a_objprep, a_n, &b) && rmodph(b, a_nrel, &x) &&
      rmodoptph(x, a_obj, a_n, &y) && rmodoptph(y, a_nobj, a_p, &z))
    return true;
  return firstslrmod(l, a_nrel, &a) && rmodoptph(a, a_obj, a_n, &b) && rmodoptph(b, a_nobj, a_p, &x);
}

// Separator rules; kAccept answers 1 at once.
Next separator(Co& c) {
  sgh* g = c.g;
  // No separator is reported as kAccept too; the caller tells this from a real early acceptance by
  // testing the token.
  if (!c.p) return kAccept;
  int L = c.lp, R = c.rp;
  if (pid(c, stok::comma)) {
    // A comma between two common nouns leaves the number open and ends all checks, including the
    // final costs in the tail.
    if (L == a_noun && R == a_noun && H(c, &c.l->fea, a_cn) && H(c, &c.r->fea, a_cn)) {
      if (commachain(c.l)) return kReject;
      Addffea(g, c.nf, a_sg);
      Addffea(g, c.nf, a_pl);
      return kAccept;
    }
    if (R == a_noun) {
      // The range test guards the index into the chart. An uncoordinated pronoun after a comma is
      // refused if nothing is recorded after it and it is not at the end of the segment, with the
      // exception of "algo", which earns 10.0.
      bool nothing_after = !(c.r->rb >= 0 && c.r->rb < kChartPos && g->chart.after[c.r->rb]);
      if (H(c, &c.r->fea, a_pron) && !H(c, &c.r->fea, a_cord) && nothing_after && c.r->rb != g->chart.nwords) {
        if (!(H(c, c.rf, a_indef) && same(cite(c.r), L"algo"))) return kReject;
        *c.score -= 10.0;
      }
    }
    if (L == a_verb && R == a_verb) {
      phrase* x = nullptr;
      if (same(cite(c.l), L"unir") && firstslrmod(c.l, a_vprep, &x) && same(cite(x), L"de")) return kReject;
      if (firstsllmod(c.r, a_vadv, &x) && same(cite(x), L"then"))
        *c.score -= 2.0;
      else if (onlylmod(c.l, a_vadv, &x) && same(cite(x), L"not only") && hasrmod(c.l, a_subj))
        *c.score -= 4.0;
    }
  } else if (pid(c, stok::slash) || pid(c, stok::scslash) || pid(c, stok::slr)) {
    // In a chain of slashes the right conjunct must have been built with the same conjunction.
    if (H(c, c.rf, a_cord) && !same(c.conj, cite(c.r))) return kReject;
    // Without a blank in the separator, both conjuncts must span less than 2: spans of 1 and 1
    // pass, 1 and 3 or 3 and 1 are rejected.
    bool spaced = c.p->spword && c.p->spword[0] && qx_iswspace(c.p->spword[0]);
    if (c.l->rb - c.l->lb < 2) {
      if (c.r->rb - c.r->lb >= 2 && !spaced) return kReject;
    } else if (!spaced) {
      return kReject;
    }
    if (L == a_verb) *c.score += 3.0;
    if (H(c, c.lf, a_ri1) != H(c, c.rf, a_ri1)) *c.score += 2.0;
  } else if (pid(c, stok::semicolon)) {
    // A semicolon is free between two verbs, costs 1.0 between two nouns and 2.0 for other pairs.
    if (!(L == a_verb && R == a_verb)) {
      *c.score += 1.0;
      if (!(L == a_noun && R == a_noun)) *c.score += 1.0;
    }
  } else if (pid(c, stok::dhyphen) || pid(c, stok::hyphen)) {
    *c.score += 1.0;
  } else if (ptype(c, lbrktok)) {
    if (L == a_verb && R == a_verb && Headpos(g, c.r, a_noun) && Rbpos(g, c.l, a_noun)) *c.score += 1.0;
    return kT4;
  }
  // A verb on the left needs a separator from the verbconjs table, unless the token is of type
  // lbrktok.
  if (L == a_verb && !ptype(c, lbrktok) && !inverbconjs(c.p->id)) return kReject;
  if (L == a_adv && ptype(c, lbrktok)) *c.score += 2.0;
  return kT4;
}

Next tail(Co& c, Next at) {
  sgh* g = c.g;
  // The stages fall through in order, so each entry point also runs what follows it. Adjectives
  // jump from the second stage to the fourth and skip the comma test for that-clauses.
  if (at == kT1) {
    if (same(c.conj, L"rather than") && c.lp == a_verb && !H(c, &c.l->fea, a_ving)) {
      *c.score += 1.0;
      at = kT3;
    } else {
      at = kT2;
    }
  }
  if (at == kT2) {
    if (c.lp == a_adj) {
      if (same(cite(c.r), L"more") && !same(cite(c.l), L"more")) return kReject;
      if (anyof(c.conj, {L"y", L"o", L"ó", L"u", L"ni"})) Addffea(g, c.nf, a_pl);
      at = kT4;
    } else {
      at = kT3;
    }
  }
  if (at == kT3) {
    phrase* s = nullptr;
    // A comma right after the subject of the left verb rules out a that-clause as its partner.
    if (c.lp == a_verb && c.rp == a_thatconj && lmodph(c.l, a_subj, &s) && Npuncid(g, s->rb, stok::comma))
      return kReject;
  }
  Next sep = separator(c);
  if (sep == kReject) return kReject;
  // Early acceptance counts only with a separator present. Without one the remaining costs still
  // apply, such as 1.0 for different parts of speech.
  if (sep == kAccept && c.p) return kAccept;
  if (c.lp != c.rp) *c.score += 1.0;
  if (H(c, c.lf, a_lcase) && H(c, c.rf, a_lcase)) Addffea(g, c.nf, a_lcase);
  return kAccept;
}

}  // namespace

int coordfeas(sgh* g, cst conj, token* sep, feaset* lf, feaset* rf, phrase* l, phrase* r, feaset* nf,
              double* score) {
  // This test comes before any feature set or the score is touched.
  if (es::strayother(g, l) || es::strayother(g, r)) return 0;
  Co c{g, conj ? conj : L"", sep, lf, rf, nf, l, r, score, feapos(lf), feapos(rf)};
  *nf = *lf;
  // The left features are already in the result at this point, so a rule that sets none leaves
  // them standing.
  Next at = c.lp != c.rp ? mixed(c) : samepos(c);
  if (at == kReject) return 0;
  if (at == kAccept) return 1;
  if (at == kNumber) at = c.lp == a_noun ? number(c) : kT1;
  return tail(c, at) == kReject ? 0 : 1;
}

}  // namespace qx
