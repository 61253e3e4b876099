// The rules output applies to the written sequence: the surface string of a
// node, which nodes are written, where blanks go, which punctuation stays,
// the sentence capital and title case, and the split of markup that no
// longer balances on a node into orphan marks.
#include <cwchar>

#include "base/atname.h"
#include "base/langblock.h"
#include "base/list.h"
#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/term.h"
#include "base/tokrec.h"
#include "base/wstr.h"
#include "parser/access.h"
#include "parser/parser.h"
#include "transfer/tfatoms.h"
#include "transfer/tgen.h"
#include "transfer/thooks.h"
#include "transfer/tmodule.h"
#include "transfer/tnode.h"
#include "transfer/tout.h"
#include "transfer/toutpriv.h"

namespace qx {

namespace {

// Words that stay in lower case inside a title-cased text. "of" is not in
// the list as first drawn up, but a title keeps it in lower case as much as
// any preposition here.
const wchar_t* const kNoCapEn[] = {L"as",  L"at",  L"by",  L"for",   L"from", L"in",  L"into", L"of",  L"off",
                                   L"onto", L"per", L"to", L"up",    L"via",  L"vs",  L"a",    L"an",  L"the",
                                   L"her", L"his", L"it",  L"its",   L"my",   L"our", L"their", L"and", L"but",
                                   L"or",  L""};
const wchar_t* const kNoCapEs[] = {
    L"a",     L"ante",  L"antes",    L"bajo",   L"con",  L"como",  L"contra", L"cuando", L"de",    L"del",
    L"desde", L"donde", L"durante",  L"en",     L"entre", L"excepto", L"hacia", L"hasta", L"m\u00E1s", L"menos",
    L"para",  L"por",   L"pues",     L"sin",    L"seg\u00FAn", L"so", L"sobre", L"tras", L"versus", L"al",
    L"el",    L"ese",   L"esa",      L"esas",   L"esos", L"esta",  L"este",   L"estos",  L"la",    L"las",
    L"los",   L"un",    L"una",      L"unas",   L"uno",  L"unos",  L"e",      L"o",      L"\u00F3", L"u",
    L"y",     L""};

// The text at s begins with the word followed by the end or a blank.
int ststart(cst word, cst s) {
  size_t n = std::wcslen(word);
  return std::wcsncmp(word, s, n) == 0 && (s[n] == 0 || s[n] == L' ');
}

int no_cap_word(sgh* g, cst s) {
  const wchar_t* const* l = g->tgtlang == 21 ? kNoCapEs : kNoCapEn;
  for (; **l; ++l)
    if (ststart(*l, s)) return 1;
  return 0;
}

int one_of(cst s, cst chars) { return s && s[0] && !s[1] && std::wcschr(chars, s[0]); }


cst tok_text(const token* t) { return t && t->word ? t->word : kEmpty; }

// The first opening bracket token of a markup list.
token* first_paren(list* marks) {
  for (list* l = marks; l; l = l->next) {
    auto* t = static_cast<token*>(l->p);
    if (one_of(tok_text(t), L"({[")) return t;
  }
  return nullptr;
}

int opens_paren(const tnode* x, const tnode* p) {
  token* t = first_paren(x->lsticky);
  return t && !on_markup(t, p->lsticky);
}

}  // namespace

// ---- Surface strings ----

st get_stsense(sgh* g, tnode* x) {
  if (!x) return emptyst();
  if (x->sense && *x->sense) return x->sense;
  const term* t = x->term;
  if (ispair(t)) {
    const term* e = t;
    while (ispair(e) && ispair(car(e))) e = cdr(e);
    t = ispair(e) ? car(e) : nullptr;
    if (!t) return Mkst(SR(g), L"???");
  }
  st s = atom_text(g, t);
  return Mkst(SR(g), s ? s : L"");
}

int punc_st(sgh* g, tnode* x) {
  x->sense = get_stsense(g, x);
  return one_of(x->sense, L"!();\"',0");
}

int nsp_punc_st(sgh* g, tnode* x) {
  x->sense = get_stsense(g, x);
  return one_of(x->sense, L"!);,/.0");
}

int punc_sep(sgh* g, tnode* x) {
  x->sense = get_stsense(g, x);
  return x->sense[0] == L';' || x->sense[0] == L',';
}

// ---- Which nodes are written, and the blanks between them ----

int need_space(sgh* g, tnode* x, tnode* prev) {
  if (!prev || x->slot == tf_punc_end) return 0;
  if (nsp_punc_st(g, x)) return 0;
  return x->position <= 100 || !punc_st(g, x);
}

int printable(sgh* g, tnode* x, tnode* lastprintable, tnode* next) {
  if (is_zero(g, x)) return 0;
  if (!valid_es_punc(g, x->sense)) return 0;
  if (is_coord(g, x) && (!x->term || !x->sense || !*x->sense || x->sense[0] == L'[' || x->sense[0] == L'('))
    return 0;
  if (x->slot == tf_punc_end && !lastprintable && next) return 0;
  if (next && term_text_is(g, x->term, L",") && term_text_is(g, next->term, L",")) return 0;
  return x->term || (x->sense && *x->sense);
}

int bad_comma(sgh* g, tnode* x, tnode* prev) {
  if (!term_text_is(g, x->term, L",")) return 0;
  return !prev || opens_paren(x, prev);
}

// A source's inverted mark before its first word is not written: the
// English output has none, and the Spanish output writes its own (a
// Spanish question in an English text once came out with two).
int valid_es_punc(sgh* g, cst text) {
  if (!text) return 1;
  int fp = g->chart.lastpunct;
  if (fp < 0 || fp >= kStoks) return 1;
  if (fp == stok::qmark && std::wcschr(text, L'\u00BF')) return 0;
  if (fp == stok::exmark && std::wcschr(text, L'\u00A1')) return 0;
  return std::wcscmp(text, L"&iquest;") != 0 && std::wcscmp(text, L"&iexcl;") != 0;
}

list* make_surface(sgh* g, list* lastfirst) {
  list* seq = nullptr;
  list* l = lastfirst;
  for (; l; l = l->next)
    if (!punc_sep(g, static_cast<tnode*>(l->p))) break;
  for (; l; l = l->next) {
    auto* x = static_cast<tnode*>(l->p);
    if (is_zero(g, x)) continue;
    x->sense = get_stsense(g, x);
    seq = Mklist(PR(g), x, seq);
  }
  return seq;
}

// ---- Capitals ----

void cap_sentence(sgh* g, list* seq) {
  int flag = 1;
  tnode* c = nullptr;
  for (list* l = seq; l && !c; l = l->next) {
    auto* x = static_cast<tnode*>(l->p);
    if (is_zero(g, x) || x->slot == tf_punc_end || punc_st(g, x)) continue;
    if (!source_word(g, x)) {
      c = x;
      break;
    }
    int type = Nettype(g, x->position);
    if (type == 0) c = x;
    else if (type == 1 || type == 2 || type == 6 || type == 15) flag = 0;
  }
  if (!c) return;
  int exempt = node_unfound(g, c) && tfis(g, c, tf_NType, a_propn) && (c->position == 1 || c->capcode == 2);
  if (flag && !exempt) {
    cap1(g, c, 1);
    return;
  }
  cst cite = src_cite(c);
  if (!source_word(g, c) || (*cite && Lizupper(*cite))) cap1(g, c, 1);
}

void cap_full(sgh* g, tnode* x, st text) {
  if (!text || !*text) return;
  term* pos = tfval(g, x, tf_POS);
  bool closed = ateq(pos, a_prep) || ateq(pos, a_det) || ateq(pos, a_conj);
  if (!std::wcschr(text, L' ') && !closed) {
    text[0] = upshift(g, text[0]);
    return;
  }
  if (!no_cap_word(g, text)) text[0] = upshift(g, text[0]);
  for (st p = text; *p; ++p)
    if (*p == L' ' && p[1] && p[1] != L' ' && !no_cap_word(g, p + 1)) p[1] = upshift(g, p[1]);
}

// ---- Markup texts ----

int open_mrk(cst s) {
  if (!s || !*s) return 0;
  if (s[0] == L'(' || s[0] == L'{' || s[0] == L'[') return 1;
  return s[0] == L'<' && s[1] != L'/' && std::wcslen(s) > 2;
}

int close_mrk(cst s) {
  if (!s || !*s) return 0;
  if (s[0] == L')' || s[0] == L'}' || s[0] == L']') return 1;
  return s[0] == L'<' && s[1] == L'/' && std::wcslen(s) > 2;
}

int mrk_match(cst a, cst b) {
  if (!a && !b) return 1;
  if (!a || !b) return 0;
  if (a[0] != L'<') return a[0] == b[0];
  for (size_t i = 0;; ++i) {
    if (!a[i] || !b[i]) return 1;
    if (a[i] == L' ') return b[i] == L' ' || b[i] == L'>';
    if (a[i] == L'>' && b[i] == L' ') return 1;
    if (a[i] != b[i]) return 0;
  }
}

int balanced(cst open, cst close) {
  if (!open || !close || !*open) return 0;
  if ((open[0] == L'(' && close[0] == L')') || (open[0] == L'{' && close[0] == L'}') ||
      (open[0] == L'[' && close[0] == L']'))
    return 1;
  if (open[0] != L'<' || close[0] != L'<' || close[1] != L'/' || std::wcslen(close) < 3) return 0;
  if (!open[1]) return 1;
  // Names: after "<" up to the opening tag's first blank or ">", against the
  // closing name after "</", which must end there with ">".
  size_t i = 1;
  for (; open[i] && open[i] != L' ' && open[i] != L'>'; ++i)
    if (open[i] != close[i + 1]) return 0;
  return close[i + 1] == L'>';
}

// ---- Markup split ----

namespace {

constexpr int kMrkTab = 49;

struct MrkEntry {
  cst open, close;
  int nopen, nclose;
};

// Whether a node of the surface other than x still carries the token in
// the list of that side: it is written there, so it is no orphan.
bool held_elsewhere(const token* t, list* surface, const tnode* x, bool left) {
  for (list* l = surface; l; l = l->next) {
    auto* y = static_cast<tnode*>(l->p);
    if (y != x && on_markup(t, left ? y->lsticky : y->rsticky)) return true;
  }
  return false;
}

// Detaches the surplus openings and closings of one node; a token another
// node still writes (a mother's edge markup that its first or last word
// carries too) is dropped from x without becoming an orphan, so it comes
// out once.
void split_node(sgh* g, tnode* x, list* surface) {
  MrkEntry tab[kMrkTab];
  int n = 0;
  for (list* l = x->lsticky; l; l = l->next) {
    auto* t = static_cast<token*>(l->p);
    if (!t || t->type != lhili || !open_mrk(tok_text(t))) continue;
    int i = 0;
    while (i < n && !(tab[i].open && mrk_match(tab[i].open, tok_text(t)))) ++i;
    if (i < n) ++tab[i].nopen;
    else if (n < kMrkTab) tab[n++] = {tok_text(t), nullptr, 1, 0};
  }
  for (list* l = x->rsticky; l; l = l->next) {
    auto* t = static_cast<token*>(l->p);
    if (!t || t->type != rhili || !close_mrk(tok_text(t))) continue;
    cst c = tok_text(t);
    int i = 0;
    for (; i < n; ++i) {
      if (!tab[i].open && tab[i].close && std::wcscmp(tab[i].close, c) == 0) break;
      if (tab[i].open && balanced(tab[i].open, c)) break;
    }
    if (i < n) {
      tab[i].close = c;
      ++tab[i].nclose;
    } else if (n < kMrkTab) {
      tab[n++] = {nullptr, c, 0, 1};
    }
  }
  LangBlock* lb = langblock(g);
  for (int i = 0; i < n; ++i) {
    for (int k = tab[i].nopen - tab[i].nclose; k > 0; --k) {
      list** at = &x->lsticky;
      while (*at && !(tab[i].open && mrk_match(tab[i].open, tok_text(static_cast<token*>((*at)->p)))))
        at = &(*at)->next;
      if (!*at) break;
      auto* t = static_cast<token*>((*at)->p);
      *at = (*at)->next;
      bool known = false;
      for (list* o = lb ? lb->orphans : nullptr; o; o = o->next)
        if (same_mrk(static_cast<orphmark*>(o->p)->tok, t)) known = true;
      if (!known && !held_elsewhere(t, surface, x, /*left=*/true)) add_orphan(g, t, x);
    }
    for (int k = tab[i].nclose - tab[i].nopen; k > 0; --k) {
      list** at = &x->rsticky;
      while (*at && std::wcscmp(tok_text(static_cast<token*>((*at)->p)), tab[i].close) != 0) at = &(*at)->next;
      if (!*at) break;
      auto* t = static_cast<token*>((*at)->p);
      *at = (*at)->next;
      if (!held_elsewhere(t, surface, x, /*left=*/false)) add_orphan(g, t, x);
    }
  }
}

}  // namespace

void do_mrk_split(sgh* g, list* surface) {
  LangBlock* lb = langblock(g);
  if (!lb) return;
  for (list* l = surface; l; l = l->next)
    split_node(g, static_cast<tnode*>(l->p), surface);
  // Marks that stand before the first word are written with the leading
  // punctuation.
  if (list* lead = toks_after(g, 0)) {
    list** at = &lb->orphans;
    while (*at) {
      auto* m = static_cast<orphmark*>((*at)->p);
      if (m->pos == 1 && tok_member(m->tok, lead)) *at = (*at)->next;
      else at = &(*at)->next;
    }
  }
  // Newest first here: make positions monotone from the last made, then
  // turn the list round so it runs by increasing position.
  int nw = seg_words(g), prev = nw;
  for (list* o = lb->orphans; o; o = o->next) {
    auto* m = static_cast<orphmark*>(o->p);
    if (m->pos > prev) m->pos = prev;
    prev = m->pos;
  }
  lb->orphans = Reverse(PR(g), lb->orphans);
}

}  // namespace qx
