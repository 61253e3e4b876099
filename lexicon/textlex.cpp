// Text lexicons: the loaders (entries with continuation lines, comments,
// escaped keys, value parts, the "~" term layout, multiword spreading) and
// the writers that turn an in-memory lexicon back into text.
#include <algorithm>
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

// The piece limit bounds one read and the entry limit the joined text. A single piece is always
// below the entry limit, so only continuation lines can push an entry over it.
constexpr size_t kLinePiece = 99999;
constexpr size_t kEntryMax = 100000;

// Reads one line piece of at most 99,999 characters, line end dropped.
bool get_piece(FILE* f, std::wstring* line) {
  // The large buffer is allocated once per thread and reused by later calls; its extra byte holds
  // the terminator fgets writes.
  static thread_local std::vector<char> buf(kLinePiece + 1);
  if (!std::fgets(buf.data(), static_cast<int>(buf.size()), f)) return false;
  line->clear();
  for (char* p = buf.data(); *p; ++p)
    if (*p != '\n' && *p != '\r') line->push_back(static_cast<unsigned char>(*p));
  return true;
}

// The string is never cut below keep characters, which is how parse_entry protects an escaped
// space at the end of a key.
void rtrim(std::wstring* s, size_t keep = 0) {
  while (s->size() > keep && lx_space(s->back())) s->pop_back();
}

// Key and value of one entry text (see the text syntax).
void parse_entry(const std::wstring& e, wchar_t sep, int layout, std::wstring* key, std::wstring* val) {
  // Both outputs are rebuilt from scratch. The key runs to the first unescaped separator, and the
  // rest is split at separators and trimmed part by part: "x < n sg < v" gives the key "x" and the
  // value "n sg<v".
  key->clear();
  val->clear();
  size_t i = 0, keep = 0;  // keep: escaped characters survive trimming
  while (i < e.size() && e[i] != sep) {
    // The character after a backslash is taken literally, so "a\<b<n" has the key "a<b". A
    // backslash at the very end of the text has nothing to escape and stays as it is.
    if (e[i] == L'\\' && i + 1 < e.size()) {
      key->push_back(e[i + 1]);
      keep = key->size();
      i += 2;
    } else {
      key->push_back(e[i++]);
    }
  }
  rtrim(key, keep);
  bool first = true;
  while (i < e.size()) {  // at a separator
    ++i;
    while (i < e.size() && lx_space(e[i])) ++i;
    size_t j = e.find(sep, i);
    if (j == std::wstring::npos) j = e.size();
    std::wstring part = e.substr(i, j - i);
    rtrim(&part);
    if (layout && !part.empty() && part[0] == L'(') part = lx_layout_in(part);
    // The flag, not the emptiness of val, decides about the separator, so an empty first part
    // keeps its place: "x<<v" gives the value "<v".
    if (!first) val->push_back(sep);
    *val += part;
    first = false;
    i = j;
  }
}

// Comment removal: from the first "%%" or "/*" to the line's end.
void strip_comment(std::wstring* line) {
  size_t a = line->find(L"%%"), b = line->find(L"/*");
  // npos is the largest size_t, so the minimum is the earlier marker when either exists and npos
  // only when both are missing.
  size_t c = std::min(a, b);
  if (c != std::wstring::npos) line->resize(c);
}

bool only_space(const std::wstring& s) {
  for (wchar_t c : s)
    if (!lx_space(c)) return false;
  return true;
}

// keys[i] and values[i] belong together. multiword is set as soon as one entry was spread and
// tells the loader that the lexicon must be combined afterwards.
struct Entries {
  std::vector<std::wstring> keys, values;
  bool multiword = false;
};

// Completes one entry: key and value, multiword spreading, collection.
int finish_entry(sgh* g, const std::wstring& text, int sep, int mwmode, int layout, Entries* out) {
  std::wstring k, v;
  parse_entry(text, static_cast<wchar_t>(sep), layout, &k, &v);
  st ok = nullptr, ov = nullptr;
  int ismw = 0;
  // The spreading may replace both key and value, so the returned strings are collected, not the
  // parsed ones.
  if (!mwspread(g, mwmode, 0, k.c_str(), v.c_str(), &ok, &ov, &ismw)) return 0;
  out->keys.emplace_back(ok);
  out->values.emplace_back(ov);
  if (ismw) out->multiword = true;
  return 1;
}

