// User dictionary files: header, physical lines, the joining of lines into
// entries, and the string and table routines the compiler and the queries
// share. All widths are in 32-bit code points.
#include "lexicon/userdict.h"

#include <cstring>
#include <cwchar>

#include "base/storage.h"
#include "base/wstr.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"

namespace qx {

namespace {


}  // namespace

// ---- String routines ----

int nxt_str(cst text, cst pattern, int n) {
  if (n < 1 || !text || !pattern || !*text || !*pattern) return 1;
  for (int i = 0; i < n; ++i) {
    if (!text[i] || !pattern[i]) return 1;
    if (text[i] != pattern[i]) return 0;
  }
  return 1;
}

int has_str(cst text, cst pattern, int n) {
  while (text && *text == L' ') ++text;
  return nxt_str(text, pattern, n);
}

cst find_end(cst p) {
  if (!p || !*p) return p;
  wchar_t open = *p, close;
  if (open == L'(') close = L')';
  else if (open == L'[') close = L']';
  else if (open == L'{') close = L'}';
  else return p;
  int depth = 0;
  for (cst q = p; *q; ++q) {
    if (*q == open) ++depth;
    else if (*q == close && --depth == 0) return q;
  }
  return p + std::wcslen(p);
}

st mystcat(cst src, st dst) {
  while (src && *src) *dst++ = *src++;
  *dst = 0;
  return dst;
}

void mystcp(cst src, st dst, int n) {
  if (n < 1) return;
  int i = 0;
  for (; src && src[i] && i < n - 1; ++i) dst[i] = src[i];
  dst[i] = 0;
}

int get_mw(cst start, cst end, st out, int max) {
  while (start < end && qx_iswspace(*start)) ++start;
  while (end > start && (qx_iswspace(end[-1]) || end[-1] == L'(')) --end;
  if (end < start) return 0;
  if ((end - start) + 5 > max) return 0;
  // Escapes lengthen the text: it must still fit in max with its 0.
  long need = 1;
  bool gap = false;
  for (cst p = start; p < end; ++p) {
    if (qx_iswspace(*p)) {
      gap = true;
      continue;
    }
    need += gap && need > 1 ? 3 : 1;
    gap = false;
  }
  if (need > max) return 0;
  st o = out;
  bool pend = false;  // a blank is pending between two words
  for (cst p = start; p < end; ++p) {
    if (qx_iswspace(*p)) {
      pend = true;
      continue;
    }
    if (pend && o > out) {
      *o++ = L'\\';
      *o++ = L' ';
    }
    pend = false;
    *o++ = *p;
  }
  *o = 0;
  return 1;
}

int find_def(st* keys, cst key, int low, int high) {
  while (low <= high) {
    int mid = low + (high - low) / 2;
    int c = std::wcscmp(key, keys[mid]);
    if (c == 0) return mid;
    if (c < 0) high = mid - 1;
    else low = mid + 1;
  }
  return -1;
}

list* lookup_base(sgh* g, cst key, list* lexes) {
  for (list* l = lexes; l; l = l->next) {
    auto* lex = static_cast<lexicon*>(l->p);
    if (!lex) continue;
    if (list* v = llooklex(g, key, lex)) return v;
  }
  return nullptr;
}

int get_lex_space(int n, st** skeys, st** svals, st** tkeys, st** tvals) {
  st** arrs[4] = {skeys, svals, tkeys, tvals};
  const int width[4] = {kUlxKey + 1, kUlxVal + 1, kUlxKey + 1, kUlxVal + 1};
  for (auto* a : arrs) *a = nullptr;
  if (n < 1) return 0;
  bool ok = true;
  for (int k = 0; k < 4 && ok; ++k) {
    *arrs[k] = static_cast<st*>(safemalloc(sizeof(st) * static_cast<size_t>(n)));
    if (!*arrs[k]) ok = false;
    for (int i = 0; ok && i < n; ++i)
      if (!((*arrs[k])[i] = static_cast<st>(safemalloc(sizeof(wchar_t) * width[k])))) ok = false;
  }
  if (ok) return 1;
  for (auto* a : arrs) {
    if (!*a) continue;
    for (int i = 0; i < n; ++i) safefree((*a)[i]);  // zero-filled: unset slots are null
    safefree(*a);
    *a = nullptr;
  }
  return 0;
}

int freeulx(lexicon* lex) {
  if (!lex) return 1;
  for (int i = 0; i < lex->count; ++i) {
    if (lex->keys) safefree(lex->keys[i]);
    if (lex->values) safefree(lex->values[i]);
  }
  safefree(lex->keys);
  safefree(lex->values);
  lex->keys = lex->values = nullptr;
  lex->count = lex->capacity = 0;
  return 1;
}

// Removes node from the front of *head, or from right behind the node of
// the session's entered words there; answers whether.
static bool unlink_front(list** head, list* node, list* entered = nullptr) {
  if (head && entered && *head == entered) head = &entered->next;
  if (!node || !head || *head != node) return false;
  *head = node->next;
  return true;
}

void free_userlex(sgh* g) {
  LexSession* ls = g->lexset;
  if (!ls) return;
  list* src = ls->ulexsrc;
  list* tgt = ls->ulextgt;
  // A pair no longer at the front may be in use beneath another lexicon;
  // it is only forgotten then.
  if (src && unlink_front(&ls->mlexes, src, ls->entered)) {
    auto* lex = static_cast<lexicon*>(src->p);
    freeulx(lex);
    safefree(lex);
    safefree(src);
  }
  if (tgt && unlink_front(&ls->tlexes, tgt)) {
    auto* lex = static_cast<lexicon*>(tgt->p);
    freeulx(lex);
    safefree(lex);
    safefree(tgt);
  }
  ls->ulexsrc = ls->ulextgt = nullptr;
}

void forget_userlex(sgh* g) {
  if (auto* ls = g->lexset) ls->ulexsrc = ls->ulextgt = nullptr;
}

lexicon* user_srclex(sgh* g) {
  auto* ls = g->lexset;
  list* n = ls ? ls->ulexsrc : nullptr;
  return n ? static_cast<lexicon*>(n->p) : nullptr;
}

lexicon* user_tgtlex(sgh* g) {
  auto* ls = g->lexset;
  list* n = ls ? ls->ulextgt : nullptr;
  return n ? static_cast<lexicon*>(n->p) : nullptr;
}

// ---- Files ----

int ulx_readline(FILE* f, st buf, int* cut, int* nul) {
  int n = 0, c = 0;
  *cut = *nul = 0;
  while ((c = std::getc(f)) != EOF) {
    if (c == 0) *nul = 1, c = 0x1a;  // kept visible: the entry is refused, not cut short
    if (n < kUlxLine) buf[n++] = static_cast<unsigned char>(c);
    else *cut = 1;
    if (c == '\n') break;
  }
  buf[n] = 0;
  return n > 0 || c != EOF;
}

int ulx_header(FILE* f) {
  wchar_t* line = static_cast<wchar_t*>(safemalloc((kUlxLine + 2) * sizeof(wchar_t)));
  if (!line) return -1;
  int cut, nul;
  int result = -1;
  const wchar_t* pair = kSpanishSource ? L"esen" : L"enes";
  if (ulx_readline(f, line, &cut, &nul) && !nul && std::wcsncmp(line, pair, 4) == 0) {
    int count = 0;
    char num[32];
    int k = 0;
    for (cst p = line + 4; *p && k < 31; ++p) num[k++] = static_cast<char>(*p & 0xff);
    num[k] = 0;
    if (std::sscanf(num, "%d", &count) != 1 || count < 0) count = 0;
    // The entry lines are always counted: a count in the header may bound
    // them but never sizes the tables past what the file holds.
    int lines = 0;
    while (ulx_readline(f, line, &cut, &nul))
      if (line[0] && !qx_iswspace(line[0])) ++lines;
    result = count > 0 && count < lines ? count : lines;
  }
  safefree(line);
  return result;
}

// ---- Joining ----

namespace {

// Writes c, letting a blank replace a blank just written.
void put(UlxJoin* j, wchar_t c) {
  if (qx_iswspace(c) && j->len > 0 && qx_iswspace(j->out[j->len - 1])) {
    j->out[j->len - 1] = c;
    return;
  }
  if (j->len >= kUlxLine) {
    j->cut = 1;
    return;
  }
  j->out[j->len++] = c;
  j->out[j->len] = 0;
}

void puts_(UlxJoin* j, cst s) {
  for (; *s; ++s) put(j, *s);
}

inline wchar_t at(cst line, long i) { return line[i] == 0x92 ? L'\'' : line[i]; }

// An apostrophe at i that ends an elided one-letter word (" l'", " d'").
bool elided(cst line, long i) {
  return i >= 2 && (line[i - 1] == L'l' || line[i - 1] == L'd') && qx_iswspace(line[i - 2]);
}

bool possessive_s(cst line, long i) {
  return at(line, i) == L'\'' && line[i + 1] == L's' &&
         (line[i + 2] == 0 || line[i + 2] == L'\n' || qx_iswspace(line[i + 2]));
}

}  // namespace

void join_first(UlxJoin* j, cst line) {
  j->len = 0;
  j->out[0] = 0;
  j->possessive = 0;
  j->cut = 0;
  j->possmw[0] = 0;
  for (long i = 0; line[i]; ++i) {
    wchar_t c = at(line, i);
    if (c == L'\n') {
      put(j, L' ');
    } else if (possessive_s(line, i)) {
      put(j, L' ');
      ++i;  // the "s"
      j->possessive = 1;
    } else if (c == L'\'' && elided(line, i)) {
      put(j, c);
      put(j, L' ');
    } else {
      put(j, c);
    }
  }
  if (j->possessive) {
    int n = j->len;
    while (n > 0 && qx_iswspace(j->out[n - 1])) --n;
    std::swprintf(j->possmw, kUlxKey + 1, L"(mw =%.*ls aposts)", n, j->out);
  }
}

void join_cont(UlxJoin* j, cst line) {
  put(j, L' ');
  long n = static_cast<long>(std::wcslen(line));
  // "'s" inside a "(mw " group, written " aposts".
  cst mw = std::wcsstr(line, L"(mw ");
  cst mwend = mw ? std::wcschr(mw, L')') : nullptr;
  if (mw && !mwend) mwend = line + n;
  bool mwaposts = false;
  auto mw_apos = [&](long i) {
    if (!mw || line + i <= mw || line + i >= mwend) return false;
    return at(line, i) == L'\'' && line[i + 1] == L's' && line + i + 1 < mwend && !qx_iswalpha(line[i + 2]);
  };
  for (long i = 0; i < n; ++i)
    if (mw_apos(i)) mwaposts = true;
  // Possessive text lands behind the first word after the first "<".
  long ins = -1;
  if (!mwaposts && j->possessive && j->possmw[0]) {
    cst lt = std::wcschr(line, L'<');
    if (lt) {
      cst p = lt + 1;
      while (*p && qx_iswspace(*p)) ++p;
      while (*p && !qx_iswspace(*p)) ++p;
      ins = p - line;
    }
  }
  for (long i = 0; i <= n; ++i) {
    if (i == ins) {
      put(j, L' ');
      puts_(j, j->possmw);
    }
    if (i == n || line[i] == L'\n') break;
    wchar_t c = at(line, i);
    if (mwaposts && mw_apos(i)) {
      puts_(j, L" aposts");
      ++i;
    } else if (possessive_s(line, i)) {
      put(j, L' ');
      ++i;
    } else if (c == L'\'' && elided(line, i)) {
      put(j, c);
      put(j, L' ');
    } else {
      put(j, c);
    }
  }
}

void join_end(UlxJoin* j) {
  while (j->len > 0 && qx_iswspace(j->out[j->len - 1])) --j->len;
  j->out[j->len] = 0;
}

}  // namespace qx
