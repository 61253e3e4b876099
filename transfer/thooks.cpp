// The target-language hook table: its defaults, init_language, and the
// target-neutral helpers make_date, dos_char, char_idx and has_sfea.
#include "transfer/thooks.h"

#include "base/atname.h"
#include "base/records.h"
#include "base/sgh.h"
#include "base/sexpr.h"
#include "base/term.h"
#include "transfer/contract.h"
#include "transfer/tfeas.h"
#include "transfer/tgen.h"
#include "transfer/tmodule.h"
#include "transfer/tfatoms.h"
#include "transfer/tnode.h"

namespace qx {

// Keeps the table of functions through which shared generation code reaches the target module. The
// x_ functions are neutral defaults that set_default_hooks installs, and init_language then lets
// the module's init_target_language replace them. Callers fetch the table with thooks at the time
// of the call. The helpers at the end check dates and map single characters through the language
// block.
term* x_lang_features(sgh*, phrase*, term* feas, term*, int) { return feas; }
list* x_noun_compounds(sgh*, list* surface) { return surface; }
int x_compoundable(sgh*, tnode*, tnode*) { return 0; }
void x_adjust_caps(sgh*, list*) {}
int x_default_case(sgh*, term*) { return a_dat; }
cst x_lex_reflexive(sgh*) { return L""; }
// Null tells gen_num to write the number in figures.
term* x_lit_num(sgh*, int*, int) { return nullptr; }
term* x_ord_num(sgh*, int*, int) { return nullptr; }
term* x_ord_digit(sgh* g, cst digits) { return S_t(&g->ptStorage, &g->stStorage, digits ? digits : L""); }
int x_make_date(sgh*, tnode*) { return 0; }
void x_end_language(sgh*) {}

// bare_hooks starts from a zeroed table, so a hook left out here would be a null pointer there.
void set_default_hooks(TargetHooks& h) {
  h.lang_features = x_lang_features;
  h.fea_default = x_fea_default;
  h.do_ctxn = x_do_ctxn;
  h.noun_compounds = x_noun_compounds;
  h.compoundable = x_compoundable;
  h.adjust_caps = x_adjust_caps;
  h.default_case = x_default_case;
  h.lex_reflexive = x_lex_reflexive;
  h.attach_fixes = x_attach_fixes;
  h.get_prefix = x_get_prefix;
  h.get_suffix = x_get_suffix;
  h.fix_fea_share = x_fix_fea_share;
  h.lit_num = x_lit_num;
  h.ord_num = x_ord_num;
  h.ord_digit = x_ord_digit;
  h.make_date = x_make_date;
  h.end_language = x_end_language;
}

namespace {

// A handle without a language block (a bare test handle) reads and writes
// this table of defaults; it is per thread, so handles on different
// threads never share it.
TargetHooks& bare_hooks() {
  thread_local TargetHooks h = [] {
    TargetHooks d{};
    set_default_hooks(d);
    return d;
  }();
  return h;
}

}  // namespace

TargetHooks& thooks(sgh* g) {
  LangBlock* lb = langblock(g);
  return lb ? lb->hooks : bare_hooks();
}

int init_language(sgh* g) {
  LangBlock* lb = langblock(g);
  if (!lb) return 0;
  // Clearing comes before the module's set-up, so letters left from an earlier start cannot match
  // in char_idx.
  for (int i = 0; i < kExtraLetters; ++i) lb->xlower[i] = lb->xupper[i] = 0;
  set_default_hooks(lb->hooks);
  return init_target_language(g);
}

void fill_extra_letters(sgh* g) {
  // Both strings must keep the same order, since upshift and dnshift pair letters by index; the 10
  // in the loop is their length.
  static const wchar_t kLower[] = L"\u00E1\u00E9\u00ED\u00F3\u00FA\u00F1\u00FC\u00E7\u00E2\u00EF";
  static const wchar_t kUpper[] = L"\u00C1\u00C9\u00CD\u00D3\u00DA\u00D1\u00DC\u00C7\u00C2\u00CF";
  LangBlock* lb = langblock(g);
  if (!lb) return;
  for (int i = 0; i < kExtraLetters; ++i) {
    lb->xlower[i] = i < 10 ? kLower[i] : 0;
    lb->xupper[i] = i < 10 ? kUpper[i] : 0;
  }
}

// Only the first pair of the list is examined, and its value is replaced in place, so everyone
// holding this list sees the change. A value that is already a string stays.
term* uninflected(sgh* g, term* feas) {
  term* pair = car(feas);
  if (!isitpair(pair) || icar(pair) != tf_TName) return feas;
  term* v = icdr(pair);
  if (!isstring(v)) irplacd(pair, S_t(&g->ptStorage, &g->stStorage, Aterm_st(g, 1, &g->stStorage, v)));
  return feas;
}

int make_date(sgh* g, tnode* node) {
  if (!node || !ispair(node->term) || !ateq(car(node->term), a_date)) return 0;
  // A bare (date) passes this loop and reaches the hook; an improper tail or any other kind of
  // item gives 0.
  for (term* t = cdr(node->term); t; t = cdr(t)) {
    if (!ispair(t)) return 0;
    term* e = car(t);
    if (!isint(e) && !ateq(e, a_u)) return 0;
  }
  return thooks(g).make_date(g, node);
}

wchar_t dos_char(sgh* g, wchar_t c) {
  unsigned b = static_cast<unsigned>(c) & 0xFF;
  if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z')) return c;
  if (b == 186) return L'.';
  LangBlock* lb = langblock(g);
  // Bytes 191 to 255 map to indexes 0 to 64, so cpbytes needs 65 entries.
  if (b >= 191 && lb) return lb->cpbytes[b - 191];
  return c;
}

int char_idx(sgh*, wchar_t c, const wchar_t* table) {
  if (!table) return -1;
  unsigned b = static_cast<unsigned>(c) & 0xFF;
  // Unused entries are 0: they match nothing, so no letter maps to 0.
  for (int i = 0; i < kExtraLetters; ++i)
    if (table[i] && (static_cast<unsigned>(table[i]) & 0xFF) == b) return i;
  return -1;
}

// Reads the phrase's extra list, which is separate from the features in src->fea; a null phrase
// gives 0.
int has_sfea(sgh*, phrase* src, int atom) { return src && amember(atom, src->extra); }

}  // namespace qx
