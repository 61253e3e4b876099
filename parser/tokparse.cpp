// The token-parse mode: every token of a segment becomes one sgph node
// tagged with its Penn Treebank tags, under a root node, published like a
// parse (net node list and spans, first sgph, sgph list, sgph hook).
// Built in the Spanish-source library only.
#include "base/atname.h"
#include "base/list.h"
#include "base/records.h"
#include "base/sgh.h"
#include "base/term.h"
#include "base/tokrec.h"
#include "base/wstr.h"
#include "morph/morph.h"
#include "morph/wordphrase.h"
#include "parser/access.h"
#include "parser/parser.h"
#include "parser/penn.h"
#include "parser/ptnet.h"
#include "parser/ptree.h"

namespace qx {

#ifdef QX_SRC_ES

namespace {

struct Pairs {
  sgh* g;
  list* head = nullptr;
  list** end = &head;
  void add(cst tag, cst cit) {
    if (st2member(tag, cit, head)) return;
    for (cst s : {tag, cit}) {
      *end = Mklist(PR(g), const_cast<wchar_t*>(s), nullptr);
      end = &(*end)->next;
    }
  }
};

// The (tag, citation form) pairs of a word token from its analyses.
void word_tags(sgh* g, Pairs& tags, token* t, int n) {
  int k = 0;
  for (list* a = cmorph(g, n, t->word); a && a->next; a = a->next->next) {
    cst cit = a->s;
    auto* value = static_cast<term*>(a->next->p);
    if (ispair(car(value))) continue;
    term* clitics = nullptr;
    phrase* wp = wordphrase(g, 0, n, n - 1, n, ++k, t, cit, value, &clitics, 1);
    if (!wp) continue;
    for (list* l = lpenntags(g, &wp->fea, cit); l; l = l->next) tags.add(l->s, cit);
  }
  if (!tags.head) tags.add(L"propn", t->word);
}

cst numtag(sgh* g, cst s) {
  if (isPnumst(g, s)) return L"CD";
  if (s && *s == L'$') return L"$";
  if (s && *s == L'#') return L"#";
  return L"CD";
}

st joined(sgh* g, list* l) {
  std::wstring o;
  for (; l; l = l->next) {
    if (!o.empty()) o += L' ';
    o += l->s ? l->s : L"";
  }
  return Mkst(SR(g), o.c_str());
}

}  // namespace

sgph* tok_sgph(sgh* g, token* t, int n) {
  Pairs tags{g};
  cst text = t->word ? t->word : emptyst();
  if (t->type == wordtok) word_tags(g, tags, t, n);
  else if (t->type == numtok) tags.add(numtag(g, text), text);
  else if (t->type == symtok) tags.add(L"SYM", text);
  else tags.add(L"PUNC", text);
  st w = const_cast<wchar_t*>(text);
  return mksgph(g, n, 0, n, tags.head, w, w, w, w, joined(g, tags.head), nullptr, nullptr, nullptr, nullptr,
                nullptr, nullptr, Mkst(SR(g), L"nop"), Mkst(SR(g), L"tok"), nullptr, 0.0, 0);
}

void dotokparse(sgh* g, st text, list* tokens) {
  (void)text;
  sgflag(g, SG_showwordno) = 0;
  sgflag(g, SG_predargs) = 0;
  Net* net = pnet(g);
  Chart* c = &g->chart;
  list* daughters = nullptr;
  list** dend = &daughters;
  list* nodes = nullptr;
  list** nend = &nodes;
  int n = 0;
  // The word table holds words 1..99; later tokens stay out of the token parse.
  for (list* l = tokens; l && n < kMaxWords; l = l->next) {
    auto* t = static_cast<token*>(l->p);
    if (!t) continue;
    c->wtok[++n] = t;
    *dend = Mklist(PR(g), tok_sgph(g, t, n), nullptr);
    dend = &(*dend)->next;
    net->phspan[n] = t->sp;
    net->phstr[n] = Span_st(g, t->sp);
    *nend = Mkintlist(PR(g), n, nullptr);
    nend = &(*nend)->next;
  }
  c->nwords = n;
  st root = Mkst(SR(g), L"XsgTokens");
  sgph* top = mksgph(g, n + 1, 0, n, nullptr, root, root, root, root, root, nullptr, nullptr, nullptr, nullptr,
                     nullptr, daughters, Mkst(SR(g), L"nop"), Mkst(SR(g), L"top"), nullptr, 0.0, 0);
  mklexnet(g);
  net->phspan[n + 1] = ptnet_segspan(g);
  net->phstr[n + 1] = Span_st(g, ptnet_segspan(g));
  *nend = Mkintlist(PR(g), n + 1, nullptr);
  net->nodes = nodes;
  net->top = n + 1;
  publish_sgph(g, top);
}

#endif  // QX_SRC_ES

}  // namespace qx
