// Readers shared by the verb's fillers: neighbouring words of a phrase's
// head word, commas before a phrase, and the fillers' own word lists.
#include "grammar_es/vfill.h"

#include "base/wstr.h"
#include "parser/access.h"
#include "parser/filltest.h"
#include "parser/modacc.h"
#include "parser/punct.h"

namespace qx {

const wchar_t* const subjprefwds[] = {L"cu\u00e1nto", L""};
const wchar_t* const compenvbs[] = {L"encontrar", L"considerar", L"pensar", L"comer",
                                    L"consumir",  L"comprar",    L"dejar",  L""};
const wchar_t* const oblobjvbs[] = {L"poner", L""};
const wchar_t* const prepwds[] = {L"para", L"en", L"entre", L"bajo", L""};
const wchar_t* const properspronwds[] = {L"me", L"te", L"lo", L"la", L"le", L"los", L"les", L"nos", L"os", L"se", L""};
const wchar_t* const obliobjvbs[] = {L"importar", L""};
// Four entries are stored twice, as the list has always had them.
const wchar_t* const advnounwds[] = {
    L"a\u00f1o",      L"tarde",       L"ma\u00f1ana",  L"vacaci\u00f3n", L"atardecer",  L"cumplea\u00f1os",
    L"d\u00e9cada",   L"decenio",     L"atardecer",    L"cumplea\u00f1os", L"d\u00e9cada", L"decenio",
    L"d\u00eda",      L"dia",         L"fecha",        L"fin",            L"invierno",   L"madrugada",
    L"mediodia",      L"mediod\u00eda", L"mes",        L"nanosegundo",    L"noche",      L"momento",
    L"minuto",        L"microsegundo", L"milenio",     L"milisegundo",    L"min",        L"oto\u00f1o",
    L"primavera",     L"verano",      L"rato",         L"segundo",        L"semana",     L"semestre",
    L"siglo",         L"trimestre",   L"vez",          L"v\u00edspera",   L"febrero",    L"enero",
    L"marzo",         L"abril",       L"mayo",         L"junio",          L"julio",      L"agosto",
    L"setiembre",     L"octubre",     L"noviembre",    L"diciembre",      L""};
const wchar_t* const whs[] = {L"qui\u00e9n", L"qu\u00e9", L"cu\u00e1ndo", L"cu\u00e1l", L"d\u00f3nde", L"c\u00f3mo", L"cu\u00e1nto", L""};
const wchar_t* const hpronwds[] = {L"aquel", L""};
const wchar_t* const indefprons[] = {L"cualquiera", L"cualesquiera", L"cualquier persona", L"quienquiera", L""};
const wchar_t* const sbjncvbs[] = {L"rogar",   L"aconsejar", L"temer",      L"prohibir",   L"preferir", L"pedir",
                                   L"desear",  L"escribir",  L"dudar",      L"esperar",    L"permitir", L"querer",
                                   L"decir",   L"ordenar",   L"suplicar",   L"recomendar", L"encomendar",
                                   L"persuadir", L""};

namespace vf {

// A phrase without a citation form is in no list.
bool citelist(const phrase* p, const wchar_t* const* l) { return cite(p) && lmemstar(cite(p), l); }

// Folds each letter, because find compares with lccmp: words that differ only in case must start
// from the same slot.
unsigned Citeset::hash(cst s) {
  return strhash(s, [](wchar_t c) { return fold(c); });
}

// Builds an open-addressing table over the rows, stopping at a null or empty one. The size is a
// power of two, so a mask can replace the remainder, and at least twice the row count: 8 rows give
// 16 slots, 9 give 32. Repeated rows are kept and take a slot each.
Citeset::Citeset(const wchar_t* const* rows) {
  for (; *rows && **rows; ++rows) rows_.push_back(*rows);
  unsigned size = 16;
  while (size < 2 * rows_.size()) size *= 2;
  slots_.assign(size, 0);
  mask_ = size - 1;
  for (size_t i = 0; i < rows_.size(); ++i) {
    unsigned b = lead(rows_[i]);
    leads_[b / 64] |= uint64_t{1} << (b % 64);
    // Sets a bit for each character code up to 255 that folds to the row's first letter. For a row
    // starting with "p", code 112 goes to bit 48 of word 1.
    for (unsigned c = 1; c < 256; ++c)
      if (fold(static_cast<wchar_t>(c)) == fold(rows_[i][0])) firsts_[c / 64] |= uint64_t{1} << (c % 64);
    unsigned h = hash(rows_[i]) & mask_;
    while (slots_[h]) h = (h + 1) & mask_;
    // Stored as index plus one, because 0 marks an empty slot.
    slots_[h] = static_cast<int>(i) + 1;
  }
}

bool Citeset::find(cst s) const {
  // The table is at least half empty, so a probe for an absent word always reaches an empty slot
  // and ends.
  for (unsigned h = hash(s) & mask_; slots_[h]; h = (h + 1) & mask_)
    if (lccmp(s, rows_[static_cast<size_t>(slots_[h] - 1)]) == 0) return true;
  return false;
}

cst lcword(sgh* g, int k) {
  // Position 0, which wbefore and wafter return for "no word", gives null here, as does a position
  // beyond the sentence or the chart's limit.
  if (k < 1 || k > g->chart.nwords || k >= kChartPos) return nullptr;
  token* t = g->chart.wtok[k];
  return t ? t->lcword : nullptr;
}

// Positions start at 1 and a span begins after lb, so lb is itself the previous word: a head that
// is word 3 has lb 2 and rb 3, and its neighbours are 2 and 4. They are neighbours of the head
// word, not of the phrase, so for "la casa" this gives "la".
int wbefore(sgh* g, const phrase* p) {
  if (!p || !p->head || p->head->wid > g->chart.nwords || p->head->lb < 1) return 0;
  return p->head->lb;
}

int wafter(sgh* g, const phrase* p) {
  if (!p || !p->head || p->head->rb >= g->chart.nwords) return 0;
  return p->head->rb + 1;
}

// False when there is no word before the head; Wordpf is then not asked.
bool befpf(sgh* g, const phrase* p, int pos, int f) {
  int k = wbefore(g, p);
  return k && Wordpf(g, k, pos, f);
}

bool aftpf(sgh* g, const phrase* p, int pos, int f) {
  int k = wafter(g, p);
  return k && Wordpf(g, k, pos, f);
}

bool prevword(sgh* g, phrase* p, cst w) {
  st x = nullptr;
  return p && Hasprevword(g, p, &x) && weq(x, w);
}

bool prevwordin(sgh* g, phrase* p, const wchar_t* const* l) {
  st x = nullptr;
  return p && Hasprevword(g, p, &x) && x && lmemstar(x, l);
}

// Uses the left edge of the whole phrase, unlike wbefore. A phrase at the start of the sentence
// has lb 0 and no comma before it.
bool commabefore(sgh* g, const phrase* p) { return p && p->lb >= 1 && Npuncid(g, p->lb, kComma); }

bool firstlmodin(const phrase* p, int s) { return p && firstmod(p, s, nullptr); }
bool firstrmodin(const phrase* p, int s) { return p && firstslrmod(p, s, nullptr); }

bool isa(sgh* g, const phrase* p, cst type) { return p && Isa(g, const_cast<phrase*>(p), type); }

// A coordinated phrase is excluded, since its type need not hold for each conjunct.
bool formmix(sgh* g, const phrase* p, cst type) { return isa(g, p, type) && !hasrmod(p, a_rconj); }

bool formmix(sgh* g, const phrase* p) {
  return p && !hasrmod(p, a_rconj) && (isa(g, p, L"adjnounverb") || isa(g, p, L"adjverb") || isa(g, p, L"nounverb"));
}

// True for "lo que", for example. A missing citation form gives false.
bool compound_cite(const phrase* p) {
  for (cst s = cite(p); s && *s; ++s)
    if (*s == L' ' || *s == L'-' || *s == L'/') return true;
  return false;
}

// Looks through a preposition to its wh-clause and asks whether a singular wh-word is the subject
// in it, as in "para quien llega".
bool whsubj_objprep(sgh* g, const phrase* F) {
  phrase *x = nullptr, *s = nullptr;
  return rmodoptph(F, a_objprep, a_wh, &x) && pos(x) == a_verb && lmodoptph(x, a_subj, a_n, &s) && ph(g, s, a_wh) &&
         ph(g, s, a_sg);
}

}  // namespace vf
}  // namespace qx
