// Spanish affix application: the features a base sense receives, inflection
// elements that point at a base form, and the change one peeled affix makes
// to a sense (number, gender, verb inflection bits, enclitic pronouns,
// derived senses), or its refusal.
#ifdef QX_SRC_ES
#include <cwchar>
#include <string>

#include "base/atname.h"
#include "base/atom.h"
#include "base/list.h"
#include "base/region.h"
#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/term.h"
#include "base/tokrec.h"
#include "base/wstr.h"
#include "morph/esmorph.h"

namespace qx::es {

namespace {

// Each sense is sorted by the atom at its head. affixop settles the clitics and two fixed forms
// itself and hands the rest, as an Apply, to nominal, verb or deriv; verb passes to lexverb what
// the ending tables do not cover. A rule returns 0 to refuse, or gathers atoms and inflection bits
// and ends in complete, which fits a clitic still to come and writes the result into the sense.
// Rules edit *sense as they go, so after a 0 it may already differ from what came in. lbasefeas
// and inflectelem serve the unaffixed base and the listed irregular forms.
enum Pos { NOMINAL, VERB, ADJ, ADV, DET, PREP, PRON, OTHER, NONE };

// A sense starts either with its atom or with a list whose first member is the atom; *multi tells
// the second shape. The result is -1 when no atom is found there.
int first_atom(const term* sense, bool* multi) {
  term* e = car(sense);
  *multi = ispair(e);
  if (*multi) e = car(e);
  return isatom(e) ? e->n : -1;
}

// Proper nouns and numbers inflect as nouns. The -1 of first_atom becomes NONE, which affixop
// refuses, while an atom not listed here is OTHER.
Pos pos_of(int a) {
  switch (a) {
    case a_n: case a_propn: case a_num: return NOMINAL;
    case a_v: case a_modal: return VERB;
    case a_adj: return ADJ;
    case a_adv: return ADV;
    case a_det: return DET;
    case a_prep: return PREP;
    case a_pron: return PRON;
    case -1: return NONE;
    default: return OTHER;
  }
}

bool in(int v, std::initializer_list<int> l) {
  for (int x : l)
    if (x == v) return true;
  return false;
}

term* A(sgh* g, int a) { return A_t(PR(g), a); }
term* app(sgh* g, term* l, term* t) { return Tapp(PR(g), l, t); }
term* appa(sgh* g, term* l, int a) { return app(g, l, A(g, a)); }
term* atoms(sgh* g, std::initializer_list<int> l) {
  term* out = nullptr;
  for (int a : l) out = appa(g, out, a);
  return out;
}
term* readterm(sgh* g, cst text) { return St_term(g, PR(g), SR(g), text); }
term* strlist(sgh* g, cst s) { return Cons(PR(g), S_t(PR(g), SR(g), s), nullptr); }

// The sense with t put right after its first element.
term* insert_after_head(sgh* g, term* sense, term* t) {
  if (!ispair(sense)) return sense;
  // Only the head cell is copied and the tail is shared. Of two insertions in a row, the later one
  // ends up in front.
  return Cons(PR(g), sense->car, Cons(PR(g), t, sense->cdr));
}

// The sense holds a list element headed by the atom whose second member is x.
bool has_pair(const term* sense, int head, int x) {
  for (const term* l = sense; ispair(l); l = l->cdr)
    if (ateq(car(l->car), head) && ateq(cadr(l->car), x)) return true;
  return false;
}

int code_of(const list* l) { return static_cast<const affix*>(l->p)->code; }

// The clitic a verb form carries next; a prefix peeled between the two
// (reábrelo) stands aside.
const list* next_clitic(const list* rest) {
  while (rest && isprefixcode(code_of(rest))) rest = rest->next;
  // Only prefixes are stepped over; another kind of affix before the clitic ends the search with
  // null.
  return rest && isclitic(code_of(rest)) ? rest : nullptr;
}
bool next_is_clitic(const list* rest) { return next_clitic(rest) != nullptr; }

// The sense holds the string, or an atom of that name.
bool has_text(sgh* g, const term* sense, cst s) {
  // a starts at -1 so that a name without an atom can match strings only.
  int a = -1;
  lookat(g, s, &a);
  for (const term* l = sense; ispair(l); l = l->cdr)
    if ((isstring(l->car) && !std::wcscmp(l->car->s, s)) || (a >= 0 && ateq(l->car, a))) return true;
  return false;
}

}  // namespace

// *out is untouched when the sense has no such entry, so the caller's starting value is the
// default: -1 in lbasefeas, 0 in affixop.
int get_mor_code(const term* sense, int* out) {
  for (const term* l = sense; ispair(l); l = l->cdr)
    if (ateq(car(l->car), a_mor_code) && isint(cadr(l->car))) {
      *out = cadr(l->car)->n;
      return 1;
    }
  return 0;
}

// Turns inflection atoms into one bit mask: third person, singular and present give 0x4 | 0x8 |
// 0x200 = 0x20c. The last gender atom wins, and *gender is -1 when there is none.
void make_mor(const term* l, uint32_t* bits, int* gender) {
  static const struct { int atom; uint32_t bit; } kBits[] = {
      {a_vpers1, 0x1},     {a_vpers2, 0x2},       {a_vpers3, 0x4},     {a_sg, 0x8},           {a_pl, 0x10},
      {a_gerund, 0x20},    {a_vpres, 0x200},      {a_vpast, 0x400},    {a_vimperf, 0x800},    {a_vfut, 0x1000},
      {a_vperf, 0x2000},   {a_vpluperf, 0x4000},  {a_vcond, 0x8000},   {a_vperfcond, 0x10000}, {a_vind, 0x20000},
      {a_vsbjnc, 0x40000}, {a_vimperf1, 0x80000}, {a_vimperf2, 0x100000}, {a_vimpr2sg, 0x200000},
      {a_vimpr3sg, 0x400000}, {a_vimpr1pl, 0x800000}, {a_vimpr2pl, 0x1000000}, {a_vimpr3pl, 0x2000000}};
  *bits = 0;
  *gender = -1;
  for (; ispair(l); l = l->cdr) {
    int a = t_a(l->car);
    for (auto& b : kBits)
      if (b.atom == a) *bits |= b.bit;
    if (a == a_m || a == a_f) *gender = a;
  }
}

term* ven_adj_gender(sgh* g, int code, term* feas) {
  // The row's second column gives the gender: 2 is feminine, 3 both, and other values masculine.
  int c5 = noun_adj_ends[code].second;
  if (c5 == 2) return appa(g, feas, a_f);
  if (c5 == 3) return appa(g, appa(g, feas, a_m), a_f);
  return appa(g, feas, a_m);
}

// An atom of -1 accepts any indirect object element, whatever its second member.
int is_iobj(const term* sense, int atom) {
  for (const term* l = sense; ispair(l); l = l->cdr) {
    term* h = car(l->car);
    if ((ateq(h, a_iobj) || ateq(h, a_iobj1)) && (atom == -1 || ateq(cadr(l->car), atom))) return 1;
  }
  return 0;
}

// The clitic's pronoun elements appended to the sense, or null (refused).
term* enrich_clit(sgh* g, term* sense, int code, uint32_t bits, int form) {
  // The code must be a clitic's, since it indexes the table directly. p names the pronoun element
  // in cl_str; q, when not negative, names one that goes before it.
  const ClEnd& row = cl_ends[code - kCliticFirst];
  int p = row.p, q = row.q;
  bool dative = (p >= 11 && p <= 21) || (p >= 27 && p <= 31);
  bool accus = (p >= 0 && p <= 10) || (p >= 22 && p <= 26);
  // For these codes a dative cannot join a sense whose indirect object is already reflexive.
  if (dative && (in(code, {1396, 1397, 1398, 1399}) || (code >= 1404 && code <= 1407)) &&
      (has_pair(sense, a_iobj, a_rflx) || has_pair(sense, a_iobj1, a_rflx)))
    return nullptr;
  // The ending table holds its strings reversed, so the L"el" tested below is the clitic le. Its
  // accusative reading is refused once the sense has an indirect object.
  std::wstring form_text = std::wstring(finst[row.end].rev);
  if (accus && (amember(a_iobj, sense) || is_iobj(sense, -1)) && form_text == L"el") return nullptr;
  // Infinitives and gerunds take a pronoun of any person, so only other forms are checked. A
  // gerund just recognised is still in form, because complete adds F to the sense later.
  if (!amember(a_vinf, sense) && form != a_ving && !amember(a_ving, sense)) {
    // These are the imperative bits of make_mor, from second singular to third plural.
    const uint32_t i2s = 0x200000, i3s = 0x400000, i1p = 0x800000, i2p = 0x1000000, i3p = 0x2000000;
    if ((p == 0 || p == 11) && (bits & i1p)) return nullptr;
    if ((p == 1 || p == 12) && (bits & (i3s | i1p | i2p | i3p))) return nullptr;
    if ((p == 6 || p == 17) && (bits & (i3s | i1p | i3p))) return nullptr;
    // Rows 22 and 27 go with no imperative. Each of the following pairs needs its own person: 23
    // or 28, for example, passes only with the second singular bit 0x200000.
    if (p == 22 || p == 27) return nullptr;
    if ((p == 23 || p == 28) && !(bits & i2s)) return nullptr;
    if ((p == 24 || p == 29) && !(bits & i1p)) return nullptr;
    if ((p == 25 || p == 30) && !(bits & i2p)) return nullptr;
    if ((p == 26 || p == 31) && !(bits & (i3s | i3p))) return nullptr;
  }
  if (q >= 0) sense = app(g, sense, readterm(g, cl_str[q]));
  return app(g, sense, readterm(g, cl_str[p]));
}

namespace {

// A noun's diminutive keeps the gender of a base in -o or -a: casa casita,
// caso casito (casita is not caso's), mano manita, problema problemita.
bool wrong_diminutive(int M, cst base, bool feminine) {
  // Outside the noun classes 901 to 951, or without a base, there is no gender to compare and
  // nothing is refused.
  if (M < 901 || M > 951 || !base || !*base) return false;
  wchar_t last = base[std::wcslen(base) - 1];
  // Odd noun classes are masculine and even ones feminine, as in lbasefeas. A base in -o of an
  // even class, or in -a of an odd one, is therefore never refused.
  bool masculine = M & 1;
  return (last == L'o' && masculine && feminine) || (last == L'a' && !masculine && !feminine);
}

// The working values of one affixop call.
struct Apply {
  sgh* g;
  int pos;
  const affix* a;
  list* rest;
  st* stem;
  term** sense;
  // The affix code and the sense's class number; M stays 0 when the sense gives no class.
  int c = 0, M = 0;
  Pos P = NONE;
  bool multi = false;
  // Atoms for complete to append in this order, -1 meaning none: verb form, number, gender. newpos
  // is the head atom of a sense that changes its part of speech.
  int F = -1, N = -1, G = -1, newpos = -1;
  // Inflection bits with the values of make_mor; zero means that no number is appended to the
  // sense.
  uint32_t B = 0;
  // E is the derived sense made by complete; S is the string that goes into a sense rebuilt under
  // newpos.
  term* E = nullptr;
  cst S = nullptr;

