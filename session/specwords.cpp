// Special words and symbols: the special-word tables, the special-symbol
// and enumerator recognisers, the word and number tests and the word
// substitutions.
#include "session/specwords.h"

#include <cstdio>
#include <cstring>
#include <cwchar>

#include "base/files.h"
#include "base/list.h"
#include "base/sgh.h"
#include "base/sort.h"
#include "base/storage.h"
#include "base/wstr.h"
#include "morph/semtype.h"
#include "session/token.h"

namespace qx {

namespace {

int emailchat(sgh* g) { return actsa(g, L"email") || actsa(g, L"chat"); }

bool digit(wchar_t c) { return qx_iswdigit(c) != 0; }
bool letter(wchar_t c) { return c && Lizalpha(c); }
bool alnum(wchar_t c) { return letter(c) || digit(c); }
bool white(wchar_t c) { return qx_iswspace(c) != 0; }
// Only the Spanish-source build with the wiki flag set treats a bar as a sign of its own;
// elsewhere this is false and the bar rules below have no effect.
bool wikibar(sgh* g, wchar_t c) {
#ifdef QX_SRC_ES
  return c == L'|' && sgflag(g, SG_wiki);
#else
  return false;
#endif
}

void sperr(sgh* g) {
  g->err |= ERR_MEMORY;
  std::fputs("*** adspecwords: Insufficient memory.\n", stderr);
}

// Appends a heap copy of w to a growing table.
bool tabadd(st*& tab, int& n, int& cap, cst w) {
  // A full table doubles, from 64 to 128 and so on. The old block is freed only after the new one
  // is filled, so running out of memory leaves the words already held intact.
  if (n == cap) {
    int ncap = cap ? cap * 2 : 64;
    st* nt = static_cast<st*>(safemalloc(static_cast<size_t>(ncap) * sizeof(st)));
    if (!nt) return false;
    if (n) std::memcpy(nt, tab, static_cast<size_t>(n) * sizeof(st));
    safefree(tab);
    tab = nt;
    cap = ncap;
  }
  // The count rises only once the copy exists, so each slot below n holds a real string.
  st c = newstr(w);
  if (!c) return false;
  tab[n++] = c;
  return true;
}

const wchar_t* const kApostEntities[] = {L"&#39;", L"&#039;", L"&#146;", L"&#0146;",
                                         L"&#8217;", L"&apos;"};

// Length of an apostrophe entity at s, else 0.
int apostentity(cst s) {
  // Each form ends in its semicolon, so none is the start of another and their order doesn't
  // matter.
  for (cst e : kApostEntities) {
    size_t n = std::wcslen(e);
    if (std::wcsncmp(s, e, n) == 0) return static_cast<int>(n);
  }
  return 0;
}

}  // namespace

cstr specfilename() { return kSpanishSource ? "estoks.lx" : "entoks.lx"; }

int isclosechr(wchar_t c) {
  // The test of c comes first because wcschr would also find the terminating null. The signs < and
  // & count as closing because a tag or an entity may follow directly.
  return c && (std::wcschr(L")]}:<&'\"`", c) || c == 0x91 || c == 0x92 || c == 0x84 ||
               c == 0x93 || c == 0x94 || c == 0xAB || c == 0xBB);
}

int adspecwords(sgh* g, const wchar_t* const* words) {
  TokSt* t = tokst(g);
  if (!t) return 0;
  for (const wchar_t* const* w = words; w && *w && **w; ++w) {
    // The case of the first letter picks the table, and isspecword picks by the same test; change
    // both together or words become unfindable.
    bool ok = Lizlower(**w) ? tabadd(t->splower, t->nsplower, t->caplower, *w)
                            : tabadd(t->spother, t->nspother, t->capother, *w);
    if (!ok) {
      sperr(g);
      // Words added before the failure stay in use, so both tables are sorted on this path too.
      stsort(t->splower, t->nsplower);
      stsort(t->spother, t->nspother);
      return 0;
    }
  }
  stsort(t->splower, t->nsplower);
  stsort(t->spother, t->nspother);
  return 1;
}

// Blank lines are skipped: the word array ends at its first empty string,
// so one blank line would otherwise drop every word after it.
int adspecfile(sgh* g, cstr fname) {
  if (!fname) return 0;
  st name = Mks(SR(g), fname);
  long bytes = 0, lines = 0;
  // Session start reads the list before the options set the lexicon path,
  // while plain names are still the rule; the list is searched for along
  // the data search path all the same (ZJOPATH at that point).
  int nopath = g->nopath;
  g->nopath = 0;
  st* ar = nullptr;
  bool read = filebylns(g, name, &bytes, &lines) && readstar(g, name, static_cast<int>(lines), bytes, &ar);
  // Restored before the result is tested, so a failed read leaves the session's setting unchanged
  // too.
  g->nopath = nopath;
  if (!read) return 0;
  // Taken before blank lines are squeezed out: when the first line is blank, ar[0] is overwritten
  // and the block could no longer be freed.
  st buf = ar[0];  // the text block behind every line
  int n = 0;
  for (int i = 0; i < lines; ++i)
    if (*ar[i]) ar[n++] = ar[i];
  ar[n] = emptyst();
  // The tables get their own heap copies, so the text block and the line array can both go
  // afterwards.
  int ok = adspecwords(g, ar);
  safefree(buf);
  safefree(ar);
  return ok;
}

int isspecword(sgh* g, cst word) {
  TokSt* t = tokst(g);
  if (!t || !word || !*word) return 0;
  if (Lizlower(*word)) return lookst(word, t->splower, t->nsplower) >= 0;
  return lookst(word, t->spother, t->nspother) >= 0;
}

// Finds the longest special word or symbol that text begins with, over both tables. *len is
// written only on success.
int lookspec(sgh* g, cst text, int* len) {
  TokSt* t = tokst(g);
  if (!t || !text) return 0;
  int best = 0, l = 0;
  st out = nullptr;
  if (letter(*text) && lookinit(g, text, t->splower, t->nsplower, &out, &l, 1)) best = l;
  if (lookinit(g, text, t->spother, t->nspother, &out, &l, 0) && l > best) best = l;
  if (!best) return 0;
  *len = best;
  return 1;
}

// Replaces the whole substitution table instead of adding to it. The list ends at the first pair
// whose left side is null or empty; a null right side is stored as an empty string.
int initsubst(sgh* g, const StSt* pairs) {
  TokSt* t = tokst(g);
  if (!t || !pairs) return 0;
  int n = 0;
  while (pairs[n].a && *pairs[n].a) ++n;
  // One entry more than there are pairs: the last holds two empty strings and is left out of the
  // sort and the count.
  StSt* tab = static_cast<StSt*>(safemalloc(static_cast<size_t>(n + 1) * sizeof(StSt)));
  bool ok = tab != nullptr;
  for (int i = 0; ok && i <= n; ++i) {
    tab[i].a = newstr(i < n ? pairs[i].a : kEmpty);
    tab[i].b = newstr(i < n && pairs[i].b ? pairs[i].b : kEmpty);
    ok = tab[i].a && tab[i].b;
  }
  if (!ok) {
    if (tab)
      for (int i = 0; i <= n; ++i) {
        safefree(tab[i].a);
        safefree(tab[i].b);
      }
    safefree(tab);
    g->err |= ERR_MEMORY;
    std::fputs("*** initsubst: Insufficient memory.\n", stderr);
    return 0;
  }
  ststsort(tab, n);
  // The old table goes only now that the new one is complete, so a failed call keeps the earlier
  // substitutions. The loop runs to nsubst inclusive to free the closing pair as well.
  if (t->subst)
    for (int i = 0; i <= t->nsubst; ++i) {
      safefree(t->subst[i].a);
      safefree(t->subst[i].b);
    }
  safefree(t->subst);
  t->subst = tab;
  t->nsubst = n;
  return 1;
}

void wdsubsts(sgh* g, list* toks) {
  TokSt* t = g->tokst;
  if (!t || !t->subst) return;
  for (list* l = toks; l; l = l->next) {
    token* k = static_cast<token*>(l->p);
    if (!k->lcword) continue;
    // Both forms become the replacement, so the word's own capitals are lost, while spword keeps
    // the source text. segfinal calls this first, so its splits and contractions work on the
    // replaced word.
    if (st to = lookstst(k->lcword, t->subst, t->nsubst)) k->word = k->lcword = Mkst(SR(g), to);
  }
}

// The rules run in order; the first that applies decides.
int specsymbol(sgh* g, cst s, int* len, int* sep) {
  TokSt* t = tokst(g);
  *len = 1;
  if (sep) *sep = 0;
  wchar_t c0 = s ? s[0] : 0;
  // Each character is read only if the one before it isn't the terminator, so short strings are
  // never read past their end.
  wchar_t c1 = c0 ? s[1] : 0, c2 = c1 ? s[2] : 0, c3 = c2 ? s[3] : 0;
  if (!c0) {
    *len = 0;
    return 0;
  }
  // Every rule below starts from a sign: an ASCII letter or digit begins no
  // symbol (the word reader asks at each of its letters).
  if ((c0 >= L'a' && c0 <= L'z') || (c0 >= L'A' && c0 <= L'Z') || (c0 >= L'0' && c0 <= L'9')) return 0;
#ifdef QX_SRC_ES
  bool runchar = c0 == L'.' || c0 == L'-' || c0 == L'=' || c0 == 0x97 || c0 == 0x96;
#else
  bool runchar = c0 == L'.' || c0 == L'-';
#endif
  // Three or more of the same sign make one symbol: five points give a length of 5. Two hyphens or
  // two points fall through to later rules.
  if (runchar && c1 == c0 && c2 == c0) {
    int n = 0;
    while (s[n] == c0) ++n;
    *len = n;
    return 1;
  }
  if (c0 == 0x97 || c0 == 0x96) return 1;
  static const wchar_t* const kPairs[] = {L"``", L"''", L"[[", L"]]", L"{{", L"}}", L"=="};
  // The last five pairs apply only to Spanish source. This must run before the single-sign rule,
  // which would take the first quote or bracket alone.
  for (int i = 0; i < (kSpanishSource ? 7 : 2); ++i)
    if (c0 == kPairs[i][0] && c1 == kPairs[i][1]) {
      *len = 2;
      return 1;
    }
  // A short year such as '98 is one symbol of length 3 if nothing more belongs to it. In '985 the
  // fourth character rules that out, and the apostrophe is later taken alone.
  if (c0 == L'\'' && digit(c1) && digit(c2)) {
    bool year = !c3 || white(c3) || isclosechr(c3) || isuniquote(c3);
#ifdef QX_SRC_ES
    year = year || c3 == L'-' || wikibar(g, c3) ||
           ((c3 == L'.' || c3 == L';') && (!s[4] || white(s[4])));
#endif
    if (year) {
      *len = 3;
      return 1;
    }
  }
  // "(a)", "(12)" and "()" are taken whole and leave the depth alone. Any other opening bracket
  // raises brkdepth, so a call here changes state: asking twice about the same bracket counts it
  // twice.
  if (c0 == L'(') {
    if (alnum(c1) && c2 == L')') *len = 3;
    else if (digit(c1) && digit(c2) && c3 == L')') *len = 4;
    else if (c1 == L')') *len = 2;
    else if (t) ++t->brkdepth;
    return 1;
  }
  if (c0 == L')') {
    // The depth stops at zero, so a stray closing bracket can't make it negative.
    if (t && t->brkdepth > 0) --t->brkdepth;
    return 1;
  }
#ifdef QX_SRC_ES
  if (((c0 == L',' || c0 == L':') && !digit(c1)) || c0 == L';') {
    if (sep) *sep = 1;
    return 1;
  }
#else
  if (c0 == L',' && !digit(c1)) return 1;
#endif
  if ((c0 && std::wcschr(L"[]{}'`\"", c0)) || c0 == 0x85 || c0 == 0x91 || c0 == 0x92 ||
      c0 == 0x84 || c0 == 0x93 || c0 == 0x94 || c0 == 0xAB || c0 == 0xBB || wikibar(g, c0) ||
      isuniquote(c0) || c0 == 0xA9 || c0 == 0xAE || c0 == 0x99)
    return 1;
  if (std::wcschr(L".?!:;", c0)) {
    // A stop sign stands alone only at the end, before white space or before a closing sign; the
    // point in ".5" doesn't pass here.
    if (!c1 || white(c1) || isclosechr(c1) || wikibar(g, c1) || isuniquote(c1)) return 1;
    // In mail and chat text a capital or "(" may follow the stop without a blank, and *sep reports
    // that case.
    if ((Lizupper(c1) || c1 == L'(') && emailchat(g)) {
      if (sep) *sep = 1;
      return 1;
    }
  }
  if (c0 == L'-' && c1 == L'-') {
    *len = 2;
    return 1;
  }
  auto stopchar = [](wchar_t c) { return c && std::wcschr(L".;:?!", c); };
  // Mixed runs such as "?!" become one symbol, here of length 2.
  if (stopchar(c0) && stopchar(c1)) {
    int n = 0;
    while (stopchar(s[n])) ++n;
    *len = n;
    return 1;
  }
  if (c0 == L'&')
    for (cst r : {L"&#147", L"&#148", L"&#150", L"&#151", L"&#0147", L"&#0148"}) {
      int n = static_cast<int>(std::wcslen(r));
      // The semicolon is optional and is counted when present: "&#147;" gives 6, "&#147" gives 5.
      if (std::wcsncmp(s, r, n) == 0) {
        *len = s[n] == L';' ? n + 1 : n;
        return 1;
      }
    }
  return islonechr(g, c0);
}

int specasymbol(sgh* g, cst s, int* len) {
  TokSt* t = tokst(g);
  if (!s || !*s) {
    *len = 0;
    return 0;
  }
  *len = 1;
  // Depends on the depth specsymbol keeps: "a)" is an enumerator only outside brackets, so in
  // "(see a)" the letter isn't joined to the bracket.
  if (alnum(s[0]) && s[1] == L')' && t && t->brkdepth == 0) {
    *len = 2;
    return 1;
  }
  return 0;
}

// Accepts a short label with its closing point or bracket, and *len covers both ends: "(iv)" gives
// 4, "a." gives 2. On failure *len is untouched.
int enumform(cst s, int* len) {
  if (!s) return 0;
  int k = s[0] == L'(' ? 1 : 0;
  wchar_t e[4] = {0, 0, 0, 0};
  int n = 0;
  for (; alnum(s[k + n]); ++n) {
    // A fourth letter or digit fails at once, which also keeps e within its three characters and
    // terminator.
    if (n == 3) return 0;
    e[n] = static_cast<wchar_t>(Ltlower(s[k + n]));
  }
  wchar_t close = s[k + n];
  if (n == 0 || (close != L'.' && close != L')')) return 0;
  wchar_t after = s[k + n + 1];
  // White space or the end must follow, so "a.m." is no enumerator.
  if (after && !white(after)) return 0;
  bool ok = n == 1;
  // Two characters pass as 10 to 19 or as one of the listed Roman numerals; a single letter or
  // digit has already passed.
  if (n == 2)
    ok = (e[0] == L'1' && digit(e[1])) ||
         stin(e, 6, L"ii", L"iv", L"vi", L"ix", L"xi", L"xx");
  if (n == 3) ok = stin(e, 4, L"iii", L"xiv", L"xvi", L"xix");
  if (!ok) return 0;
  *len = k + n + 1;
  return 1;
}

int enumsymbol(sgh* g, cst s, int* len) { return emailchat(g) && enumform(s, len); }

// Tests a number at the start of s, taking points only between digits. "12-15" passes; "5%", "3rd"
// and "12-inch" fail.
int okblksnum(cst s) {
  if (!s || !digit(s[0])) return 0;
  int i = 1;
  while (digit(s[i]) || (s[i] == L'.' && digit(s[i + 1]))) ++i;
  wchar_t c = s[i];
  if (!c) return 1;
  if (letter(c) || c == L'%') return 0;
  return !(c == L'-' && letter(s[i + 1]));
}

// Digits pass here; natlet0 is the test that excludes them, for the first character of a word.
int natlet(sgh* g, wchar_t c) {
  if (c < 0x20 || c == 0x7F || white(c)) return 0;
  if (std::wcschr(L"%^&*()-+=:;|,<.>/[]{}?!\"`'\\", c)) return 0;
  switch (c) {
    case 0x85: case 0xBF: case 0xA1: case 0x2018: case 0x2019: case 0x201C: case 0x201D:
    case 0x91: case 0x92: case 0x84: case 0x93: case 0x94: case 0xAB: case 0xBB:
    case 0x97: case 0x96:
      return 0;
  }
  if ((c == L'$' || c == 0xA3) && g->srclang == 5) return 0;
  return !islonechr(g, c);
}

int natlet0(sgh* g, wchar_t c) { return natlet(g, c) && !digit(c); }

int iswordst(sgh* g, cst s) {
  if (!s || !natlet0(g, s[0])) return 0;
  bool allnat = true;
  for (int i = 0; s[i];) {
    wchar_t c = s[i];
    if (natlet(g, c)) {
      ++i;
      continue;
    }
    bool wasnat = allnat;
    allnat = false;  // what follows no longer stands in an all-letter run
    // The apostrophe codes come before the plain & rule, which would step over the & and then fail
    // at the semicolon. They also precede the last-character test, so a word may end in one.
    if (std::wcsncmp(s + i, L"&csq", 4) == 0 && (s[i + 4] == L'.' || s[i + 4] == L';')) {
      i += 5;
      continue;
    }
    if (int n = apostentity(s + i)) {
      i += n;
      continue;
    }
    // An & is accepted only while everything before it was letters or digits: "AT&T" passes, but
    // the second & of "A&B&C" fails.
    if (c == L'&' && letter(s[i + 1]) && wasnat) {
      ++i;
      continue;
    }
    // A joining sign must have something after it, so "well-" is no word.
    if (!s[i + 1]) return 0;
    if (c == L'-' || c == L'/' || c == L'\'' || c == 0x92 || c == 0x2019) {
      ++i;
      continue;
    }
    return 0;
  }
  return 1;
}

int isnumst(sgh* g, cst s) {
  if (!s) return 0;
#ifdef QX_SRC_ES
  if (s[0] == L'\'' && digit(s[1]) && digit(s[2]) && !s[3]) return 1;
#endif
  int i = 0;
  if (s[0] == L'$' || s[0] == 0xA3) {
    if (!s[1]) return 0;
    i = 1;
  }
  int ndig = 0;
  bool prevdig = false, slash = false, dash = false;
  for (; s[i]; ) {
    wchar_t c = s[i];
    if (digit(c)) {
      ++ndig, ++i, prevdig = true;
      continue;
    }
    bool nextdig = digit(s[i + 1]);
    // A blank is part of the number only between two digits, as in "10 000".
    if (ndig && c == L' ' && prevdig && nextdig) {
      ++i;
    } else if (ndig && c == L',') {
      i += s[i + 1] == L'-' ? 2 : 1;
    } else if (ndig && c == L'.') {
      ++i;
    } else if (c == L'/' && prevdig && nextdig && !slash) {
      // One slash and one hyphen are allowed, each between digits: "1/2" passes, "1/2/3" stops at
      // the second slash and fails.
      slash = true, ++i;
    } else if (c == L'-' && prevdig && nextdig && !dash) {
      dash = true, ++i;
    } else if (ndig && c == L'%' && !s[i + 1]) {
      return 1;
    } else {
      break;
    }
    prevdig = false;
  }
  if (!ndig) return 0;
  if (!s[i]) return 1;
  if (s[i] == L'\'' && s[i + 1] == L's' && !s[i + 2]) return 1;
  // Digits may run into a word, as in "20km", but not if a hyphen follows anywhere: "3rd-rate"
  // fails.
  if (!letter(s[i]) || std::wcschr(s + i, L'-')) return 0;
  return iswordst(g, s + i);
}

}  // namespace qx