// An entry stays open while lines are read, since continuation lines may still follow. It is
// completed when the next entry begins, and the last one by the flush after the loop.
int read_text(sgh* g, FILE* f, cst name, int sep, int mwmode, int layout, Entries* out) {
  std::wstring line, entry;
  bool have = false, toolong = false;
  long lineno = 0, entryline = 0;
  // Closes the open entry, if there is one, and resets the state. An overlong entry is reported
  // with the line it began on and loading continues; only a failure in finish_entry stops the
  // load.
  auto flush = [&]() {
    if (have && !toolong && !finish_entry(g, entry, sep, mwmode, layout, out)) return 0;
    if (have && toolong)
      std::fprintf(stderr, "*** cifiletolex: lexicon %s line %ld: entry of %zu or more characters dropped.\n",
                   to_latin1(name).c_str(), entryline, kEntryMax);
    have = toolong = false;
    entry.clear();
    return 1;
  };
  while (get_piece(f, &line)) {
    ++lineno;
    strip_comment(&line);
    // A line emptied by comment removal neither ends nor extends the open entry, so comments may
    // stand between its continuation lines.
    if (line.empty() || line.compare(0, 2, L".*") == 0 || line[0] == 26) continue;
    // An entry begins in the first column. A line starting with white space or the separator
    // continues the one before.
    if (!lx_space(line[0]) && line[0] != static_cast<wchar_t>(sep)) {
      if (!flush()) return 0;
      have = true;
      entryline = lineno;
      entry = line;
    } else {
      // Continuation text before the first entry has nothing to attach to and is dropped.
      if (only_space(line) || !have) continue;
      size_t i = 0;
      while (i < line.size() && lx_space(line[i])) ++i;
      // Indentation shrinks to one space, so "drive" followed by "   < n" is parsed as "drive <
      // n".
      entry.push_back(L' ');
      entry.append(line, i, std::wstring::npos);
    }
    // The text is discarded at once to hold memory down, while the flag stays set until flush, so
    // later continuation lines cannot revive the entry.
    if (entry.size() >= kEntryMax) toolong = true, entry.clear();
  }
  return flush();
}

}  // namespace

// A sortopt of 0 sorts with lexsort, -1 keeps the file's order and other values use cilexsort.
// packed asks for the final copy by stcopylex even when no entry was multiword.
int cifiletolex(sgh* g, int sortopt, int sep, int mwmode, int layout, int packed, cst name, lexicon** out) {
  *out = nullptr;
  FILE* f = lx_open(g, name, "r");
  if (!f) {
#ifdef QX_SRC_ES
    // When the text is missing, a sibling file with "w" added to the extension is tried, "a.lx"
    // giving "a.lxw". It is opened only to see that it exists; lexload then gets the original
    // name.
    std::wstring d, b, e;
    lx_splitname(name, &d, &b, &e);
    std::wstring wname = d + b + L"." + e + L"w";
    if (FILE* w = lx_open(g, wname.c_str(), "rb")) {
      std::fclose(w);
      return lexload(g, name, out, 1, 1, ERR_LEXMEMORY);
    }
#endif
    std::fprintf(stderr, "*** %s: Cannot open file %s.\n", "cifiletolex", to_latin1(name).c_str());
    g->err |= ERR_FILE;
    return 0;
  }
  Entries en;
  int ok = read_text(g, f, name, sep, mwmode, layout, &en);
  std::fclose(f);
  if (!ok) return 0;
  lexicon* lex = lx_build(g, en.keys, en.values, name, static_cast<uint32_t>(sep));
  if (!lex) {
    g->err |= ERR_LEXMEMORY;
    std::fprintf(stderr, "*** Insufficient memory for lexicon %s in cifiletolex (1).\n", to_latin1(name).c_str());
    return 0;
  }
  *out = lex;
  if (sortopt == 0)
    lexsort(g, lex);
  else if (sortopt != -1)
    cilexsort(g, lex);
  // Spreading can give several entries the same key, so they are combined once sorting has brought
  // them together.
  if (en.multiword && !lexcomb(g, lex)) return 0;
  // Texts are always in blocks the lexicon owns; packing makes sure merged
  // values leave session storage too.
  if (packed || en.multiword) return stcopylex(g, lex);
  return 1;
}

