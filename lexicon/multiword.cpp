// Multiword entries: a phrase key is stored under its head word, each sense
// recording the words before and after the head. Also the "~" term layout
// of text lexicons, which writes the same structure around the head.
#include <cstring>
#include <string>
#include <vector>

#include "base/latin1.h"
#include "base/region.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "lexicon/lexpriv.h"
#include "lexicon/lexset.h"

namespace qx {

namespace {

using Elem = LxElem;

// Each element carries the index just past it in k, from which head_rest looks at what follows.
// Mode 2 makes "/" and "-" elements of their own: "A/C unit" gives A, /, C, unit, where mode 1
// keeps "A/C" whole.
std::vector<Elem> elements(int mode, const std::wstring& k) {
  std::vector<Elem> out;
  size_t i = 0, n = k.size();
  while (i < n) {
    while (i < n && lx_space(k[i])) ++i;
    if (i >= n) break;
    wchar_t c = k[i];
    if (mode == 2 && (c == L'/' || c == L'-')) {
      out.push_back({std::wstring(1, c), ++i});
      continue;
    }
    // Such a group stays one element up to its first ")", or to the end of the key when there is
    // none.
    if (c == L'(' && (k.compare(i, 4, L"(st ") == 0 || k.compare(i, 4, L"(aj ") == 0)) {
      size_t j = k.find(L')', i);
      j = j == std::wstring::npos ? n : j + 1;
      out.push_back({k.substr(i, j - i), j});
      i = j;
      continue;
    }
    if (c == L'(' || c == L')') {
      out.push_back({std::wstring(L"\\") + c, ++i});
      continue;
    }
    // The branches above consume every stop character, so a word never starts on one. A stop added
    // here without a branch would bring i back unmoved and the loop would not end.
    i = lx_mwword(k, i, mode == 2 ? L"()/-" : L"()", true, &out);
  }
  return out;
}

std::wstring join(const std::vector<std::wstring>& v) {
  std::wstring s;
  for (size_t i = 0; i < v.size(); ++i) s += (i ? L" " : L"") + v[i];
  return s;
}

// "(before)", then " (after)" when there are words after.
std::wstring rest_text(const std::vector<std::wstring>& before, const std::vector<std::wstring>& after) {
  // The first list is written even when empty, so that words after the head are not taken for
  // words before it: "() (after)".
  std::wstring rest = L"(" + join(before) + L")";
  if (!after.empty()) rest += L" (" + join(after) + L")";
  return rest;
}

}  // namespace

// Appends the word at i and returns where reading stopped, leaving the stop character to the
// caller. "king's men" from 0 appends "king" and "aposts", both with index 6, and returns 6.
size_t lx_mwword(const std::wstring& k, size_t i, cst stops, bool escapes, std::vector<LxElem>* out) {
  size_t n = k.size();
  std::wstring w;
  bool aposts = false;
  while (i < n && !lx_space(k[i]) && !(k[i] && wcschr(stops, k[i]))) {
    // An escaped blank or stop joins the word without its backslash; a backslash ending the key is
    // kept.
    if (escapes && k[i] == L'\\' && i + 1 < n) {
      w.push_back(k[i + 1]);
      i += 2;
      continue;
    }
    if (k[i] == L'\'' && i + 1 < n && k[i + 1] == L's' && (i + 2 == n || lx_space(k[i + 2]))) {
      aposts = true;
      i += 2;
      break;
    }
    w.push_back(k[i++]);
  }
  out->push_back({w, i});
  if (aposts) out->push_back({L"aposts", i});
  return i;
}

std::wstring lx_mwrest(const std::vector<LxElem>& el, size_t h) {
  std::vector<std::wstring> before, after;
  // Walks outward from the head, so the nearest word comes first: "red hot dog" with head dog
  // gives "(hot red)".
  for (size_t i = h; i-- > 0;) before.push_back(el[i].text);
  for (size_t i = h + 1; i < el.size(); ++i) after.push_back(el[i].text);
  return rest_text(before, after);
}

namespace {

// Head and rest text of a multiword key.
void head_rest(int mode, const std::wstring& key, std::wstring* head, std::wstring* rest) {
  std::vector<Elem> el = elements(mode, key);
  // The last element marked with "=" is the head. Without a mark it is the first one followed by
  // no more letters or by "(": in "hot dog (aj big)" that is dog, and the rest becomes "(hot) ((aj
  // big))".
  int h = -1;
  for (size_t i = 0; i < el.size(); ++i)
    if (el[i].text.size() > 1 && el[i].text[0] == L'=') h = static_cast<int>(i);
  if (h < 0) {
    for (size_t i = 0; i < el.size() && h < 0; ++i) {
      const wchar_t* after = key.c_str() + el[i].after;
      while (lx_space(*after)) ++after;
      if (!lx_has_letter(after) || *after == L'(') h = static_cast<int>(i);
    }
    if (h < 0) h = el.empty() ? 0 : static_cast<int>(el.size()) - 1;
  }
  head->clear();
  rest->clear();
  if (el.empty()) return;
  *head = el[h].text[0] == L'=' && el[h].text.size() > 1 ? el[h].text.substr(1) : el[h].text;
  if (el.size() == 1) return;
  *rest = lx_mwrest(el, h);
}

// Each part "pos features" becomes "(pos" + rest + ")" + " features".
std::wstring mw_value(const std::wstring& v, const std::wstring& rest) {
  std::wstring out;
  size_t i = 0;
  for (;;) {
    size_t j = v.find(L'<', i);
    if (j == std::wstring::npos) j = v.size();
    size_t p = i;
    while (p < j && lx_isletter(v[p])) ++p;
    // With rest "(hot)", "n sg<v" becomes "(n(hot)) sg<(v(hot))". The letters must open the part,
    // as no blank is skipped before them.
    out += L"(" + v.substr(i, p - i) + rest + L")" + v.substr(p, j - p);
    if (j >= v.size()) break;
    out.push_back(L'<');
    i = j + 1;
  }
  return out;
}

}  // namespace

int ismwkey(sgh* g, int mode, cst key) {
  if (mode != 1 && mode != 2) return 0;
  // A special word ("e-mail", "A/C") stays one word whatever it holds.
  if (g && g->isspecword(g, key)) return 0;
  bool a = wcspbrk(key, L" -/()") != nullptr;
  if (mode == 2) return a;
  // Mode 1 also wants a blank, "=" or parenthesis, so "x-ray" is a multiword in mode 2 only.
  return a && wcspbrk(key, L" =()") != nullptr;
}

// Splits without asking ismwkey; the rest is empty when the key has one element. The strings go to
// the segment's storage, those of mwspread to PstStorage.
int mwhead(sgh* g, int mode, cst key, st* head, st* rest) {
  std::wstring h, r;
  head_rest(mode, key ? key : L"", &h, &r);
  *head = lx_rstr(SR(g), h.c_str(), h.size());
  *rest = lx_rstr(SR(g), r.c_str(), r.size());
  return 1;
}

// Only a to z give "n"; a capital, a digit, an accented letter or the 0 of an empty head gives
// "propn". The answer is a literal and must not be written to.
static st default_pos(wchar_t first) { return const_cast<st>(first >= L'a' && first <= L'z' ? L"n" : L"propn"); }

int mwspread(sgh* g, int mode, int defpos, cst key, cst value, st* okey, st* ovalue, int* ismw) {
  // Any other key is answered with the caller's own pointers, uncopied, so the results last only
  // as long as key and value do.
  if (!ismwkey(g, mode, key)) {
    *ismw = 0;
    *okey = const_cast<st>(key);
    *ovalue = const_cast<st>(value);
    if (defpos && !*value) *ovalue = default_pos(key[0]);
    return 1;
  }
  // None of the results is set on this failure.
  if (!chkpst(g)) {
    std::fprintf(stderr, "*** mwspread: Insufficient memory.\n");
    return 0;
  }
  *ismw = 1;
  std::wstring h, r;
  head_rest(mode, key, &h, &r);
  std::wstring v = value;
  // The head decides, not the start of the key: "New york" without a value gets "n", then
  // "(n(New))".
  if (defpos && v.empty()) v = default_pos(h.empty() ? 0 : h[0]);
  // "dog " counts as a multiword for its blank but has one element, so its value stays unwrapped.
  std::wstring mv = r.empty() ? v : mw_value(v, r);
  *okey = lx_rstr(&g->PstStorage, h.c_str(), h.size());
  *ovalue = lx_rstr(&g->PstStorage, mv.c_str(), mv.size());
  return 1;
}

// Rewrites keys and values in their old slots. "hot dog" and "big dog" both become "dog", so the
// keys may end up repeated and out of the order that a sorted search like ilooklex needs; *changed
// tells the caller.
int mwintlex(sgh* g, int mode, lexicon* lex, int* changed) {
  *changed = 0;
  if (!lex->values) {
    std::fprintf(stderr, "*** mwintlex:  Values not in memory for %s\n.", to_latin1(lex->base).c_str());
    return 0;
  }
  for (int i = 0; i < lex->count; ++i) {
    if (!ismwkey(g, mode, lex->keys[i])) continue;
    // Entries already rewritten stay so on failure, with *changed set.
    if (!chkpst(g)) {
      g->err |= ERR_MEMORY;
      std::fprintf(stderr, "*** Insufficient memory for dictionary %s in mwintlex.", to_latin1(lex->base).c_str());
      return 0;
    }
    std::wstring h, r;
    head_rest(mode, lex->keys[i], &h, &r);
    std::wstring mv = r.empty() ? std::wstring(lex->values[i]) : mw_value(lex->values[i], r);
    lex->keys[i] = lx_rstr(&g->PstStorage, h.c_str(), h.size());
    lex->values[i] = lx_rstr(&g->PstStorage, mv.c_str(), mv.size());
    *changed = 1;
  }
  return 1;
}

st headof(WRegion* r, int mode, cst text) {
  std::wstring t = text ? text : L"";
  size_t eq = t.find(L'=');
  // The first "=" counts here, while head_rest takes the last marked element: "hot =dog stand"
  // gives "dog".
  if (eq != std::wstring::npos) {
    size_t j = eq + 1;
    while (j < t.size() && !lx_space(t[j]) && t[j] != L'(' && t[j] != L')') ++j;
    return lx_rstr(r, t.c_str() + eq + 1, j - eq - 1);
  }
  if (mode == 1 && t.find_first_of(L" ()") == std::wstring::npos) return lx_rstr(r, t.c_str(), t.size());
  std::wstring h, rest;
  // Split by the rules of mode 2 whatever the mode, so "x-ray" gives "ray" in mode 2, while mode 1
  // has returned it whole above.
  head_rest(2, t, &h, &rest);
  return lx_rstr(r, h.c_str(), h.size());
}

int ismwel(sgh* g, cst text) {
  static const wchar_t* const names[] = {L"n",      L"propn", L"pron",  L"num",   L"v",       L"adj",
                                         L"adv",    L"det",   L"prep",  L"subconj", L"conj", L"qual",
                                         L"subinf", L"infto", L"forto", L"thatconj"};
  (void)g;
  const wchar_t* p = text;
  while (lx_space(*p)) ++p;
  if (*p != L'(') return 0;
  ++p;
  while (lx_space(*p)) ++p;
  const wchar_t* q = p;
  while (*q && !lx_space(*q)) ++q;
  // The name ends only at a blank or the end of the text: "(n (hot))" gives 1, "(n)" gives 0.
  std::wstring w(p, q);
  for (const wchar_t* n : names)
    if (w == n) return 1;
  return 0;
}

// ---- The "~" term layout of text lexicons ----

namespace {

// Top-level elements of a parenthesised term at the start of s; false when
// it is not one balanced list. *end receives the position after ")".
bool read_list(const std::wstring& s, std::vector<std::wstring>* el, size_t* end) {
  if (s.empty() || s[0] != L'(') return false;
  size_t i = 1;
  el->clear();
  for (;;) {
    while (i < s.size() && lx_space(s[i])) ++i;
    if (i >= s.size()) return false;
    if (s[i] == L')') {
      *end = i + 1;
      return true;
    }
    size_t st = i;
    if (s[i] == L'(') {
      int depth = 0;
      for (; i < s.size(); ++i) {
        if (s[i] == L'(') ++depth;
        if (s[i] == L')' && --depth == 0) break;
      }
      if (i >= s.size()) return false;
      ++i;
    } else if (s[i] == L'"') {
      for (++i; i < s.size() && s[i] != L'"'; ++i)
        if (s[i] == L'\\') ++i;
      if (i >= s.size()) return false;
      ++i;
    } else {
      while (i < s.size() && !lx_space(s[i]) && s[i] != L'(' && s[i] != L')') ++i;
    }
    // Elements keep their parentheses or quotes and are never empty, so lx_layout_out can read
    // el[1][0] unchecked.
    el->push_back(s.substr(st, i - st));
  }
}

void add_words(const std::wstring& w, std::vector<std::wstring>* out) {
  if (w.size() > 2 && w.compare(w.size() - 2, 2, L"'s") == 0) {
    out->push_back(w.substr(0, w.size() - 2));
    out->push_back(L"aposts");
  } else {
    out->push_back(w);
  }
}

}  // namespace

// "(n red hot ~ stand) sg" becomes "(n (hot red) (stand)) sg"; a part without "~" comes back
// unchanged.
std::wstring lx_layout_in(const std::wstring& part) {
  std::vector<std::wstring> el;
  size_t end = 0;
  if (!read_list(part, &el, &end) || el.size() < 2) return part;
  size_t tilde = 0;
  for (size_t i = 1; i < el.size() && !tilde; ++i)
    if (el[i] == L"~") tilde = i;
  if (!tilde) return part;
  std::vector<std::wstring> before, after;
  for (size_t i = 1; i < tilde; ++i) add_words(el[i], &before);
  for (size_t i = tilde + 1; i < el.size(); ++i) add_words(el[i], &after);
  // Reversed only after add_words has split, so "king's" gives "(aposts king)", the order of
  // lx_mwrest.
  std::vector<std::wstring> near_first(before.rbegin(), before.rend());
  return L"(" + el[0] + L" " + rest_text(near_first, after) + L")" + part.substr(end);
}

// Turns "(n (hot red) (stand)) sg" back into "(n red hot ~ stand) sg"; "aposts" stays a word of
// its own.
std::wstring lx_layout_out(const std::wstring& part) {
  std::vector<std::wstring> el, before, after;
  size_t end = 0;
  if (!read_list(part, &el, &end) || el.size() < 2 || el[1][0] != L'(') return part;
  size_t e2 = 0;
  if (!read_list(el[1], &before, &e2)) return part;
  if (el.size() > 2 && (el[2][0] != L'(' || !read_list(el[2], &after, &e2))) return part;
  std::wstring out = L"(" + el[0];
  for (auto it = before.rbegin(); it != before.rend(); ++it) out += L" " + *it;
  out += L" ~";
  for (auto& w : after) out += L" " + w;
  for (size_t i = 3; i < el.size(); ++i) out += L" " + el[i];
  return out + L")" + part.substr(end);
}

}  // namespace qx
