// The console's corpus statistics of a best parse: relations between words
// (filler<slot<link<head), the words with their categories, and the
// predications (a word with what fills each slot of its frame).
#include <algorithm>
#include <cstdio>
#include <vector>
#include <cwchar>
#include <string>

#include "base/atname.h"
#include "base/atom.h"
#include "base/feas.h"
#include "base/hash.h"
#include "base/list.h"
#include "base/records.h"
#include "base/sgh.h"
#include "base/wstr.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"
#include "morph/morph.h"
#include "morph/semtype.h"
#include "parser/access.h"
#include "parser/filltest.h"
#include "parser/parser.h"
#include "parser/ptree.h"
#include "parser/pwchart.h"
#include "parser/punct.h"
#include "parser/pwords.h"
#include "base/term.h"
#include "base/tokrec.h"

namespace qx {

namespace {

// Null answers false, so a result of modfill can be passed in without a test of its own.
bool cord(sgh* g, const phrase* p) { return p && Hasffea(g, &p->fea, a_cord); }
bool pos(const phrase* p, int at) { return p && feapos(&p->fea) == at; }
// A missing phrase, word frame or citation form gives the empty string, not null, so callers may
// compare, join or look at the first character straight away.
cst cit(const phrase* p) { return p && p->head && p->head->cit ? p->head->cit : L""; }
cst sense(const phrase* p) { return p && p->head && p->head->sense ? p->head->sense : L""; }
bool among(cst s, std::initializer_list<const wchar_t*> l) {
  for (const wchar_t* x : l)
    if (!std::wcscmp(s, x)) return true;
  return false;
}
// The English lexicon names the copula's sense "be1".
bool isbe(cst s) { return among(s, {L"be", L"be1"}); }
// The test is on the sense, not the citation form, so a verb "have" whose sense is not have_perf
// still counts as a full verb.
bool auxsense(cst s) {
  return isbe(s) || among(s, { L"do1", L"have_perf", L"will1", L"can1", L"may1", L"shall1", L"must1"});
}
bool pronounlike(cst s) { return among(s, {L"it", L"this", L"itself"}); }

// The filler of p's modifier in slot s (option o, 0 any), or null.
phrase* modfill(const phrase* p, int s, int o = 0) {
  for (list* side : {p->lmods, p->rmods})
    for (list* l = side; l; l = l->next) {
      mod* m = static_cast<mod*>(l->p);
      if (m->slotat == s && (!o || m->optat == o)) return m->ph;
    }
  return nullptr;
}
// White space in a citation form gets a backslash before it.
std::wstring escaped(cst s) {
  std::wstring o;
  for (; *s; ++s) {
    if (*s == L' ' || *s == L'\t' || *s == L'\n') o += L'\\';
    o += *s;
  }
  return o;
}

bool hasmod(const phrase* p, int s, int o = 0) { return modfill(p, s, o) != nullptr; }

// The option a phrase fills its mother's slot with, through the net.
cst optname(sgh* g, const phrase* f) {
  // The net is indexed by word number, and its option is used only when the node there is this
  // very phrase. The net must therefore belong to the current parse; otherwise the answer is the
  // empty string.
  int n = f && f->head ? f->head->wid : 0;
  return n >= 1 && n < kNetNodes && pnet(g)->ph[n] == f ? atint_st(g, pnet(g)->opt[n]) : L"";
}

// Without a filter list every slot passes. Mirrored relations are looked up under the negated slot
// number, so the two directions of a slot can be admitted separately.
bool filtered(CorpusStats* cs, int at) {
  if (!cs->slotfilter) return true;
  for (int i = 0; i < cs->nslotfilter; ++i)
    if (cs->slotfilter[i] == at) return true;
  return false;
}

// Files one relation key in one of two places. In the per-segment mode it is listed on the net
// node of the head word of "on", and the answer is 1 even if there is no such node. Otherwise it
// is counted in the relation table, where 0 means no table or a failed insertion.
int updtablex(sgh* g, const std::wstring& key, const phrase* on) {
  CorpusStats* cs = g->corpus;
  if (sgflag(g, SG_seglexstat)) {
    int n = on && on->head ? on->head->wid : 0;
    if (n >= 1 && n < kNetNodes) pnet(g)->stats[n] = Mklist(PR(g), Mkst(SR(g), key.c_str()), pnet(g)->stats[n]);
    return 1;
  }
  if (!cs->rel) return 0;
  ihnode* k = ihlookup(key.c_str(), cs->rel);
  // A new key starts at 1 and a key standing at 4 is stored again as 5.
  if (ihinsert(key.c_str(), k ? k->val + 1 : 1, cs->rel)) return 1;
  std::fprintf(stderr, "*** makelexstat: Could not insert count.\n");
  // Switching collection off ends the word loop of inclexstat, so the message is not repeated for
  // the rest of the parse.
  cs->collectrel = 0;
  return 0;
}

// Builds the key filler<slot<link<head and, if wanted, its mirror. With head "eat", slot obj,
// option n and filler "apple" the keys are apple<obj<n<eat and eat<~obj<n<apple. A 0 can mean that
// the relation was refused as well as that filing failed.
int minclexstat(sgh* g, phrase* H, std::wstring w, int s, cst o, phrase* F) {
  CorpusStats* cs = g->corpus;
  static const int kSlots[] = {a_subj, a_obj, a_comp, a_iobj, a_vadv, a_nadj, a_nnoun, a_nobj, a_aobj, a_avobj};
  bool slotok = false;
  for (int x : kSlots) slotok = slotok || x == s;
  if (!slotok) return 0;
  // The option list binds verb heads only; under other heads any option goes on to the tests
  // below.
  if (pos(H, a_verb) && !among(o, {L"n", L"p", L"lo", L"pt", L"agent", L"log", L"av"})) return 0;
  if (pronounlike(w.c_str()) || cord(g, F) || cord(g, H)) return 0;
  if ((pos(F, a_verb) && auxsense(sense(F))) || (pos(H, a_verb) && auxsense(sense(H)))) return 0;
  std::wstring f, l;
  bool linked = false;
  phrase* G = nullptr;
  if (pos(F, a_prep)) {
    // A prepositional filler is counted by its object, and the preposition takes the option's
    // place as link: "on" with the object "table" gives the filler table and the link on. Without
    // an object there is nothing to count.
    if (!(G = modfill(F, a_objprep))) return 0;
    l = cit(F), linked = true;
  } else if (pos(F, a_infto) || pos(F, a_thatconj)) {
    // For infinitive and that-clauses the filler is the phrase inside, but the link stays the
    // option, since only the preposition case sets linked.
    if (!(G = modfill(F, pos(F, a_infto) ? a_tocomp : a_thatcomp))) return 0;
  }
  if (G) {
    if (cord(g, G) || (pos(G, a_noun) && Hasffea(g, &G->fea, a_num))) return 0;
    f = cit(G);
  } else {
    // A number that fills the slot directly is counted under the common word num, while one found
    // inside a preposition or clause was refused just above.
    f = pos(F, a_noun) && Hasffea(g, &F->fea, a_num) ? L"num" : cit(F);
  }
  if (!linked) l = o;
  if (f.find(L' ') != std::wstring::npos || pronounlike(f.c_str())) return 0;
  if (!txokay(g, f.c_str(), 1) || !txokay(g, w.c_str(), 1)) return 0;
  std::wstring slot = atint_st(g, s), head = w;
  phrase* mirror = H;
  // A verb's particle or preposition becomes part of the head word, so that "pick" and "pick up"
  // are counted apart. The cases are tried in order and the first that fits is used.
  if (pos(H, a_verb)) {
    phrase* X = modfill(H, a_comp, a_pt);
    if (!X) X = modfill(H, a_comp, a_lo);
    if (X && !Hasffea(g, &X->fea, a_ri1) && !Hasffea(g, &X->fea, a_le1) && (pos(X, a_prep) || pos(X, a_adv))) {
      // A particle without either position feature is joined with a colon: "pick" with "up" gives
      // pick:up.
      head = w = w + L":" + cit(X);
    } else if ((X = modfill(H, a_obj, a_p)) && Hasffea(g, &X->fea, a_ri1) && !Hasffea(g, &X->fea, a_le1)) {
      // A prepositional object is joined with a number sign. As the preposition has moved into the
      // head, the link of the object relation becomes plain n: "rely" with "on friend" is counted
      // as friend<obj<n<rely#on.
      head = w + L"#" + cit(X);
      if (s == a_obj) l = L"n";
    } else if (!hasmod(H, a_obj) && !Hasffea(g, &H->fea, a_vpass) &&
               ((X = modfill(H, a_comp, a_p)) || (X = modfill(H, a_comp, a_lo))) && Hasffea(g, &X->fea, a_ri1) &&
               !Hasffea(g, &X->fea, a_le1)) {
      head = w + L"#" + cit(X);
      // In the per-segment mode this files the mirrored key on the preposition's word instead of
      // the verb's.
      mirror = X;
      if (s == a_comp) slot = L"obj", l = L"n";
    }
  }
  // The plain relation is filed on the inner filler when there is one. If filing fails, the mirror
  // is not tried.
  if (filtered(cs, s) && !updtablex(g, f + L"<" + slot + L"<" + l + L"<" + head, G ? G : F)) return 0;
  if ((cs->symmetry || sgflag(g, SG_seglexstat)) && filtered(cs, -s))
    return updtablex(g, head + L"<~" + slot + L"<" + l + L"<" + f, mirror);
  return 1;
}

// The form a word is counted under in term extraction (eterms): a
// capitalised word inside a segment that has lower-case words, and one in
// capitals, as written; else the citation form, or for a prefixed citation
// (pre+form) the joined form, or the written form (a singular noun lower
// cased, a plural's -ities and -nesses made singular).
std::wstring termform(sgh* g, phrase* P) {
  CorpusStats* cs = g->corpus;
  wordframe* w = P->head;
  cst written = w->word ? w->word : L"";
  bool first = w->wid == 1;
  if (*written && qx_iswupper(*written)) {
    // A capital on word 1 may come only from its place in the segment, so there the written form
    // is kept only if the word lists hold it; wordkey, which tests the same lists, then leaves the
    // word out. Later words need lower-case company, as otherwise capitals tell nothing.
    if ((!first && wchart(g)->lcseg) || (first && cs->lexes && inlexes(g, written, cs->lexes))) return written;
  }
  if (*written && allcaps(written)) return written;
  std::wstring c = cit(P);
  size_t plus = c.find(L'+');
  if (plus == std::wstring::npos) return c;
  std::wstring joined = c.substr(0, plus) + c.substr(plus + 1);
  // With "re" a known prefix, re+open becomes reopen. A second plus sign in the joined form rules
  // this out, and the written word is used below.
  if (isprefix(c.substr(0, plus).c_str()) && joined.find(L'+') == std::wstring::npos) return joined;
  if (!pos(P, a_noun)) return written;
  int changed = 0;
  std::wstring lc = Decapitalize(SR(g), written, &changed);
  if (Hasffea(g, &P->fea, a_sg)) return lc;
  auto ends = [&](const wchar_t* e) {
    size_t n = std::wcslen(e);
    return lc.size() > n && !lc.compare(lc.size() - n, n, e);
  };
  // "abilities" loses five letters and gains three, giving "ability"; "kindnesses" likewise gives
  // "kindness". The ending must be shorter than the word. Other plurals fall through to the form
  // as written, capitals included.
  if (ends(L"ities")) return lc.substr(0, lc.size() - 5) + L"ity";
  if (ends(L"nesses")) return lc.substr(0, lc.size() - 6) + L"ness";
  return written;
}

// The word key of P, or empty when P is not counted.
std::wstring wordkey(sgh* g, phrase* P) {
  CorpusStats* cs = g->corpus;
  bool eterms = sgflag(g, SG_eterms);
  if (cord(g, P) || (pos(P, a_noun) && Hasffea(g, &P->fea, a_num)) || !*cit(P)) return L"";
  // Only an unknown word that covers a single token is dropped; one that spans several tokens is
  // still counted.
  if (Isa(g, P, L"notfnd") && P->head->rb - P->head->lb == 1) return L"";
  if (P->head->wid >= 1 && Npuncspw(g, P->head->wid - 1, L"-")) return L"";
  std::wstring form = eterms ? termform(g, P) : std::wstring(cit(P));
  // The word lists act as a stop list here, tested on the form that would be counted and not on
  // the citation form.
  if (form.empty() || (cs->lexes && inlexes(g, form.c_str(), cs->lexes))) return L"";
  // In this mode the key is the bare form, and the name and category tests below are not applied.
  if (cs->lexstat == 2) return form;
  std::wstring tag;
  if (eterms) {
    if (Isa(g, P, L"prodname")) tag = L"prodname";
    else if (!txokay(g, form.c_str(), 1)) return L"";
    int n = P->head->wid;
    token* t = n >= 1 && n <= kMaxWords ? cw_tok(g, n) : nullptr;
    // A token typed as a name is left out of term extraction unless the phrase is a product name,
    // which has already set the tag.
    if (tag.empty() && t && t->type == nametag) return L"";
  }
  int p = feapos(&P->fea);
  std::wstring cat = atint_st(g, p);
  // The vocabulary mode shortens the category names and splits the nouns. Proper noun is tested
  // first, so a noun that also has the pronoun feature is filed as propn.
  if (cs->vocabmode && p == a_verb) cat = L"v";
  if (cs->vocabmode && p == a_noun)
    cat = Hasffea(g, &P->fea, a_propn) ? L"propn"
          : Hasffea(g, &P->fea, a_pron) ? L"pron"
          : Hasffea(g, &P->fea, a_num)  ? L"num"
                                         : L"n";
  if (eterms && cat != L"n" && cat != L"propn" && tag != L"prodname") return L"";
  // A product name's tag replaces the category; otherwise a common noun in the vocabulary mode
  // gives a key such as dog<n.
  return form + L"<" + (tag.empty() ? cat : tag);
}

// Depth first over the phrase tree: the phrase, its left then its right
// modifiers' fillers.
void words(sgh* g, phrase* P, const phrase* top) {
  CorpusStats* cs = g->corpus;
  // The test is made on entry to every phrase, so once a failed insertion has cleared lexstat the
  // rest of the walk does nothing. A phrase with an empty key still has its modifiers visited,
  // which is how the members of a coordination get counted.
  if (!P || !cs->lexstat) return;
  std::wstring key = wordkey(g, P);
  if (!key.empty()) {
    ihnode* k = cs->counts ? ihlookup(key.c_str(), cs->counts) : nullptr;
    if (!cs->counts || !ihinsert(key.c_str(), k ? k->val + 1 : 1, cs->counts)) {
      std::fprintf(stderr, "*** makelexstat: Could not insert count.\n");
      cs->lexstat = 0;
      return;
    }
    // Called only after the count was stored, with the whole parse and not the counted phrase, so
    // that the example can show the word in its segment.
    if (cs->addsegex) cs->addsegex(g, key.c_str(), top);
  }
  for (list* side : {P->lmods, P->rmods})
    for (list* l = side; l; l = l->next) words(g, static_cast<mod*>(l->p)->ph, top);
}

// One slot group of a predication: the filler's word, or with the
// semantic mark the categories of its extra terms.
void predgroup(sgh* g, std::wstring& key, cst slot, cst link, const phrase* w) {
  // Appends a group such as "(obj n apple)". Without a filler the word is u; in the semantic mode
  // nothing follows the link then.
  key += L"(";
  key += slot;
  key += L" ";
  key += link;
  if (g->corpus->predsem) {
    for (list* c = w ? getsemfeas(g, w->extra) : nullptr; c; c = c->next) key += std::wstring(L" ") + c->s;
  } else {
    key += L" ";
    key += w ? escaped(cit(w)) : L"u";
  }
  key += L")";
}

bool semcat(const CorpusStats* cs, cst name) {
  // Binary search: the category list has to be sorted in wcscmp order or entries will be missed.
  // An empty list starts with hi at -1 and gives false.
  int lo = 0, hi = cs->nsemcats - 1;
  while (lo <= hi) {
    int mid = (lo + hi) / 2, c = std::wcscmp(name, cs->semcats[mid]);
    if (!c) return true;
    if (c < 0) hi = mid - 1;
    else lo = mid + 1;
  }
  return false;
}

// A type name mapped into the category list: the first of its ontology
// entry's parts in the list, else the first listed supertype; else itself.
std::wstring mapcat(sgh* g, const CorpusStats* cs, cst name, cst ontval) {
  // With no category list, or when the name is already listed, the name stays as it is.
  if (!cs->semcats || semcat(cs, name)) return name;
  if (ontval) {
    for (const std::wstring& part : [&] {
           std::vector<std::wstring> v;
           std::wstring t = ontval;
           size_t b = 0;
           // The ontology value is cut at each "<" and the parts are tried from left to right,
           // trimmed of blanks, so "dog < animal" is tried as dog, then animal.
           for (size_t e; (e = t.find(L'<', b)) != std::wstring::npos; b = e + 1) v.push_back(t.substr(b, e - b));
           v.push_back(t.substr(b));
           return v;
         }()) {
      std::wstring x = part;
      while (!x.empty() && x.front() == L' ') x.erase(x.begin());
      while (!x.empty() && x.back() == L' ') x.pop_back();
      if (!x.empty() && semcat(cs, x.c_str())) return x;
    }
    // Once there is an ontology value the type hierarchy is not consulted, even if none of the
    // parts is listed.
    return name;
  }
  // When several listed categories are supertypes, the earliest in the list is taken.
  for (int i = 0; i < cs->nsemcats; ++i)
    if (subtype(g, name, cs->semcats[i])) return cs->semcats[i];
  return name;
}

}  // namespace

// Reads the net and the fillers in the word frames, so both must have been set for this parse;
// processparse does that first. Complements are counted from the head's side, through its frame,
// and three kinds of adjunct from the modifier's side.
void inclexstat(sgh* g, phrase* P) {
  CorpusStats* cs = g->corpus;
  if (!cs || !P || pos(P, a_incomplete)) return;
  Net* net = pnet(g);
  for (int n = 1; n <= kMaxWords && (cs->collectrel || sgflag(g, SG_seglexstat)); ++n) {
    phrase* H = net->ph[n];
    // A node counts only when its head's word number is the node's own, so that one phrase is not
    // taken up under several words.
    if (!H || cord(g, H) || !H->head || H->head->wid != n) continue;
    for (list* e = H->head->frame; e; e = e->next) {
      slotph* sp = static_cast<slotph*>(e->p);
      if (sp->ph && !cord(g, sp->ph)) minclexstat(g, H, cit(H), sp->sl->slotat, optname(g, sp->ph), sp->ph);
    }
    int s = net->slot[n], m = net->mother[n];
    // These adjunct slots are looked up through the mother link of the net. The mother's number is
    // checked first because it is used as an index.
    if ((s == a_nadj || s == a_nnoun || s == a_vadv) && m > 0 && m < kNetNodes && net->ph[m])
      minclexstat(g, net->ph[m], cit(net->ph[m]), s, atint_st(g, net->opt[n]), H);
  }
}

void winclexstat(sgh* g, phrase* P) {
  if (g->corpus && P && !pos(P, a_incomplete)) words(g, P, P);
}

#ifdef QX_SRC_ES
int isfocusph(sgh* g, phrase* P) {
  CorpusStats* cs = g->corpus;
  // Auxiliary uses are ruled out first. After that, one focus word anywhere in a noun or
  // prepositional filler is enough.
  if (!cs || !P || hasmod(P, a_pred, a_en) || hasmod(P, a_auxcomp)) return 0;
  if ((!pos(P, a_noun) && !pos(P, a_verb)) || !P->head || !P->head->frame) return 0;
  for (list* e = P->head->frame; e; e = e->next) {
    phrase* f = static_cast<slotph*>(e->p)->ph;
    if (!f || (!pos(f, a_noun) && !pos(f, a_prep))) continue;
    for (list* w = phwords(g, f); w; w = w->next)
      for (int i = 0; i < cs->nfocus; ++i)
        if (w->s && !std::wcscmp(w->s, cs->focus[i])) return 1;
  }
  return 0;
}

int isfocus(sgh* g, phrase* P) {
  if (!P || !pos(P, a_noun) || !Hasffea(g, &P->fea, a_cn)) return 0;
  for (list* l = P->lmods; l; l = l->next) {
    mod* m = static_cast<mod*>(l->p);
    if (m->slotat == a_ndet && m->ph && among(cit(m->ph), {L"this", L"these"})) return 1;
  }
  return 0;
}
#endif

list* getsemfeas(sgh* g, const term* terms) {
  CorpusStats* cs = g->corpus;
  // The names are kept sorted and without duplicates, so two words with the same types in another
  // order give the same predication key.
  std::vector<std::wstring> names;
  for (const term* e = terms; ispair(e); e = cdr(e)) {
    const term* t = car(e);
    std::wstring name;
    if (isatom(t)) {
      int a = t->n;
      if (a == a_notfnd || !(a == a_m || a == a_f || a == a_nt || a == a_h || a >= a_u)) continue;
      name = atint_st(g, a);
    } else if (isstring(t)) {
      name = t_s(t);
    } else {
      continue;
    }
    cst ontval = nullptr;
    // With an ontology lexicon loaded, a name it does not hold is dropped; the value found is
    // passed on to mapcat.
    if (cs && cs->ontlex && !(ontval = looklex(g, name.c_str(), cs->ontlex))) continue;
    if (cs) name = mapcat(g, cs, name.c_str(), ontval);
    auto at = std::lower_bound(names.begin(), names.end(), name);
    if (at == names.end() || *at != name) names.insert(at, name);
  }
  list* out = nullptr;
  // Each new cell goes in front, so walking backwards leaves the list in ascending order.
  for (auto it = names.rbegin(); it != names.rend(); ++it) out = Mklist(PR(g), Mkst(SR(g), it->c_str()), out);
  return out;
}

// Counts one key for a head with its slots in frame order, such as eat(subj n dog)(obj u), where u
// marks an open slot. The net and the frames must already be those of this parse.
void predstat(sgh* g, phrase* P) {
  CorpusStats* cs = g->corpus;
  if (!cs || !cs->preds || !cs->predtab || !P || pos(P, a_incomplete)) return;
  Net* net = pnet(g);
  for (int n = 1; n <= kMaxWords; ++n) {
    phrase* H = net->ph[n];
    if (!H || !H->head || H->head->wid != n || cord(g, H)) continue;
#ifdef QX_SRC_ES
    if (cs->focus && !isfocusph(g, H)) continue;
#endif
    if (!pos(H, a_noun) && !pos(H, a_verb) && !pos(H, a_adj)) continue;
    cst sn = sense(H);
    if (isbe(sn)) {
      // The copula is kept as a main verb but skipped when it only supports a participle or stands
      // with an auxiliary complement.
      if (hasmod(H, a_auxcomp) || hasmod(H, a_pred, a_en) || hasmod(H, a_pred, a_ing)) continue;
    } else if (pos(H, a_verb) && auxsense(sn)) {
      continue;
    }
    // The frame is checked in full before the key is begun: one coordinated filler, or a
    // preposition with a coordinated object, rejects the whole predication, and a frame with no
    // filler at all is not counted.
    bool ok = H->head->frame != nullptr, filled = false;
    for (list* e = H->head->frame; e && ok; e = e->next) {
      phrase* f = static_cast<slotph*>(e->p)->ph;
      if (!f) continue;
      filled = true;
      ok = f->head && f->head->wid >= 1 && f->head->wid <= kMaxWords && !cord(g, f) &&
           !(pos(f, a_prep) && cord(g, modfill(f, a_objprep)));
    }
    if (!ok || !filled) continue;
    std::wstring key = escaped(cit(H));
    for (list* e = H->head->frame; e; e = e->next) {
      slotph* sp = static_cast<slotph*>(e->p);
      cst slot = atint_st(g, sp->sl->slotat);
      phrase* f = sp->ph;
      if (!f) {
        // An imperative has an understood subject, so its open subject slot is written as "n you",
        // or "n h" in the semantic mode, and not as u.
        bool you = sp->sl->slotat == a_subj && pos(H, a_verb) && Hasffea(g, &H->fea, a_vimpr);
        key += L"(";
        key += slot;
        key += you ? (cs->predsem ? L" n h" : L" n you") : L" u";
        key += L")";
      } else if (pos(f, a_prep)) {
        predgroup(g, key, slot, cit(f), modfill(f, a_objprep));
      } else if (pos(f, a_infto)) {
        predgroup(g, key, slot, L"inf", modfill(f, a_tocomp));
      } else {
        predgroup(g, key, slot, optname(g, f), f);
      }
    }
    ihnode* k = ihlookup(key.c_str(), cs->predtab);
    if (!ihinsert(key.c_str(), k ? k->val + 1 : 1, cs->predtab)) {
      std::fprintf(stderr, "*** getpreds: Could not insert count.\n");
      // Clearing preds makes later calls return at the top, so the failure is reported once.
      cs->preds = 0;
      return;
    }
  }
}

}  // namespace qx
