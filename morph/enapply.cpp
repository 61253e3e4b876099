// English affix application: the change one peeled affix makes to a
// lexicon sense (an inflection feature appended, or a derived sense), or
// its refusal; and the inflection elements that point at a base form.
#ifdef QX_SRC_EN
#include <initializer_list>

#include "base/atname.h"
#include "base/list.h"
#include "base/region.h"
#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/term.h"
#include "base/wstr.h"
#include "morph/enmorph.h"

namespace qx::en {

namespace {

enum Cls { NOUN, VERB, ADJ, ADV, NONE };

Cls class_of(int a) {
  switch (a) {
    case a_n: case a_propn: case a_num: return NOUN;
    case a_v: case a_modal: return VERB;
    case a_adj: return ADJ;
    case a_adv: return ADV;
    default: return NONE;
  }
}

bool among(int c, std::initializer_list<int> l) {
  for (int x : l)
    if (x == c) return true;
  return false;
}

// One affixop call.
struct Apply {
  sgh* g;
  const affix* a;
  st* stem;
  term** sense;
  bool compound = false;
  Cls cls = NONE;

  int append(int atom) {
    *sense = Tapp(PR(g), *sense, A_t(PR(g), atom));
    return 1;
  }
  int derive(int newpos, cst feature);
  int un_verb();
};

// A derived word: the stem joined to the affix, the derived sense name,
// and either the same part of speech or a new sense (newpos name feature).
int Apply::derive(int newpos, cst feature) {
  if (newpos >= 0 && compound) return 0;
  *stem = a->kind == 0 ? Stcn(SR(g), {a->text, L"+", *stem}) : Stcn(SR(g), {*stem, L"+", a->text});
  term* name = mknewsense(g, *sense, a, nullptr, 0);
  if (newpos < 0) {
    if (name) rplsense(g, sense, name);
    return 1;
  }
  term* s = name ? Cons(PR(g), name, nullptr) : nullptr;
  s = Tapp(PR(g), s, S_t(PR(g), SR(g), feature));
  *sense = Cons(PR(g), A_t(PR(g), newpos), s);
  return 1;
}

// un on a past form of a transitive verb: an adjective (unopened).
int Apply::un_verb() {
  term* adj = nullptr;
  if (!tranverb(*sense) || !verb_adj(g, *sense, &adj)) return 0;
  *stem = Stcn(SR(g), {a->text, L"+", *stem});
  term* name = mknewsense(g, *sense, a, Cons(PR(g), A_t(PR(g), a_ven), nullptr), 0);
  *sense = name ? Tapp(PR(g), adj, name) : adj;
  return 1;
}

}  // namespace

}  // namespace qx::en

namespace qx {

using namespace en;

int affixop(sgh* g, int, const affix* a, list**, st* stem, term** sense) {
  if (!a || !sense || !ispair(*sense)) return 0;
  Apply s{g, a, stem, sense};
  term* h = car(*sense);
  s.compound = ispair(h);
  if (s.compound) h = car(h);
  int head = t_a(h);
  s.cls = class_of(head);
  int c = a->code;
  if (s.cls == NONE || c < 0 || c >= kAffixRows || c == kEndRow) return 0;
  if (head == a_modal && c != kVed) return 0;
  Cls k = s.cls;
  switch (c) {
    case kS: return k == NOUN ? s.append(a_pl) : k == VERB ? s.append(a_vsg) : 0;
    case kEd: return k == VERB ? s.append(a_ed) : 0;
    case kIng: case kVing: return k == VERB ? s.append(a_ving) : 0;
    case kEr: return k == ADJ || k == ADV ? s.append(a_compar) : 0;
    case kEst: return k == ADJ || k == ADV ? s.append(a_superl) : 0;
    case kVed: return k == VERB ? s.append(a_ved) : 0;
    case kVen: return k == VERB ? s.append(a_ven) : 0;
    case kVeden: return k == VERB ? s.append(a_veden) : 0;
    case kVsg: return k == VERB ? s.append(a_vsg) : 0;
    case kVpl: return k == VERB ? s.append(a_vpl) : 0;
    case kVpers1: return k == VERB ? s.append(a_vpers1) : 0;
    case kNpl: return k == NOUN ? s.append(a_pl) : 0;
    // Like er and est, and as the inflection tables compare adverbs too
    // (well, better, best).
    case kCompar: return k == ADJ || k == ADV ? s.append(a_compar) : 0;
    case kSuperl: return k == ADJ || k == ADV ? s.append(a_superl) : 0;
    case kAble: return k == VERB && tranverb(*sense) ? s.derive(a_adj, L"st_property") : 0;
    case kLy: return k == ADJ ? s.derive(a_adv, L"manner") : 0;
    case kLess: case kLike: case kAnti: return k == NOUN ? s.derive(a_adj, L"st_property") : 0;
    case kIty: case kNess: return k == ADJ ? s.derive(a_n, L"st_property") : 0;
    case kUn:
      if (k == ADJ) return s.derive(-1, nullptr);
      return k == VERB ? s.un_verb() : 0;
    case kRe:
      return k == VERB || (k == NOUN && stfinal(L"ment", *stem)) ? s.derive(-1, nullptr) : 0;
    case kSuper: return k != VERB ? s.derive(-1, nullptr) : 0;
    case kHyper: case kHypo: return k == ADJ ? s.derive(-1, nullptr) : 0;
    case kOver: case kUnder: case kOut: return k == VERB ? s.derive(-1, nullptr) : 0;
    default: break;
  }
  if (among(c, {kNon, kSub, kUltra, kInter, kIntra, kSemi, kPseudo, kNeo, kProto}))
    return k == NOUN || k == ADJ ? s.derive(-1, nullptr) : 0;
  if (among(c, {kCo, kCounter, kPre, kPost, kCyber})) return k == NOUN || k == VERB ? s.derive(-1, nullptr) : 0;
  if (among(c, {kE, kEx, kMini, kMulti, kMega})) return k == NOUN ? s.derive(-1, nullptr) : 0;
  return 0;
}

int inflectelem(sgh* g, term* sense, st* base, const affix** a) {
  static const int kElems[][2] = {{a_npl, kNpl}, {a_vsg, kVsg},   {a_vpl, kVpl},     {a_vpers1, kVpers1},
                                  {a_ved, kVed}, {a_ving, kVing}, {a_ven, kVen},     {a_veden, kVeden},
                                  {a_compar, kCompar}, {a_superl, kSuperl}};
  if (!ispair(sense)) return 0;
  term* e = car(sense);
  if (!ispair(e) || !ispair(cdr(e))) return 0;
  int h = t_a(car(e));
  for (auto& k : kElems)
    if (k[0] == h) {
      *base = Aterm_st(g, 0, SR(g), cadr(e));
      *a = affixspec(k[1]);
      return 1;
    }
  return 0;
}

}  // namespace qx
#endif  // QX_SRC_EN
