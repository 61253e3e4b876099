// Compiling one user dictionary entry: each sense becomes a sense term list
// in the notation of the main lexicons (named and numbered from 301) and a
// transfer text in the notation of the transfer lexicons, conditioned on
// its dictionary being active.
#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "base/atom.h"
#include "base/latin1.h"
#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "base/term.h"
#include "base/wstr.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"
#include "lexicon/userdict.h"

namespace qx {

namespace {

using ws = std::wstring;

// P_DEG comes from no part-of-speech word: make_sense sets it for a bare degree group, and
// pos_name gives it no name. P_N and P_PROPN differ in name, but get_smorf gives both the same
// inflection range.
enum Pos { P_N = 0, P_V = 1, P_ADJ = 2, P_ADV = 3, P_DEG = 13, P_PROPN = 107 };

inline cst skipb(cst p) {
  while (*p && qx_iswspace(*p)) ++p;
  return p;
}
inline bool begins(cst p, cst pre) { return std::wcsncmp(p, pre, std::wcslen(pre)) == 0; }

ws trim(ws s) {
  size_t b = 0;
  while (b < s.size() && qx_iswspace(s[b])) ++b;
  size_t e = s.size();
  while (e > b && qx_iswspace(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// Runs of blanks make no empty words, so a caller may look at the first character of each result
// without a length test, as target_words does.
std::vector<ws> words_of(cst b, cst e) {
  std::vector<ws> w;
  for (cst p = b; p < e;) {
    while (p < e && qx_iswspace(*p)) ++p;
    cst q = p;
    while (q < e && !qx_iswspace(*q)) ++q;
    if (q > p) w.emplace_back(p, q);
    p = q;
  }
  return w;
}

ws join_esc(const std::vector<ws>& w, size_t b, size_t e) {
  ws r;
  for (size_t i = b; i < e && i < w.size(); ++i) {
    if (!r.empty()) r += L"\\ ";
    r += w[i];
  }
  return r;
}

// The part of speech that begins a sense; its word length, or 0.
int pos_word(cst p, int* code) {
  // The word need not end where the match ends. The caller goes on right behind the returned
  // length, so "n(gender f)" reads the same as "n (gender f)". When 0 is returned, *code is left
  // as it was.
  if (begins(p, L"propn")) return *code = P_PROPN, 5;
  if (*p == L'n') return *code = P_N, 1;
  if (*p == L'v') return *code = P_V, 1;
  if (begins(p, L"adj")) return *code = P_ADJ, 3;
  if (begins(p, L"adv")) return *code = P_ADV, 3;
  return 0;
}

cst pos_name(int code) {
  switch (code) {
    case P_N: return L"n";
    case P_PROPN: return L"propn";
    case P_V: return L"v";
    case P_ADJ: return L"adj";
    case P_ADV: return L"adv";
  }
  return L"";
}

// The first ">" of the sense outside double quotes, or null.
cst find_gt(cst p) {
  // A ">" inside quotes belongs to the source side. An unclosed quote hides each ">" after it, so
  // the result is null and make_sense refuses the sense.
  bool q = false;
  for (; *p; ++p) {
    if (*p == L'"') q = !q;
    else if (*p == L'>' && !q) return p;
  }
  return nullptr;
}

// Every bracket kind nests properly outside double quotes.
bool balanced(cst b, cst e) {
  // The stack holds the open brackets, so kinds may not cross: "([)]" fails at ")" because "[" is
  // on top. Brackets inside quotes are ignored, and a quote still open at the end also fails.
  std::vector<wchar_t> stack;
  bool q = false;
  for (cst p = b; p < e; ++p) {
    wchar_t c = *p;
    if (c == L'"') q = !q;
    if (q) continue;
    if (c == L'(' || c == L'[' || c == L'{') stack.push_back(c);
    else if (c == L')' || c == L']' || c == L'}') {
      wchar_t o = c == L')' ? L'(' : c == L']' ? L'[' : L'{';
      if (stack.empty() || stack.back() != o) return false;
      stack.pop_back();
    }
  }
  return stack.empty() && !q;
}

// Locates the first group that begins with pre inside [b, e).
bool group_at(cst b, cst e, cst pre, cst* gb, cst* ge) {
  // On success [*gb, *ge) covers the whole group with its closing bracket, so *ge - 1 is that
  // bracket. A group whose end is not found, or lies past e, is clipped to e. The match is on
  // plain text and does not look at quotes.
  size_t n = std::wcslen(pre);
  for (cst p = b; p + n <= e; ++p)
    if (std::wcsncmp(p, pre, n) == 0) {
      *gb = p;
      cst c = find_end(p);
      *ge = (c && *c) ? c + 1 : e;
      if (*ge > e) *ge = e;
      return true;
    }
  return false;
}

// Subtype test against the session's ontology (the semantic-type module is
// not part of this library yet).
bool is_humind(sgh* g, cst word) {
  // Without a session or an ontology the answer is false, and features then adds no "st_" mark.
  LexSession* ls = g->lexset;
  return ls && ls->ontology && relstarlex(word, L"humind", ls->ontology);
}

// Terms are built in the session's regions, which read_entries winds back after each entry.
// Anything that must last longer has to be copied out as text, as make_sense does with Term_st.
term* read_term(sgh* g, const ws& text) { return St_term(g, PR(g), SR(g), text.c_str()); }
term* atom_t(sgh* g, cst name) { return A_t(PR(g), adatom(g, name)); }

// ---- Multiword lists ----

// One side of a multiword (words nearest the head first for LEFT).
term* mw_side(sgh* g, std::vector<ws> w) {
  // An empty side is the null list. With Spanish as source, a ":" on the word next to the head on
  // the left, or on the first word on the right, marks an adjective: ":blanco" gives the
  // one-element list ((aj blanco)).
  if (w.empty()) return nullptr;
  if (kSpanishSource && w[0].size() > 1 && w[0][0] == L':')
    return Cons(PR(g), read_term(g, L"(aj " + w[0].substr(1) + L")"), nullptr);
  term* l = nullptr;
  for (auto& x : w) l = Tapp(PR(g), l, read_term(g, x));
  return l;
}

// Splits "-" and "," out of the multiword's words.
std::vector<ws> mw_words(cst b, cst e) {
  // The two marks become words of their own, so "well-known" yields three words: "well", "-" and
  // "known". This also means that a hyphenated word passes the two-word test in mw_lists.
  std::vector<ws> out;
  for (auto& w : words_of(b, e)) {
    ws cur;
    for (wchar_t c : w) {
      if (c == L'-' || c == L',') {
        if (!cur.empty()) out.push_back(cur);
        cur.clear();
        out.emplace_back(1, c);
      } else {
        cur += c;
      }
    }
    if (!cur.empty()) out.push_back(cur);
  }
  return out;
}

// The (LEFT [RIGHT]) lists of a "(mw ...)" text; false for a single word.
bool mw_lists(sgh* g, cst b, cst e, term** left, term** right, bool* hasright) {
  std::vector<ws> w = mw_words(b, e);
  // A single word leaves the three results untouched, and make_sense goes on as if there were no
  // multiword. Otherwise the head is the last word unless "=" marks another: "take =care of" gives
  // LEFT (take) and RIGHT (of), while "hot dog" gives LEFT (hot) and no RIGHT. The head itself is
  // in neither list.
  if (w.size() < 2) return false;
  size_t head = w.size() - 1;
  bool marked = false;
  for (size_t i = 0; i < w.size(); ++i)
    if (!w[i].empty() && w[i][0] == L'=') {
      head = i;
      marked = true;
      w[i].erase(0, 1);
      break;
    }
  std::vector<ws> l(w.begin(), w.begin() + static_cast<long>(head));
  // LEFT runs outwards from the head, so "a b =c d" gives LEFT (b a) but RIGHT (d) in reading
  // order.
  std::reverse(l.begin(), l.end());
  std::vector<ws> r(w.begin() + static_cast<long>(head) + 1, w.end());
  *left = mw_side(g, l);
  *right = mw_side(g, r);
  *hasright = marked && !r.empty();
  return true;
}

// ---- Word types and groups ----

bool wt_char(wchar_t c) { return c && !qx_iswspace(c) && c != L')' && c != L']' && c != L'}' && c != L'('; }

// Returns 0 for malformed text, but 1 with an empty *out when there is no type, so callers that
// need one must test both. *end tells where reading stopped. A word x gives "(st x)", ^x gives
// "^(st x)", a quoted phrase gives "(wds ...)", and "(| hum ^anim)" gives "(| (st hum) ^(st anim)
// )".
int wd_type(cst text, ws* out, cst* end, int depth) {
  cst p = skipb(text);
  *end = p;
  out->clear();
  if (!*p || *p == L')' || *p == L']' || *p == L'}') return 1;  // no type
  if (*p == L'"') {
    cst q = p + 1;
    while (*q && *q != L'"' && *q != L')' && *q != L']') ++q;
    *out = L"(wds " + trim(ws(p + 1, q)) + L")";
    *end = *q == L'"' ? q + 1 : q;
  } else if (*p == L'(' && (p[1] == L'^' || p[1] == L'|')) {
    if (depth > 0) return 0;  // one level of nesting only
    *out = ws(L"(") + p[1] + L" ";
    cst q = p + 2;
    for (;;) {
      q = skipb(q);
      if (!*q) return 0;
      if (*q == L')') {
        ++q;
        break;
      }
      ws inner;
      cst e;
      // An inner call can succeed without consuming anything, for instance when it meets "]".
      // Treating an empty type or an unmoved end as an error is what keeps this loop from running
      // forever.
      if (!wd_type(q, &inner, &e, depth + 1) || inner.empty() || e == q) return 0;
      *out += inner + L" ";
      q = e;
    }
    *out += L")";
    *end = q;
  } else {
    bool neg = *p == L'^';
    cst q = neg ? p + 1 : p;
    cst s = q;
    while (wt_char(*q)) ++q;
    if (q == s) return 0;
    *out = ws(neg ? L"^" : L"") + L"(st " + ws(s, q) + L")";
    *end = q;
  }
  // The length is tested at both nesting levels, since inner types pass through here too.
  return out->size() <= 396;
}

// Sets each operator apart from the word behind it: "(|hum anim)" becomes "(| hum anim)".
ws spaced_ops(const ws& s) {
  ws r;
  for (wchar_t c : s) {
    r += c;
    if (c == L'|' || c == L'^') r += L' ';
  }
  return r;
}

// The complement term text of one group (content without its brackets).
// Empty with ok false drops the group.
ws group_text(const ws& content, wchar_t kind, bool* ok) {
  *ok = true;
  // Square brackets put a 1 on the slot name. It matters beyond spelling: context_of compares
  // slots such as obj1 and p1 but passes over obj and p, so "[on]" can tell two senses apart where
  // "(on)" cannot.
  ws one = kind == L'[' ? L"1" : L"";
  if (kind == L'{') {
    ws c = trim(content);
    return c.empty() ? L"sa" : L"(sa " + spaced_ops(c) + L")";
  }
  cst c = skipb(content.c_str());
  // Slots are matched as prefixes and the first match wins. "sa " carries its blank so that a
  // preposition merely beginning with those letters falls through to the prepositional case below.
  static const wchar_t* const kSlots[] = {L"inf", L"thatc", L"gen", L"nid",  L"q",    L"subj", L"obj",
                                          L"iobj", L"aobj", L"comp", L"pred", L"pt", L"sa "};
  const wchar_t* slot = nullptr;
  for (auto s : kSlots)
    if (begins(c, s)) {
      slot = s;
      break;
    }
  cst after = c;
  while (*after && !qx_iswspace(*after)) ++after;
  if (slot && std::wcscmp(slot, L"sa ") == 0) after = c + 3;
  ws rest = trim(ws(after));
  ws type;
  cst e;
  if (slot) {
    ws s = slot;
    if (s == L"inf") return L"(obj" + one + L" inf)";
    if (s == L"thatc") return L"(obj" + one + L" fin)";
    if (s == L"q") return L"(obj" + one + L" wh)";
    if (s == L"gen" || s == L"nid") {
      ws name = (s == L"gen" ? L"obj" : L"nid") + one;
      if (rest.empty()) return name;
      if (!wd_type(rest.c_str(), &type, &e, 0) || type.empty()) return *ok = false, L"";
      return L"(" + name + L" (n " + type + L"))";
    }
    if (s == L"sa ") s = L"sa";
    // aobj shares the name of obj, and "thatc" inside it is rewritten the way a bare thatc group
    // is: "[aobj thatc]" gives "(obj1 fin)". The replacement does not contain the searched text,
    // so that loop ends.
    if (s == L"aobj") s = L"obj";
    ws name = s + one;
    if (rest.empty()) return name;
    ws r = L"(" + name + L" " + spaced_ops(rest) + L")";
    if (ws(slot) == L"aobj")
      for (size_t k; (k = r.find(L" thatc")) != ws::npos;) r.replace(k, 6, L" fin");
    return r;
  }
  // A prepositional complement.
  ws p = L"p" + one;
  // A written "p1 " or "p " decides the slot name in the first case and is only skipped in the
  // second, where the bracket kind still decides. "(on hum)" gives "(p on (objprep (n (st
  // hum))))", and "[on]" gives "(p1 on)".
  if (begins(c, L"p1 ")) p = L"p1", c += 3;
  else if (begins(c, L"p ")) c += 2;
  c = skipb(c);
  cst q = c;
  while (*q && !qx_iswspace(*q)) ++q;
  ws prep(c, q);
  if (prep.empty()) return *ok = false, L"";
  ws more = trim(ws(q));
  if (more.empty()) return L"(" + p + L" " + prep + L")";
  if (!wd_type(more.c_str(), &type, &e, 0) || type.empty()) return *ok = false, L"";
  return L"(" + p + L" " + prep + L" (objprep (n " + type + L")))";
}

}  // namespace

// max counts the terminator. On failure out is not written, but *end is still set, so the caller
// can see where reading stopped. Success with an empty out means that the text had no type.
int get_wd_type(cst text, st out, int max, cst* end) {
  ws t;
  cst e = text;
  int ok = wd_type(text, &t, &e, 0);
  if (end) *end = e;
  if (!ok || static_cast<int>(t.size()) >= max) return 0;
  std::wmemcpy(out, t.c_str(), t.size() + 1);
  return 1;
}

// At most four digits are read, then moved into the range of the part of speech: "7" gives 907 for
// a noun, 507 for an adjective and 7 for a verb. Results above 999 and 949 to 951 become 0. Text
// without digits gives the bare base, 900 for a noun, which is why get_trg_def looks for a digit
// before it calls.
int get_smorf(cst text, int pos) {
  if (pos == P_ADV) return 0;
  cst p = skipb(text ? text : L"");
  int m = 0;
  for (int i = 0; i < 4 && *p >= L'0' && *p <= L'9'; ++i, ++p) m = m * 10 + (*p - L'0');
  int r = m;
  if (pos == P_N || pos == P_PROPN) r = 900 + m;
  else if (pos == P_ADJ) r = 500 + m;
  if (r > 999 || r == 949 || r == 950 || r == 951) r = 0;
  return r;
}

int create_sn(cst key, cst sense, st out) {
  ws r;
  cst mw = sense ? std::wcsstr(sense, L"(mw ") : nullptr;
  if (mw) {
    cst p = mw + 4;
    while (*p && *p != L')') {
      wchar_t c = *p++;
      // In a multiword, ASCII punctuation and the Latin-1 signs from 0xa1 to 0xbf are escaped as
      // well. The marks "_", "-" and "=" stay bare. The key branch below escapes plain blanks and
      // nothing else.
      bool punct = c < 0x80 ? (c > 0x20 && c < 0x7f && !qx_iswalnum(c)) : (c >= 0xa1 && c <= 0xbf);
      if (qx_iswspace(c) || (punct && c != L'_' && c != L'-' && c != L'=')) r += L'\\';
      r += c;
    }
    r = trim(r);
  } else {
    for (cst p = key; *p; ++p) {
      if (*p == L' ') r += L'\\';
      r += *p;
    }
  }
  if (r.size() > 397) r.resize(397);
  std::wmemcpy(out, r.c_str(), r.size() + 1);
  return 1;
}

int get_mw_hd(cst start, cst end, st out, int limit, int invariable) {
  if (!get_mw(start, end, out, limit)) return 0;
  if (!invariable) return 1;
  // The head is wrapped in place. If the wrapped form does not fit, 0 is returned and out still
  // holds the bare form from get_mw.
  ws w = L"(ui " + ws(out) + L")";
  if (static_cast<int>(w.size()) >= limit) return 0;
  std::wmemcpy(out, w.c_str(), w.size() + 1);
  return 1;
}

// "a b c" becomes "c b a " with a trailing blank. The result is built apart before it is copied,
// so out may be the same buffer as text. It is cut to fit max, which counts the terminator.
void rev_words(st out, cst text, int max) {
  std::vector<ws> w = words_of(text, text + std::wcslen(text));
  ws r;
  for (auto it = w.rbegin(); it != w.rend(); ++it) r += *it + L" ";
  if (static_cast<int>(r.size()) >= max) r.resize(max > 0 ? max - 1 : 0);
  std::wmemcpy(out, r.c_str(), r.size() + 1);
}

// ---- Target text of a word sense ----

namespace {

// The target words W (before the first "(").
bool target_words(cst text, int pos, bool inv, ws* w) {
  cst paren = std::wcschr(text, L'(');
  cst end = paren ? paren : text + std::wcslen(text);
  if (pos == P_V) {
    cst p = skipb(text);
    if (*p == L'(') {
      cst e = find_end(p);
      if (!*e) return false;
      *w = ws(p, e + 1);
      return true;
    }
    *w = join_esc(words_of(text, end), 0, ~size_t(0));
    return w->size() <= 399;
  }
  std::vector<ws> words;
  long colon = -1;  // index of the first word after a ':' marker
  for (auto x : words_of(text, end)) {
    size_t k = x.find(L':');
    if (k == ws::npos) {
      words.push_back(x);
      continue;
    }
    // The colon may stand on either word or between them: "casa: blanca", "casa :blanca" and
    // "casa:blanca" all give index 1. Later colons are dropped from the words but do not move the
    // index.
    if (colon < 0) colon = static_cast<long>(words.size()) + (k == 0 ? 0 : 1);
    ws a = x.substr(0, k), b = x.substr(k + 1);
    if (!a.empty()) words.push_back(a);
    if (!b.empty()) words.push_back(b);
  }
  if (words.empty()) return w->clear(), true;
  // Without a "=" mark the head is the last word of an English target and the first word of a
  // Spanish one.
  size_t head = kSpanishSource ? words.size() - 1 : 0;
  for (size_t i = 0; i < words.size(); ++i)
    if (words[i][0] == L'=') {
      head = i;
      words[i].erase(0, 1);
      break;
    }
  auto hd = [&](size_t b, size_t e) {
    ws s = join_esc(words, b, e);
    return inv ? L"(ui " + s + L")" : s;
  };
  size_t n = words.size();
  if (colon < 0 || colon >= static_cast<long>(n) + 1) {
    if (head == n - 1) *w = hd(0, n);
    else *w = L"(" + hd(0, head + 1) + L" ::: " + join_esc(words, head + 1, n) + L")";
  } else if (static_cast<size_t>(colon) <= head) {
    // The adjective stands before the head: for an English target "white: house" has colon index 1
    // and head 1, giving "((aj white) :: house)".
    ws r = L"((aj " + join_esc(words, 0, head) + L") :: " + hd(head, head + 1);
    if (head + 1 < n) r += L" ::: " + join_esc(words, head + 1, n);
    *w = r + L")";
  } else {
    size_t c = static_cast<size_t>(colon);
    // A colon with no word behind it, as in "casa:", has nothing to mark as adjective, and the
    // whole target is refused. With one, "casa: blanca" gives "(casa :: (aj blanca))".
    if (c >= n) return false;
    ws r = L"(" + hd(0, c) + L" :: (aj " + words[c];
    if (c + 1 < n) r += L") ::: " + join_esc(words, c + 1, n) + L")";
    else r += L"))";
    *w = r;
  }
  return w->size() <= 400;
}

// The "(p ...)" group's text for the (sxf ...) list.
ws prep_text(cst g, cst e, int pos) {
  cst p = skipb(g + 3);
  if (*p == L'x') return L"x";
  // delprep has no fixed text: it stands for acc under a verb and for del1 under the other parts
  // of speech.
  if (begins(p, L"delprep")) return pos == P_V ? L"acc" : L"del1";
  ws r;
  for (cst q = p; q < e; ++q) {
    // A "(cval ...)" group is replaced by its content, so "(p a (cval inf))" gives "a inf". One
    // that runs past the end of the outer group is clipped there.
    if (begins(q, L"(cval ")) {
      cst c = find_end(q);
      if (c > e || !*c) c = e;
      r += trim(ws(q + 6, c));
      q = c;
      continue;
    }
    r += *q;
  }
  return trim(r);
}

}  // namespace

int get_trg_def(sgh* g, cst text, int pos, st out, int limit) {
  (void)g;
  // The work is done on a copy because the " ui" marks are blanked out below. out is written in
  // the last step, so a return of 0 leaves it unchanged. limit counts the terminator.
  ws tx(text ? text : L"");
  // Gender and inflection.
  ws gen, m;
  int par = 0;
  size_t gp = tx.find(L"(gender");
  if (gp != ws::npos) {
    // The leading blank keeps " f)" from matching the end of " mf)".
    for (cst c : {L" f)", L" m)", L" nt)", L" mf)"})
      if (tx.find(c, gp) != ws::npos) {
        gen = ws(c + 1, std::wcslen(c) - 2);  // " f)" gives f
        break;
      }
  }
  size_t mp = tx.find(L"(morph");
  if (mp != ws::npos) {
    // Paradigm numbers belong to the Spanish side and sg/pl marks to the English side. Here the
    // target is read, so the test is the reverse of the one in make_sense.
    if (!kSpanishSource) {
      cst d = skipb(tx.c_str() + mp + 6);
      if (pos != P_ADV && *d >= L'0' && *d <= L'9') par = get_smorf(d, pos);  // a paradigm needs its number
    } else {
      // "sgpl)" has to be tried before "pl)", which is its own ending.
      for (cst c : {L"sgpl)", L"sg)", L"pl)"})
        if (tx.find(c, mp) != ws::npos) {
          m = ws(c, std::wcslen(c) - 1);
          break;
        }
    }
  }
  // " ui": an invariable head.
  bool inv = false;
  // The mark must go before target_words runs, or "ui" would become a word of the target. Blanks
  // of equal length keep the other positions valid. A following letter means that it is just the
  // start of a longer word.
  for (size_t k = 0; (k = tx.find(L" ui", k)) != ws::npos; k += 3)
    if (k + 3 >= tx.size() || !qx_iswalpha(tx[k + 3])) {
      inv = true;
      tx[k + 1] = tx[k + 2] = L' ';
    }
  ws w;
  if (!target_words(tx.c_str(), pos, inv, &w)) return 0;
  ws r;
  if (kSpanishSource) {
    if (!m.empty()) r = w + L" (png " + gen + L" " + m + L")";
    else if (!gen.empty()) r = w + L" (png " + gen + L")";
    else r = w;
    if (static_cast<int>(r.size()) > limit - 10) return 0;
  } else if (inv && !gen.empty()) {
    r = w + L" (png " + gen + L")";
  } else if (par > 0) {
    // A paradigm takes the place of a plain gender, so the gender is not written here. "(morph 7)"
    // on a noun comes through get_smorf as 907 and gives " (Paradigm 907)(png pl)"; 905 and 906
    // give (png sg) in the same way.
    if (static_cast<int>(w.size()) > limit - 40) return 0;
    r = w + L" (Paradigm " + std::to_wstring(par) + L")";
    if (par == 907 || par == 908) r += L"(png pl)";
    else if (par == 905 || par == 906) r += L"(png sg)";
  } else if (!gen.empty()) {
    r = w + L" (png " + gen + L")";
    if (static_cast<int>(r.size()) > limit - 10) return 0;
  } else {
    r = w;
  }
  // Prepositions and copied (xf ...) groups, while they fit; the (sxf
  // list is always closed.
  cst base = tx.c_str();
  bool sxf = false;
  for (cst p = base; (p = std::wcsstr(p, L"(p ")) != nullptr;) {
    cst e = find_end(p);
    if (!*e) break;
    ws item = prep_text(p, e, pos);
    // The 8 covers the opening " (sxf", the blank and the closing bracket, so the list can still
    // be closed after the last item that fits. The first item that does not fit ends the list: "(p
    // de) (p a)" gives " (sxf de a)" when both do.
    if (static_cast<int>(r.size() + item.size()) + 8 >= limit - 30) break;
    if (!sxf) r += L" (sxf", sxf = true;
    r += L" " + item;
    p = e + 1;
  }
  if (sxf) r += L")";
  for (cst p = base; (p = std::wcsstr(p, L"(xf ")) != nullptr;) {
    cst e = find_end(p);
    if (!*e) break;
    ws item(p, e + 1);
    if (static_cast<int>(r.size() + item.size()) + 1 >= limit - 30) break;
    r += L" " + item;
    p = e + 1;
  }
  if (static_cast<int>(r.size()) >= limit) return 0;
  std::wmemcpy(out, r.c_str(), r.size() + 1);
  return 1;
}

// ---- One sense ----

namespace {

// State for the senses of one entry. make_sense returning false with why still null means that the
// sense is silently ignored; with a text in why, create_defs reports it. For that reason why is
// reset before each sense.
struct Ctx {
  sgh* g;
  UlxTables* t;
  cst key;
  int n;  // dictionary index
  const char* why;
};

// Score of one alternative's condition.
int alt_score(const ws& cond) {
  // A higher score means a more specific condition. A value that is x alone before ")" adds 0, x
  // before a blank or "=" adds 1, a bracketed value adds 1 and other values add 2. "(sa subj=f
  // obj=x)" scores 4 + 2 + 0 = 6.
  int s = begins(cond.c_str(), L"(sa ") ? 4 : 0;
  for (size_t i = 0; i < cond.size(); ++i) {
    if (cond[i] != L'=') continue;
    size_t j = i + 1;
    while (j < cond.size() && qx_iswspace(cond[j])) ++j;
    wchar_t c = j < cond.size() ? cond[j] : 0;
    if (c == L'x') {
      size_t k = j + 1;
      while (k < cond.size() && qx_iswspace(cond[k])) ++k;
      if (k < cond.size() && cond[k] == L')') s += 0;
      else if (j + 1 < cond.size() && (qx_iswspace(cond[j + 1]) || cond[j + 1] == L'=')) s += 1;
      else s += 2;
    } else if (c == L'(') {
      s += 1;
    } else {
      s += 2;  // "e", "f" and anything else
    }
  }
  return s;
}

// The system fallback for alternatives: the transfer text of the first
// system sense with the new sense's context.
ws fallback(sgh* g, cst key, const ws& printed) {
  // Two lookups are needed: the main list finds the system sense with the same context, and the
  // transfer list finds the text named after that sense. The result is empty if either fails;
  // otherwise it brings its own leading blank and an "else", unless it already starts with "if ".
  LexSession* ls = g->lexset;
  list* src = ls ? lookup_base(g, key, ls->mlexes) : nullptr;
  ws sys;
  for (list* l = src; l; l = l->next)
    if (l->s && samecontext(g, printed.c_str() + 1, l->s)) {
      sys = l->s;
      break;
    }
  if (sys.empty()) return L"";
  for (list* l = lookup_base(g, key, ls->tlexes); l; l = l->next)
    if (l->s && same_sense(g, sys.c_str(), l->s) > 0) {
      cst p = l->s;
      // The key's length is skipped first since a key can itself contain blanks; the next loop
      // then passes the sense number.
      size_t k = std::wcslen(key);
      for (size_t i = 0; i < k && *p; ++i) ++p;
      while (*p && !qx_iswspace(*p)) ++p;
      p = skipb(p);
      if (!*p) return L"";
      return begins(p, L"if ") ? ws(L" ") + p : ws(L" else ") + p;
    }
  return L"";
}

// The target value part of a word sense with conditional alternatives.
bool alternatives(Ctx& c, cst tgt, int pos, const ws& printed, ws* out) {
  struct Alt {
    ws text;
    int score;
  };
  std::vector<Alt> alts;
  size_t condlen = 0;
  std::vector<wchar_t> buf(kUlxTrg + 1);
  // Each round takes one "[condition] text" pair, the text running to the next "[". For dictionary
  // 2, "[subj=hum] comer" becomes "if (slts (udf 2) subj hum) comer ". One bad pair refuses the
  // whole sense.
  for (cst p = std::wcschr(tgt, L'['); p;) {
    cst close = std::wcschr(p, L']');
    if (!close) break;
    if (alts.size() >= 100) return c.why = "more than 100 alternatives", false;
    ws cond;
    bool after_eq = false;
    for (cst q = p + 1; q < close; ++q) {
      wchar_t ch = *q & 0xff;
      if (ch == L'=') {
        cond += L' ';
        after_eq = true;
        continue;
      }
      if (after_eq && qx_iswspace(ch)) continue;
      after_eq = false;
      cond += ch;
    }
    // The limit is on the sum over all alternatives, not on a single condition.
    condlen += cond.size();
    if (condlen > 995) return c.why = "conditions too long", false;
    Alt a{L"if (slts (udf " + std::to_wstring(c.n) + L") " + cond + L") ", 0};
    // The score is taken from the raw condition, because alt_score counts "=" signs and those have
    // become blanks in cond.
    a.score = alt_score(ws(p + 1, close));
    cst next = std::wcschr(close + 1, L'[');
    ws def = next ? ws(close + 1, next) : ws(close + 1);
    if (!get_trg_def(c.g, skipb(def.c_str()), pos, buf.data(), kUlxTrg)) return c.why = "bad target text", false;
    a.text += ws(buf.data()) + L" ";
    alts.push_back(a);
    p = next;
  }
  if (alts.empty()) return c.why = "no alternative", false;
  bool moved = false;
  int n = static_cast<int>(alts.size());
  // Sorts by falling score, so that specific conditions stand before general ones in the chain of
  // ifs. Equal scores are not exchanged with each other.
  for (int gap = n / 2; gap > 0; gap /= 2)
    for (int i = gap; i < n; ++i)
      for (int j = i; j >= gap && alts[j].score > alts[j - gap].score; j -= gap) {
        std::swap(alts[j], alts[j - gap]);
        moved = true;
      }
  ws r;
  for (auto& a : alts) r += a.text;
  if (moved) {
    r.clear();
    for (auto& a : alts) r += a.text + L" ";
  }
  r = trim(r);
  r += fallback(c.g, c.key, printed);
  *out = r;
  return true;
}

// Feature words, the human mark and complement groups of a word sense,
// read from `after` (behind the part of speech and its first groups).
bool features(Ctx& c, cst after, cst srcend, const ws& gender, term** elems) {
  sgh* g = c.g;
  // Feature words up to the first group.
  bool human = false;
  cst q = after;
  cst stop = q;
  while (stop < srcend && *stop != L'(' && *stop != L'[' && *stop != L'{') ++stop;
  // Feature words go straight into the list, while complements wait in comps. The finished order
  // is therefore head, gender, inflection, feature words, the "st_" mark and then complements,
  // even where the user mixed words and groups.
  for (auto& w : words_of(q, stop)) {
    if (w.size() > kUlxKey) return c.why = "feature word too long", false;
    *elems = Tapp(PR(g), *elems, read_term(g, w));
    if (!gender.empty() && is_humind(g, w.c_str())) human = true;
  }
  // Complement groups and further feature words.
  std::vector<term*> comps;
  for (q = stop; q < srcend;) {
    wchar_t ch = *q;
    if (ch == L'(' || ch == L'[' || ch == L'{') {
      cst e = find_end(q);
      if (!*e || e >= srcend) return c.why = "unbalanced brackets", false;
      ws content(q + 1, e);
      q = e + 1;
      cst cc = skipb(content.c_str());
      // make_sense deals with these three kinds itself; without the skip they would come back as
      // prepositional complements.
      if (ch == L'(' && (begins(cc, L"mw ") || begins(cc, L"gender") || begins(cc, L"morph"))) continue;
      if (content.size() > kUlxKey) return c.why = "group too long", false;
      bool ok;
      ws gt = group_text(content, ch, &ok);
      if (ok && !gt.empty()) comps.push_back(read_term(g, gt));
    } else if (qx_iswalnum(ch) || ch == L'^') {
      cst e = q;
      while (e < srcend && !qx_iswspace(*e) && *e != L'(' && *e != L'[' && *e != L'{') ++e;
      ws w(q, e);
      if (w.size() > kUlxKey) return c.why = "feature word too long", false;
      *elems = Tapp(PR(g), *elems, read_term(g, w));
      if (!gender.empty() && is_humind(g, w.c_str())) human = true;
      q = e;
    } else {
      // Neither a word nor a group: the token is skipped whole.
      while (q < srcend && !qx_iswspace(*q) && *q != L'(' && *q != L'[' && *q != L'{') ++q;
      while (q < srcend && qx_iswspace(*q)) ++q;
    }
  }
  // One mark is added however many feature words are human, for instance "st_f" for gender f.
  if (human) *elems = Tapp(PR(g), *elems, atom_t(g, (L"st_" + gender).c_str()));
  for (term* t : comps) *elems = Tapp(PR(g), *elems, t);
  return true;
}

// Builds one sense: its printed term list, sense name and target part.
bool make_sense(Ctx& c, cst part, ws* printed, ws* sname, ws* tpart) {
  sgh* g = c.g;
  cst p = skipb(part);
  cst end = p + std::wcslen(p);
  if (!*p) return false;  // an empty sense is ignored
  term* head = nullptr;
  term* elems = nullptr;
  int pos = -1;
  cst src = p, srcend = end, tgt = nullptr;
  // A degree group followed by a part of speech is read as an ordinary word sense. Its target is
  // then set to empty text rather than null, which skips the search for ">" and leaves everything
  // up to the end as source.
  bool degree = begins(p, L"(compar ") || begins(p, L"(superl ");
  ws deggroup;
  if (degree) {
    cst close = std::wcschr(p, L')');
    if (!close || close - p >= kUlxKey) return c.why = "bad degree group", false;
    deggroup = ws(p, close + 1);
    cst rest = skipb(close + 1);
    int code;
    if (pos_word(rest, &code)) {
      degree = false;  // read as a word sense with an empty target
      p = rest;
      tgt = L"";
    } else {
      pos = P_DEG;
      src = rest;
    }
  }
  int plen = 0;
  if (!degree) {
    plen = pos_word(p, &pos);
    if (!plen) return c.why = "unknown part of speech", false;
    src = p + plen;
    if (!tgt) {
      cst gt = find_gt(src);
      if (!gt) return c.why = "no \">\"", false;
      srcend = gt;
      tgt = skipb(gt + 1);
    }
  }
  // This has to come before the groups are located, since group_at and features take the text
  // between an opening bracket and its partner as given.
  if (!balanced(src, srcend) || (tgt && !balanced(tgt, tgt + std::wcslen(tgt))))
    return c.why = "unbalanced brackets", false;
  // Multiword.
  cst mwb = nullptr, mwe = nullptr;
  term *left = nullptr, *right = nullptr;
  bool hasright = false, ismw = false;
  cst after = src;
  if (pos != P_V && group_at(src, srcend, L"(mw ", &mwb, &mwe)) {
    if (mwe - mwb > kUlxKey) return c.why = "multiword too long", false;
    // The range leaves out the leading "(mw " and the closing bracket. ismw stays false for a
    // single word, so the sense is then named after the key.
    ismw = mw_lists(g, mwb + 4, mwe - 1, &left, &right, &hasright);
    // The multiword, gender and inflection groups may come in any order. after ends up behind the
    // last of them, and features starts reading there.
    after = std::max(after, mwe);
  }
  if (degree) {
    head = read_term(g, deggroup);
    if (ismw) {
      term* lr = Cons(PR(g), left, hasright ? Cons(PR(g), right, nullptr) : nullptr);
      elems = Tapp(PR(g), elems, lr);
    }
    elems = Tapp(PR(g), elems, head);
    *printed = Term_st(g, SR(g), elems);
    std::vector<wchar_t> nb(kUlxKey + 1);
    create_sn(c.key, ismw ? ws(mwb, mwe).c_str() : nullptr, nb.data());
    *sname = nb.data();
    *tpart = deggroup;  // the degree group itself, without a condition
    return true;
  }
  head = atom_t(g, pos_name(pos));
  if (ismw) head = Cons(PR(g), head, Cons(PR(g), left, hasright ? Cons(PR(g), right, nullptr) : nullptr));
  elems = Tapp(PR(g), elems, head);
  // Gender.
  ws gender;
  cst gb, ge;
  if ((pos == P_N || pos == P_PROPN) && group_at(src, srcend, L"(gender", &gb, &ge)) {
    cst q = skipb(gb + 7);
    if (*q == L'f') gender = L"f";
    else if (*q == L'n') gender = L"nt";
    else if (*q == L'm') gender = q[1] == L'f' ? L"mf" : L"m";
    elems = Tapp(PR(g), elems, gender.empty() ? S_t(PR(g), SR(g), L"") : atom_t(g, gender.c_str()));
    after = std::max(after, ge);
  }
  // Inflection.
  if (group_at(src, srcend, L"(morph", &gb, &ge)) {
    // The source side is read here: a Spanish noun with "(morph 7)" gets (mor_code 907), while an
    // English word gets its number mark. "sgpl" is tested before "sg" because it begins with it.
    cst q = skipb(gb + 6);
    if (kSpanishSource) {
      if (pos != P_ADV)
        elems = Tapp(PR(g), elems, read_term(g, L"(mor_code " + std::to_wstring(get_smorf(q, pos)) + L")"));
    } else {
      cst a = begins(q, L"sgpl") ? L"sgpl" : begins(q, L"sg") ? L"sg" : begins(q, L"pl") ? L"pl" : nullptr;
      elems = Tapp(PR(g), elems, a ? atom_t(g, a) : S_t(PR(g), SR(g), L""));
    }
    after = std::max(after, ge);
  }
  if (!features(c, after, srcend, gender, &elems)) return false;
  *printed = Term_st(g, SR(g), elems);
  // Sense name and target.
  std::vector<wchar_t> nb(kUlxKey + 1);
  create_sn(c.key, ismw ? ws(mwb, mwe).c_str() : nullptr, nb.data());
  *sname = nb.data();
  // A "[" in the target means conditional alternatives. Otherwise the dictionary's being active is
  // the sole condition: "casa" from dictionary 2 gives "if (slts (udf 2)) casa".
  if (std::wcschr(tgt, L'[')) return alternatives(c, tgt, pos, *printed, tpart);
  std::vector<wchar_t> tb(kUlxTrg + 1);
  if (!get_trg_def(g, tgt, pos, tb.data(), kUlxTrg)) return c.why = "bad target text", false;
  *tpart = L"if (slts (udf " + std::to_wstring(c.n) + L")) " + tb.data();
  return true;
}

}  // namespace

// n is the length without the terminator; side 0 is the source value and side 1 the target value.
// An array grows at most once, straight to kUlxBigVal, and the old one is freed, so pointers into
// it must not be kept across a call. On 0 the value is unchanged.
int ulx_room(UlxTables* t, int side, int i, long n) {
  int* cap = side ? &t->tcap[i] : &t->scap[i];
  st* arr = side ? &t->tvals[i] : &t->svals[i];
  if (n <= *cap) return 1;
  if (n > kUlxBigVal) return 0;
  auto* big = static_cast<st>(safemalloc((kUlxBigVal + 1) * sizeof(wchar_t)));
  if (!big) return 0;
  std::wcscpy(big, *arr);
  safefree(*arr);
  *arr = big;
  *cap = kUlxBigVal;
  return 1;
}

namespace {

// Stores a value in entry i, moving it to a large array when it outgrows
// its own; capped at kUlxBigVal characters.
bool put_value(UlxTables* t, int side, int i, ws v) {
  // The callers here test their lengths first, so the cut is a last bound. v is a copy, which
  // matters because ulx_room may free the array being replaced.
  if (v.size() > static_cast<size_t>(kUlxBigVal)) v.resize(kUlxBigVal);
  if (!ulx_room(t, side, i, static_cast<long>(v.size()))) return false;
  std::wmemcpy(side ? t->tvals[i] : t->svals[i], v.c_str(), v.size() + 1);
  return true;
}

// sense counts from 1; 0 reports the whole entry. The line printed is the entry's first, since
// read_entries sets t->line back to it before calling create_defs.
void refuse(const UlxTables* t, int n, cst key, int sense, const char* why) {
  const char* name = "?";
  std::string nm = (n >= 0 && n < kUlxDicts && t->names[n]) ? to_latin1(t->names[n], 200) : std::string(name);
  if (sense > 0)
    std::fprintf(stderr, "*** create_defs: user dictionary %s line %ld: entry \"%s\", sense %d skipped: %s.\n",
                 nm.c_str(), t->line, to_latin1(key, 60).c_str(), sense, why);
  else
    std::fprintf(stderr, "*** create_defs: user dictionary %s line %ld: entry \"%s\" skipped: %s.\n", nm.c_str(),
                 t->line, to_latin1(key, 60).c_str(), why);
}

// The first term of a transfer text: a parenthesised group, or a word up
// to a blank not escaped by a backslash.
cst skip_term(cst p) {
  // After skipb the first character is not a blank, so the look at p[-1] below cannot reach before
  // the start of the text.
  p = skipb(p);
  if (*p == L'(') {
    cst e = find_end(p);
    return *e ? e + 1 : e;
  }
  while (*p && !(qx_iswspace(*p) && p[-1] != L'\\')) ++p;
  return p;
}

// A sense name at the start of a transfer part (after blanks).
ws part_name(cst p) {
  p = skipb(p);
  cst q = p;
  while (*q && !(qx_iswspace(*q) && q > p && q[-1] != L'\\')) ++q;
  return ws(p, q);
}

// Adds the new translation to part p of an earlier entry's target value.
ws add_translation(cst p, const ws& tpart) {
  // The last "(slts ...)" and the translation behind it are kept, and what follows from the next
  // "if " or "else " is replaced by the new part. " house301 if (slts (udf 0)) casa" joined with
  // "if (slts (udf 1)) hogar" keeps both, in that order. A part without a condition keeps just its
  // name.
  cst slts = nullptr;
  for (cst q = p; (q = std::wcsstr(q, L"(slts ")) != nullptr; ++q) slts = q;
  ws name = part_name(p);
  if (!slts) return name + L" " + tpart;  // the sense keeps its name
  cst e = find_end(slts);
  cst a = skip_term(*e ? e + 1 : e);
  cst cut = std::wcsstr(a, L"if ");
  if (!cut) cut = std::wcsstr(a, L"else ");
  ws kept = cut ? ws(p, cut) : ws(p);
  while (!kept.empty() && qx_iswspace(kept.back())) kept.pop_back();
  return kept + L" " + tpart;
}

// Same-sense check against the earlier entries with this key: 1 when the
// translation was added to one, -1 when it did not fit, 0 when none.
int add_to_earlier(sgh* g, UlxTables* t, cst key, const ws& inner, const ws& sname, const ws& tpart) {
  for (int d = 0; d < t->ndicts; ++d) {
    // A dictionary with no stored entries has last below first. The current dictionary is searched
    // as well, because read_entries moves last forward after each stored entry, so a repeated key
    // in one dictionary is joined too.
    if (t->last[d] < t->first[d]) continue;
    int m = find_def(t->skeys, key, t->first[d], t->last[d]);
    if (m < 0 || !t->svals[m][0]) continue;
    bool same = false;
    ws matched;  // sense name and number of the matching sense
    for (list* l = splitlexval(g, t->svals[m], '<'); l && !same; l = l->next) {
      cst s = l->s;
      if (!*s) continue;
      ++s;  // the blank that leads each sense
      cst sn = std::wcsstr(s, L"(sn ");
      cst e = sn ? sn : s + std::wcslen(s);
      while (e > s && qx_iswspace(e[-1])) --e;
      // The comparison stops before "(sn ", because the number differs between entries while the
      // rest of the sense has to be equal to the new one. The stored name is kept in matched to
      // find its partner on the target side.
      same = ws(s, e) == inner;
      if (same && sn) {
        cst a = skipb(sn + 4), b = a;
        while (*b && *b != L')') ++b;
        matched = trim(ws(a, b));
      }
    }
    if (!same) continue;
    if (tpart.size() + std::wcslen(t->tvals[m]) > 1194) return -1;
    ws r;
    for (list* l = splitlexval(g, t->tvals[m], '<'); l; l = l->next) {
      // Only the matching sense takes the translation: the other senses
      // named after the key are other meanings.
      ws name = part_name(l->s);
      bool add = samesname(sname.c_str(), name.c_str()) && (matched.empty() || name == matched);
      ws part = add ? add_translation(l->s, tpart) : ws(l->s);
      r += (r.empty() ? L" " : L" < ") + trim(part);
    }
    // The guard above leaves out the separators; the array must still hold it.
    if (r.size() > static_cast<size_t>(kUlxBigVal) || !put_value(t, 1, m, r)) return -1;
    return 1;
  }
  return 0;
}

}  // namespace

// Returns 1 when both values were stored in slot entry, with the key left in keybuf for the caller
// to copy. On 0 read_entries does not advance, and the next entry uses the same slot.
int create_defs(sgh* g, UlxTables* t, int entry, cst text, st keybuf, st tbuf, int n) {
  (void)tbuf;
  keybuf[0] = 0;
  cst lt = std::wcschr(text, L'<');
  if (!lt) {
    refuse(t, n, text, 0, "no \"<\"");
    return 0;
  }
  size_t klen = std::min<size_t>(static_cast<size_t>(lt - text), kUlxKey);
  std::wmemcpy(keybuf, text, klen);
  if (klen > 0 && qx_iswspace(keybuf[klen - 1])) --klen;
  keybuf[klen] = 0;
  Ctx c{g, t, keybuf, n, nullptr};
  ws sv, tv;
  // counter moves on after a sense is accepted, senseno for each sense tried. If the second of
  // three is refused, the message names sense 2 and the stored senses are still numbered 301 and
  // 302 without a gap.
  int counter = 300, senseno = 0;
  const size_t margin = 50 + klen;
  for (cst p = lt + 1;; ) {
    cst q = std::wcschr(p, L'<');
    ws part = q ? ws(p, q) : ws(p);
    ++senseno;
    ws printed, sname, tpart;
    c.why = nullptr;
    if (make_sense(c, part.c_str(), &printed, &sname, &tpart)) {
      // Stored senses have no outer brackets: "(n hum)" becomes "n hum", the form that
      // add_to_earlier compares.
      ws inner = printed.size() >= 2 ? printed.substr(1, printed.size() - 2) : ws();
      int r = add_to_earlier(g, t, keybuf, inner, sname, tpart);
      if (r > 0) return 0;  // the translation went to the earlier entry
      if (r < 0) {
        refuse(t, n, keybuf, 0, "translation too long for the earlier entry");
        return 0;
      }
      ws num = std::to_wstring(counter + 1);
      // Both sides carry the same numbered name, which is how same_sense pairs them: " n hum (sn
      // house301)" goes with "house301 if (slts (udf 0)) casa". The leading blank is the one
      // add_to_earlier steps over.
      ws spart = L" " + inner + L" (sn " + sname + num + L")";
      ws tp = sname + num + L" " + tpart;
      size_t sep = counter > 300 ? 1 : 0;
      // Both sides are tested before either is extended, so the lists keep the same number of
      // senses. A refused sense does not end the loop, and a shorter one after it may still fit.
      if (printed.size() > 11996 || sv.size() >= static_cast<size_t>(kUlxBigVal) ||
          tv.size() >= static_cast<size_t>(kUlxBigVal) || sv.size() + sep + spart.size() + margin >= 12001 ||
          tv.size() + sep + tp.size() + margin >= 12001) {
        refuse(t, n, keybuf, senseno, "value too long");
      } else {
        ++counter;
        if (sep) sv += L'<', tv += L'<';
        sv += spart;
        tv += tp;
      }
    } else if (c.why) {
      refuse(t, n, keybuf, senseno, c.why);
    }
    if (!q) break;
    p = q + 1;
  }
  // With no sense accepted there is nothing to store, and the slot stays free.
  if (counter == 300) return 0;
  if (!put_value(t, 0, entry, sv) || !put_value(t, 1, entry, tv)) {
    refuse(t, n, keybuf, 0, "out of memory");
    return 0;
  }
  return 1;
}

}  // namespace qx
