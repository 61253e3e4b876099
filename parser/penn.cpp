// Penn Treebank tags from feature sets, citation forms and the word's place
// in the parse net.
#include "parser/penn.h"

#include <cwchar>

#include "base/atname.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/records.h"
#include "base/sgh.h"
#include "base/term.h"
#include "base/tokrec.h"
#include "parser/modacc.h"
#include "parser/parser.h"
#include "parser/ptnet.h"
#include "parser/slotacc.h"

namespace qx {

// Tags come by two routes, both switching on the part of speech. lpenntags sees only features and
// a citation form, so it lists each candidate tag an ambiguous word may carry. getpenntag starts
// from a net node and uses its slot, mother, token and filled slots to settle on one, so the parse
// must already be flattened into the net. Helpers named in the plural append to a Tags list, while
// those in the singular return one string. The number test is built for either source language,
// the rest only under QX_SRC_ES.
int isPnumst(sgh*, cst s) {
  bool digit = false;
  for (; s && *s; ++s) {
    if (*s >= L'0' && *s <= L'9') digit = true;
    else if (*s != L'.' && *s != L',') return 0;
  }
  return digit;
}

#ifdef QX_SRC_ES

namespace {

const wchar_t* const Pmodals[] = {L"will", L"can", L"may", L"shall", L"must", L""};

// A null a matches nothing; b must not be null.
inline bool is(cst a, cst b) { return a && std::wcscmp(a, b) == 0; }

// end addresses the link to fill next, so tags keep the order they were added in. It starts inside
// the object itself, so pass Tags by reference: a copy would still append through the original's
// head.
struct Tags {
  sgh* g;
  list* head = nullptr;
  list** end = &head;
  void add(cst t) {
    *end = Mklist(PR(g), const_cast<wchar_t*>(t), nullptr);
    end = &(*end)->next;
  }
};

// The tags of the parts of speech that need no features (NNP when none).
cst plaintag(int pos) {
  switch (pos) {
    case a_subconj: case a_forto: case a_thatconj: return L"IN";
    case a_conj: return L"CC";
    case a_qual: return L"RB";
    case a_subinf: case a_infto: return L"TO";
    case a_special: return L"POS";
    case a_incomplete: return L"X";
    default: return L"NNP";
  }
}

// "whose" is tested before a_wh, which would otherwise make it WDT.
cst dettag(sgh* g, const feaset* f, cst c) {
  if (is(c, L"whose")) return L"WP$";
  if (Hasffea(g, f, a_wh)) return L"WDT";
  return Hasffea(g, f, a_possdet) ? L"PRP$" : L"DT";
}

cst compartag(sgh* g, const feaset* f, cst er, cst est, cst plain) {
  if (Hasffea(g, f, a_compar)) return er;
  return Hasffea(g, f, a_superl) ? est : plain;
}

void pron_tags(sgh* g, Tags& t, const feaset* f, cst c) {
  if (Hasffea(g, f, a_perspron)) t.add(L"PRP");
  else if (Hasffea(g, f, a_wh)) t.add(L"WP");
  else if (is(c, L"that")) t.add(L"DT"), t.add(L"WDT");
  else if (is(c, L"there")) t.add(L"RB"), t.add(L"EX");
  else if (is(c, L"today") || is(c, L"yesterday")) t.add(L"NN");
  else t.add(Hasffea(g, f, a_advnoun) ? L"RB" : L"DT");
}

// A common noun marked for both numbers gets NN and NNS; one marked for neither gets NN.
void noun_tags(sgh* g, Tags& t, const feaset* f, cst c) {
  if (Hasffea(g, f, a_cn)) {
    bool sg = Hasffea(g, f, a_sg), pl = Hasffea(g, f, a_pl);
    if (sg || !pl) t.add(L"NN");
    if (pl) t.add(L"NNS");
  } else if (!Hasffea(g, f, a_pron)) {
    t.add(Hasffea(g, f, a_propn) && Hasffea(g, f, a_pl) ? L"NNPS" : L"NNP");
  } else {
    pron_tags(g, t, f, c);
  }
}

void verb_tags(sgh* g, Tags& t, const feaset* f, cst c) {
  if (memstar(c, Pmodals)) return t.add(L"MD");
  // Remembers the link the next tag will fill; if it is still null at the end, no feature gave a
  // tag and VB is the fallback. A form with a_vfin, a_vpast and a_ven gets VBD, then VBN.
  list** start = t.end;
  if (Hasffea(g, f, a_vinf)) t.add(L"VB");
  if (Hasffea(g, f, a_vfin)) {
    if (Hasffea(g, f, a_vpres)) t.add(Hasffea(g, f, a_pl) ? L"VBP" : L"VBZ");
    if (Hasffea(g, f, a_vpast)) t.add(L"VBD");
  }
  if (Hasffea(g, f, a_ving)) t.add(L"VBG");
  if (Hasffea(g, f, a_ven)) t.add(L"VBN");
  if (!*start) t.add(L"VB");
}

// Comparison is read from cf and the other features from f, since the caller may want the word's
// own degree but the phrase's class.
cst advtag(sgh* g, const feaset* f, const feaset* cf, cst c) {
  if (gops(g).isadvparticle(c)) return L"RP";
  if (Hasffea(g, f, a_wh)) return L"WRB";
  if (Hasffea(g, f, a_interj)) return L"UH";
  return compartag(g, cf, L"RBR", L"RBS", L"RB");
}

bool lnumsense(const term* t) { return ateq(t, a_lnum) || ateq(car(t), a_lnum); }

// Needs a phrase with a head. "1,000" is CD by its digits; "$5" fails that test and becomes $,
// unless its sense is a_lnum.
cst numtag(sgh* g, const phrase* p, cst c) {
  if (isPnumst(g, c) || lnumsense(p->head->senseterm)) return L"CD";
  if (c && *c == L'$') return L"$";
  if (c && *c == L'#') return L"#";
  return L"CD";
}

cst pron_tag(sgh* g, int n, const phrase* p, cst c) {
  const feaset* f = &p->fea;
  if (Hasffea(g, f, a_perspron)) return L"PRP";
  if (Hasffea(g, f, a_wh)) return L"WP";
  if (is(c, L"that")) {
    int m = ptnet_mother(g, n);
    phrase* mp = m ? ptnet_phrase(g, m) : nullptr;
    phrase* first = nullptr;
    // "that" is a relative only as the first left modifier of a mother filling a_nrel; elsewhere
    // it falls through to the last line.
    if (mp && ptnet_slot(g, m) == a_nrel && firstlmod(mp, &first) && first == p) return L"WDT";
  }
  if (is(c, L"there") && ptnet_slot(g, n) == a_subj) return L"EX";
  if (is(c, L"today") || is(c, L"yesterday")) return L"NN";
  return Hasffea(g, f, a_advnoun) ? L"RB" : L"DT";
}

cst noun_tag(sgh* g, int n, const phrase* p, cst c) {
  const feaset* f = &p->fea;
  if (Hasffea(g, f, a_cn)) return Hasffea(g, f, a_pl) ? L"NNS" : L"NN";
  if (Hasffea(g, f, a_pron)) return pron_tag(g, n, p, c);
  if (Hasffea(g, f, a_propn)) {
    if (c && *c == L'#') return L"#";
    // Nodes numbered above the word count have no token to look up.
    token* k = n <= ptnet_nwords(g) ? ptnet_token(g, n) : nullptr;
    if (k && k->type == symtok) return L"SYM";
    return Hasffea(g, f, a_pl) ? L"NNPS" : L"NNP";
  }
  return Hasffea(g, f, a_num) ? numtag(g, p, c) : L"NNP";
}

cst verb_tag(sgh* g, const feaset* f, cst c) {
  if (memstar(c, Pmodals)) return L"MD";
  // Finite readings win here: a form with a_vfin, a_vpast and a_ven is VBD alone, where verb_tags
  // lists VBN too.
  if (Hasffea(g, f, a_vfin)) {
    if (Hasffea(g, f, a_vpres)) return Hasffea(g, f, a_pl) ? L"VBP" : L"VBZ";
    return Hasffea(g, f, a_vpast) ? L"VBD" : L"VB";
  }
  if (Hasffea(g, f, a_ving)) return L"VBG";
  return Hasffea(g, f, a_ven) ? L"VBN" : L"VB";
}

cst prep_tag(sgh* g, int n, const phrase* p, cst c) {
  if (is(c, L"to")) return L"TO";
  // A preposition with its object filled is IN even if it could be a particle; without one, it is
  // RP only in the a_comp slot.
  if (frslotfilled(p, a_objprep) || !gops(g).isprepparticle(c)) return L"IN";
  return ptnet_slot(g, n) == a_comp ? L"RP" : L"IN";
}

}  // namespace

list* lpenntags(sgh* g, const feaset* f, cst cit) {
  Tags t{g};
  switch (feapos(f)) {
    case a_noun: noun_tags(g, t, f, cit); break;
    case a_verb: verb_tags(g, t, f, cit); break;
    case a_adj: t.add(compartag(g, f, L"JJR", L"JJS", L"JJ")); break;
    case a_adv: t.add(advtag(g, f, f, cit)); break;
    case a_det: t.add(dettag(g, f, cit)); break;
    case a_prep:
      if (is(cit, L"to")) t.add(L"TO");
      else if (gops(g).isprepparticle(cit)) t.add(L"RP"), t.add(L"IN");
      else t.add(L"IN");
      break;
    default: t.add(plaintag(feapos(f)));
  }
  return t.head;
}

cst getpenntag(sgh* g, int n, int phrasefeas) {
  phrase* p = n >= 0 && n <= 299 ? ptnet_phrase(g, n) : nullptr;
  // The helpers below read the head unchecked, so a headless phrase must stop here.
  if (!p || !p->head) return L"";
  wordframe* w = p->head;
  cst c = w->cit;
  // A coordination headed by a word numbered above 99 returns its citation form as the tag, so
  // callers can get a string outside the tag set.
  if (!phrasefeas && Hasffea(g, &p->fea, a_cord)) return w->wid <= 99 ? L"CC" : (c ? c : L"");
  const feaset* f = &p->fea;
  const feaset* cf = phrasefeas ? f : &w->fea;  // comparison tests
  switch (feapos(f)) {
    case a_noun: return noun_tag(g, n, p, c);
    case a_verb: return verb_tag(g, f, c);
    case a_adj: return compartag(g, cf, L"JJR", L"JJS", L"JJ");
    // The a_nadv slot outranks the particle, wh and comparison tests in advtag.
    case a_adv: return ptnet_slot(g, n) == a_nadv ? L"PDT" : advtag(g, f, cf, c);
    case a_det: return dettag(g, f, c);
    case a_prep: return prep_tag(g, n, p, c);
    default: return plaintag(feapos(f));
  }
}

#endif  // QX_SRC_ES

}  // namespace qx