// The two short forms share the "<" separator and lexsort order and differ only in the packed
// flag.
int filetolex(sgh* g, cst name, lexicon** out) { return cifiletolex(g, 0, L'<', 0, 0, 0, name, out); }
int cfiletolex(sgh* g, cst name, lexicon** out) { return cifiletolex(g, 0, L'<', 0, 0, 1, name, out); }

// Merges b into a in key order; of equal keys a's entry stays.
static lexicon* merge_two(sgh* g, lexicon* a, lexicon* b, cst name, uint32_t sep) {
  // A merge of two sorted lists in one pass, so both inputs must already be in wcscmp order.
  std::vector<std::wstring> k, v;
  int i = 0, j = 0;
  while (i < a->count || j < b->count) {
    // A list that has run out counts as the larger one, so the other is copied to its end without
    // its missing key being read.
    int c = i >= a->count ? 1 : j >= b->count ? -1 : wcscmp(a->keys[i], b->keys[j]);
    if (c <= 0) {
      k.emplace_back(a->keys[i]);
      v.emplace_back(a->values[i]);
      // On equal keys both positions advance, which drops b's entry.
      if (c == 0) ++j;
      ++i;
    } else {
      k.emplace_back(b->keys[j]);
      v.emplace_back(b->values[j]);
      ++j;
    }
  }
  return lx_build(g, k, v, name, sep);
}

int mfiletolex(sgh* g, int sortopt, int sep, int mwmode, int layout, int packed, cst names, cst resname,
               lexicon** out) {
  std::vector<std::wstring> list;
  std::wstring cur;
  for (const wchar_t* p = names ? names : L"";; ++p) {
    // The terminator is handled like a space, so the last name is stored before the loop ends.
    if (!*p || lx_space(*p)) {
      if (!cur.empty()) list.push_back(cur);
      cur.clear();
      if (!*p) break;
    } else {
      cur.push_back(*p);
    }
  }
  *out = nullptr;
  if (list.empty()) return 0;
  // Changes only the name parts kept in the lexicon; keys and values are untouched.
  auto rename = [&](lexicon* lex, cst from) {
    std::wstring d, b, e;
    lx_splitname(from, &d, &b, &e);
    lex->dir = lx_pstr(d), lex->base = lx_pstr(b), lex->ext = lx_pstr(e);
  };
  if (list.size() == 1) {
    if (!cifiletolex(g, sortopt, sep, mwmode, layout, packed, list[0].c_str(), out)) return 0;
    if (resname && *resname) rename(*out, resname);
    return 1;
  }
  lexicon* merged = nullptr;
  for (auto& n : list) {
    lexicon* one = nullptr;
    // Each file is loaded with multiword mode 0, because spreading is done once on the merged
    // lexicon below. What was merged so far is released if a later file fails.
    if (!cifiletolex(g, sortopt, sep, 0, layout, 1, n.c_str(), &one)) {
      if (merged) freelex(merged);
      return 0;
    }
    if (!merged) {
      merged = one;
      continue;
    }
    // The accumulated lexicon is always the first argument, so for a key found in several files
    // the earliest file in the list wins.
    lexicon* m = merge_two(g, merged, one, list[0].c_str(), static_cast<uint32_t>(sep));
    // merge_two works on copies of the strings, so both inputs can be released before its result
    // is checked, and a failure leaves neither behind.
    freelex(merged);
    freelex(one);
    if (!m) {
      g->err |= ERR_LEXMEMORY;
      std::fprintf(stderr, "*** Insufficient memory in mfiletolex (1).\n");
      return 0;
    }
    merged = m;
  }
  if (resname && *resname) rename(merged, resname);
  *out = merged;
  int ok = sortopt == 0 ? lexsort(g, merged) : cilexsort(g, merged);
  int changed = 0;
  // Spreading may alter keys, which upsets the order and can create duplicates. Sorting and
  // combining are therefore repeated, but only if something changed.
  if (ok && mwintlex(g, mwmode, merged, &changed) && changed) ok = lexsort(g, merged) && lexcomb(g, merged);
  return ok && stcopylex(g, merged);
}