  void add(int atom) { *sense = appa(g, *sense, atom); }
  bool holds(int atom) const { return amember(atom, *sense); }
  int nominal();
  int verb();
  int lexverb();
  int deriv();
  int complete();
  void ven_form(int gender, bool plural) {
    // Setting F also keeps complete from marking the participle as finite.
    F = a_ven;
    G = gender;
    B |= plural ? 0x10 : 0x8;
    add(plural ? a_pl : a_sg);
  }
};

int Apply::nominal() {
  // These classes accept whatever affix reaches this point, with no change of number or gender
  // here.
  if (in(M, {941, 942, 949, 950, 951})) return complete();
  if (ispluralcode(c)) {
    const NounEnd& r = *noun_end(c);
    // A plural ending fits the class in either column of its row. The second column is also read
    // as a gender when it is 1, 2 or 3; otherwise the parity of the class decides.
    if (M != r.cls && M != r.second) return 0;
    *sense = Aremove(PR(g), a_sg, *sense);
    *sense = Aremove(PR(g), a_m, *sense);
    *sense = Aremove(PR(g), a_f, *sense);
    if (r.second == 1) add(a_m);
    else if (r.second == 2) add(a_f);
    else if (r.second == 3) add(a_m), add(a_f);
    else add((M & 1) ? a_m : a_f);
    N = a_pl;
    return complete();
  }
  if (isgendercode(c)) {
    const NounEnd& r = *noun_end(c);
    // A gender ending must match the class exactly. It leaves the number alone, and only a second
    // column of 2 changes the gender.
    if (M != r.cls) return 0;
    if (r.second == 2) {
      add(a_f);
      *sense = Aremove(PR(g), a_m, *sense);
    }
    return complete();
  }
  if (c == 173) {  // an irregular plural: the base's number goes
    *sense = Aremove(PR(g), a_sg, *sense);
    N = a_pl;
    return complete();
  }
  return 0;
}

// Classes whose verbs have their forms listed in the lexicon (ser, ir,
// estar, haber of existence, dar, oír): their forms are read from the
// lexicon, and the class's own endings hold only the forms it does not
// list (sed, estad).
bool lexicon_inflected(int M) { return in(M, {19, 30, 31, 35, 50, 51}); }

// Classes whose irregular forms the lexicon may list beside the forms the
// endings read: an inflection element of such a verb is read by its own
// inflection atoms.
bool lists_forms(int M) { return lexicon_inflected(M) || in(M, {24, 27, 34, 37, 38, 41, 42, 43, 44, 45, 46, 47, 48}); }

int Apply::verb() {
  // A class with a gerund or participle of its own takes no regular one
  // (pudiendo, not podiendo; dicho, not decido).
  if ((c == 140 || c == 141) &&
      in(M, {11, 12, 13, 17, 18, 19, 20, 26, 29, 32, 38, 39, 40, 43, 47, 72, 73, 76, 77, 81, 99, 100}))
    return 0;
  // These classes are refused the regular participle endings as well, before the general rules
  // below could accept them.
  if (c >= kPart && c <= kPartLast && in(M, {21, 22, 23, 24, 25, 26, 37, 38, 40, 41, 99, 101, 104})) return 0;
  // Noun and adjective endings on a sense that is already a participle: 125 makes a singular, 67
  // and 68 a plural, and the gender comes from the ending's row.
  if (in(c, {67, 125, 68}) && in(M, {21, 22, 23, 25, 26, 39, 41, 99, 101, 102, 104}) && holds(a_ven)) {
    F = a_ven;
    *sense = ven_adj_gender(g, c, *sense);
    B |= c == 125 ? 0x8 : 0x10;
    add(c == 125 ? a_sg : a_pl);
    return complete();
  }
  if (lexicon_inflected(M) && isverbcode(c)) {
    B = semi_vcode(M, c);
    return B ? complete() : 0;
  }
  // The range test comes first because M indexes base_vclass. Classes without a conjugation from 1
  // to 3, and the codes of listed forms, are left to lexverb.
  if (M < 0 || M > 107 || base_vclass[M] < 1 || base_vclass[M] > 3 || lexicon_inflected(M) ||
      (lists_forms(M) && c >= 160 && c <= 172) || in(c, {164, 166, 167}))
    return lexverb();
  int conj = base_vclass[M];
  // The conjugations own overlapping code ranges: 239 to 272 serve both the second and the third,
  // while 176 to 223 belong to the first alone.
  bool own = conj == 1 ? (c >= 176 && c <= 223) : conj == 3 ? (c >= 239 && c <= 286) : (c >= 224 && c <= 272);
  if (own) {
    B = verb_ends[c - kVerbFirst].bits;
    // A regular ending is refused where the class has an irregular form in its place.
    return is_semi(c, M, B) ? 0 : complete();
  }
  // The ending is not the conjugation's own, but the class may still use it; zero means it does
  // not.
  B = semi_vcode(M, c);
  // A class's own gerund is a gerund like the regular ones: not finite,
  // and it takes enclitics (pidiéndolo).
  if (B == 0x20) F = a_ving;
  if (B) return complete();
  if (conj == 1) {
    // In codes 148 to 151 an odd code is feminine and 150 upward is plural, so 151 is a feminine
    // plural.
    if (c == 140) F = a_ving;
    else if (c >= 148 && c <= 151) ven_form(c & 1 ? a_f : a_m, c >= 150);
    else return 0;
    return complete();
  }
  if (c >= 141 && c <= 143) F = a_ving;
  else if (c >= kPart && c <= kPartLast && !(c >= 148 && c <= 151)) {
    // The endings run in groups of four, so k = 3 gives a feminine plural.
    int k = (c - kPart) % 4;  // ito ita itos itas, ado ..., ido ..., ído ...
    ven_form(k & 1 ? a_f : a_m, k >= 2);
  } else {
    return 0;
  }
  return complete();
}

int Apply::lexverb() {
  if (*stem && !std::wcscmp(*stem, L"haber")) {
    // The sense is written out as text so that the markers are found at any depth. A sense of
    // haber that carries both its name and the matching no_ marker is refused.
    std::wstring t = Term_st(g, SR(g), *sense);
    auto has = [&](const wchar_t* s) { return t.find(s) != std::wstring::npos; };
    if ((has(L"sn have_perf") && has(L"no_have_perf")) || (has(L"sn haberex") && has(L"no_haberex"))) return 0;
  }
  for (term* l = *sense; ispair(l); l = l->cdr)
    if (ateq(car(l->car), a_mor)) {
      int gender;
      // Only the first such element is read; its atoms become the bits of the listed form.
      make_mor(cdr(l->car), &B, &gender);
      if (gender >= 0) add(gender);
      break;
    }
  if (holds(a_pl)) B |= 0x10;
  switch (c) {
    case 160: case 161: case 162:
      // These three endings need a participle: 160 is feminine singular, 161 feminine plural and
      // 162 masculine plural.
      if (!holds(a_ven)) return 0;
      B |= c == 160 ? 0x8 : 0x10;
      add(c == 160 ? a_sg : a_pl);
      add(c == 162 ? a_m : a_f);
      break;
    case 163: F = a_ved; break;
    case 164: {
      add(a_ven);
      // A listed participle does not tell its gender and number, so they are read from the word in
      // the chart, provided pos lies inside it.
      token* t = (pos > 0 && pos < kChartPos) ? g->chart.wtok[pos] : nullptr;
      std::wstring w = (t && t->word) ? t->word : L"";
      // With a derivational affix still to come, the word's last letter is not the participle's
      // own, so masculine singular is assumed.
      if (rest && isderiv(static_cast<const affix*>(rest->p))) {
        add(a_sg), add(a_m);
      } else if (t && w.size() > 2) {
        // The last letters decide: dicha is feminine singular, and dichas, with a before its s,
        // feminine plural. A word with another last letter gets neither.
        if (w.size() > 2 && w.back() == L'o') B |= 0x8, add(a_sg), add(a_m);
        else if (w.size() > 2 && w.back() == L'a') B |= 0x8, add(a_sg), add(a_f);
        else if (w.size() > 2 && w.back() == L's') B |= 0x10, add(a_pl), add(w[w.size() - 2] == L'o' ? a_m : a_f);
      } else if (B & 0x10) {
        add(a_pl);
      } else {
        B |= 0x8;
        add(a_sg);
      }
      break;
    }
    case 165: F = a_veden; break;
    case 166: add(a_ving); break;
    // The general irregular mark is used only when the sense gave no inflection bits.
    case 167: if (B == 0 && F < 0) F = a_virreg; break;
    case 168: F = a_vsg; break;
    case 169: F = a_vpl; break;
    case 170: F = a_vpers1; break;
    case 171: F = a_vpers2; break;
    case 172: F = a_vpers3; break;
    default: return 0;
  }
  return complete();
}

int Apply::deriv() {
  MorphSt* m = morphst(g);
  if (m && m->found) return 0;
  if (c <= 1463) {
    if (P != NOMINAL && P != ADJ) return 0;
    // Each kind has four codes, with odd ones feminine: 1455 is a feminine plural augmentative.
    bool plural = in(c, {1450, 1451, 1454, 1455, 1458, 1459, 1462, 1463});
    if (P == NOMINAL && c >= 1456 && wrong_diminutive(M, *stem, c & 1)) return 0;
    if (plural) add(a_pl);
    if (c & 1) add(a_f);
    cst kind = c <= 1451 ? L"superlative" : c <= 1455 ? L"augmentative" : L"diminutive";
    *sense = insert_after_head(g, *sense, strlist(g, kind));
    *sense = insert_after_head(g, *sense, readterm(g, L"(ev 5)"));
    return complete();
  }
  if (isprefixcode(c)) {
    std::wstring p = prefix_text(c);
    // Prefixes go on nouns, adjectives and verbs, except that ultra- does not go on verbs.
    if (P != NOMINAL && P != ADJ && !(P == VERB && p != L"ultra")) return 0;
    if ((p == L"pre" && *stem && !std::wcscmp(*stem, L"preferir")) ||
        (p == L"re" && *stem && !std::wcscmp(*stem, L"sultán")))
      return 0;
    std::wstring mark = p + L"_prefixed";
    // Both insertions go right after the head, so here the ev element ends up before the mark, and
    // in the other branch after it.
    if (p == L"trans" || p == L"bi") {
      *sense = insert_after_head(g, *sense, strlist(g, mark.c_str()));
      *sense = insert_after_head(g, *sense, readterm(g, L"(ev 5)"));
    } else {
      *sense = insert_after_head(g, *sense, readterm(g, L"(ev 10)"));
      *sense = insert_after_head(g, *sense, strlist(g, mark.c_str()));
    }
    return complete();
  }
  if (c == kMente) {
    if (P != ADJ) return 0;
    // complete builds a new adverb sense from these two values instead of extending the adjective.
    newpos = a_adv;
    S = L"st_manner";
    return complete();
  }
  return 0;
}

int Apply::complete() {
  // Either of the two imperfect variants also counts as imperfect: 0x80000 becomes 0x80800.
  if (B & (0x80000 | 0x100000)) B |= 0x800;
  // A prefix leaves the clitic to the verb ending or, on an infinitive, to
  // the clitic's own step.
  if (next_is_clitic(rest) && !isprefixcode(c)) {
    // The mask 0x3e00000 joins the five imperative bits. Apart from these, only a gerund can carry
    // a clitic here.
    if (!(F == a_ving || holds(a_ving) || (B & 0x3e00000))) return 0;
    term* s = enrich_clit(g, *sense, code_of(next_clitic(rest)), B, F);
    if (!s) return 0;
    *sense = s;
    // Clears person, number, the simple tenses, indicative and subjunctive, which leaves the
    // imperative bits to describe the form.
    B &= ~0x61e1fu;
  }
  // A prefix keeps the verb form it was put on (reabrirlo, recalentando).
  bool keeps_form = isprefixcode(c) && (holds(a_vinf) || holds(a_ving) || holds(a_vfin));
  if (P == VERB && c != 164 && c != 166 && F != a_ving && F != a_ven && !keeps_form) {
    add(a_vfin);
    // A present, past, imperfect, future or conditional that is not subjunctive is indicative:
    // 0x20c becomes 0x2020c.
    if (!isclitic(c) && !(B & 0x40000) && (B & 0x9e00)) B |= 0x20000;
  }
  if (isderivcode(c)) {
    cst t = (a->text && a->kind == 0) ? a->text : L"";
    // The stem records the derivation, prefix first: re+abrir.
    if (a->kind == 0) *stem = Stcn(SR(g), {t, L"+", *stem});
    else *stem = Stcn(SR(g), {*stem, L"+", a->text ? a->text : L""});
    E = mknewsense(g, *sense, a, nullptr, 0);
  }
  if (newpos >= 0) {
    // The rebuilt sense has a single atom as its head, so a sense headed by a list is refused.
    if (multi) return 0;
    term* s = nullptr;
    if (E) s = app(g, s, E);
    s = app(g, s, S_t(PR(g), SR(g), S));
    *sense = Cons(PR(g), A(g, newpos), s);
  } else if (E) {
    rplsense(g, sense, E);
  }
  // The gathered atoms go on last, because the steps above may have replaced the whole sense.
  if (F >= 0) add(F);
  if (N >= 0) add(N);
  if (G >= 0) add(G);
  if (B) {
    // A sense marked p3s drops the first person, so an ending shared by both persons, 0x5, is left
    // as 0x4.
    if (has_text(g, *sense, L"p3s")) B &= ~1u;
    *sense = app(g, *sense, Xint_t(PR(g), static_cast<int>(B)));
  }
  return 1;
}

}  // namespace

}  // namespace qx::es

