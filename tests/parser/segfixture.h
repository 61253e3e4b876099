// A segment written as text, filed into the session's word chart: words
// with one noun reading each, and the non-word tokens between them.
//   "« hola » , ~dijo"  -- items split at blanks; "~" glues an item to the
//   one before it (no white space read before it); "#word" is a word whose
//   position has no word phrases (absorbed by a multiword).
#pragma once

#include <cwchar>
#include <string>
#include <vector>

#include "base/chart.h"
#include "parser/parser.h"
#include "phfixture.h"
#include "base/tokrec.h"

namespace qx::phtest {

struct PunctKind {
  cst text;
  int type, id;
  cst tag;
};
inline const PunctKind kPuncts[] = {
    {L",", septok, stok::comma, L","},
    {L";", septok, stok::semicolon, L";"},
    {L":", septok, stok::colon, L":"},
    {L"-", septok, stok::hyphen, L"-"},
    {L"\u00AB", quotetok, stok::oadquote, L"\u00AB"},
    {L"\u00BB", quotetok, stok::cadquote, L"\u00BB"},
    {L"\"", quotetok, stok::dquote, L"\""},
    {L"''", quotetok, 0, L"''"},
    {L"'", quotetok, stok::squote, L"'"},
    {L"(", lbrktok, stok::lparen, L"("},
    {L")", rbrktok, stok::rparen, L")"},
    {L"?", termtok, stok::qmark, L"?"},
    {L"\u00BF", begtok, stok::iqmark, L"\u00BF"},
    {L"!", termtok, stok::exmark, L"!"},
    {L"\u00A1", begtok, stok::iexmark, L"\u00A1"},
    {L".", termtok, stok::dot, L"."},
    {L"<b>", lhili, 0, L"b"},
    {L"</b>", rhili, 0, L"/b"},
};

// Files the segment; answers the word phrases by position (index 0 unused).
inline std::vector<phrase*> segment(PhSession& s, const std::wstring& text) {
  sgh* g = s.g;
  clear_chart(g);
  PChart* pc = pchart(g);
  pc->firstpunct = g->chart.lastpunct = kNoPunct;
  std::vector<phrase*> words(1, nullptr);
  size_t i = 0;
  while (i < text.size()) {
    size_t j = text.find(L' ', i);
    if (j == std::wstring::npos) j = text.size();
    std::wstring item = text.substr(i, j - i);
    i = j + 1;
    if (item.empty()) continue;
    bool glued = item[0] == L'~';
    if (glued) item.erase(0, 1);
    bool absorbed = item.size() > 1 && item[0] == L'#';
    if (absorbed) item.erase(0, 1);
    std::wstring sp = (glued ? L"" : L" ") + item;
    const PunctKind* k = nullptr;
    for (const PunctKind& p : kPuncts)
      if (item == p.text) k = &p;
    int n = static_cast<int>(words.size()) - 1;
    if (k) {
      token* t = Mktoken(PR(g), k->type, k->id, s.S(item.c_str()), s.S(item.c_str()), s.S(sp.c_str()),
                         s.S(k->tag), nullptr);
      list** tail = &g->chart.after[n];
      while (*tail) tail = &(*tail)->next;
      *tail = Mklist(PR(g), t, nullptr);
      if (n == 0 && pc->firstpunct == kNoPunct) pc->firstpunct = k->id;
      if (k->type == termtok && g->chart.lastpunct == kNoPunct) g->chart.lastpunct = k->id;
      continue;
    }
    ++n;
    token* t = Mktoken(PR(g), wordtok, 0, s.S(item.c_str()), s.S(item.c_str()), s.S(sp.c_str()), s.S(item.c_str()),
                       nullptr);
    g->chart.wtok[n] = t;
    g->chart.nwords = n;
    phrase* p = wordph(s, {.wid = n, .word = s.S(item.c_str())});
    if (!absorbed) g->chart.wphs[n] = Mklist(PR(g), p, nullptr);
    words.push_back(p);
  }
  return words;
}

// A phrase over words lb+1..rb headed by word h's reading.
inline phrase* over(PhSession& s, const std::vector<phrase*>& w, int lb, int rb, int h) {
  phrase* p = mkphrase(s.g, w[h]->head, &w[h]->fea, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, lb, rb);
  return p;
}

}  // namespace qx::phtest