// Verbatim form: values keep the entry's text exactly, line ends included.
int sfiletolex(sgh* g, int sortopt, cst name, lexicon** out) {
  *out = nullptr;
  FILE* f = lx_open(g, name, "r");
  if (!f) {
    g->err |= ERR_FILE;
    std::fprintf(stderr, "*** sfiletolex: lexical file %s not found.\n", to_latin1(name).c_str());
    return 0;
  }
  std::vector<std::wstring> keys, values;
  std::vector<char> buf(10000);
  bool have = false;
  while (std::fgets(buf.data(), static_cast<int>(buf.size()), f)) {
    std::wstring line = lx_widen(buf.data());
    if (line.compare(0, 2, L"/*") == 0 || (!line.empty() && line[0] == 26)) continue;
    if (line.empty() || line == L"\n") {
      // An empty line is part of the open entry's text and is kept as a line end; before the first
      // entry it is ignored.
      if (have) values.back() += L"\n";
      continue;
    }
    // Lines starting with white space or "<" are appended whole, indentation included.
    if (lx_space(line[0]) || line[0] == L'<') {
      if (have) values.back() += line;
      continue;
    }
    size_t lt = line.find(L'<');
    size_t end = lt == std::wstring::npos ? line.size() : lt;
    size_t ke = end;
    while (ke > 1 && lx_space(line[ke - 1])) --ke;
    keys.push_back(line.substr(0, ke));
    values.push_back(line.substr(ke));
    have = true;
  }
  std::fclose(f);
  lexicon* lex = lx_build(g, keys, values, name, L'<');
  if (!lex) {
    g->err |= ERR_LEXMEMORY;
    std::fprintf(stderr, "*** Insufficient memory for lexicon %s in sfiletolex (1).\n", to_latin1(name).c_str());
    return 0;
  }
  *out = lex;
  if (sortopt == 0) return lexsort(g, lex);
  if (sortopt != -1) return ltlexsort(g, sortopt, lex);
  return 1;
}

// Compares only the key part of two lines, up to "<" or the end, after skipping one opening quote
// on each side. "go<v" and "go<n" are equal.
int lexcmp(cst a, cst b) {
  if (*a == L'\'' || *a == L'"') ++a;
  if (*b == L'\'' || *b == L'"') ++b;
  for (;; ++a, ++b) {
    bool ea = !*a || *a == L'<', eb = !*b || *b == L'<';
    if (ea && eb) return 0;
    // When just one key has ended, its "<" or terminator differs from the other character, so the
    // loop returns here before it can run past the end. In "go<v" against "goes<v" this compares
    // "<" with "e", and the shorter key comes first.
    if (*a != *b) return static_cast<int>(*a) - static_cast<int>(*b);
  }
}

int lexfsort(sgh* g, cst in, cst outname) {
  FILE* f = lx_open(g, in, "r");
  if (!f) {
    g->err |= ERR_FILE;
    std::fprintf(stderr, "*** lexfsort:  Cannot open file %s\n", to_latin1(in).c_str());
    return 0;
  }
  std::vector<std::wstring> lines;
  std::wstring line;
  while (get_piece(f, &line))
    if (!line.empty()) lines.push_back(line);
  // All lines are in memory and the input is closed before the output is opened, so creating the
  // output cannot cut the reading short.
  std::fclose(f);
  FILE* o = lx_open(g, outname, "w", false);
  if (!o) {
    g->err |= ERR_FILE;
    std::fprintf(stderr, "*** lexfsort:  Cannot open file %s\n", to_latin1(outname).c_str());
    return 0;
  }
  int n = static_cast<int>(lines.size());
  // Shell sort is not stable, so lines whose keys compare equal may change their relative order.
  for (int gap = n / 2; gap > 0; gap /= 2)
    for (int i = gap; i < n; ++i)
      for (int j = i; j >= gap && lexcmp(lines[j - gap].c_str(), lines[j].c_str()) > 0; j -= gap)
        std::swap(lines[j], lines[j - gap]);
  for (auto& l : lines) {
    std::string s = to_latin1(l.c_str());
    // A line without "<" has no value part; it is reported on stderr and left out of the output.
    if (l.find(L'<') != std::wstring::npos)
      std::fprintf(o, "%s\n", s.c_str());
    else
      std::fprintf(stderr, "Bad line for lexsort: %s\n", s.c_str());
  }
  std::fclose(o);
  return 1;
}