namespace qx {

using namespace es;

term* lbasefeas(sgh* g, int, cst, term* sense, list* affixes, int* keep) {
  bool multi;
  int A0 = first_atom(sense, &multi);
  if (A0 < 0) return nullptr;
  bool clit = next_is_clitic(affixes);
  // Only a verb can carry a clitic. Other bases get no features, and *keep is cleared unless the
  // sense is headed by a list.
  if (clit && A0 != a_v) {
    if (!multi) *keep = 0;
    return nullptr;
  }
  int M = -1;
  get_mor_code(sense, &M);
  if (A0 != a_n && M < 901) {
    if (M == 210 || M == 310) return atoms(g, {a_m, a_f, a_sg});
    if (A0 != a_adj && !(M >= 201 && M <= 399) && !(M >= 501 && M <= 599)) {
      if (A0 == a_propn) return amember(a_f, sense) ? nullptr : atoms(g, {a_m});
      // A verb's base form is its infinitive, but only when it stands bare or with a clitic next;
      // with another affix the ending supplies the form.
      if (A0 == a_v && (!affixes || clit) && M >= 1 && M <= 107) return atoms(g, {a_vinf});
      return nullptr;
    }
    if (M == 211) return atoms(g, {a_sgpl, a_m, a_f});
    // For example, 206 gives plural masculine, while 508 gives a_sgpl with both genders, as it is
    // also in the list below.
    int num = (M == 508 || M == 509) ? a_sgpl : (M == 206 || M == 306) ? a_pl : a_sg;
    term* out = atoms(g, {num, a_m});
    if (in(M, {201, 209, 301, 309, 503, 505, 506, 508, 514, 516, 518, 520, 524, 525, 526, 533, 551}))
      out = appa(g, out, a_f);
    return out;
  }
  term* out;
  if (in(M, {953, 960, 962, 967})) out = atoms(g, {a_m, a_f});
  else if (in(M, {954, 956, 964, 966, 952})) out = atoms(g, {a_m});
  else out = atoms(g, {(M & 1) ? a_m : a_f});
  if (in(M, {903, 904, 960})) return appa(g, out, a_sgpl);
  if (in(M, {907, 908})) return appa(g, out, a_pl);
  // A sense listed as plural only must not receive the singular as well.
  if (in(M, {941, 942, 949, 950, 951}) && amember(a_pl, sense) && !amember(a_sg, sense)) return out;
  return appa(g, out, a_sg);
}

int affixop(sgh* g, int pos, const affix* a, list** rest, st* stem, term** sense) {
  if (!a || !sense) return 0;
  Apply s{g, pos, a, rest ? *rest : nullptr, stem, sense};
  s.c = a->code;
  int A0 = first_atom(*sense, &s.multi);
  s.P = pos_of(A0);
  if (s.P == NONE) return 0;
  // At most two affixes, or a verb form, its prefix and its clitic.
  int more = length(s.rest);
  // The longer chain is allowed only as this verb ending, then a prefix, then a clitic.
  if (more > 1 && !(more == 2 && isprefixcode(code_of(s.rest)) && isclitic(code_of(s.rest->next)))) return 0;
  if (isclitic(s.c)) {
    // On a finite form or gerund the clitic was already added by complete during the ending's
    // step, so it passes unchanged. Only an infinitive receives its pronoun here.
    if (!amember(a_vinf, *sense)) return 1;
    if (s.rest) return 0;
    term* e = enrich_clit(g, *sense, s.c, 0, -1);
    if (!e) return 0;
    *sense = e;
    return 1;
  }
  if (s.c == kConsigo && s.P == PREP && !s.multi) {
    *sense = app(g, *sense, readterm(g, L"(enclitic se (noun pron perspron (sn se1) pers3 sg pl m f nom acc"
                                        L"                              dat procprn encprn reflprn objpprn)))"));
    return 1;
  }
  if (s.c == kVamonos && !s.multi) {
    s.add(a_vfin);
    s.add(a_vimpr1pl);
    *sense = app(g, *sense, readterm(g, L"(enclitic nosotros (pron perspron h (sn nosotros1) def dat pers1 pl f m))"));
    return 1;
  }
  if (next_is_clitic(s.rest) && s.P != VERB) return 0;
  get_mor_code(*sense, &s.M);
  if (s.P == ADV || s.P == PREP || s.P == OTHER) return 0;
  // Derivation comes before the split by word class, since a prefix may go on a verb as well as a
  // noun or adjective.
  if (isderivcode(s.c)) return s.deriv();
  if (s.P == VERB) return s.verb();
  return s.nominal();
}

// A form read as two or all three of noun, verb and adjective (limpio,
// casa, cubierta) carries that mix on each of its readings, so that rules
// can keep such a form from filling where its other reading fits better.
list* es::mark_pos_homographs(sgh* g, list* readings) {
  enum : unsigned { kNoun = 1, kVerb = 2, kAdj = 4 };
  unsigned seen = 0;
  // The list alternates, with each reading's sense in the second cell of a pair, so the walk goes
  // two cells at a time.
  for (list* l = readings; l && l->next; l = l->next->next) {
    bool multi = false;
    int a = first_atom(static_cast<term*>(l->next->p), &multi);
    // Senses headed by a list do not count towards the mix, though the loop below marks them too.
    if (multi) continue;
    if (a == a_n) seen |= kNoun;
    else if (pos_of(a) == VERB) seen |= kVerb;
    else if (a == a_adj) seen |= kAdj;
  }
  // Noun with adjective alone gives no mark; a verb reading must be among them.
  cst mark = seen == (kNoun | kVerb | kAdj) ? L"adjnounverb"
             : seen == (kAdj | kVerb)       ? L"adjverb"
             : seen == (kNoun | kVerb)      ? L"nounverb"
                                            : nullptr;
  if (!mark) return readings;
  for (list* l = readings; l && l->next; l = l->next->next)
    l->next->p = insert_after_head(g, static_cast<term*>(l->next->p), S_t(PR(g), SR(g), mark));
  return readings;
}

int inflectelem(sgh* g, term* sense, st* base, const affix** a) {
  static const int kElems[][2] = {{a_ved, 163},  {a_ven, 164},  {a_veden, 165},  {a_ving, 166}, {a_virreg, 167},
                                  {a_vsg, 168},  {a_vpl, 169},  {a_vpers1, 170}, {a_vpers2, 171}, {a_vpers3, 172},
                                  {a_npl, 173},  {a_compar, 174}, {a_superl, 175}};
  term* e = car(sense);
  // An inflection element is a list at the head of the sense, holding the kind of form and then
  // the base.
  if (!ispair(e)) return 0;
  int h = t_a(car(e));
  for (auto& k : kElems)
    if (k[0] == h) {
      *base = Aterm_st(g, 0, SR(g), cadr(e));
      *a = affixspec(k[1]);
      return 1;
    }
  return 0;
}

}  // namespace qx
#endif  // QX_SRC_ES
