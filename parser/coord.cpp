// Coordination: a left conjunct, a conjunction word or separator token and
// a right conjunct become one phrase headed by the conjunction; the
// grammar decides agreement (coordfeas) and shared slots (coordslots).
#include <cmath>
#include <cstdlib>
#include <cwchar>

#include "base/list.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "base/term.h"
#include "base/tokrec.h"
#include "base/wstr.h"
#include "parser/access.h"
#include "parser/modacc.h"
#include "parser/parser.h"
#include "parser/punct.h"
#include "parser/slotacc.h"

namespace qx {

namespace {

// Features only the Spanish-source atom table has (-1: never holds).
#ifdef QX_SRC_ES
constexpr int kLocn = a_locn, kAppos = a_appos, kYr = a_yr, kQuoted = a_quoted;
#else
constexpr int kLocn = -1, kAppos = -1, kYr = -1, kQuoted = -1;
#endif

int hid(const phrase* p) { return p->head ? p->head->wid : 0; }
int span_of(const phrase* p) { return p->rb - p->lb; }
bool eq(cst a, cst b) { return a && b && std::wcscmp(a, b) == 0; }
bool H(sgh* g, const feaset* f, int a) { return Hasffea(g, f, a) != 0; }
bool PF(sgh* g, const phrase* p, int pos, int f) { return Posfea(g, const_cast<phrase*>(p), pos, f) != 0; }
int pos(const feaset* f) { return feapos(f); }

token* first_after(sgh* g, int p) {
  // Position p lies just after word p, since a phrase covers words lb+1 to rb. The bounds test
  // turns a position outside the chart into "no token", so callers need no check of their own.
  list* l = p >= 0 && p < kChartPos ? g->chart.after[p] : nullptr;
  return l ? static_cast<token*>(l->p) : nullptr;
}
bool first_after_is(sgh* g, int p, int id) {
  token* t = first_after(g, p);
  return t && t->id == id;
}
// Scans every token at the position, whereas first_after_is looks at the head of the list alone; a
// quote or bracket standing behind another mark is found just here.
bool any_after(sgh* g, int p, int id) {
  for (list* l = p >= 0 && p < kChartPos ? g->chart.after[p] : nullptr; l; l = l->next)
    if (static_cast<token*>(l->p)->id == id) return true;
  return false;
}
bool none_after(sgh* g, int p) { return !first_after(g, p); }

// Turns a head id into a word position so that distances can be taken. Separator heads get r->lb +
// 100 from sep_frame: with 10 words and r->lb = 4 the id 104 becomes 4 again, while an ordinary
// word id such as 7 passes unchanged.
int norm(sgh* g, int h) {
  int n = g->chart.nwords;
  if (h > 100 && h <= n + 100) return h - 100;
  if (kSpanishSource && h > 199) return h - 201;
  return h;
}

phrase* mod_head(const list* mods) { return mods ? static_cast<mod*>(mods->p)->ph : nullptr; }
int mod_slot(const list* mods) { return mods ? static_cast<mod*>(mods->p)->slotat : 0; }
cst headcite(const phrase* p) { return p && p->head ? p->head->cit : nullptr; }
// The range test needs the ids from sphyphen to ndash to stay adjacent and in this order in stok.
bool dash(int id) { return id == stok::hyphen || (id >= stok::sphyphen && id <= stok::ndash); }

// Step 4: may a coordinated L take a further conjunct?
bool extends(sgh* g, phrase* l, phrase* c, token* p, phrase* r, cst conj, double& score) {
  cst lw = l->head ? l->head->word : nullptr;
  if (eq(lw, L"(") || eq(lw, L"/")) return true;
  // An id up to 99 means a real word heads L, because separator frames start at 100.
  if (kSpanishSource && eq(conj, L"but") && hid(l) <= 99 && eq(headcite(mod_head(l->lmods)), L"not")) {
    score -= 5.0;
    return true;
  }
  // A word-headed coordination may go on after a comma as long as it holds no semicolon, so a
  // comma does not reach over the stronger separator.
  if (hid(l) <= 99 && p && p->id == stok::comma && !Puncin(g, stok::semicolon, l)) return true;
  if (p && p->id == stok::semicolon && !eq(lw, L";")) return true;
  if (!p && first_after_is(g, l->rb, stok::semicolon) && !Puncin(g, stok::semicolon, l)) return true;
  // Looks at the first left modifier of each side. Two plain coordinations both start with
  // a_lconj, which proves nothing and is excluded; two that both start with a pre-conjunction
  // (a_pconj is put in front of a_lconj) do match.
  if (l->lmods && mod_slot(l->lmods) != a_lconj && r->lmods && mod_slot(r->lmods) == mod_slot(l->lmods)) return true;
  const GramOps& o = gops(g);
  // A pre-conjunction needs a word before L, hence the test on l->lb before chartcite is asked
  // about that position.
  if (l->lb > 0 && c) {
    cst pre = o.preconj(c->head->cit);
    if (pre && chartcite(g, l->lb, pre)) return true;
  }
  if (kSpanishSource && p && p->id == stok::comma) {
    phrase* x = nullptr;
    // Here the right conjunct inside L must itself be uncoordinated and marked a_goodap.
    if (rmodph(l, a_rconj, &x) && !H(g, &x->fea, a_cord) && H(g, &x->fea, a_goodap) && PF(g, l, a_noun, a_propn) &&
        PF(g, r, a_noun, a_cn))
      return true;
  }
  return false;
}

// R opens with an indefinite or definite determiner (the appositions of
// the comma rules).
bool opens_with_article(const phrase* r) {
  const phrase* d = mod_head(r->lmods);
  return mod_slot(r->lmods) == a_ndet && d && d->head && (eq(d->head->sense, L"a") || eq(d->head->cit, L"the"));
}

// L has a determiner of option dt that is a possessive ("mi hermano").
bool possessive_det(sgh* g, const phrase* l) {
  for (const list* m = l->lmods; m; m = m->next) {
    auto* md = static_cast<const mod*>(m->p);
    if (md->slotat == a_ndet && md->optat == a_dt && md->ph && H(g, &md->ph->fea, a_possdet)) return true;
  }
  return false;
}

// Rules 5 to 7: a noun after a comma in apposition to a demonstrative or
// possessive noun phrase ("mi hermano, médico"); true when one of them
// gives the comma no penalty.
bool apposition(sgh* g, phrase* l, phrase* r, const feaset& lf, const feaset& rf, feaset& nf) {
  int lp = pos(&lf), rp = pos(&rf);
  phrase* x = nullptr;
  // An R with a_le1 is accepted just when it opens with an article; without a_le1 no determiner is
  // needed.
  bool tail_ok = !H(g, &rf, a_le1) || opens_with_article(r);
  // When "this" is itself the head of L the comma is free but kAppos is not set, unlike the two
  // rules below.
  if (eq(headcite(l), L"this") && lp == a_noun && rp == a_noun &&
      (!H(g, &lf, a_le1) || onlylmod(l, a_nadj, &x)) && !H(g, &lf, a_ri1))
    return true;
  if (lmodcite(l, a_ndet, L"this") && rp == a_noun && !H(g, &lf, a_ri1) && H(g, &rf, a_cn) && tail_ok) {
    Addffea(g, &nf, kAppos);
    return true;
  }
  if (possessive_det(g, l) && rp == a_noun && (!H(g, &lf, a_ri1) || onlyrmod(l, a_nprop, &x)) &&
      H(g, &rf, a_cn) && tail_ok) {
    Addffea(g, &nf, kAppos);
    return true;
  }
  return false;
}

// Step 8, a comma between the conjuncts.
double comma_penalty(sgh* g, phrase* l, phrase* r, feaset& lf, feaset& rf, feaset& nf, bool neg, double d,
                     double& score) {
  int n = g->chart.nwords, lp = pos(&lf), rp = pos(&rf);
  bool whole = l->lb == 0 && r->rb == n;
  phrase* x = nullptr;
  // A coordinated R is free unless its left conjunct is a non-noun for which Head2slotopt
  // succeeds; that case goes on to the rules below.
  if (H(g, &rf, a_cord)) {
    if (!lmodph(r, a_lconj, &x) || pos(&x->fea) == a_noun || !Head2slotopt(g, x, a_obj, a_fin, a_iobj, a_n)) return 0;
  }
  if (pos(&rf) == a_noun && H(g, &rf, a_goodap)) return 0;
  if (kSpanishSource) {
    // The kAppos set here has a later effect: coordinate lets a conjunction word take a
    // comma-coordinated R that carries it.
    if (H(g, &rf, kLocn) && !H(g, &lf, kLocn)) {
      Addffea(g, &nf, kAppos);
      return 0;
    }
    if (neg) return 0;
    if (apposition(g, l, r, lf, rf, nf)) return 0;
  }
  if (lp == a_adj && rp == a_adj) {
    if (!l->rmods && !r->rmods) return 1.0;
    if (!Npuncrbd(g, r->rb)) return 4.0;
    return whole ? 2.0 : 1.0;
  }
  // A one-word participle after an adjective ("cansado, dormido").
  if (lp == a_adj) {
    phrase* only = nullptr;
    if (kSpanishSource && PF(g, r, a_verb, a_ven) && !l->rmods && H(g, &r->fea, a_unitph) &&
        (!r->rmods || (onlyrmod(r, a_comp, &only) && only->rb - only->lb == 1)))
      return 1.0;
  } else if (lp == a_noun && (rp == a_noun || (kSpanishSource && ((rp == a_adj && H(g, &rf, a_le3)) ||
                                                            (rp == a_verb && H(g, &rf, a_gerund)))))) {
    // Two nouns spanning the whole sentence cost 2.0, or 2.5 in the Spanish build if they also
    // differ in a_h and R is neither a pronoun nor coordinated. Inside a longer sentence the same
    // pair costs 1.0 or 1.5.
    double c;
    if (!Npuncrbd(g, r->rb)) c = 4.0;
    else if (H(g, &lf, a_propn) && (PF(g, r, a_noun, a_cn) || (kSpanishSource && PF(g, r, a_verb, a_gerund)))) {
      // Taking d off cancels the distance cost that coordinate has already added, so a proper noun
      // followed by its description is not charged for uneven heads.
      score -= d;
      c = 0;
    } else c = whole ? 2.0 : 1.0;
    if (kSpanishSource && rp == a_noun && !H(g, &rf, a_pron) && !H(g, &rf, a_cord) &&
        H(g, &l->fea, a_h) != H(g, &r->fea, a_h))
      c += 0.5;
    return c;
  } else if (lp == a_qual && rp == a_qual) {
    return 0;
  }
  // Reached by pairs of unlike or unlisted parts of speech, including an adjective or noun on the
  // left whose branch above did not return.
  if (!Npuncrbd(g, r->rb)) return 6.0;
  if (!whole) return 3.0;
  if (kSpanishSource && PF(g, l, a_verb, a_vinf) && PF(g, r, a_verb, a_vpres) && onlylmod(r, a_subj, &x)) return 2.0;
  if (kSpanishSource && pos(&l->fea) == a_prep && pos(&r->fea) == a_noun) return 0;
  return 4.0;
}

// Makes a word frame for a separator so that it can head a phrase like a conjunction does. Its id,
// r->lb + 100, must agree with cid in coordinate and with the range undone by norm.
wordframe* sep_frame(sgh* g, token* p, phrase* l, phrase* r, const feaset* nf) {
  st w = p->word;
  wordframe* lw = l->head;
  return mkwordframe(g, r->lb + 100, p->type, p->id, w, p->lcword, w, nullptr, w, w, S_t(PR(g), SR(g), w), nf,
                     nullptr, nullptr, p->sp, l->rb, l->rb, lw ? lw->omarkup : nullptr, lw ? lw->cmarkup : nullptr,
                     nullptr);
}

}  // namespace

// Joins L and R under c, or under the separator p when c is null, in which case p must be given.
// Returns 0 as soon as a check fails and 1 once the phrase is in the chart; no phrase is added
// before goodphrase has accepted the result.
int coordinate(sgh* g, phrase* l, phrase* c, token* p, phrase* r) {
  if (!chart_storage_ok(g)) return 0;
  const GramOps& o = gops(g);
  int n = g->chart.nwords;
  cst conj = c ? (c->head ? c->head->hcit : nullptr) : p->word;
  if (!conj) conj = L"";
  double score = 0.0;
  // 2. The conjunction.
  if (c) {
    // Keeps "A and (B, C)" out: an R already joined by a comma may not follow a conjunction word,
    // unless a semicolon comes right after L or, in the Spanish build, R is marked kAppos.
    if (H(g, &r->fea, a_comcord) && (!kSpanishSource || !H(g, &r->fea, kAppos)) &&
        !first_after_is(g, l->rb, stok::semicolon))
      return 0;
  } else if ((p->id == stok::colon || p->id == stok::sccolon) && !okcoloncoord(g, l, r)) {
    return 0;
  }
  // A semicolon coordination must reach the end of the sentence. Otherwise an R holding a
  // semicolon is refused unless one also follows L, so the weaker joint does not enclose the
  // stronger.
  if (conj[0] == L';') {
    if (r->rb != n) return 0;
  } else if (!first_after_is(g, l->rb, stok::semicolon) && H(g, &r->fea, a_cord) && Puncin(g, stok::semicolon, r)) {
    return 0;
  }
  // 3. Features.
  feaset lf = l->fea, rf = r->fea, nf = lf;
  if (!o.coordfeas(g, conj, p, &lf, &rf, l, r, &nf, &score)) return 0;
  // 4.
  if (H(g, &lf, a_cord)) {
    if (!extends(g, l, c, p, r, conj, score)) return 0;
  } else if (Puncin(g, stok::comma, l) && none_after(g, l->rb)) {
    score += 2.0;
  }
  // 5. Treebank and slots.
  int cid = c ? hid(c) : r->lb + 100;
  Net* net = pnet(g);
  if (sgflag(g, SG_usesgtb)) {
    for (const phrase* x : {l, r}) {
      int h = hid(x);
      // A negative mother puts no constraint on the head; a recorded one must be this very
      // conjunction.
      if (h >= 0 && h < kNetNodes && net->tbmother[h] >= 0 && net->tbmother[h] != cid) return 0;
    }
  }
  list* slots = nullptr;
  int oblig = 0;
  if (!o.coordslots(g, l, cid, r, &slots, &oblig)) return 0;
  // 6. Base cost.
  double credit = l->eval + r->eval;
  phrase* rx = r;
  phrase* lc = nullptr;
  // For a coordinated R the distance and the parallelism tests use its left conjunct, the member
  // next to L.
  if (H(g, &rf, a_cord) && lmodph(r, a_lconj, &lc)) rx = lc;
  int x = norm(g, hid(l)), y = norm(g, hid(rx));
  // Heads as far apart as the left edges cost nothing. With l->lb = 0, r->lb = 2 and heads at 1
  // and 3, d is 0; with the right head at 5 it is |2 - 4| * 0.3 = 0.6.
  double d = std::fabs(static_cast<double>((r->lb - l->lb) - (y - x))) * 0.3;
  score = l->cost + r->cost + d + score;
  double sizecost = (l->sizecost + r->sizecost + 2.0) * 0.1;
  // Only a longer left side is charged: spans of 5 and 2 words add 0.6, spans of 2 and 5 add
  // nothing.
  if (span_of(l) > span_of(r)) score += (span_of(l) - span_of(r)) * 0.2;
  // 7. Negation.
  bool neg = false;
  if (kSpanishSource && pos(&l->fea) == pos(&r->fea) && eq(headcite(mod_head(r->lmods)), L"not")) {
    neg = true;
    if (!H(g, &l->fea, a_ri1) && !H(g, &r->fea, a_ri1)) score -= 0.5;
  }
  // 8. Punctuation.
  int lp = pos(&lf), rp = pos(&rf);
  if (!p) {
    bool comma = false;
    for (list* t = g->chart.after[l->rb]; t; t = t->next)
      if (static_cast<token*>(t->p)->id == stok::comma) comma = true;
    // The comma after L opened a stretch that no mark closes after R, though the sentence goes on.
    if (comma && none_after(g, r->rb) && r->rb != n) score += 1.0;
  } else if (dash(p->id)) {
    bool yr = kSpanishSource && H(g, &lf, kYr) && H(g, &rf, kYr);
    if (!yr && !neg && none_after(g, r->rb) && r->rb < n) score += 4.0;
  } else if (p->id == stok::comma) {
    score += comma_penalty(g, l, r, lf, rf, nf, neg, d, score);
  } else if (p->type == lbrktok) {
    // As with the comma, a bracketed common noun after a proper noun or pronoun gets its distance
    // cost back.
    if (lp == a_noun && rp == a_noun && H(g, &r->fea, a_cn) && (H(g, &l->fea, a_propn) || H(g, &l->fea, a_pron)))
      score -= d;
  }
  // 9. Further terms.
  const Grammar* gr = grammar(g);
  const feaset& m1 = gr->posmask[0];
  const feaset& m2 = gr->posmask[1];
  // Unlike features under the first mask cost 1.0, with 0.2 more for two nouns that also differ
  // under the a_le3 mask; the second mask adds 0.5, so the most is 1.7.
  if (!(eq(conj, L"but") && H(g, &lf, a_cord))) {
    bool ldiff = false, rdiff = false;
    for (int i = 0; i < kFeaWords; ++i) {
      ldiff = ldiff || (lf.w[i] & m1.w[i]) != (rf.w[i] & m1.w[i]);
      rdiff = rdiff || (lf.w[i] & m2.w[i]) != (rf.w[i] & m2.w[i]);
    }
    if (ldiff) {
      score += 1.0;
      const feaset* t3 = ftestmask(g, a_le3);
      bool d3 = false;
      for (int i = 0; i < kFeaWords; ++i) d3 = d3 || (lf.w[i] & t3->w[i]) != (rf.w[i] & t3->w[i]);
      if (d3 && lp == a_noun && rp == a_noun) score += 0.2;
    }
    if (rdiff) score += 0.5;
  }
  // In "A and B or C and D", joining A to "B or C" while another "and" follows costs 3.0, which
  // favours other groupings. The test on r->rb keeps the word looked up inside the sentence.
  if (H(g, &rf, a_cord) && !eq(conj, r->head ? r->head->cit : nullptr) && r->rb < n) {
    st w = Seglcwd(g, r->rb + 1);
    if (eq(w, conj)) score += 3.0;
  }
  if (c && first_after_is(g, l->rb, stok::semicolon) && l->lb > 0 && !first_after_is(g, l->lb, stok::semicolon))
    score += 2.0;
  // Gives the phrase of a sole right modifier and null for none or several. same_prep accepts
  // null, and eq fails on null citations, so two missing ones do not count as parallel.
  auto one_rmod = [](const phrase* q) { return q->rmods && !q->rmods->next ? mod_head(q->rmods) : nullptr; };
  auto same_prep = [&](const phrase* a, const phrase* b) {
    return a && b && pos(&a->fea) == a_prep && pos(&b->fea) == a_prep && eq(headcite(a), headcite(b));
  };
#ifdef QX_SRC_ES
  if (pos(&l->fea) == a_noun && pos(&r->fea) == a_noun && same_prep(one_rmod(l), one_rmod(r))) {
    score -= 1.0;
  } else if (Hasffea(g, &l->fea, a_qtn) && Hasffea(g, &r->fea, a_qtn)) {
    phrase *a = nullptr, *b = nullptr;
    if (rmodph(l, a_qtsl, &a) && rmodph(r, a_qtsl, &b) && same_prep(one_rmod(a), one_rmod(b))) score -= 1.0;
  }
#endif
  // Equal determiners and equal prepositional objects each earn 1.0. In the Spanish build these
  // add to the reward above, up to 3.0 for one pair of nouns.
  if (pos(&l->fea) == a_noun && pos(&rx->fea) == a_noun) {
    if (mod_slot(l->lmods) == a_ndet && mod_slot(rx->lmods) == a_ndet &&
        eq(headcite(mod_head(l->lmods)), headcite(mod_head(rx->lmods))))
      score -= 1.0;
    if (one_rmod(l) && one_rmod(rx) && mod_slot(l->rmods) == a_nobj && mod_slot(rx->rmods) == a_nobj &&
        same_prep(one_rmod(l), one_rmod(rx)))
      score -= 1.0;
  } else if (pos(&l->fea) == a_prep && same_prep(l, rx)) {
    score -= 1.0;
  }
  if (p && p->id == stok::lparen && !pbalanced(g, r->lb + 1, r->rb - 1)) score += 3.0;
  // A quote opened before R must be closed right after it and not inside it, or the joint is
  // charged.
  if (r->lb < kChartPos && any_after(g, r->lb, stok::dquote) &&
      (!any_after(g, r->rb, stok::dquote) || Puncin(g, stok::dquote, r)))
    score += 2.0;
  if (any_after(g, l->rb, stok::rparen) && !any_after(g, l->lb, stok::lparen) && !Puncin(g, stok::lparen, l))
    score += 4.0;
  // 10. Pruning.
  if (!goodphrase(g, l->lb, r->rb, nullptr, a_nop, nullptr, nullptr, cid, conj, conj, &nf, slots, credit,
                  sizecost + score, 0.0))
    return 0;
  // 11. Final features.
  uint32_t l0 = lf.w[0], r0 = rf.w[0];
  // For an adjective with a noun the bits under the first mask come from the left alone; in other
  // cases both sides are merged under both masks.
  if (kSpanishSource && lp == a_adj && rp == a_noun) nf.w[0] |= (l0 & m1.w[0]) | ((l0 | r0) & m2.w[0]);
  else nf.w[0] |= (l0 | r0) & (m1.w[0] | m2.w[0]);
  Delffea(g, &nf, a_ri);
  // a_cord sends a later call with this phrase as L through extends, and a_comcord below triggers
  // the refusal in step 2.
  Addffea(g, &nf, a_cord);
  bool unit = H(g, &lf, a_unitph) && H(g, &rf, a_unitph);
  if (p) {
    if (p->id == stok::comma) Addffea(g, &nf, a_comcord);
    if (!(p->id == stok::hyphen && unit)) Delffea(g, &nf, a_unitph);
  } else if (!(unit && any_after(g, l->rb, stok::hyphen) && any_after(g, r->lb, stok::hyphen))) {
    Delffea(g, &nf, a_unitph);
  }
  // 12, 13. Modifiers and the pre-conjunction.
  list* lmods = Mklist(PR(g), mkmod(g, a_lconj, nullptr, a_nop, &lf, l), nullptr);
  list* rmods = Mklist(PR(g), mkmod(g, a_rconj, nullptr, a_nop, &rf, r), nullptr);
  int lb = l->lb;
  // The plain coordination stays beside the one with a pre-conjunction:
  // in "A y B y C" the first "y" also joins A to "B y C".
  list* plainl = lmods;
  double plainscore = score;
  if (l->lb > 0) {
    st real = nullptr;
    // A comma has no pre-conjunction of its own, so for a comma before a comma-coordinated R the
    // real conjunction is looked up inside R.
    cst rc = c ? c->head->cit : (H(g, &rf, a_comcord) && Realconj(g, r, &real) ? real : nullptr);
    cst pre = rc ? o.preconj(rc) : nullptr;
    if (pre && chartcite(g, l->lb, pre)) {
      for (list* q = pchart(g)->phs[l->lb].head; q; q = q->next) {
        auto* pc = static_cast<phrase*>(q->p);
        int pp = pos(&pc->fea);
        if ((pp == a_adv || (kSpanishSource && pp == a_conj)) && !H(g, &pc->fea, a_le1) && !H(g, &pc->fea, a_ri1)) {
          // The new cell goes in front and the old list becomes its tail, so plainl still denotes
          // the modifiers without the pre-conjunction. Stopping at the first match gives the 4.0
          // credit once.
          lmods = Mklist(PR(g), mkmod(g, a_pconj, nullptr, a_nop, &pc->fea, pc), lmods);
          lb = pc->lb;
          score -= 4.0;
          break;
        }
      }
    }
  }
  // 14. The phrase.
  wordframe* hw = c ? c->head : sep_frame(g, p, l, r, &nf);
  // The head carries the citations of both conjuncts. preps_ok in filltest.cpp wants each of them
  // in an option's list, so two joined prepositions fit only where both are allowed.
  list* strs = Slconc(PR(g), l->head ? l->head->cits : nullptr, r->head ? r->head->cits : nullptr);
  hw->cits = strs;
  term* xt = Tconc(PR(g), l->extra, r->extra);
  if (lb != l->lb) addphrase(g, mkphrase(g, hw, &nf, xt, slots, plainl, rmods, credit, plainscore, sizecost, l->lb, r->rb));
  addphrase(g, mkphrase(g, hw, &nf, xt, slots, lmods, rmods, credit, score, sizecost, lb, r->rb));
  return 1;
}

// Builds a phrase from a conjunction with a right conjunct alone. R must have its slots satisfied,
// since the new phrase is given none. Its features come from R, and a_cord is not added.
int rcoordinate(sgh* g, phrase* c, phrase* r) {
  if (!chart_storage_ok(g)) return 0;
  if (!Satisfied(g, r)) return 0;
  feaset f = r->fea;
  if (!(Hasffea(g, &r->fea, a_unitph) && any_after(g, r->lb, stok::hyphen))) Delffea(g, &f, a_unitph);
  list* rmods = Mklist(PR(g), mkmod(g, a_rconj, nullptr, a_nop, &r->fea, r), nullptr);
  // The Spanish build starts the phrase at the conjunction, the other at the beginning of the
  // sentence.
  int lb = kSpanishSource ? c->lb : 0;
  phrase* q = mkphrase(g, c->head, &f, r->extra, nullptr, nullptr, rmods, r->eval, r->cost, r->sizecost, lb, r->rb);
  // Quoted examines the finished phrase, so the feature is set after mkphrase but before the
  // phrase enters the chart.
  if (kSpanishSource && Quoted(g, q)) Addffea(g, &q->fea, kQuoted);
  addphrase(g, q);
  return 1;
}

}  // namespace qx
