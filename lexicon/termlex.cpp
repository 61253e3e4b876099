// Terminology files (".trm"): glossary lines turned into multiword entries
// of a terminology lexicon and, on request, a variant lexicon of
// abbreviations and synonyms.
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

using Pairs = std::vector<std::pair<std::wstring, std::wstring>>;
// One sense of a term: from "<n sg", pos is "n" and features is "sg".
struct Part {
  std::wstring pos, features;
};

void trim(std::wstring* s) {
  size_t a = 0;
  while (a < s->size() && lx_space((*s)[a])) ++a;
  size_t b = s->size();
  while (b > a && lx_space((*s)[b - 1])) --b;
  *s = s->substr(a, b - a);
}

// The letter test comes first so that digits and signs, which have no case, do not pass as lower
// case.
bool is_lower(wchar_t c) { return lx_isletter(c) && lx_lower(c) == c; }

// Elements of a term: as multiword keys, but "/" and "-" always stand
// alone, backslashes are ordinary and "(st " groups are not special.
std::vector<LxElem> term_elements(const std::wstring& k) {
  std::vector<LxElem> out;
  size_t i = 0, n = k.size();
  while (i < n) {
    while (i < n && lx_space(k[i])) ++i;
    if (i >= n) break;
    wchar_t c = k[i];
    if (c == L'/' || c == L'-' || c == L'(' || c == L')') {
      // Parentheses are stored with a backslash in front, "/" and "-" as they are. The second
      // field is the position just behind the character, which term_head uses to look at the
      // remaining text.
      out.push_back({c == L'/' || c == L'-' ? std::wstring(1, c) : std::wstring(L"\\") + c, ++i});
      continue;
    }
    // Ordinary words are cut by the shared helper, which appends to the list and hands back the
    // position to go on from.
    i = lx_mwword(k, i, L"()/-", false, &out);
  }
  return out;
}

// Head, rest text and element count of a term; false when it cannot be cut.
bool term_head(const std::wstring& t, std::wstring* head, std::wstring* rest, size_t* nel) {
  // The head is the first element with no letter anywhere behind it. In "disk drive 2" the text
  // after "disk" still has letters but the text after "drive" is only " 2", so "drive" is the head
  // and the number goes into the rest.
  if (t.empty() || t[0] == L'(') return false;
  auto el = term_elements(t);
  if (el.empty()) return false;
  size_t h = el.size() - 1;
  for (size_t i = 0; i < el.size(); ++i)
    if (!lx_has_letter(t.c_str() + el[i].after)) {
      h = i;
      break;
    }
  *head = el[h].text;
  // A head that is itself a parenthesis cannot serve as a key, so the term is refused.
  if (head->empty() || (*head)[0] == L'(' || (*head)[0] == L'\\') return false;
  *rest = lx_mwrest(el, h);
  *nel = el.size();
  return true;
}

// Values of a term: plain and multiword, with the parts or the default
// part of speech ("n" for a lower-case decider, else "propn sg").
bool term_values(const std::wstring& t, const std::vector<Part>* parts, wchar_t decider, std::wstring* head,
                 std::wstring* mw, std::wstring* plain) {
  std::wstring rest;
  size_t nel = 0;
  if (!term_head(t, head, &rest, &nel)) return false;
  std::vector<Part> def;
  if (!parts || parts->empty()) {
    // A decider of 0 means that the head's own first letter chooses. "disk drive" gives "n", while
    // "Paris" gives "propn sg".
    def.push_back(is_lower(decider ? decider : (*head)[0]) ? Part{L"n", L""} : Part{L"propn", L"sg"});
    parts = &def;
  }
  plain->clear();
  mw->clear();
  // Plain and multiword values are built in step, one field per part. For the parts "n sg" and "v"
  // the plain value is "n sg<v" and the multiword one "(n REST) sg<(v REST)", where REST is the
  // text from term_head.
  for (size_t i = 0; i < parts->size(); ++i) {
    const Part& p = (*parts)[i];
    if (i) plain->push_back(L'<'), mw->push_back(L'<');
    *plain += p.features.empty() ? p.pos : p.pos + L" " + p.features;
    *mw += L"(" + p.pos + L" " + rest + L")" + (p.features.empty() ? L"" : L" " + p.features);
  }
  // A term of one element has no rest to record, so both forms are the same.
  if (nel == 1) *mw = *plain;
  return true;
}

// The pieces of one glossary line in their written order: term, parenthesised category, text after
// the parenthesis, then the parts after each "<".
struct Line {
  std::wstring term, category, rest;
  std::vector<Part> parts;
};

