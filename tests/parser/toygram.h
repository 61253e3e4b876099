// A toy grammar behind the grammar module interface, for parser tests and
// benchmarks: two dozen hand-written words, subject, object and
// prepositional-object fillers, a few adjunct slots, an accept-all phrase
// evaluation and the part of speech as the pruning class.
//
//   qxtest::Toy t;                     // a handle with the toy installed
//   t.parse(L"el gato come pescado");  // tokens, word phrases, chart, parse
//   phrase* p = t.best();              // best parse (or the incomplete one)
//
// Words outside the lexicon read as singular nouns. Tokens: words split
// at blanks; "," ";" ":" "-" separators, "(" ")" brackets, "." a final
// mark, '"' a quote, numbers as number tokens. Spans sit on line 0 at character offsets.
#pragma once

#include <cwchar>
#include <string>
#include <vector>

#include "base/atname.h"
#include "base/atom.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/records.h"
#include "base/slotopt.h"
#include "base/term.h"
#include "base/wstr.h"
#include "parser/access.h"
#include "parser/parser.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "base/tokrec.h"

namespace qxtest {

using namespace qx;

// Feature bits of the toy (word 0 above the part of speech, word 1).
namespace toyf {
inline constexpr uint32_t sg = 0x10, pl = 0x20, propn = 0x40, num = 0x80, cord = 0x100, comcord = 0x200,
                          unitph = 0x400, yr = 0x800, cn = 0x1000, pron = 0x2000, h = 0x4000;
inline constexpr uint32_t le1 = 0x1, le2 = 0x2, le3 = 0x4, le4 = 0x8, ri1 = 0x10, ri2 = 0x20, ri3 = 0x40,
                          ri = 0x100, xtra = 0x200, wh = 0x400, appos = 0x800, quoted = 0x1000;
}  // namespace toyf

struct ToyWord {
  const wchar_t* word;
  int pos;
  const wchar_t* cit;
  uint32_t w0, w1;
  const wchar_t* frame;  // complement slots: "subj obj", "objprep!" (! obligatory)
};

inline const ToyWord kToyWords[] = {
    {L"el", a_det, L"el", toyf::sg, 0, nullptr},
    {L"la", a_det, L"el", toyf::sg, 0, nullptr},
    {L"los", a_det, L"el", toyf::pl, 0, nullptr},
    {L"gato", a_noun, L"gato", toyf::sg | toyf::cn, 0, nullptr},
    {L"gatos", a_noun, L"gato", toyf::pl | toyf::cn, 0, nullptr},
    {L"perro", a_noun, L"perro", toyf::sg | toyf::cn, 0, nullptr},
    {L"pescado", a_noun, L"pescado", toyf::sg | toyf::cn, 0, nullptr},
    {L"casa", a_noun, L"casa", toyf::sg | toyf::cn, 0, nullptr},
    {L"niño", a_noun, L"niño", toyf::sg | toyf::cn | toyf::h, 0, nullptr},
    {L"juan", a_noun, L"Juan", toyf::sg | toyf::propn | toyf::h, 0, nullptr},
    {L"maría", a_noun, L"María", toyf::sg | toyf::propn | toyf::h, 0, nullptr},
    {L"dos", a_noun, L"dos", toyf::pl | toyf::num, 0, nullptr},
    {L"come", a_verb, L"comer", toyf::sg, 0, L"subj obj"},
    {L"ve", a_verb, L"ver", toyf::sg, 0, L"subj obj"},
    {L"duerme", a_verb, L"dormir", toyf::sg, 0, L"subj"},
    {L"grande", a_adj, L"grande", toyf::sg, 0, nullptr},
    {L"negro", a_adj, L"negro", toyf::sg, 0, nullptr},
    {L"en", a_prep, L"en", 0, 0, L"objprep!"},
    {L"con", a_prep, L"con", 0, 0, L"objprep!"},
    {L"y", a_conj, L"y", 0, 0, nullptr},
    {L"o", a_conj, L"o", 0, 0, nullptr},
    {L"ni", a_conj, L"ni", 0, 0, nullptr},
    {L"muy", a_adv, L"muy", 0, 0, nullptr},
    {L"bien", a_adv, L"bien", 0, 0, nullptr},
};

namespace toy {

inline feaset fs(uint32_t w0, uint32_t w1 = 0) {
  feaset f{};
  f.w[0] = w0;
  f.w[1] = w1;
  return f;
}

inline void feature_codes(sgh* g) {
  // By name: a few of these atoms exist only in the Spanish-source build.
  struct {
    const wchar_t* name;
    feaset code;
  } kCodes[] = {
      {L"sg", fs(toyf::sg)},         {L"pl", fs(toyf::pl)},           {L"propn", fs(toyf::propn)},
      {L"num", fs(toyf::num)},       {L"cord", fs(toyf::cord)},       {L"comcord", fs(toyf::comcord)},
      {L"unitph", fs(toyf::unitph)}, {L"yr", fs(toyf::yr)},           {L"cn", fs(toyf::cn)},
      {L"pron", fs(toyf::pron)},     {L"h", fs(toyf::h)},             {L"le1", fs(0, toyf::le1)},
      {L"le2", fs(0, toyf::le2)},    {L"le3", fs(0, toyf::le3)},      {L"le4", fs(0, toyf::le4)},
      {L"ri1", fs(0, toyf::ri1)},    {L"ri2", fs(0, toyf::ri2)},      {L"ri3", fs(0, toyf::ri3)},
      {L"ri", fs(0, toyf::ri)},      {L"xtra", fs(0, toyf::xtra)},    {L"wh", fs(0, toyf::wh)},
      {L"appos", fs(0, toyf::appos)}, {L"quoted", fs(0, toyf::quoted)},
  };
  for (auto& c : kCodes) {
    int at = 0;
    if (lookat(g, c.name, &at)) setfeacode(g, at, &c.code, &c.code);
  }
  Grammar* gr = grammar(g);
  gr->posmask[0] = fs(0, toyf::le1 | toyf::le2 | toyf::le3 | toyf::le4);
  gr->posmask[1] = fs(0, toyf::ri1 | toyf::ri2 | toyf::ri3);
}

inline const int kNounAdj[] = {a_ndet, a_nadj, a_nprep, -1};
inline const int kVerbAdj[] = {a_vadv, a_vprep, -1};

inline void slots(sgh* g) {
  set_adjslots(g, a_noun, kNounAdj);
  set_adjslots(g, a_verb, kVerbAdj);
  Adslot(g, a_ndet, 1, L"dt ==> det");
  Adslot(g, a_nadj, 1, L"a ==> adj");
  Adslot(g, a_nprep, 1, L"p ==> prep");
  Adslot(g, a_vadv, 1, L"av ==> adv");
  Adslot(g, a_vprep, 1, L"p ==> prep");
  Cso(g, 0, L"n ==> noun");
}

// Fillers by side: subjects and determiners stand left, objects and
// prepositional phrases right; adjectives and adverbs either side.
template <int Side>
int sided(sgh*, int side, int, slot*, int, term*, int, phrase*, phrase*, feaset*, feaset*, phrase**, list**, list**,
          list**, list**, double*, double*) {
  return side == Side;
}
inline int anyside(sgh*, int, int, slot*, int, term*, int, phrase*, phrase*, feaset*, feaset*, phrase**, list**,
                   list**, list**, list**, double*, double*) {
  return 1;
}

inline void gramfuns(sgh* g) {
  set_gramfun(g, a_subj, sided<0>);
  set_gramfun(g, a_obj, sided<1>);
  set_gramfun(g, a_objprep, sided<1>);
  set_gramfun(g, a_ndet, sided<0>);
  set_gramfun(g, a_nprep, sided<1>);
  set_gramfun(g, a_vprep, sided<1>);
  set_gramfun(g, a_nadj, anyside);
  set_gramfun(g, a_vadv, anyside);
}

inline int evalfeature(sgh*, const feaset* f) { return feapos(f); }
inline int evalphrase(sgh*, int, int, slotopt*, int, phrase*, feaset*, phrase*, feaset*, list*, int, double*,
                      double* credit, double*, term**) {
  *credit = 0.0;
  return 1;
}

// "ni ... ni", "o ... o": the conjunction may open the coordination too.
inline cst preconj(cst w) {
  if (std::wcscmp(w, L"ni") == 0) return L"ni";
  if (std::wcscmp(w, L"o") == 0) return L"o";
  return nullptr;
}

inline const GramModule kModule = {
    "toy",
    {nullptr, nullptr, feature_codes, slots, gramfuns, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
     nullptr, evalfeature, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
     nullptr, evalphrase, nullptr, nullptr, nullptr, nullptr, preconj, nullptr, nullptr, nullptr}};

inline const ToyWord* lookup(cst lc) {
  for (const ToyWord& w : kToyWords)
    if (std::wcscmp(w.word, lc) == 0) return &w;
  return nullptr;
}

// The open slots of a lexical frame; each slot's datum holds itself.
inline list* frame_slots(sgh* g, int wid, cst frame, list** entries) {
  list* open = nullptr;
  *entries = nullptr;
  if (!frame) return nullptr;
  std::wstring f = frame;
  std::vector<std::wstring> names;
  for (size_t i = 0; i < f.size();) {
    size_t j = f.find(L' ', i);
    if (j == std::wstring::npos) j = f.size();
    if (j > i) names.push_back(f.substr(i, j - i));
    i = j + 1;
  }
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    std::wstring n = *it;
    int oblig = !n.empty() && n.back() == L'!';
    if (oblig) n.pop_back();
    int at = 0;
    lookat(g, n.c_str(), &at);
    slot* s = mkslot(g, at, wid, nullptr, oblig, Mklist(PR(g), defopt(g, 0), nullptr), nullptr);
    s->datum = Mklist(PR(g), s, nullptr);
    open = Mklist(PR(g), s, open);
    *entries = Mklist(PR(g), mkslotph(g, s, nullptr), *entries);
  }
  return open;
}

// The word phrase of word n read as the toy word (unknown: a noun).
inline phrase* wordphrase(sgh* g, int n, token* t, const ToyWord* w) {
  feaset f = w ? fs(static_cast<uint32_t>(w->pos) | w->w0, w->w1) : fs(a_noun | toyf::sg);
  cst cit = w ? w->cit : t->lcword;
  list* entries = nullptr;
  list* open = frame_slots(g, n, w ? w->frame : nullptr, &entries);
  st cs = Mkst(SR(g), cit);
  wordframe* wf = mkwordframe(g, n, t->type, t->id, t->word, t->lcword, cs, Mklist(PR(g), cs, nullptr), cs, cs,
                              S_t(PR(g), SR(g), cs), &f, nullptr, nullptr, t->sp, n - 1, n, wchart(g)->omarkup[n],
                              wchart(g)->cmarkup[n], entries);
  return mkphrase(g, wf, &f, nullptr, open, nullptr, nullptr, 0.0, 0.0, 0.0, n - 1, n);
}

inline void wordanal(sgh* g) {
  Chart* c = wchart(g);
  for (int n = 1; n <= c->nwords; ++n) {
    list** at = &c->wphs[n];
    while (*at) at = &(*at)->next;
    *at = Mklist(PR(g), wordphrase(g, n, c->wtok[n], lookup(c->wtok[n]->lcword)), nullptr);
  }
}
inline void nosup(sgh*) {}
inline int nomw(sgh*) { return 1; }

// Tokens of a text (see the header comment).
inline list* tokens(sgh* g, cst text, int* nwords) {
  list* out = nullptr;
  list** tail = &out;
  *nwords = 0;
  size_t n = std::wcslen(text);
  for (size_t i = 0; i < n;) {
    size_t start = i;
    while (i < n && text[i] == L' ') ++i;
    if (i >= n) break;
    size_t b = i;
    int type = wordtok, id = 0;
    wchar_t ch = text[i];
    if (std::wcschr(L",;:-().\"", ch)) {
      ++i;
      switch (ch) {
        case L',': type = septok, id = stok::comma; break;
        case L';': type = septok, id = stok::semicolon; break;
        case L':': type = septok, id = stok::colon; break;
        case L'-': type = septok, id = stok::hyphen; break;
        case L'(': type = lbrktok, id = stok::lparen; break;
        case L')': type = rbrktok, id = stok::rparen; break;
        case L'"': type = quotetok, id = stok::dquote; break;
        default: type = termtok, id = stok::dot; break;
      }
    } else {
      bool digits = true;
      while (i < n && !std::wcschr(L" ,;:-().\"", text[i])) digits = digits && text[i] >= L'0' && text[i] <= L'9', ++i;
      if (digits) type = numtok;
      ++*nwords;
    }
    std::wstring w(text + b, i - b), sp(text + start, i - start);
    st word = Mkst(SR(g), w.c_str());
    token* t = Mktoken(PR(g), type, id, word, lUncapitalize(SR(g), word), Mkst(SR(g), sp.c_str()), word,
                       Mkspan(PR(g), 0, static_cast<int>(b), 0, static_cast<int>(i)));
    *tail = Mklist(PR(g), t, nullptr);
    tail = &(*tail)->next;
  }
  return out;
}
inline list* cut(sgh* g, cst text, int* nwords) {
  list* t = tokens(g, text, nwords);
  if (ParserSt* p = pst(g)) {
    cst in = text;
    while (*in == L' ') ++in;
    p->in.input = Mkst(SR(g), in);
  }
  return t;
}
inline int no_markup(sgh*, const token*) { return 0; }
inline int no_endmarkup(sgh*, const token*, cst*, int) { return 0; }
inline cst no_endtag(sgh*, const token*) { return L""; }
inline void no_wordlog(const void*, size_t) {}

}  // namespace toy