namespace {

FILE* open_for_writer(sgh* g, const char* who, lexicon* lex, cst name) {
  // The check comes before the open because mode "w" empties an existing file, which would then be
  // lost for a lexicon that cannot be written.
  if (!lex->values) {
    g->err |= ERR_LEXICON;
    std::fprintf(stderr, "*** %s: Cannot write the lexicon %s because values are not in memory.\n", who,
                 to_latin1(lex->base).c_str());
    return nullptr;
  }
  FILE* f = lx_open(g, name, "w", false);
  if (!f) {
    g->err |= ERR_FILE;
    std::fprintf(stderr, "*** %s: Cannot write the lexicon %s; cannot open file %s.\n", who,
                 to_latin1(lex->base).c_str(), to_latin1(name).c_str());
  }
  return f;
}

// One byte per character, the counterpart of the byte-wise reading in get_piece; codes up to 255
// come back unchanged.
void put_narrow(FILE* f, const std::wstring& s) {
  for (wchar_t c : s) std::fputc(c & 0xff, f);
}

}  // namespace

// Writes text that cifiletolex can read. For key k and value v, spacing 1 gives "k < v", spacing 2
// puts each part on its own indented line, which the loader takes as a continuation, and other
// values give "k<v".
int lextofile(sgh* g, int spacing, int layout, lexicon* lex, cst name) {
  FILE* f = open_for_writer(g, "lextofile", lex, name);
  if (!f) return 0;
  wchar_t sep = static_cast<wchar_t>(lex->sep ? lex->sep : L'<');
  for (int i = 0; i < lex->count; ++i) {
    std::wstring line;
    for (const wchar_t* k = lex->keys[i]; *k; ++k) {
      // A pair that is already escaped is copied as it stands; treating its second character again
      // would double the backslash.
      if (*k == L'\\' && k[1]) {
        line.push_back(*k++);
        line.push_back(*k);
        continue;
      }
      // The separator is escaped too, so that such a key reads back.
      if (*k == L' ' || *k == L'(' || *k == L')' || *k == sep) line.push_back(L'\\');
      line.push_back(*k);
    }
    cst v = lex->values[i] ? lex->values[i] : L"";
    // An empty value writes the bare key without a separator. Otherwise the loop ends by the break
    // at the terminator, so a trailing empty part is still written: "n<" becomes "<n<".
    bool any = *v != 0;
    const wchar_t* p = v;
    while (any) {
      const wchar_t* q = p;
      while (*q && *q != sep) ++q;
      std::wstring part(p, q);
      if (layout && !part.empty() && part[0] == L'(') part = lx_layout_out(part);
      if (spacing == 1)
        line += std::wstring(L" ") + sep + L" ";
      else if (spacing == 2)
        line += std::wstring(L"\n   ") + sep + L" ";
      else
        line += sep;
      line += part;
      if (!*q) break;
      p = q + 1;
    }
    line += L"\n";
    put_narrow(f, line);
  }
  // Buffered output may fail only when it is flushed, so the result of fclose decides about
  // success.
  return std::fclose(f) == 0;
}