// "central unit (CU) x < n sg" gives the term "central unit", the category "CU", the rest "x" and
// one part with pos "n" and features "sg". Pieces that are absent stay empty.
Line parse_line(const std::wstring& s) {
  Line l;
  size_t i = 0, n = s.size();
  while (i < n && !wcschr(L"(<>", s[i])) ++i;
  // A parenthesis glued to the word before it belongs to the term as long as another "(" follows.
  // "file(s) (docs)" therefore keeps "file(s)" as the term and takes "docs" as the category.
  while (i < n && s[i] == L'(' && i > 0 && !lx_space(s[i - 1]) && s.find(L'(', i + 1) != std::wstring::npos) {
    ++i;  // a "(" inside the term: the last group is the category
    while (i < n && !wcschr(L"(<>", s[i])) ++i;
  }
  l.term = s.substr(0, i);
  trim(&l.term);
  if (i < n && s[i] == L'(') {
    size_t j = ++i;
    while (j < n && !wcschr(L")<>", s[j])) ++j;
    l.category = s.substr(i, j - i);
    trim(&l.category);
    i = j;
    if (i < n && s[i] == L')') {
      size_t k = ++i;
      while (k < n && !wcschr(L"<>", s[k])) ++k;
      l.rest = s.substr(i, k - i);
      trim(&l.rest);
      i = k;
    }
  }
  while (i < n && s[i] == L'<') {
    ++i;
    while (i < n && lx_space(s[i])) ++i;
    // An empty field between two "<" is passed over without ending the list.
    if (i < n && s[i] == L'<') continue;
    // A part of speech must begin with a lower-case letter; anything else ends the parts, and
    // those already read are kept.
    if (i >= n || !is_lower(s[i])) break;
    Part p;
    while (i < n && !lx_space(s[i]) && s[i] != L'<') p.pos.push_back(s[i++]);
    while (i < n && lx_space(s[i])) ++i;
    while (i < n && s[i] != L'<') p.features.push_back(s[i++]);
    trim(&p.features);
    l.parts.push_back(p);
  }
  return l;
}

// A category with a space but no comma is taken as the written-out form, as in "CPU (central
// unit)". With a comma it is a list of synonyms, and a single word is a list of one.
bool abbreviation(const Line& l) { return l.category.find(L' ') != std::wstring::npos && l.category.find(L',') == std::wstring::npos; }

// The entries of one line; false (nothing added) when a term cannot be cut.
bool line_entries(const Line& l, Pairs* tl, Pairs* vl) {
  // Entries are gathered locally and reach the caller's lists only at the end, so a refusal
  // halfway through a line leaves no partial entries behind.
  Pairs t, v;
  std::wstring h, mw, plain;
  // For "CPU (central unit)" the term list gets the multiword entry of "central unit" under "unit"
  // and a plain entry for "CPU", both with the line's parts. The variant list maps "CPU" to
  // "central unit".
  if (!l.category.empty() && l.term.find(L' ') == std::wstring::npos && abbreviation(l)) {
    if (!term_values(l.category, &l.parts, 0, &h, &mw, &plain)) return false;
    t.push_back({h, mw});
    std::wstring th, tmw, tplain;
    if (!term_values(l.term, &l.parts, 0, &th, &tmw, &tplain)) return false;
    t.push_back({l.term, tplain});
    v.push_back({l.term, l.category});
  } else {
    // When text follows the parenthesis, the line's parts describe the longer form. The bare term
    // then gets the default part of speech, and a second entry under the head plus that text
    // carries the parts.
    if (!term_values(l.term, l.rest.empty() ? &l.parts : nullptr, 0, &h, &mw, &plain)) return false;
    t.push_back({h, mw});
    if (!l.rest.empty()) {
      if (!term_values(l.term, &l.parts, 0, &h, &mw, &plain)) return false;
      t.push_back({h + L" " + l.rest, mw});
    }
    if (!abbreviation(l)) {
      size_t a = 0;
      while (a < l.category.size()) {
        size_t b = l.category.find(L',', a);
        if (b == std::wstring::npos) b = l.category.size();
        std::wstring item = l.category.substr(a, b - a);
        trim(&item);
        a = b + 1;
        if (item.empty()) continue;
        // The main term's first letter decides the default here, so a synonym gets the same kind
        // of part of speech however it is spelled. The index is valid because term_values has
        // already refused an empty term.
        if (!term_values(item, nullptr, l.term[0], &h, &mw, &plain)) return false;
        t.push_back({h, mw});
        v.push_back({item, l.term});
        if (!l.rest.empty()) {
          if (!term_values(item, &l.parts, 0, &h, &mw, &plain)) return false;
          t.push_back({h + L" " + l.rest, mw});
        }
      }
    }
  }
  tl->insert(tl->end(), t.begin(), t.end());
  if (vl) vl->insert(vl->end(), v.begin(), v.end());
  return true;
}

