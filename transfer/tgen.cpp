// Target-neutral generation services: mrph_feas, the default target
// features, gen_num and the case changes of output words.
#include "transfer/tgen.h"

#include <cstdio>
#include <cwchar>
#include <initializer_list>
#include <string>

#include "base/atname.h"
#include "base/feas.h"
#include "base/langblock.h"
#include "base/records.h"
#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/term.h"
#include "base/wstr.h"
#include "parser/parser.h"
#include "parser/filltest.h"
#include "transfer/tfatoms.h"
#include "transfer/thooks.h"
#include "transfer/tmodule.h"
#include "transfer/tnode.h"

namespace qx {

// Supplies the generation steps that do not depend on the target language. x_fea_default takes a
// feature atom to one of the dflt_ helpers, which read the source phrase through a FeaCtx. gen_num
// splits a number into digits and hands them to the lit_num or ord_num hook, and writes figures
// when the hook gives no term. The case functions rest on upshift and dnshift, which look in the
// language block's extra letters after ASCII. New terms and strings are built in the session's
// ptStorage and stStorage, while decap, do_all_cap and cap1 change their text in place.
term* mrph_feas(sgh* g, term* t, term* feas) {
  if (isint(t) || isdouble(t)) return t;
  if (ispair(t)) {
    term* h = car(t);
    if (ateq(h, a_num) || ateq(h, a_lnum) || ateq(h, a_olnum) || ateq(h, tf_ui)) return t;
  }
  return mrphfeas(g, t, feas);
}

// ---- Default target features ----

namespace {

// src may be null. has() and verb() then answer 0, so a helper that does not test src itself still
// ends in its fallback value.
struct FeaCtx {
  sgh* g;
  phrase* src;
  int has(int atom) const { return src && Hasffea(g, &src->fea, atom); }
  int verb() const { return src && feapos(&src->fea) == a_verb; }
};

// The value of the first atom of the list the source has; dflt when none.
int first_of(const FeaCtx& c, std::initializer_list<int> atoms, int dflt) {
  for (int a : atoms)
    if (c.has(a)) return a;
  return dflt;
}

int dflt_person(const FeaCtx& c) {
  if (!c.src) return a_pers3;
  if (!kSpanishSource) return c.has(a_pers1) ? a_pers1 : a_pers3;
  if (!c.verb()) return first_of(c, {a_pers1, a_pers2}, a_pers3);
  // The first match wins, so a form marked both vpers1 and vpers3 counts as pers1. vimpr3pl has no
  // row because the final return already gives pers3.
  static const int kVerb[][2] = {{a_vpers1, a_pers1},   {a_vpers2, a_pers2},   {a_vpers3, a_pers3},
                                 {a_vimpr2sg, a_pers2}, {a_vimpr3sg, a_pers3}, {a_vimpr1pl, a_pers1},
                                 {a_vimpr2pl, a_pers2}};
  for (auto& e : kVerb)
    if (c.has(e[0])) return e[1];
  return a_pers3;
}

// The sg and pl pair has to be tested first: first_of alone would answer pl for a noun marked with
// both.
int noun_number(const FeaCtx& c) {
  if (c.has(a_sg) && c.has(a_pl)) return a_sgpl;
  return first_of(c, {a_sgpl, a_pl}, a_sg);
}

// For a Spanish verb the finite number atoms come first, then the imperatives. A past participle
// with none of these takes its number from the noun atoms sg, pl and sgpl.
int dflt_number(const FeaCtx& c) {
  if (!c.src) return a_sg;
  if (!kSpanishSource || !c.verb()) return noun_number(c);
  if (c.has(a_vsg) && c.has(a_vpl)) return a_sgpl;
  if (c.has(a_vpl)) return a_pl;
  if (c.has(a_vsg) || c.has(a_vimpr2sg) || c.has(a_vimpr3sg)) return a_sg;
  if (c.has(a_vimpr1pl) || c.has(a_vimpr2pl) || c.has(a_vimpr3pl)) return a_pl;
  if (c.has(a_ven)) return noun_number(c);
  return a_sg;
}

int dflt_gender(const FeaCtx& c) {
  // With source language 5 only a proper noun goes on to the gender tests; anything else, a null
  // source included, gets 0.
  if (kSourceLang == 5 && !c.has(a_propn)) return 0;
  if (!kSpanishSource && c.src) {
    // These atoms are looked up in the phrase's extra list, not in the feature set that has()
    // reads. The Isa tests further down run only when nothing is found here.
    for (int a : {a_f, a_m, a_nt})
      if (has_sfea(c.g, c.src, a)) return a;
  }
  if (kSpanishSource) {
    if (c.has(a_f) && c.has(a_m)) return a_mf;
    if (c.has(a_f)) return a_f;
    if (c.has(a_m)) return a_m;
  }
  if (!c.src) return 0;
  if (Isa(c.g, c.src, L"f")) return a_f;
  if (Isa(c.g, c.src, L"m")) return a_m;
  if (Isa(c.g, c.src, L"nt")) return a_nt;
  return 0;
}

// The slot decides before the source's own case atoms do. Those are read only for a Spanish source
// in a slot not named here, and acc then wins over nom, dat and gen.
int dflt_case(const FeaCtx& c, int slot) {
  if (slot == a_subj) return a_nom;
  if (slot == a_iobj) return a_dat;
  if (slot == a_obj || slot == a_comp) return a_acc;
  if (!kSpanishSource) return a_nom;
  if (slot == a_nprep) return a_dat;
  return first_of(c, {a_acc, a_nom, a_dat, a_gen}, a_nom);
}

int dflt_mood(const FeaCtx& c) {
  if (!c.src) return a_vind;
  if (!kSpanishSource) return first_of(c, {a_vimpr, a_q}, a_vind);
  // Subjunctive is tested before indicative, so a form marked with both is generated as
  // subjunctive.
  if (c.has(a_vsbjnc)) return a_vsbjnc;
  if (c.has(a_vind)) return a_vind;
  for (int a : {a_vimpr2sg, a_vimpr3sg, a_vimpr1pl, a_vimpr2pl, a_vimpr3pl, a_vimpr})
    if (c.has(a)) return a_vimpr;
  return a_vind;
}

int dflt_vinfl(const FeaCtx& c, tnode* node) {
  if (!c.src) return a_vfin;
  // The 0 passed as default means "none found" and lets the parser's net and the infinitive test
  // decide. As vfin is in the list, a form marked both vfin and vinf stays finite.
  int v = kSpanishSource ? first_of(c, {a_gerund, a_ven, a_ving, a_vfin}, 0) : first_of(c, {a_ven, a_ving, a_vfin}, 0);
  if (v) return v;
  Net* net = pnet(c.g);
  int pos = node ? node->position : 0;
  // The range tests must stay ahead of the array read, since position indexes net->opt directly.
  if (net && pos >= 0 && pos < kNetNodes && net->opt[pos] == a_binf) return a_binf;
  return c.has(a_vinf) ? a_vinf : a_vfin;
}

int dflt_tense(const FeaCtx& c) {
  if (!c.src) return a_vpres;
  if (!kSpanishSource) return c.has(a_vpast) ? a_vpast : a_vpres;
  // The order settles ambiguous forms: one marked both vpres and vpast is present. The three
  // imperfect atoms all come out as vimperf.
  if (c.has(a_vpres)) return a_vpres;
  if (c.has(a_vcond)) return a_vcond;
  if (c.has(a_vpast)) return a_vpast;
  if (c.has(a_vimperf) || c.has(a_vimperf1) || c.has(a_vimperf2)) return a_vimperf;
  return first_of(c, {a_vfut, a_vperf, a_vpluperf}, a_vpres);
}

}  // namespace

int x_fea_default(sgh* g, int fea, tnode* node) {
  FeaCtx c{g, node ? node->source : nullptr};
  int slot = node ? node->slot : -1;
  auto is = [&](TfAtom a) { return fea == a; };
  if (is(tf_Person)) return dflt_person(c);
  if (is(tf_Formality)) return tf_formal;
  if (is(tf_Number)) return dflt_number(c);
  if (is(tf_Gender)) return dflt_gender(c);
  if (is(tf_Case)) return dflt_case(c, slot);
  if (is(tf_Mood)) return dflt_mood(c);
  if (is(tf_VInfl)) return dflt_vinfl(c, node);
  if (is(tf_Tense)) return dflt_tense(c);
  if (is(tf_Voice)) return c.has(a_vpass) ? a_vpass : tf_vact;
  if (is(tf_Utter)) return kSpanishSource && c.has(a_q) ? a_q : 0;
  if (is(tf_NType)) return first_of(c, {a_cn, a_propn, a_num, a_pron}, 0);
  if (is(tf_DType)) return first_of(c, {a_def, a_indef, a_reflprn}, 0);
  if (is(tf_WK_ST)) return tf_strng;
  if (is(tf_Definite)) return a_F;
  if (is(tf_PCS)) return first_of(c, {a_compar, a_superl}, tf_posi);
  if (is(tf_HasWh)) {
    // whnom counts only when the phrase is a noun, whereas wh counts for any part of speech.
    if (c.has(a_wh) || (c.src && feapos(&c.src->fea) == a_noun && c.has(a_whnom))) return a_T;
    return a_F;
  }
  return 0;
}

// ---- Numbers ----

namespace {

// The largest finite double has 309 digits before the point, so this limit leaves room to spare.
// The digit array in gen_num is sized from it.
inline constexpr int kMaxDigits = 497;

st term_text(sgh* g, term* t) { return t ? Aterm_st(g, 1, &g->stStorage, t) : nullptr; }

term* strterm(sgh* g, cst s) { return S_t(&g->ptStorage, &g->stStorage, s); }

// An English ordinal in figures ("22nd"): the ord_digit hook's term for
// the digits; 0 for anything else, and always in the Spanish-source library.
term* get_onum(sgh* g, cst s) {
  if (kSpanishSource || !s) return nullptr;
  size_t n = std::wcslen(s);
  // At least one character must precede the two-letter ending, and at most 254 may, so that they
  // fit in digits[256] with the closing 0.
  if (n < 3 || n - 2 > 254) return nullptr;
  cst end = s + n - 2;
  static const wchar_t* const kEnds[] = {L"th", L"st", L"nd", L"rd"};
  bool ok = false;
  for (cst e : kEnds) ok = ok || std::wcscmp(end, e) == 0;
  if (!ok) return nullptr;
  for (cst p = s; p < end; ++p)
    if (!((*p >= L'0' && *p <= L'9') || *p == L',' || *p == L'.')) return nullptr;
  wchar_t digits[256];
  std::wmemcpy(digits, s, n - 2);
  digits[n - 2] = 0;
  return thooks(g).ord_digit(g, digits);
}

// A (num x) term is unwrapped first. Text that does not start with a digit gives back t itself, so
// "$5" is left alone, while "22nd" goes through the ordinal hook as "22".
term* figures(sgh* g, term* t) {
  term* x = ispair(t) && ateq(car(t), a_num) ? cadr(t) : t;
  st s = term_text(g, x);
  if (!s || !(*s >= L'0' && *s <= L'9')) return t;
  if (term* o = get_onum(g, s)) return o;
  return strterm(g, s);
}

// The number word after the target's word for "one", if it starts so.
cst after_one(int lang, cst text) {
  // Longer forms must come before their own prefixes, because the first match is taken. If "ein"
  // stood first, "eine Million" would leave "e Million" instead of "Million".
  static const wchar_t* const kDe[] = {L"eine ", L"eine", L"ein ", L"ein", nullptr};
  static const wchar_t* const kEsIt[] = {L"uno ", L"uno", L"un ", L"un", nullptr};
  static const wchar_t* const kFr[] = {L"une ", L"une", L"un ", L"un", nullptr};
  static const wchar_t* const kEn[] = {L"one ", L"one", nullptr};
  const wchar_t* const* p = lang == 8 ? kDe : lang == 21 || lang == 13 ? kEsIt : lang == 7 ? kFr : lang == 5 ? kEn : nullptr;
  for (; p && *p; ++p) {
    size_t k = std::wcslen(*p);
    if (std::wcsncmp(text, *p, k) == 0) return text + k;
  }
  return nullptr;
}

// The word stands in for the number's leading "one". For target 8, "ein" with "einhundert" gives
// "ein Hundert": the prefix is dropped and the rest is capitalised. The index test covers a number
// that is nothing but "one", where no letter follows.
term* with_word(sgh* g, term* word, term* num) {
  st w = term_text(g, word);
  st text = term_text(g, num);
  if (!w) w = emptyst();
  if (!text) text = emptyst();
  std::wstring out(w);
  out += L' ';
  if (cst rest = after_one(g->tgtlang, text)) {
    size_t at = out.size();
    out += rest;
    if (g->tgtlang == 8 && at < out.size()) out[at] = static_cast<wchar_t>(tuUpper(out[at]));
  } else {
    out += text;
  }
  return strterm(g, out.c_str());
}

}  // namespace

term* gen_num(sgh* g, term* t, int type, int* flag) {
  // This return leaves *flag untouched, as do the early ones below, so the caller must set it
  // beforehand.
  if (type == a_num) return figures(g, t);
  int len = tlength(t);
  // The value is the second item of a two-item term, or the third of a three-item one, whose
  // second item is then a word to put before the number.
  term* vt = len == 2 ? cadr(t) : len == 3 ? car(cddr(t)) : nullptr;
  if (!ispair(t) || !isdouble(vt)) return t;
  double v = term_double(vt);
  if (v < 0) return cadr(t);
  char buf[600];
  std::snprintf(buf, sizeof buf, "%fx", v);
  int digits[kMaxDigits + 2] = {};
  int k = 0;
  const char* stop = buf;
  while (stop - buf < 499 && *stop && *stop != '.' && *stop != 'x') ++stop;
  // Digits are stored from the units up: 1234.5 gives 4, 3, 2, 1, and n = 3 is the index of the
  // leading digit. The fraction is dropped.
  for (const char* p = stop; p > buf && k < kMaxDigits;) digits[k++] = *--p - '0';
  if (k == 0) digits[k++] = 0;
  int n = k - 1;
  // 150 has n = 2 and 1000 has n = 3, both with leading digit 1, so the flag becomes 1; 250 sets
  // it to 0. For 12, n is 1 and the flag keeps its old value.
  if (n == 0 || n == 2 || n % 3 == 0) *flag = digits[n] == 1;
  term* r = type == a_lnum ? thooks(g).lit_num(g, digits, n) : thooks(g).ord_num(g, digits, n);
  // The default hooks return null, so this branch serves any target without number words; %f then
  // writes 5 as "5.000000".
  if (!r) {
    wchar_t w[700];
    if (len == 3) {
      st word = term_text(g, cadr(t));
      std::swprintf(w, 700, L"%ls %f", word ? word : L"", v);
    } else {
      std::swprintf(w, 700, L"%f", v);
    }
    return strterm(g, w);
  }
  return len == 3 ? with_word(g, cadr(t), r) : r;
}

// ---- Case ----

wchar_t upshift(sgh* g, wchar_t c) {
  unsigned b = static_cast<unsigned>(c) & 0xFF;
  if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z')) return static_cast<wchar_t>(tuUpper(c));
  if (LangBlock* lb = langblock(g)) {
    // xlower and xupper are parallel arrays: the index found in one picks the partner letter in
    // the other.
    int i = char_idx(g, c, lb->xlower);
    if (i >= 0) return lb->xupper[i];
  }
  return static_cast<wchar_t>(Ltupper(c));
}

wchar_t dnshift(sgh* g, wchar_t c) {
  unsigned b = static_cast<unsigned>(c) & 0xFF;
  if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z')) return static_cast<wchar_t>(tuLower(c));
  if (LangBlock* lb = langblock(g)) {
    int i = char_idx(g, c, lb->xupper);
    if (i >= 0) return lb->xlower[i];
  }
  return static_cast<wchar_t>(Ltlower(c));
}

st decap(sgh* g, st s) {
  if (s && *s) *s = dnshift(g, *s);
  return s;
}

void do_all_cap(sgh* g, st s) {
  for (; s && *s; ++s) *s = upshift(g, *s);
}

// Recursion follows the car down to the first atom. Pairs on that path are built anew and share
// their old tails, so the original list cells are not changed.
term* cap2(sgh* g, term* t) {
  if (!t) return nullptr;
  if (ispair(t)) return Cons(&g->ptStorage, cap2(g, car(t)), cdr(t));
  st s = Aterm_st(g, 0, &g->stStorage, t);
  if (!s || !*s) return t;
  *s = upshift(g, *s);
  return St_term(g, &g->ptStorage, &g->stStorage, s);
}

namespace {

int all_upper(cst s) {
  for (; *s; ++s)
    if (!Lizupper(*s)) return 0;
  return 1;
}

}  // namespace

void cap1(sgh* g, tnode* node, int sentstart) {
  if (!node) return;
  if (!node->sense || !*node->sense) {
    term* t = node->term;
    if (!t) return;
    node->sense = ispair(t) ? Term_st(g, &g->stStorage, t) : Aterm_st(g, 0, &g->stStorage, t);
    if (ispair(t)) node->term = Cons(&g->ptStorage, cap2(g, car(t)), cdr(t));
  }
  int cz = 0;
  valvat(tf_Cap_z, node->features, &cz);
  cst src = node->source && node->source->head ? node->source->head->word : nullptr;
  bool lowsrc = src && *src && Lizlower(*src);
  if (cz == tf_lowerc) return;
  if (cz == tf_mimics && lowsrc) return;
  // The _mid values hold back the capital only inside a sentence; at its start the word is
  // capitalised anyway.
  if (!sentstart && (cz == tf_lowerc_mid || (cz == tf_mimics_mid && lowsrc))) return;
  if (!node->sense || !*node->sense) return;
  // The length test keeps a one-letter source word such as "A" from turning the whole target word
  // into capitals.
  if (cz == tf_mimics && src && std::wcslen(src) > 1 && all_upper(src)) {
    do_all_cap(g, node->sense);
    return;
  }
  *node->sense = upshift(g, *node->sense);
}

// Membership is tested both ways because one pass would accept a subset. Repeats are not counted:
// x, x, y equals x, y.
int compare_marks(sgh*, list* a, list* b) {
  if (a == b) return 1;
  for (list* l = a; l; l = l->next)
    if (!tok_member(static_cast<token*>(l->p), b)) return 0;
  for (list* l = b; l; l = l->next)
    if (!tok_member(static_cast<token*>(l->p), a)) return 0;
  return 1;
}

}  // namespace qx
