// Segmenter, final pass: word substitutions, inline-markup joins, hyphen
// and slash splits, apostrophe and whole-word contractions. New tokens take
// the place of the token they come from.
#include <cwchar>

#include "base/list.h"
#include "base/region.h"
#include "base/sgh.h"
#include "base/wordlists.h"
#include "base/wstr.h"
#include "morph/morph.h"
#include "session/markup.h"
#include "session/segment.h"
#include "session/specwords.h"
#include "session/token.h"
#include "session/tokread.h"

namespace qx {

namespace {

bool alnum(wchar_t c) { return c && (Lizalpha(c) || qx_iswdigit(c)); }
bool ws_start(cst s) { return s && qx_iswspace(s[0]); }
token* tok(const list* l) { return static_cast<token*>(l->p); }

token* make(sgh* g, int type, int id, cst word, cst lcword, cst spword, cst tagname, span* sp) {
  WRegion* sr = &g->stStorage;
  st w = Mkst(sr, word);
  st lc = lcword ? Mkst(sr, lcword) : lUncapitalize(sr, w);
  st tn = tagname ? Mkst(sr, tagname) : lc;
  return Mktoken(&g->ptStorage, type, id, w, lc, Mkst(sr, spword), tn, sp);
}

span* span_of(sgh* g, const span* a, const span* b) {
  if (!a || !b) return nullptr;
  return Mkspan(&g->ptStorage, a->sline, a->scol, b->eline, b->ecol);
}

// Replaces the `count` nodes at *link by the list `repl`; answers the link
// after the last new node.
list** splice(list** link, int count, list* repl) {
  list* after = *link;
  for (int i = 0; i < count && after; ++i) after = after->next;
  *link = repl;
  list** l = link;
  while (*l) l = &(*l)->next;
  *l = after;
  return l;
}

list* cell(sgh* g, token* k, list* next) { return Mklist(&g->ptStorage, k, next); }

// The source texts of the n tokens from l on, joined.
st joined_source(sgh* g, const list* l, int n) {
  WRegion* sr = &g->stStorage;
  wchar_t* start = sr->free;
  for (int i = 0; i < n && l; ++i, l = l->next) Stadd(sr, tok(l)->spword);
  return rterm(sr, start);
}

// <b>C</b>asa -> Casa; <b>C</b><i>asa... -> <i> Casa ... The word is
// joined for analysis; its spword keeps the markup it was read with, so a
// segment left untranslated is written exactly as it came.
bool inline_join(sgh* g, list** link) {
  list* n0 = *link;
  token* t0 = tok(n0);
  st endname = nullptr;
  if (!fontytag(g, t0->tagname, &endname)) return false;
  list* n1 = n0->next;
  if (!n1 || tok(n1)->type != wordtok || !Lizalpha(tok(n1)->word[0])) return false;
  list* n2 = n1->next;
  if (!n2 || std::wcscmp(tok(n2)->tagname, endname) != 0 || ws_start(tok(n2)->spword)) return false;
  list* n3 = n2->next;
  if (!n3 || ws_start(tok(n3)->spword)) return false;
  token *t1 = tok(n1), *t3 = tok(n3);
  if (t3->type == wordtok) {
    st w = Stcat(&g->stStorage, t1->word, t3->word);
    token* j = make(g, wordtok, 0, w, nullptr, joined_source(g, n0, 4), nullptr, span_of(g, t0->sp, t3->sp));
    splice(link, 4, cell(g, j, nullptr));
    return true;
  }
  st end3 = nullptr;
  list* n4 = n3->next;
  if (t3->type != lhili || !fontytag(g, t3->tagname, &end3) || !n4) return false;
  token* t4 = tok(n4);
  if (t4->type != wordtok || ws_start(t4->spword) || !Lizalpha(t4->word[0])) return false;
  // The second tag moves ahead of the word; its text stays where it stood,
  // inside the word's source.
  token* tag = make(g, t3->type, t3->id, t3->word, t3->lcword, L"", t3->tagname, t0->sp);
  st w = Stcat(&g->stStorage, t1->word, t4->word);
  token* j = make(g, wordtok, 0, w, nullptr, joined_source(g, n0, 5), nullptr, span_of(g, t1->sp, t4->sp));
  splice(link, 5, cell(g, tag, cell(g, j, nullptr)));
  return true;
}

// Only words (and symbols shaped like words) are split or contracted.
bool wordlike(const token* k) {
  if (k->type == wordtok) return true;
  if (k->type != symtok) return false;
  cst w = k->word;
  if (!alnum(lastchar(w))) return false;
  return alnum(w[0]) || usctok(k) || (w[0] == L'$' && alnum(w[1]));
}

int part_type(sgh* g, cst s) { return iswordst(g, s) ? wordtok : isnumst(g, s) ? numtok : symtok; }

// The two words of a contraction, or false.
bool contraction_words(sgh* g, const token* k, cst* first, cst* second) {
  st left = nullptr, lcleft = nullptr;
  cst right = nullptr;
  if (aposplit(g, k, &left, &lcleft, &right)) {
    for (const Cntrct4Row* r = cntrct4; r->left[0]; ++r)
      if (!std::wcscmp(r->left, lcleft) && !std::wcscmp(r->right, right)) return *first = r->first, *second = r->second, true;
    bool blocked = false;
    for (const Cntrct2Row* r = nocntrct2; r->right[0]; ++r)
      if (!std::wcscmp(r->right, lcleft) && !std::wcscmp(r->second, right)) blocked = true;
    if (!blocked)
      for (const Cntrct2Row* r = cntrct2; r->right[0]; ++r)
        if (!std::wcscmp(r->right, right)) return *first = left, *second = r->second, true;
  }
  for (const Cntrct3Row* r = cntrct3; r->word[0]; ++r)
    if (!std::wcscmp(r->word, k->lcword)) return *first = r->first, *second = r->second, true;
  if (!kSpanishSource && tk_emailchat(g))
    for (const Cntrct3Row* r = cntrct5; r->word[0]; ++r)
      if (!std::wcscmp(r->word, k->lcword)) return *first = r->first, *second = r->second, true;
  return false;
}

list* contraction(sgh* g, const token* k) {
  cst first = nullptr, second = nullptr;
  if (!contraction_words(g, k, &first, &second)) return nullptr;
  if (!kSpanishSource && !std::wcscmp(first, L"i")) first = L"I";
  token* a = make(g, wordtok, 0, first, nullptr, k->spword, L"", k->sp);
  span* end = k->sp ? Mkspan(&g->ptStorage, k->sp->eline, k->sp->ecol, k->sp->eline, k->sp->ecol) : nullptr;
  token* b = make(g, wordtok, 0, second, second, L"", L"", end);
  return cell(g, a, cell(g, b, nullptr));
}

// The tests that keep a word whole, after the ones split_sep makes first.
bool stays_whole(sgh* g, const token* k, long i) {
  cst w = k->word;
  st left = Substring(&g->stStorage, k->lcword, 0, static_cast<int>(i));
  if (isprefix(left)) return true;
  if (k->sp && k->sp->sline != k->sp->eline) return true;
  cst right = w + i + 1;
  st wl = Substring(&g->stStorage, w, 0, static_cast<int>(i));
  if (hasdigit(wl) && hasdigit(right)) return true;
  return hasdigit(right) && i < 2;
}

// The source of word[i], the separator, inside spword: the token's source
// text is the tail of spword as long as its span says. Source and word are
// walked in step as the tokenizer made the word: a processing instruction
// gives no character, a character reference (or "&hyphen;") one. Null when
// the source holds no separator there (a substituted word).
cst find_separator(sgh* g, const token* k, long i, long* srcoff, int* srclen) {
  cst sp = k->spword;
  long n = static_cast<long>(std::wcslen(sp));
  cst src = sp;
  if (k->sp && k->sp->sline == k->sp->eline && k->sp->ecol - k->sp->scol <= n)
    src = sp + (n - (k->sp->ecol - k->sp->scol));
  else
    while (qx_iswspace(*src)) ++src;
  long at = 0;
  for (cst q = src; *q;) {
    if (q[0] == L'<' && q[1] == L'?') {
      while (*q && *q != L'>') ++q;
      if (*q) ++q;
      continue;
    }
    int len = 1;
    wchar_t ch = *q;
    if (!std::wcsncmp(q, L"&hyphen;", 8)) len = 8, ch = L'-';
    else if (*q == L'&' && !ischarentity(g, q, &len, &ch)) len = 1;
    if (len < 1) len = 1;
    if (at == i) {
      if (ch != L'-' && ch != L'/') return nullptr;
      return *srcoff = q - src, *srclen = len, q;
    }
    ++at;
    q += len;
  }
  return nullptr;
}

// Splits at the first separator; null when the word stays whole. *revisit
// tells whether the right part is looked at again.
list* split_sep(sgh* g, const token* k, bool* revisit) {
  cst w = k->word;
  long i = static_cast<long>(std::wcscspn(w, L"-/"));
  if ((w[i] == L'/' && w[i + 1] == L'/') || (w[0] == L'/' && std::wcschr(w + 1, L'/'))) return nullptr;
  if (cicmp(L"www.", w, /*prefix=*/1) == 0 || inmorph(g, w)) return nullptr;
  st left = nullptr, lcleft = nullptr;
  cst aright = nullptr;
  if (aposplit(g, k, &left, &lcleft, &aright) && inmorph(g, lcleft)) return contraction(g, k);
  if (stays_whole(g, k, i)) return nullptr;
  long off = 0;
  int slen = 1;
  cst sep = find_separator(g, k, i, &off, &slen);
  if (!sep) return nullptr;
  WRegion* sr = &g->stStorage;
  int line = k->sp ? k->sp->sline : 0, scol = k->sp ? k->sp->scol : 0;
  int sepcol = scol + static_cast<int>(off);
  wchar_t c = w[i];
  st lw = Substring(sr, w, 0, static_cast<int>(i));
  cst rw = w + i + 1;
  list* right = nullptr;
  if (*rw) {
    span* rs = k->sp ? Mkspan(&g->ptStorage, line, sepcol + slen, k->sp->eline, k->sp->ecol) : nullptr;
    right = cell(g, make(g, part_type(g, rw), 0, rw, nullptr, sep + slen, nullptr, rs), nullptr);
  }
  cst ch = Chst(sr, c);
  span* ss = k->sp ? Mkspan(&g->ptStorage, line, sepcol, line, sepcol + slen) : nullptr;
  cst sepsp = slen > 1 ? tiestr(sr, sep, sep + slen) : ch;
  // With no left part the separator carries what stood before it (white
  // space, set-aside markup such as a script block), else that is lost.
  if (!*lw && sep > k->spword) sepsp = tiestr(sr, k->spword, sep + slen);
  list* out = cell(g, make(g, septok, c == L'-' ? 13 : 35, ch, ch, sepsp, ch, ss), right);
  *revisit = *lw != 0;
  if (*lw) {
    span* ls = k->sp ? Mkspan(&g->ptStorage, line, scol, line, sepcol) : nullptr;
    out = cell(g, make(g, part_type(g, lw), 0, lw, nullptr, tiestr(sr, k->spword, sep), nullptr, ls), out);
  }
  return out;
}

}  // namespace

list* segfinal(sgh* g, list* toks) {
  wdsubsts(g, toks);
  bool seen_word = false;
  for (list** link = &toks; *link;) {
    if (tok(*link)->type == lhili) inline_join(g, link);
    token* k = tok(*link);
    if (!wordlike(k)) {
      link = &(*link)->next;
      continue;
    }
    if (!kSpanishSource && !seen_word && !std::wcscmp(k->word, L"A")) k->word = k->lcword = Mkst(&g->stStorage, L"a");
    seen_word = true;
    bool seps = std::wcspbrk(k->word, L"-/") != nullptr;
    if (!seps) {
      if (k->type == symtok && !usctok(k)) {
        link = &(*link)->next;
        continue;
      }
      list* c = contraction(g, k);
      link = c ? splice(link, 1, c) : &(*link)->next;
      continue;
    }
    bool revisit = false;
    list* parts = split_sep(g, k, &revisit);
    if (!parts) {
      link = &(*link)->next;
      continue;
    }
    list** after = splice(link, 1, parts);
    // The right part is visited next (left part, separator, right part),
    // unless the word began with its separator.
    bool split3 = revisit && tok(parts)->type != septok;
    link = split3 ? &parts->next->next : after;
  }
  return toks;
}

static const wchar_t* const kApostrophes[] = {L"'",      L"\x92",     L"\x2019", L"&#39;", L"&#039;", L"&#146;",
                                              L"&#0146;", L"&#8217;", L"&csq;",  L"&csq.", L"&apos;"};

int aposplit(sgh* g, const token* t, st* left, st* lcleft, cst* right) {
  cst lc = t->lcword;
  for (cst form : kApostrophes) {
    cst at = std::wcsstr(lc, form);
    if (!at) continue;
    int n = static_cast<int>(at - lc);
    *left = Substring(&g->stStorage, t->word, 0, n);
    *lcleft = Substring(&g->stStorage, lc, 0, n);
    *right = at + std::wcslen(form);
    return 1;
  }
  return 0;
}

}  // namespace qx