lexicon* make_lex(sgh* g, const Pairs& p, const std::wstring& name, bool comb) {
  // Null stands both for an empty list and for a failure; termconsult tells them apart by checking
  // whether its pairs were empty.
  if (p.empty()) return nullptr;
  std::vector<std::wstring> k, v;
  for (auto& e : p) k.push_back(e.first), v.push_back(e.second);
  lexicon* lex = lx_build(g, k, v, name.c_str(), L'<');
  if (!lex) {
    g->err |= ERR_MEMORY;
    std::fprintf(stderr, "*** Insufficient memory for lexicon %s in termconsult.\n", to_latin1(name.c_str()).c_str());
    return nullptr;
  }
  // Terms with the same head, such as "disk drive" and "tape drive", share a key. Sorting brings
  // these entries together before lexcomb runs on them.
  lexsort(g, lex);
  if (comb && (!lexcomb(g, lex) || !stcopylex(g, lex))) return nullptr;
  return lex;
}

}  // namespace

int stmw(sgh* g, cst term, list* parts, st* head, st* mwval, st* plainval) {
  std::vector<Part> ps;
  // The list is flat, with part of speech and features alternating; a last item without a partner
  // is ignored.
  for (list* l = parts; l && l->next; l = l->next->next) ps.push_back({l->s, l->next->s});
  std::wstring h, mw, plain;
  // A null term is treated as empty and refused. The three outputs are written only after success,
  // in the session's string storage.
  if (!term_values(term ? term : L"", parts ? &ps : nullptr, 0, &h, &mw, &plain)) return 0;
  *head = lx_rstr(&g->PstStorage, h.c_str(), h.size());
  *mwval = lx_rstr(&g->PstStorage, mw.c_str(), mw.size());
  *plainval = lx_rstr(&g->PstStorage, plain.c_str(), plain.size());
  return 1;
}

int termconsult(sgh* g, cst name, lexicon** tl, int makevl, lexicon** vl) {
  *tl = nullptr;
  if (vl) *vl = nullptr;
  FILE* f = lx_open(g, name, "r");
  if (!f) {
    g->err |= ERR_FILE;
    std::fprintf(stderr, "*** termconsult: lexical file %s not found.\n", to_latin1(name).c_str());
    return 0;
  }
  Pairs t, v;
  char buf[500];
  while (std::fgets(buf, sizeof buf, f)) {
    std::wstring s = lx_widen(buf);
    while (!s.empty() && (s.back() == L'\n' || s.back() == L'\r')) s.pop_back();
    size_t a = 0;
    while (a < s.size() && lx_space(s[a])) ++a;
    s.erase(0, a);
    if (s.empty() || s.compare(0, 2, L".*") == 0 || s.compare(0, 2, L"/*") == 0 || s[0] == 26) continue;
    // The result is not checked, so a line that cannot be cut adds nothing and reading goes on.
    line_entries(parse_line(s), &t, makevl ? &v : nullptr);
  }
  std::fclose(f);
  std::wstring d, b, e;
  lx_splitname(name, &d, &b, &e);
  // The lexicons are named after the source: "gloss.trm" yields "gloss.tr" for the terms and
  // "gloss.ab" for the variants. Other extensions are kept for the term lexicon.
  std::wstring tex = e == L"trm" ? L"tr" : e == L"TRM" ? L"TR" : e;
  *tl = make_lex(g, t, d + b + L"." + tex, true);
  // A file without usable lines is a success with a null lexicon; only a list that had entries and
  // still gave none is a failure.
  if (!t.empty() && !*tl) return 0;
  if (makevl && vl) {
    *vl = make_lex(g, v, d + b + L".ab", false);
    if (!v.empty() && !*vl) return 0;
  }
  return 1;
}

int ctermlex(sgh* g, cst name, cst outdir) {
  lexicon *tl = nullptr, *vl = nullptr;
  if (!termconsult(g, name, &tl, 1, &vl)) return 1;
  // Either lexicon may be null when its list was empty, so each is tested before it is written and
  // released.
  for (lexicon* lex : {tl, vl})
    if (lex) {
      mklexfiles(g, 0, static_cast<int>(lex->sep), 0, lex, nullptr, outdir);
      freelex(lex);
    }
  return 1;
}

int lexco(sgh* g, int argc, char** argv) {
  // Only "-trm" followed by one file name is handled; other argument lists return 1 without
  // touching the session.
  if (argc != 3 || std::strcmp(argv[1], "-trm") != 0) return 1;
  std::wstring n = lx_widen(argv[2]);
  lexicon* tl = nullptr;
  if (!termconsult(g, n.c_str(), &tl, 0, nullptr)) return 0;
  LexSession* ls = lexsession(g);
  if (tl && ls) {
    // The list may be the shared one: the session gets its own copy.
    list *head = nullptr, *tail = nullptr;
    // The cells are new but the lexicons they point to are the same ones, and the terminology
    // lexicon joins at the end.
    for (list* l = ls->alexes; l; l = l->next) lx_append(&g->PptStorage, &head, &tail, l->p);
    lx_append(&g->PptStorage, &head, &tail, tl);
    ls->alexes = head;
  }
  return 1;
}

}  // namespace qx