// Key and value are written with nothing between them and no line end, because values in the
// verbatim form of sfiletolex already contain the separator, spacing and line ends.
int slextofile(sgh* g, lexicon* lex, cst name) {
  FILE* f = open_for_writer(g, "slextofile", lex, name);
  if (!f) return 0;
  for (int i = 0; i < lex->count; ++i) {
    put_narrow(f, lex->keys[i]);
    put_narrow(f, lex->values[i] ? lex->values[i] : L"");
  }
  return std::fclose(f) == 0;
}

}  // namespace qx

namespace qx {

// Part-of-speech summary: one line per entry with each distinct part of
// speech of its senses and the inflection marks that matter to a reader.
int plextofile(sgh* g, lexicon* lex, cst name) {
  static const wchar_t* const inflelem[] = {L"ved",    L"ven",  L"veden", L"virreg", L"ving",   L"vsg",
                                            L"vpl",    L"vpers1", L"npl", L"compar", L"superl"};
  // Tells whether a name is one of the listed inflection marks; "virreg" counts only in builds
  // with QX_SRC_ES.
  auto is_infl = [](const std::wstring& w) {
    for (const wchar_t* e : inflelem) {
#ifndef QX_SRC_ES
      if (std::wstring(e) == L"virreg") continue;
#endif
      if (w == e) return true;
    }
    return false;
  };
  FILE* f = open_for_writer(g, "plextofile", lex, name);
  if (!f) return 0;
  wchar_t sep = static_cast<wchar_t>(lex->sep ? lex->sep : L'<');
  for (int i = 0; i < lex->count; ++i) {
    std::wstring line = lex->keys[i], v = lex->values[i] ? lex->values[i] : L"";
    std::vector<std::wstring> seen;
    size_t a = 0;
    // The last part sets a to one past the length, which ends the loop. An empty value still makes
    // one pass and is skipped because its first word is empty.
    while (a <= v.size()) {
      size_t b = v.find(sep, a);
      if (b == std::wstring::npos) b = v.size();
      std::wstring part = v.substr(a, b - a);
      a = b + 1;
      size_t s = 0;
      while (s < part.size() && lx_space(part[s])) ++s;
      size_t e = s;
      while (e < part.size() && !lx_space(part[e])) ++e;
      std::wstring w = part.substr(s, e - s);
      bool paren = !w.empty() && w[0] == L'(';
      // Only the first sense with a given first word is shown, and its marks are the ones printed:
      // "n sg<n pl" yields just "n", since the second "n" is already in the list.
      if (w.empty() || w == L"sup" || std::find(seen.begin(), seen.end(), w) != seen.end()) continue;
      if (paren) {
        std::wstring nm = w.substr(1);
        // The name is cut at ")" so that both "(ved)" and "(ved walk)" are recognised as "ved".
        // Other parenthesised senses are left out.
        if (!is_infl(nm.substr(0, nm.find(L')')))) continue;
      }
      seen.push_back(w);
      line += sep;
      auto has = [&](const wchar_t* x) { return part.find(x) != std::wstring::npos; };
      if (paren) {
        // The group is printed up to its first ")", which is then added back: "(ved walk) x" gives
        // "(ved walk)". A group that is never closed is taken to the end of the part and closed
        // here.
        size_t close = part.find(L')', s);
        line += part.substr(s, close == std::wstring::npos ? std::wstring::npos : close - s) + L")";
        continue;
      }
      line += w;
      if (w == L"v") {
        // These are substring searches over the whole part, tried in order, and at most one mark
        // is added.
        if (has(L"infven")) line += L" infven";
        else if (has(L"infveden")) line += L" infveden";
        else if (has(L"vsg")) line += L" vsg";
      } else if (w == L"n") {
        // The mark must stand as a word of its own, at the end or between spaces, so that a longer
        // word beginning with "pl" is not mistaken for it.
        if ((part.size() >= 3 && part.compare(part.size() - 3, 3, L" pl") == 0) || has(L" pl ")) line += L" pl";
      } else if (w == L"adj" || w == L"adv") {
        if (has(L"compar")) line += L" compar";
        else if (has(L"superl")) line += L" superl";
      }
    }
    line += L"\n";
    put_narrow(f, line);
  }
  return std::fclose(f) == 0;
}

}  // namespace qx
