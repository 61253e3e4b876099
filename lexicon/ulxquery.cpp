// Word queries of qxInformation: what the lexicons hold for one word, in
// the user dictionary notation where that helps a user write an entry. The
// main list is searched first lexicon first, so user lexicons win. Each
// query gives back the session storage it used.
#include <cwchar>
#include <string>
#include <vector>

#include "base/atom.h"
#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/term.h"
#include "base/wstr.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"
#include "lexicon/userdict.h"

namespace qx {

namespace {

using ws = std::wstring;

constexpr size_t kAnswerMax = kAnswerBytes / sizeof(wchar_t) - 1;  // 26,055 and the 0
constexpr size_t kContextMax = 5000;
constexpr size_t kWordMax = 99;

inline cst skipb(cst p) {
  while (*p && qx_iswspace(*p)) ++p;
  return p;
}
inline bool begins(cst p, cst pre) { return std::wcsncmp(p, pre, std::wcslen(pre)) == 0; }

// Anything a query takes from these two storages after construction is given up on return, so its
// text must be copied into the answer buffer before the scope ends.
struct Keep {  // restores the session's temporary storage on scope exit
  sgh* g;
  wchar_t* s;
  char* p;
  explicit Keep(sgh* x) : g(x), s(x->stStorage.free), p(x->ptStorage.free) {}
  ~Keep() {
    // A saved mark is put back only if it still lies inside the storage's present bounds. If the
    // storage has moved in the meantime, the old mark would point outside it and is dropped.
    if (s >= g->stStorage.base && s <= g->stStorage.end) g->stStorage.free = s;
    if (p >= g->ptStorage.base && p <= g->ptStorage.end) g->ptStorage.free = p;
  }
};

// The query word: at most 99 characters (else none), trailing blanks
// removed, optionally narrowed to 8 bits.
bool query_word(cst word, bool low8, ws* out) {
  if (!word) return false;
  size_t n = std::wcslen(word);
  if (n > kWordMax) return false;
  out->clear();
  // Narrowing keeps the low byte only: 0x0161 is looked up as 0x61.
  for (size_t i = 0; i < n; ++i) out->push_back(low8 ? (word[i] & 0xff) : word[i]);
  while (!out->empty() && qx_iswspace(out->back())) out->pop_back();
  return true;
}

// The search ends at the first lexicon with a value, and values from later lexicons are not merged
// in. List nodes without a lexicon are skipped, and a null list gives null.
st first_value(sgh* g, cst word, list* lexes) {
  for (list* l = lexes; l; l = l->next)
    if (l->p)
      if (st v = looklex(g, word, static_cast<lexicon*>(l->p))) return v;
  return nullptr;
}
list* mainlist(sgh* g) {
  auto* ls = g->lexset;
  return ls ? ls->mlexes : nullptr;
}
list* translist(sgh* g) {
  auto* ls = g->lexset;
  return ls ? ls->tlexes : nullptr;
}

// Appends to the answer buffer, dropping a white-space character other
// than a newline that follows another such character (newlines stay).
void answer_add(sgh* g, cst s, bool collapse = true) {
  auto* lb = g->lexset;
  if (!lb || !lb->answer) return;
  // Text goes after what the buffer already holds, so it must be zero-terminated beforehand. What
  // does not fit is cut without notice.
  size_t n = std::wcslen(lb->answer);
  for (; *s && n < kAnswerMax; ++s) {
    // The comparison is with the last character stored, so it also works across calls. The first
    // blank of a run stays, and so does one blank after a newline: a newline and three blanks
    // become a newline and one.
    if (collapse && qx_iswspace(*s) && *s != L'\n' && n > 0 && qx_iswspace(lb->answer[n - 1]) && lb->answer[n - 1] != L'\n')
      continue;
    lb->answer[n++] = *s;
  }
  lb->answer[n] = 0;
}

// Empty parts are kept, so n separators give n + 1 parts and an empty string gives one empty part.
// A value that starts with the separator has an empty first part.
std::vector<ws> split(cst v, wchar_t sep) {
  std::vector<ws> r;
  ws cur;
  for (cst p = v; *p; ++p) {
    if (*p == sep) r.push_back(cur), cur.clear();
    else cur += *p;
  }
  r.push_back(cur);
  return r;
}

inline bool letter8(wchar_t c) { return c <= 0xff && qx_iswalpha(c); }

}  // namespace

int rvk_get_src_def(sgh* g, cst word) {
  ws w;
  if (!g || !query_word(word, true, &w)) return 0;
  Keep keep(g);
  st v = first_value(g, w.c_str(), mainlist(g));
  if (!v) return 0;
  answer_add(g, v);
  return 1;
}

// The first run of letters in each part is compared whole with pos, so "n" does not match "nx".
// The answer receives the last run examined: the match itself, or the one from the final part when
// nothing matched.
int rvk_has_pos(sgh* g, cst word, cstr pos) {
  ws w;
  if (!g || !pos || !query_word(word, true, &w)) return 0;
  Keep keep(g);
  st v = first_value(g, w.c_str(), mainlist(g));
  if (!v) return 0;
  ws want;
  // Going through unsigned char keeps bytes above 127 from turning into negative or huge wide
  // characters.
  for (cstr p = pos; *p; ++p) want += static_cast<wchar_t>(static_cast<unsigned char>(*p));
  ws last;
  bool found = false;
  for (auto& part : split(v, L'<')) {
    size_t i = 0;
    while (i < part.size() && !letter8(part[i])) ++i;
    size_t j = i;
    while (j < part.size() && letter8(part[j])) ++j;
    last = part.substr(i, j - i);
    if (last == want) {
      found = true;
      break;
    }
  }
  answer_add(g, last.c_str());
  return found ? 1 : 0;
}

// ---- Context notation ----

namespace {

// Groups are overwritten with blanks, not erased, so the length stays the same. "(mor" has no
// blank after it and therefore also takes longer group names such as "(mor_code 901)". A group
// without a closing parenthesis is blanked to the end of the text.
void ignore_def(ws& v) {
  for (cst pre : {L"(sn ", L"(mor", L"(ev "})
    for (size_t k = 0; (k = v.find(pre, k)) != ws::npos;) {
      size_t e = v.find(L')', k);
      if (e == ws::npos) e = v.size() - 1;
      for (size_t i = k; i <= e; ++i) v[i] = L' ';
      k = e + 1;
    }
}

// Slot groups are rewritten in place: "(obj1 n)" becomes "[obj  n]". For "(obj1 " n is 6, so k + n
// - 2 is the digit's position. The search resumes just after the prefix, so groups nested inside
// are converted too.
void do_cnvrt(ws& v) {
  static const wchar_t* const kGroups[] = {L"(obj1 ", L"(iobj1 ", L"(comp1 ",   L"(subj1 ", L"(pred1 ", L"(p1 ",
                                           L"(pinf1 ", L"(pwh1 ", L"(pthatc1 ", L"(sc1 ",   L"(pt1 ",   L"(lo1 "};
  for (cst pre : kGroups) {
    size_t n = std::wcslen(pre);
    for (size_t k = 0; (k = v.find(pre, k)) != ws::npos; k += n) {
      cst b = v.c_str() + k;
      cst e = find_end(b);
      size_t ei = static_cast<size_t>(e - v.c_str());
      v[k] = L'[';
      v[k + n - 2] = L' ';  // the "1"
      // The bracket is written only inside the text, in case find_end gives the position after the
      // last character.
      if (ei < v.size()) v[ei] = L']';
    }
  }
}

// Bare optional slot words after a blank: " obj1" becomes "[obj]".
void do_cnvrt2(ws& v) {
  // The blank before the word is used up by the opening bracket, so the length does not change.
  // parse_sdef later puts a blank back in front of it.
  static const wchar_t* const kWords[] = {L"pthatc1", L"iobj1", L"comp1", L"subj1", L"pred1", L"pinf1",
                                          L"obj1",    L"pwh1",  L"sc1",   L"pt1",   L"lo1",   L"p1"};
  for (cst w : kWords) {
    ws pre = ws(L" ") + w;
    for (size_t k = 0; (k = v.find(pre, k)) != ws::npos; k += pre.size()) {
      v[k] = L'[';
      v[k + pre.size() - 1] = L']';
    }
  }
}

// The strictness depends on pos. "n" needs white space right after the letter, "adj" compares
// three letters and so keeps "adv" out, and anything else, such as "v", compares the first letter
// only.
bool selected(const ws& sense, cstr pos) {
  cst p = skipb(sense.c_str());
  if (!*p) return false;
  if (pos[0] == 'n' && pos[1] == 0) return p[0] == L'n' && qx_iswspace(p[1]);
  if (pos[0] == 'a') return p[0] == L'a' && pos[1] && p[1] == static_cast<unsigned char>(pos[1]) && pos[2] &&
                            p[2] == static_cast<unsigned char>(pos[2]);
  return p[0] == static_cast<unsigned char>(pos[0]);
}

// The order matters: the text is cut to the limit, unwanted groups are blanked and slots
// rewritten, and only then is it split into senses and the spacing tidied, which removes the
// blanks left by the earlier steps.
ws parse_sdef(cst value, cstr pos) {
  ws v(value);
  if (v.size() > kContextMax) v.resize(kContextMax);
  ignore_def(v);
  do_cnvrt(v);
  do_cnvrt2(v);
  std::vector<ws> senses = split(v.c_str(), L'<');
  ws out;
  for (size_t i = 0; i < senses.size() && out.size() < kContextMax; ++i) {
    ws s = senses[i];
    if (!selected(s, pos)) continue;
    ws sa;
    // The first sa group is lifted out, cut to 256 characters and blanked in the sense, so that it
    // can be written after the rest of the sense.
    if (size_t k = s.find(L"(sa "); k != ws::npos) {
      cst e = find_end(s.c_str() + k);
      size_t ei = std::min(static_cast<size_t>(e - s.c_str()), s.size() - 1);
      sa = s.substr(k, ei - k + 1);
      if (sa.size() > 256) sa.resize(256);
      for (size_t j = k; j <= ei; ++j) s[j] = L' ';
    }
    ws t;
    for (size_t j = 0; j < s.size(); ++j) {
      wchar_t c = s[j];
      // Leading blanks of the value's first sense are kept one for one; everywhere else a run of
      // white space shrinks to one blank.
      bool atstart = i == 0 && t.find_first_not_of(L' ') == ws::npos;
      if (qx_iswspace(c)) {
        if (!atstart && !t.empty() && qx_iswspace(t.back())) continue;
        t += L' ';
        continue;
      }
      if ((c == L'(' || c == L'[') && !t.empty() && !qx_iswspace(t.back())) t += L' ';
      t += c & 0xff;
    }
    while (!t.empty() && qx_iswspace(t.back())) t.pop_back();
    out += L"< " + t + L" ";
    if (!sa.empty()) out += (i + 1 == senses.size()) ? sa : sa + L" ";
  }
  if (out.size() > kContextMax) out.resize(kContextMax);
  return out;
}

}  // namespace

// A return of 0 means the word was refused; a word that no lexicon holds still gives 1, with
// nothing added. The auxiliaries below are refused whatever pos is.
int get_context(sgh* g, cstr pos, cst word) {
  ws w;
  if (!g || !pos || !query_word(word, false, &w) || w.empty()) return 0;
  static const wchar_t* const kAux[] = {kSpanishSource ? L"estar" : L"be", kSpanishSource ? L"haber" : L"have",
                                        kSpanishSource ? L"hacer" : L"do", kSpanishSource ? L"ser" : L""};
  // The list has a fourth word only for a Spanish source; otherwise that entry is empty and
  // skipped.
  for (cst a : kAux)
    if (*a && w == a) return 0;
  Keep keep(g);
  st v = first_value(g, w.c_str(), mainlist(g));
  if (!v) return 1;
  // Collapsing is off because parse_sdef has already settled the spacing, including the leading
  // blanks it keeps.
  answer_add(g, parse_sdef(v, pos).c_str(), /*collapse=*/false);
  return 1;
}

// ---- Definitions in user dictionary notation ----

namespace {

ws term_text(sgh* g, const term* t) { return Term_st(g, SR(g), t); }

// The name of an atom, or of a string the reader made of a name that is
// no atom yet; "" for anything else.
cst term_name(sgh* g, const term* t) {
  if (isatom(t)) return atint_st(g, t->n);
  if (isstring(t)) return t->s;
  return L"";
}

// One multiword element as written in an entry.
ws mw_elem(sgh* g, const term* e) {
  if (!ispair(e)) return term_text(g, e);
  cst head = term_name(g, car(e));
  if (std::wcscmp(head, L"aj") == 0) return L":" + term_text(g, cadr(e));
  if (std::wcscmp(head, L"st") == 0) return L"(st " + term_text(g, cadr(e)) + L")";
  return term_text(g, cadr(e));
}

// With reverse set, the elements b, a are written as "a b". A side that is not a list gives an
// empty text, which render_source uses to leave that side out.
ws mw_side(sgh* g, const term* side, bool reverse) {
  std::vector<ws> w;
  if (!ispair(side)) return L"";
  for (const term* l = side; l; l = cdr(l)) w.push_back(mw_elem(g, car(l)));
  ws r;
  if (reverse)
    for (auto it = w.rbegin(); it != w.rend(); ++it) r += (r.empty() ? L"" : L" ") + *it;
  else
    for (auto& x : w) r += (r.empty() ? L"" : L" ") + x;
  return r;
}

// The udf condition with the dictionary's name in place of its number.
ws udf_cond(sgh* g, ws text) {
  size_t k = text.find(L"(udf ");
  if (k == ws::npos) return text;
  size_t p = k + 5;
  size_t e = p;
  while (e < text.size() && text[e] >= L'0' && text[e] <= L'9') ++e;
  int n = std::wcstol(text.c_str() + p, nullptr, 10);
  auto* lb = g->lexset;
  ws name;
  // The names this session compiled, else the process-wide ones it reads.
  cst namelist = lb ? (lb->ulxnames && *lb->ulxnames ? lb->ulxnames : lb->baseulx) : nullptr;
  if (namelist) {
    auto names = split(namelist, L',');
    if (n >= 0 && static_cast<size_t>(n) < names.size()) {
      name = names[n];
      size_t b = 0;
      while (b < name.size() && qx_iswspace(name[b])) ++b;
      name = name.substr(b);
    }
  }
  text = text.substr(0, p) + L"\"" + name + L"\"" + text.substr(e);
  if (text.size() > 400) text.resize(400);
  return text;
}

// The rendering of one target term (process_target).
ws process_target(sgh* g, const term* t, int verb, int noun) {
  ws text = term_text(g, t);
  if (kSpanishSource) return text;
  // Spanish target: a final gender inside a parenthesised term.
  ws gender;
  if (text.size() > 3 && text[0] == L'(') {
    for (cst e : {L" f)", L" m)"})
      if (text.size() >= 3 && text.compare(text.size() - 3, 3, e) == 0) {
        gender = ws(1, e[1]);
        // The opening parenthesis and the last three characters go, four in all: "(mesa f)" leaves
        // "mesa" with gender f.
        text = text.substr(1, text.size() - 4);
        break;
      }
  }
  ws r = text;
  if (verb) {
    cst p = skipb(text.c_str());
    if (begins(p, L"(se ")) p = skipb(p + 4);
    cst q = p;
    while (*q && !qx_iswspace(*q) && *q != L')') ++q;
    // The length counted is that of the first word, after any "(se ": "ir" has 2 letters and gets
    // the mark, "hablar" has 6 and does not.
    if (q - p < 4) r += L" (morph -1)";
  } else if (noun && !gender.empty()) {
    r += L" (gender " + gender + L")";
  }
  return r;
}

ws render_target(sgh* g, cst part, int verb, int noun) {
  // After the sense name.
  cst p = skipb(part);
  while (*p && !(qx_iswspace(*p) && p > part && p[-1] != L'\\')) ++p;
  // The text after the sense name is read as a list of terms. A blank after a backslash belongs to
  // the name; part_name uses the same rule, and the two must stay in step.
  term* l = St_lterm(g, PR(g), SR(g), p);
  ws r;
  auto is_atom = [&](const term* t, cst name) { return std::wcscmp(term_name(g, t), name) == 0; };
  // The list pointer is taken by reference and left at the next if or else, or at the end, which
  // is how the loop below moves on. The first element is the target; of the rest only xf groups
  // are written. The list must not be empty.
  auto with_xf = [&](const term*& l2) {
    ws s = process_target(g, car(l2), verb, noun);
    for (l2 = cdr(l2); l2 && !is_atom(car(l2), L"if") && !is_atom(car(l2), L"else"); l2 = cdr(l2))
      if (ispair(car(l2)) && is_atom(car(car(l2)), L"xf")) s += L" " + term_text(g, car(l2));
    return s;
  };
  const term* x = l;
  if (!x) return r;
  if (!is_atom(car(x), L"if")) return with_xf(x);
  int alts = 0;
  // Each if takes a condition and then a target: "if C1 T1 else T2" gives "[C1] T1" and, on a new
  // line, "[] T2".
  while (x) {
    if (is_atom(car(x), L"if")) {
      r += alts++ ? L"\n   [" : L"[";
      x = cdr(x);
      const term* c = car(x);
      ws ct;
      // An slts list is written without its head, and only there are udf numbers turned into
      // names.
      if (ispair(c) && is_atom(car(c), L"slts")) {
        ct = Lterm_st(g, SR(g), cdr(c));
        if (ct.find(L"(udf ") != ws::npos) ct = udf_cond(g, ct);
      } else {
        ct = term_text(g, c);
      }
      r += ct + L"] ";
      x = cdr(x);
      if (x) r += with_xf(x) + L" ";
    } else if (is_atom(car(x), L"else")) {
      r += L"\n   [] ";
      x = cdr(x);
      if (x) r += with_xf(x);
    } else {
      x = cdr(x);
    }
  }
  return r;
}

// The source sense in entry notation.
ws render_source(sgh* g, ws s, cst word) {
  // The matching parenthesis is looked for here, so a sense name that contains parentheses is
  // blanked whole.
  for (size_t k = 0; (k = s.find(L"(sn ", k)) != ws::npos;) {
    cst e = find_end(s.c_str() + k);
    size_t ei = std::min(static_cast<size_t>(e - s.c_str()), s.size() - 1);
    for (size_t i = k; i <= ei; ++i) s[i] = L' ';
  }
  ws out;
  size_t b = s.find_first_not_of(L" \t\n");
  // A sense that opens with a parenthesis is a multiword: part of speech, left words, right words.
  // For the word w, "(n (b a) (c))" becomes "(mw a b =w c) n", and the remainder of the sense
  // follows.
  if (b != ws::npos && s[b] == L'(') {
    cst e = find_end(s.c_str() + b);
    size_t ei = std::min(static_cast<size_t>(e - s.c_str()), s.size() - 1);
    term* h = St_term(g, PR(g), SR(g), s.substr(b, ei - b + 1).c_str());
    if (ispair(h)) {
      ws pos = term_text(g, car(h));
      const term* left = cadr(h);
      const term* right = car(cddr(h));
      ws lt = mw_side(g, left, /*reverse=*/true), rt = mw_side(g, right, false);
      if (lt.empty()) out = L"(mw =" + ws(word) + L" " + rt + L")";
      else out = L"(mw " + lt + L" =" + ws(word) + (rt.empty() ? L"" : L" " + rt) + L")";
      out += L" " + pos;
      s = s.substr(ei + 1);
    }
  }
  ws number, gender;
  if (kSpanishSource) {
    if (size_t k = s.find(L"(mor_code "); k != ws::npos) {
      // The prefix is 10 characters long. At most four digits are read, so the conversion cannot
      // overflow.
      size_t p = k + 10, q = p;
      while (q < s.size() && q < p + 4 && s[q] >= L'0' && s[q] <= L'9') ++q;
      int n = q > p ? std::stoi(s.substr(p, q - p)) : 0;
      cst e = find_end(s.c_str() + k);
      size_t ei = std::min(static_cast<size_t>(e - s.c_str()), s.size() - 1);
      for (size_t i = k; i <= ei; ++i) s[i] = L' ';
      // The code splits into a gender and a number: 934 gives f and 34, 933 gives m and 33, 960
      // gives mf and 60. Codes 500 to 599 and 100 to 199 lose only their base, so 512 gives 12;
      // other codes stay as they are.
      if (n > 900) {
        gender = n <= 950 ? (n % 2 == 0 ? L"f" : L"m") : L"mf";
        n -= 900;
      } else if (n >= 500 && n <= 599) {
        n -= 500;
      } else if (n >= 100 && n <= 199) {
        n -= 100;
      }
      number = std::to_wstring(n);
    }
  }
  out += s;
  if (!number.empty()) out += L" (morph " + number + L")";
  if (!gender.empty()) out += L" (gender " + gender + L") ";
  return out;
}

ws part_name(cst p) {
  p = skipb(p);
  cst q = p;
  while (*q && !(qx_iswspace(*q) && q > p && q[-1] != L'\\')) ++q;
  return ws(p, q);
}

}  // namespace

// Source and target senses are paired by the name in the source's sn group, which must equal the
// first word of a target part. The word must have a value in both lists, else 0 is returned and
// nothing is added.
int get_def(sgh* g, cst word) {
  ws w;
  if (!g || !query_word(word, true, &w)) return 0;
  Keep keep(g);
  st sv = first_value(g, w.c_str(), mainlist(g));
  st tv = sv ? first_value(g, w.c_str(), translist(g)) : nullptr;
  if (!sv || !tv) return 0;
  auto tparts = split(tv, L'<');
  ws ans = w + L"\n";
  bool any = false;
  for (auto& s : split(sv, L'<')) {
    size_t k = s.rfind(L"(sn ");
    if (k == ws::npos || s.empty() || s.back() != L')') continue;
    ws grp = s.substr(k, 1025);
    if (find_end(grp.c_str()) != grp.c_str() + grp.size() - 1) continue;  // the group must end the sense
    // Four characters of prefix and the closing parenthesis go: "(sn bank)" has 9 characters, and
    // the 4 from position 4 are "bank".
    ws name = grp.substr(4, grp.size() - 5);
    while (!name.empty() && qx_iswspace(name.back())) name.pop_back();
    size_t nb = name.find_first_not_of(L' ');
    name = nb == ws::npos ? L"" : name.substr(nb);
    const ws* t = nullptr;
    for (auto& x : tparts)
      if (part_name(x.c_str()) == name) {
        t = &x;
        break;
      }
    // A source sense without a target part of the same name is left out of the answer.
    if (!t) continue;
    cst sp = skipb(s.c_str());
    int verb = *sp == L'v';
    int noun = begins(sp, L"n") || begins(sp, L"propn");
    ws piece = L" < " + render_source(g, s, w.c_str()) + L"\n > " + render_target(g, t->c_str(), verb, noun) + L"\n";
    if (ans.size() + piece.size() > kAnswerMax) break;  // each piece only while it fits
    ans += piece;
    any = true;
  }
  // With no sense to show, the answer is the word alone, without its newline, and the return is
  // still 1.
  if (!any) ans.pop_back();
  answer_add(g, ans.c_str());
  return 1;
}

// A return of 1 says that the key is known, not that the word was found: the queries' own results
// are dropped, and the caller has to look at the answer buffer. For "udf" the argument is ignored
// and the user lexicons are freed, then created again.
int ulx_information(sgh* g, cstr key, cst arg) {
  if (!g || !key) return 0;
  if (str_eq(key, "udf")) {
    free_userlex(g);
    create_userlex(g);
    return 1;
  }
  static const struct {
    const char* key;
    int kind;  // 0 getsrc, 1 has_pos, 2 context, 3 definition
    const char* pos;
  } kKeys[] = {{"getsrc", 0, nullptr},     {"isnoun", 1, "n"},        {"isdet", 1, "det"},
               {"ispron", 1, "pron"},      {"isadj", 1, "adj"},       {"getvcontext", 2, "v"},
               {"getjcontext", 2, "adj"},  {"getncontext", 2, "n"},   {"getdefinition", 3, nullptr}};
  for (auto& k : kKeys) {
    if (!str_eq(key, k.key)) continue;
    switch (k.kind) {
      case 0: rvk_get_src_def(g, arg); break;
      case 1: rvk_has_pos(g, arg, k.pos); break;
      case 2: get_context(g, k.pos, arg); break;
      default: get_def(g, arg); break;
    }
    return 1;
  }
  return 0;
}

}  // namespace qx