// A bare handle with storage, atoms, the parser block and the toy grammar.
struct Toy {
  sgh* g = nullptr;
  Toy() {
    g = getsgh();
    tallocate_storage(g);
    pallocate_storage(g);
    init_atomtab(g);
    init_gramtabs(g);
    init_parser(g);
    use_grammar(g, &toy::kModule);
    ParserSt* p = pst(g);
    p->steps = {toy::wordanal, toy::nosup, toy::nomw, toy::nosup};
    p->sess = {toy::no_markup, toy::no_endmarkup, toy::cut, toy::no_endtag, toy::no_wordlog};
    sgflag(g, SG_colparses) = 1;
    sgflag(g, SG_net) = 1;
    sgflag(g, SG_dotime) = 0;
    sgflag(g, SG_all) = 0;
    sgflag(g, SG_shownumsent) = 0;
    sgflag(g, SG_printsentno) = 0;
    sgflag(g, SG_echoseg) = 0;
    sgflag(g, SG_xout) = 0;
    g->out = stdout;
  }
  ~Toy() {
    free_parser(g);
    free_gramtabs(g);
    sghfree(g);
  }
  Toy(const Toy&) = delete;
  Toy& operator=(const Toy&) = delete;

  // Cuts and parses the text as one segment (storage cleared first).
  list* parse(cst text) { return sgparse(g, text); }
  PChart& c() { return *pchart(g); }
  // The first collected parse (the incomplete parse when none is complete).
  phrase* best() {
    list* l = c().parses.head;
    return l ? static_cast<phrase*>(l->p) : nullptr;
  }
  // The k-th word phrase at position n.
  phrase* wph(int n, int k = 0) {
    list* l = wchart(g)->wphs[n];
    while (l && k--) l = l->next;
    return l ? static_cast<phrase*>(l->p) : nullptr;
  }
  // Text of a space-separated run of n toy words ("el gato come ...").
  static std::wstring words(int n) {
    static const wchar_t* kRun[] = {L"el", L"gato", L"negro", L"come", L"pescado", L"en", L"la", L"casa"};
    std::wstring s;
    for (int i = 0; i < n; ++i) s += std::wstring(i ? L" " : L"") + kRun[i % 8];
    return s;
  }
};

}  // namespace qxtest
