// English coordination: the features and cost of a coordinated phrase,
// the open slots its conjuncts share, and the words around it.
//
// Features share bits across parts of speech, so each feature is read
// only after the part of speech (the code field, never a feature test).
#include <cwchar>
#include <initializer_list>
#include <vector>

#include "base/atname.h"
#include "base/chart.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/sgh.h"
#include "base/tokrec.h"
#include "base/wstr.h"
#include "grammar_en/engram.h"
#include "grammar_en/ensyn.h"
#include "parser/access.h"
#include "parser/modacc.h"
#include "parser/parser.h"
#include "parser/punct.h"
#include "parser/slotacc.h"

namespace qx {

namespace {

// A null on either side gives false, even when both are null, so a missing citation form or
// conjunction word matches nothing.
bool weq(cst a, cst b) { return a && b && !std::wcscmp(a, b); }
cst cite(const phrase* p) { return p && p->head ? p->head->cit : nullptr; }
bool citeis(const phrase* p, cst w) { return weq(cite(p), w); }
int pos(const phrase* p) { return p ? feapos(&p->fea) : -1; }
bool has(sgh* g, const phrase* p, int a) { return p && Hasffea(g, &p->fea, a); }
void del(sgh* g, feaset* f, std::initializer_list<int> as) {
  for (int a : as) Delffea(g, f, a);
}
// Positions are boundaries between words: a phrase over word 3 alone has lb 2 and rb 3, so its
// difference is 1.
bool oneword(const phrase* p) { return p->rb - p->lb == 1; }
bool hasmods(const phrase* p) { return p->lmods || p->rmods; }
// A blank, a hyphen or a slash in the citation form: a compound.
bool compound(const phrase* p) {
  for (cst s = cite(p); s && *s; ++s)
    if (qx_iswspace(*s) || *s == L'-' || *s == L'/') return true;
  return false;
}
// With lb 4 this searches the list at position 5 for an entry whose lb is also 4, that is, one
// covering just that word. The result is null when the position is outside the text or no such
// entry has a head, and weq then reports no match.
cst firstword(sgh* g, const phrase* p) {
  int w = p->lb + 1;
  if (w < 1 || w > g->chart.nwords) return nullptr;
  phrase* x = nullptr;
  // The first word's own text, whatever its reading.
  for (const list* l = pchart(g) ? pchart(g)->phs[w].head : nullptr; l; l = l->next) {
    x = static_cast<phrase*>(l->p);
    if (x && x->lb == w - 1 && x->head) return x->head->lcword;
  }
  return nullptr;
}

// The separators that may join two verbs.
const int kVerbConjs[] = {stok::comma,  stok::semicolon, stok::hyphen, stok::sphyphen, stok::dhyphen,
                          stok::dash,   stok::emdash,    stok::mdash,  stok::endash,   stok::ndash,
                          stok::cr151,  stok::cr0151,    stok::cr8212, stok::cr150,    stok::cr0150,
                          stok::cr8211, stok::slash,     stok::scslash, stok::slr,     -1};
// The scan stops at the first negative entry, so a new separator has to go before the closing -1.
bool verbconj(int id) {
  for (const int* v = kVerbConjs; *v >= 0; ++v)
    if (*v == id) return true;
  return false;
}

// The callers test for kReject alone; kOn and kDone both let coordfeas continue.
enum Verdict { kOn, kDone, kReject };

// Working state for one pair of conjuncts. The pointers are the caller's own, so the edits to lf,
// rf, K and C made by the rules are visible outside, even after a refusal. K is filled by copying
// one side; a later edit of lf or rf does not reach it. lp and rp are read once at the start.
struct Co {
  sgh* g;
  cst w;
  token* T;
  feaset *lf, *rf;
  phrase *L, *R;
  feaset* K;
  double* C;
  int lp, rp;
  // Set once verbs() has turned the right conjunct into an imperative; the later checks on
  // subject, -ing and verb form are then waived.
  bool imper = false;
  bool l(int a) const { return Hasffea(g, lf, a); }
  bool r(int a) const { return Hasffea(g, rf, a); }
  bool k(int a) const { return Hasffea(g, K, a); }
  bool id(int i) const { return T && T->id == i; }
  bool comma() const { return id(stok::comma); }
  bool slash() const { return id(stok::slash); }
  bool brk() const { return T && T->type == lbrktok; }
  bool nowh() const { return !l(a_wh) && !r(a_wh); }
  bool rlast() const { return R->rb >= g->chart.nwords; }
  void KL() const { *K = *lf; }
  void KR() const { *K = *rf; }
};

// An infinitive conjunct taken as an imperative.
void imperative(sgh* g, feaset* f) {
  // With a_vinf, a_vfin and a_ven gone the set can fail the form check in verbs(), which is why
  // that check is skipped when imper is set.
  del(g, f, {a_vinf, a_vfin, a_vpres, a_vpast, a_sg, a_pl, a_ven});
  Addffea(g, f, a_vimpr);
}

// Conjuncts of different parts of speech: the first rule that holds.
Verdict mixed(Co& c) {
  sgh* g = c.g;
  int lp = c.lp, rp = c.rp;
  if (lp == a_adj && rp == a_verb && c.r(a_ven)) {
    // The participle may also be a finite past. Dropping the finite and number features leaves it
    // as a participle, fit to stand beside an adjective.
    del(g, c.rf, {a_vfin, a_vpres, a_vpast, a_sg, a_pl});
    c.KL();
    return kDone;
  }
  if (lp == a_verb && c.l(a_ven) && rp == a_adj) {
    del(g, c.lf, {a_vfin, a_vpres, a_vpast, a_sg, a_pl});
    c.KR();
    return kDone;
  }
  if (lp == a_adv && rp == a_prep && c.nowh()) return c.KL(), kDone;
  if (lp == a_prep && c.l(a_partf) && !c.l(a_ri1) && rp == a_verb && (c.r(a_ven) || c.r(a_ving))) return c.KR(), kDone;
  if (lp == a_adj && rp == a_prep && !Headpos(g, c.L, a_prep)) return c.KR(), kDone;
  if (lp == a_prep && rp == a_adv && c.nowh()) return c.KR(), kDone;
  // A pronoun of time or place joined to a preposition yields neither part of speech but an
  // adverb.
  if (lp == a_noun && c.l(a_pron) && (c.l(a_tm) || c.l(a_loc)) && rp == a_prep && c.nowh()) {
    *c.K = feaset{};
    // The part of speech is a code in the first word, so storing it in a cleared set gives an
    // adverb without further features.
    c.K->w[0] = static_cast<uint32_t>(a_adv);
    return kDone;
  }
  if (lp == a_prep && rp == a_subconj && c.nowh()) return c.KR(), *c.C += 2.0, kDone;
  if (lp == a_noun && rp == a_verb && c.r(a_ving)) return c.KL(), *c.C += 1.0, kDone;
  if (lp == a_verb && c.l(a_ving) && !c.l(a_ri1) && rp == a_noun && !Headpos(g, c.L, a_noun))
    return c.KL(), *c.C += 1.0, kDone;
  if (lp == a_adj && rp == a_verb && c.r(a_ving)) return c.KL(), kDone;
  if (lp == a_verb && c.l(a_ving) && rp == a_adj) return c.KR(), kDone;
  if (lp == a_noun && rp == a_verb) {
    bool opening = c.comma() && c.L->lb == 0 && !c.l(a_tm) && !c.l(a_wh);
    if (opening && !c.r(a_wh)) {
      // "John, you know ...": the noun opens a clause after a comma.
      if (!c.r(a_q) && !c.r(a_vimpr) && c.r(a_vfin) && c.r(a_vsubj) && Commafree(g, c.L) && Commafree(g, c.R) &&
          !Headpos(g, c.L, a_adv) && (!Headpos(g, c.L, a_verb) || c.l(a_le3))) {
        // K is copied before rf loses a_ven and a_vinf, so those two are removed from the conjunct
        // but not from the result. The cost falls by 3, and finals() adds 1 for the unlike parts
        // of speech: -2 in all, or -3 with the a_nnfvp modifier.
        c.KR();
        del(g, c.rf, {a_ven, a_vinf});
        *c.C -= 3.0;
        phrase* x = nullptr;
        if (onlyormod(c.L, a_nnfvp, a_en, &x)) *c.C -= 1.0;
        return kDone;
      }
    } else if (c.r(a_wh) && c.r(a_vfin) && c.r(a_vsubj) && !c.r(a_q) && !c.r(a_vthat) &&
               !weq(firstword(g, c.R), L"which")) {
      c.KL();
      // A left side without a_wh pays 2, or 2 + 5 = 7 when the clause opens with "how"; finals()
      // adds 1 more for the mixed pair.
      if (!c.l(a_wh)) {
        *c.C += 2.0;
        if (weq(firstword(g, c.R), L"how")) *c.C += 5.0;
      }
      del(g, c.rf, {a_ven, a_vinf});
      return kDone;
    }
  }
  if (lp == a_verb && c.l(a_vsubj) && rp == a_thatconj) return c.KR(), kDone;
  if (lp == a_verb && c.l(a_wh) && !c.l(a_q) && rp == a_subconj && c.r(a_whsc)) return c.KL(), kDone;
  if (lp == a_verb && rp == a_adv && c.l(a_wh) && c.r(a_wh)) return c.KL(), kDone;
  if (lp == a_adv && c.l(a_wh) && c.l(a_ri1) && rp == a_verb && c.r(a_wh)) return c.KR(), kDone;
  if (lp == a_noun && !c.l(a_wh) && rp == a_verb && c.r(a_vinf) && !c.r(a_vsubj)) {
    bool see = c.comma() && !c.r(a_le1) && citeis(c.R, L"see") && c.rlast();
    if (c.brk() || see) {
      if (see && !c.brk()) *c.C -= 1.0;
      // This touches the right conjunct alone; the result is a copy of the noun's features, so the
      // phrase remains a noun.
      imperative(g, c.rf);
      c.KL();
      return kDone;
    }
  }
  if (lp == a_verb && (c.l(a_vinf) || c.l(a_ving)) && rp == a_adv && citeis(c.R, L"not") && weq(c.w, L"or"))
    return c.KL(), kDone;
  if (lp == a_adv && c.l(a_tmadv) && rp == a_noun && c.r(a_tm)) return c.KL(), kDone;
  if (lp == a_noun && c.l(a_tm) && rp == a_adv && c.r(a_tmadv)) return c.KR(), kDone;
  if (lp == a_noun && rp == a_adj) {
    if (c.r(a_le3)) return c.KL(), kDone;
    if (c.l(a_tm) && c.r(a_tmadj) && c.r(a_compar) && c.r(a_ri1)) return c.KL(), *c.C -= 1.0, kDone;
  }
  // From here on the pair is an adjective and a noun; any other mixture that met no earlier rule
  // is refused.
  if (lp != a_adj || rp != a_noun) return kReject;
  if (c.l(a_le3)) return c.KR(), kDone;
  if (c.l(a_le1) || c.l(a_ri1) || c.r(a_le1) || c.r(a_ri1) || c.r(a_num) || c.r(a_pron)) return kReject;
  // The result is an adjective barred by a_nopred and a_nocompa. It costs 2 here and 1 in
  // finals(), 3 in all.
  c.KL();
  Addffea(g, c.K, a_nopred);
  Addffea(g, c.K, a_nocompa);
  *c.C += 2.0;
  return kDone;
}

bool differ(const Co& c, int a) { return c.l(a) != c.r(a); }

// K has been filled by coordfeas, in the ordinary case from the right noun, so the edits here
// mostly take away what the left noun does not share.
Verdict nouns(Co& c) {
  sgh* g = c.g;
  if (differ(c, a_wh)) return kReject;
  // A mismatch of noun kind costs 2 once, however many kinds differ. It is refunded for an
  // apposition: in "Paris, a city" the name, the comma and the common noun bring the 2 back to 0.
  if (differ(c, a_cn) || differ(c, a_propn) || differ(c, a_pron) || differ(c, a_num)) {
    *c.C += 2.0;
    if (c.r(a_cn) && c.T &&
        ((c.l(a_propn) && c.comma() && !has(g, c.R, a_cord)) || (c.l(a_propn) && c.brk()) ||
         (c.l(a_pron) && c.brk())))
      *c.C -= 2.0;
  }
  if (differ(c, a_gen) && !(c.r(a_propn) && haslmodopt(c.L, a_ndet, a_poss))) *c.C += 4.0;
  if (!c.r(a_num) && c.l(a_num)) {
    if (c.r(a_cn)) *c.C += 2.0;
    if (!c.l(a_le1) && !c.l(a_ri1)) *c.C += 1.0;
  } else if (c.r(a_num) && !c.l(a_num)) {
    // A common noun without a_le3 followed by a number without a_le1 or a_ri1 pays 2 for the
    // mismatch above, 1 here and 2 + 2 below, 7 in all. In the reverse order the sum is 2 + 2 + 1
    // = 5.
    if (!c.r(a_le1) && !c.r(a_ri1)) *c.C += 1.0;
    if (c.l(a_cn)) {
      *c.C += 2.0;
      if (!c.l(a_le3)) *c.C += 2.0;
    }
    // K may be a copy of the number, so its a_num goes, and its plural too unless the left noun is
    // plural itself.
    Delffea(g, c.K, a_num);
    if (!c.l(a_pl)) Delffea(g, c.K, a_pl);
  }
  if (differ(c, a_tm)) {
    if (citeis(c.R, L"then")) return kReject;
    *c.C += c.l(a_h) || c.r(a_h) ? 4.0 : 2.0;
  }
  if (c.l(a_cn) && !c.r(a_cn)) {
    del(g, c.K, {a_propn, a_pron, a_num});
    Addffea(g, c.K, a_cn);
  }
  if (!c.l(a_tm)) del(g, c.K, {a_tm, a_tma});
  for (int a : {a_advnoun, a_locnoun, a_meas, a_lmeas, a_goodap})
    if (!c.l(a)) Delffea(g, c.K, a);
  // Without a grammar the mask is 0, both sides compare equal, and the discount for compounds is
  // not given.
  uint32_t le = grammar(g) ? grammar(g)->posmask[0].w[0] : 0;
  if ((c.lf->w[0] & le) != (c.rf->w[0] & le) && !c.l(a_le3) && !c.r(a_le3) && (compound(c.L) || compound(c.R)))
    *c.C -= 1.0;
  if (weq(c.w, L"&")) *c.C -= 2.0;
  else if (weq(c.w, L"but")) *c.C += 3.0;
  return kOn;
}

// In "he came, didn't he" the right side is a finite auxiliary with its subject after it and
// neither an a_auxcomp nor an a_pred modifier, which tells a tag from a full question.
bool tagquestion(const Co& c) {
  return c.r(a_q) && c.comma() && isfinaux(cite(c.R)) && !c.r(a_le1) && hasrmod(c.R, a_subj) &&
         !hasrmod(c.R, a_auxcomp) && !hasrmod(c.R, a_pred);
}

bool aposts(const phrase* p) {
  st w = p->head ? p->head->word : nullptr;
  return weq(w, L"aposts") || weq(w, L"apostd");
}

// The order matters: imperatives are recognised first, since they relax the later tests, and a_ven
// is reconciled before the form check, which may then find no form left.
Verdict verbs(Co& c) {
  sgh* g = c.g;
  phrase* x = nullptr;
  if (c.brk() && c.rlast() && c.l(a_vpres) && c.l(a_sg) && c.r(a_vinf) && !c.r(a_vsubj)) {
    imperative(g, c.rf);
    c.imper = true;
  } else if (c.comma() && c.rlast() && c.L->lb == 0 && c.l(a_vfin) && c.r(a_vinf) && !c.r(a_vsubj) &&
             ((onlylmod(c.R, a_vadv, &x) && citeis(x, L"so")) || (!c.r(a_le1) && citeis(c.R, L"see")))) {
    imperative(g, c.rf);
    *c.C -= 3.0;
    c.imper = true;
  } else if (!c.l(a_vsubj) && !c.r(a_vsubj)) {
    // For two verbs without subjects, a side that is singular present and not also past needs a
    // singular partner, unless it can be plural itself. This refuses "walks" with a verb that
    // lacks a_sg.
    bool lsg = c.l(a_sg) && c.l(a_vpres) && !c.l(a_vpast);
    bool rsg = c.r(a_sg) && c.r(a_vpres) && !c.r(a_vpast);
    if ((lsg && !c.r(a_sg) && !c.l(a_pl)) || (rsg && !c.r(a_pl) && !c.l(a_sg))) return kReject;
  }
  bool skip = false;
  if (c.l(a_vinf) && c.r(a_vsubj)) {
    if (c.r(a_wh)) return kReject;
    del(g, c.lf, {a_vfin, a_vpres, a_vpast, a_sg, a_pl});
    Addffea(g, c.lf, a_vimpr);
    Addffea(g, c.K, a_vimpr);
    if (c.comma()) {
      *c.C += 1.0;
      if (c.r(a_cord)) *c.C += 1.0;
    }
    skip = true;
  }
  if (!skip) {
    if (!c.imper && (differ(c, a_vsubj) || differ(c, a_ving))) return kReject;
    // When the sides agree on a_q, or the left has a_wh, a one-sided a_wh passes only if the other
    // side has a_vthat. Otherwise the pair must be a statement with a tag question, or a
    // non-question joined by "but" to a question with a_wh.
    if (c.l(a_q) == c.r(a_q) || c.l(a_wh)) {
      if (!c.l(a_wh) && c.r(a_wh) && !c.l(a_vthat)) return kReject;
      if (c.l(a_wh) && !c.r(a_wh) && !c.r(a_vthat)) return kReject;
    } else if (!tagquestion(c)) {
      if (c.l(a_q) || !c.r(a_wh) || !weq(c.w, L"but")) return kReject;
    }
  }
  // This refuses a form that is past but no participle before one that is a participle but no
  // past, as in "came and gone".
  if (c.l(a_vpast) && !c.l(a_ven) && c.r(a_ven) && !c.r(a_vpast)) return kReject;
  if (c.l(a_vsubj)) {
    if (c.r(a_vimpr) && !c.imper && !c.brk()) return kReject;
    phrase* lc = nullptr;
    if (c.r(a_cord) && lmodph(c.R, a_lconj, &lc) && pos(lc) == a_verb && !has(g, lc, a_vsubj)) *c.C += 1.0;
  }
  bool nosubj = !c.l(a_vsubj) && !c.r(a_vsubj);
  // In "was closed and locked" the second word is past and participle alike. The cost of 2
  // disfavours joining it to "was" as a finite verb, leaving room for "closed and locked" under
  // one "was".
  if (citeis(c.L, L"be") && nosubj && hasrmodopt(c.L, a_pred, a_en) && c.l(a_vfin) && c.r(a_vpast) && c.r(a_ven) &&
      !hasrmodopt(c.R, a_obj, a_n))
    *c.C += 2.0;
  // The side that has a_ven loses it, so "walked" beside "came" is settled as a past. In "gone and
  // went" the participle is left without any form and the check below refuses the pair.
  if (differ(c, a_ven)) {
    Delffea(g, c.l(a_ven) ? c.lf : c.rf, a_ven);
    Delffea(g, c.K, a_ven);
  }
  if (c.L->head && weq(c.L->head->lcword, L"was") && c.r(a_vpres) && c.r(a_pl) && !c.r(a_vpast) && nosubj)
    *c.C += 2.0;
  if (!c.imper) {
    auto form = [&](const feaset* f) {
      return Hasffea(g, f, a_vinf) || Hasffea(g, f, a_vfin) || Hasffea(g, f, a_ven) || Hasffea(g, f, a_ving);
    };
    if (!form(c.lf) || !form(c.rf) || !form(c.K)) return kReject;
  }
  if (differ(c, a_vpres) && c.l(a_vfin) && c.r(a_vfin)) *c.C += 1.0;
  if (!c.l(a_ri1) && aposts(c.L)) *c.C += 3.0;
  if (!c.r(a_ri1) && aposts(c.R)) *c.C += 3.0;
  return kOn;
}

bool blank_before(const token* t) { return t && t->spword && *t->spword && qx_iswspace(*t->spword); }

// These rules follow both the mixed and the like pairs, so K already holds a result and is only
// adjusted.
Verdict finals(Co& c) {
  sgh* g = c.g;
  bool bothverbs = c.lp == a_verb && c.rp == a_verb;
  if (c.lp == a_noun) {
    // Two singulars joined by "and" make a plural. With "or" the number stays as it was copied,
    // usually from the right noun.
    if (weq(c.w, L"and") || weq(c.w, L"&")) {
      Delffea(g, c.K, a_sg);
      Addffea(g, c.K, a_pl);
    }
  } else if (weq(c.w, L"rather than") && c.lp == a_verb && !c.l(a_ving)) {
    *c.C += 1.0;
  } else if (c.lp == a_adj && citeis(c.R, L"more") && !citeis(c.L, L"more")) {
    return kReject;
  }
  if (c.rp == a_noun && weq(c.w, L"and") && !c.r(a_le1) && !c.r(a_ri1) && c.r(a_sg) && citeis(c.R, L"other"))
    *c.C += 3.0;
  if (c.T) {
    if (c.slash() || c.id(stok::scslash) || c.id(stok::slr)) {
      if (c.r(a_cord) && !weq(c.w, cite(c.R))) return kReject;
      bool words = oneword(c.L) && oneword(c.R);
      // A slash written without a blank before it binds single words: "red/blue" passes, but "big
      // red/blue" with "big red" as the left conjunct is refused. A blank before the slash lifts
      // this limit.
      if (!blank_before(c.T) && (hasmods(c.L) || hasmods(c.R)) && !words) return kReject;
      if (c.lp == a_verb) *c.C += 3.0;
      if (differ(c, a_ri1)) *c.C += 2.0;
    } else if (c.id(stok::hyphen) || c.id(stok::dhyphen)) {
      *c.C += 1.0;
    } else if (c.brk()) {
      if (bothverbs && Headpos(g, c.R, a_noun) && Wordpos(g, c.L->rb, a_noun)) *c.C += 1.0;
    } else if (c.id(stok::semicolon)) {
      if (!bothverbs) {
        *c.C += 1.0;
        if (c.lp != a_noun || c.rp != a_noun) *c.C += 1.0;
      }
    } else if (c.comma()) {
      if (c.rp == a_noun && has(g, c.R, a_pron) && !has(g, c.R, a_cord)) {
        // A pronoun after a comma needs the end of the text or an entry in after at its right
        // edge. The bound on rb is tested first because it guards the index.
        bool after = c.R->rb < kChartPos && g->chart.after[c.R->rb];
        if (!after && !c.rlast()) return kReject;
      }
      if (bothverbs) {
        const mod* m = c.R->lmods ? static_cast<const mod*>(c.R->lmods->p) : nullptr;
        phrase* x = nullptr;
        // The leftmost modifier is inspected here, so "then" counts when it opens the right side,
        // as in "came, then left". "Not only" must be the sole left modifier of its verb.
        if (m && m->slotat == a_vadv && citeis(m->ph, L"then")) *c.C -= 2.0;
        else if (onlylmod(c.L, a_vadv, &x) && citeis(x, L"not only") && hasrmod(c.L, a_subj)) *c.C -= 4.0;
      }
    }
    // This also holds for a verb paired with another part of speech. A conjunction word without a
    // separator token never gets here.
    if (c.lp == a_verb && !c.brk() && !verbconj(c.T->id)) return kReject;
    if (c.lp == a_adv && c.brk()) *c.C += 2.0;
  }
  if (c.lp != c.rp) *c.C += 1.0;
  if (c.l(a_lcase) && c.r(a_lcase)) Addffea(g, c.K, a_lcase);
  return kDone;
}

}  // namespace

// Decides whether two conjuncts may be joined, returning 0 to refuse, and leaves the features of
// the whole in nf and the added cost in score. Unlike parts of speech go to mixed(); like ones get
// a copy of one side in nf, which nouns() or verbs() then corrects. finals() weighs the
// conjunction and separator in both cases. After a refusal nf, score and the conjunct features may
// be partly changed.
int coordfeas(sgh* g, cst conj, token* sep, feaset* lf, feaset* rf, phrase* l, phrase* r, feaset* nf,
              double* score) {
  if (!g || !lf || !rf || !l || !r || !nf || !score) return 0;
  Co c{g, conj, sep, lf, rf, l, r, nf, score, feapos(lf), feapos(rf)};
  // A colon is settled before any copying, so nf and score stay as the caller set them.
  if (c.id(stok::colon) || c.id(stok::sccolon)) return c.lp == a_noun || (c.lp == a_verb && c.rp == a_verb);
  if (c.lp != c.rp) {
    if (mixed(c) == kReject) return 0;
  } else {
    bool skipnouns = false;
    if (c.brk()) {
      c.KL();
    } else if (c.slash() && c.lp == a_noun && c.l(a_num) && !c.l(a_le1) && !c.l(a_ri1) && !c.r(a_le1) &&
               !c.r(a_ri1)) {
      c.KL();
      // In "3/4" the left number stands for the whole, and the costs of nouns() for unlike noun
      // kinds do not apply.
      skipnouns = true;
    } else if (c.l(a_tm) && c.r(a_num)) {
      c.KL();
    } else {
      c.KR();
    }
    Verdict v = kOn;
    if (c.lp == a_noun && !skipnouns) v = nouns(c);
    else if (c.lp == a_verb) v = verbs(c);
    else if (c.lp == a_adj && c.l(a_noattrib)) Addffea(g, c.K, a_noattrib);
    if (v == kReject) return 0;
  }
  return finals(c) != kReject;
}

// Excuses an open object slot of a participle paired with an adjective, as in "closed and dark",
// where the adjective has no object to share. x must be the phrase that owns the slot.
int passcoord(sgh* g, slot* s, phrase* x, phrase* y) {
  return s && x && y && s->slotat == a_obj && pos(x) == a_verb && has(g, x, a_ven) && pos(y) == a_adj;
}

namespace {

// The slot a pair of open slots shares, or -1.
int shared_slot(const slot* s, const slot* r, const phrase* l, sgh* g) {
  int a = s->slotat, b = r->slotat;
  if (a == b) return a;
  // Unlike slots can still be shared. The match of a_obj with a_objprep is not symmetric: an
  // optional object of a left verb with a_transalt is refused, while a_objprep on the left matches
  // without that test.
  if ((a == a_obj && b == a_iobj) || (a == a_iobj && b == a_obj)) return a_iobj;
  if (a == a_obj && b == a_objprep && (s->oblig || !(pos(l) == a_verb && has(g, l, a_transalt)))) return a_obj;
  if (a == a_objprep && b == a_obj) return a_obj;
  return -1;
}

// Keeps the options both slots allow, in the left slot's order. The list nodes are new but point
// at the left slot's own options, so changing an option through the result changes it there too.
list* shared_opts(sgh* g, const slot* s, const slot* r) {
  list* out = nullptr;
  list** tail = &out;
  for (const list* o = s->opts; o; o = o->next) {
    const slotopt* so = static_cast<const slotopt*>(o->p);
    if (so && hasopt(r, so->optat)) {
      *tail = Mklist(PR(g), const_cast<slotopt*>(so), nullptr);
      tail = &(*tail)->next;
    }
  }
  return out;
}

}  // namespace

// Pairs the open slots so that one later filler serves both conjuncts: "bought and sold" share one
// object. Each left slot takes the first fitting right slot not yet used. An obligatory slot left
// without a partner on either side refuses the coordination unless passcoord excuses it. The
// outputs are written on success alone, and oblig is raised to 1 but not cleared, so the caller
// must initialise it.
int coordslots(sgh* g, phrase* l, int conjwid, phrase* r, list** slots, int* oblig) {
  if (!g || !l || !r) return 0;
  list* out = nullptr;
  list** tail = &out;
  int anyoblig = 0;
  int nr = 0;
  for (const list* q = r->slots; q; q = q->next) ++nr;
  std::vector<bool> used(static_cast<size_t>(nr), false);
  for (const list* p = l->slots; p; p = p->next) {
    slot* s = static_cast<slot*>(p->p);
    if (!s) continue;
    bool matched = false;
    int i = 0;
    for (const list* q = r->slots; q && !matched; q = q->next, ++i) {
      slot* rs = static_cast<slot*>(q->p);
      if (!rs || used[static_cast<size_t>(i)]) continue;
      int at = shared_slot(s, rs, l, g);
      if (at < 0) continue;
      list* opts = shared_opts(g, s, rs);
      // Without a common option the search moves on to the next right slot; it does not refuse
      // yet.
      if (!opts) continue;
      used[static_cast<size_t>(i)] = true;
      matched = true;
      // If either conjunct requires the slot, the whole does: an obligatory and an optional object
      // give one obligatory object.
      int ob = s->oblig || rs->oblig;
      slot* n = mkslot(g, at, conjwid, Slconc(PR(g), s->datum, rs->datum), ob, opts, s->ftest);
      *tail = Mklist(PR(g), n, nullptr);
      tail = &(*tail)->next;
      if (ob) anyoblig = 1;
    }
    if (!matched && s->oblig && !passcoord(g, s, l, r)) return 0;
  }
  int i = 0;
  // The left slots were checked as they were visited; this pass catches obligatory right slots
  // that none of them took, with the arguments of passcoord swapped to match the owner.
  for (const list* q = r->slots; q; q = q->next, ++i) {
    slot* rs = static_cast<slot*>(q->p);
    if (rs && rs->oblig && !used[static_cast<size_t>(i)] && !passcoord(g, rs, r, l)) return 0;
  }
  if (slots) *slots = out;
  if (oblig && anyoblig) *oblig = 1;
  return 1;
}

int ispostconj(sgh*, phrase* p) { return citeis(p, L"together") || citeis(p, L"either one"); }

// The closing word must suit the conjunction: "together" goes with "and", "either one" with "or".
int postcord(sgh*, phrase* q, int, phrase* p) {
  return (citeis(p, L"together") && citeis(q, L"and")) || (citeis(p, L"either one") && citeis(q, L"or"));
}

// The comparison is exact, so a capitalised "And" is not recognised here; a null word gives 0.
int isconj(cst word) {
  if (!word) return 0;
  for (cst c : {L"and", L"or", L"but", L"&", L",", L";", L"&amp;"})
    if (!std::wcscmp(word, c)) return 1;
  return 0;
}

}  // namespace qx
