// The Spanish target-language module: the fixed-name functions the shared
// transfer code calls, the letters and hooks it installs, and the gender
// a target noun takes before it is inflected.
#include "base/atname.h"
#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/term.h"
#include "base/wstr.h"
#include "gen_es/spanish.h"
#include "transfer/tfeas.h"
#include "transfer/tgen.h"
#include "transfer/tnode.h"
#include "transfer/thooks.h"

namespace qx {

namespace {

// Infix operators of compound target terms: never a head word.
bool is_infix(term* t) {
  switch (t_a(t)) {
    case tf_op_dslash:
    case tf_op_colon:
    case tf_op_colonplus:
    case tf_op_dcolon:
    case tf_op_tcolon:
    case a_op_plus:
    case tf_op_dplus:
    case tf_op_under:
    case tf_op_underplus: return true;
    default: return false;
  }
}

bool gender_atom(term* t) {
  int a = t_a(t);
  return a == a_f || a == a_m || a == a_mf || a == tf_fm;
}

}  // namespace

cst s_lex_reflexive(sgh* g) { return Mkst(SR(g), L"se"); }
void s_end_language(sgh*) {}

void init_tlang_code(sgh* g) { g->tgtlang = 21; }
// The Spanish module keeps no morphology block: its irregular words are
// tables of the generator and its classes the morphology lexicons.
int init_tmorph(sgh*) { return 1; }

int init_target_language(sgh* g) {
  fill_extra_letters(g);
  TargetHooks& h = thooks(g);
  h.lex_reflexive = s_lex_reflexive;
  h.fix_fea_share = roman_fix_fea;
  h.lit_num = s_lit_num;
  h.ord_num = s_ord_num;
  h.ord_digit = s_ord_digit;
  h.make_date = s_make_date;
  h.do_ctxn = s_do_ctxn;
  h.end_language = s_end_language;
  return 1;
}

// A word that agrees with a noun shares the noun's Gender pair, which the
// noun's own inflection fills (mrphfeas); an article or adjective before
// the noun would be inflected with it still empty, so the noun that holds
// the pair gives its gender first.
static void pull_noun_gender(sgh* g, term* feas, list* surface) {
  term* gpair = get_fea(feas, tf_Gender);
  if (!gpair || icdr(gpair) || fea_is(feas, tf_POS, a_noun)) return;
  for (list* l = surface; l; l = l->next) {
    auto* n = static_cast<tnode*>(l->p);
    if (n && get_fea(n->features, tf_Gender) == gpair && fea_is(n->features, tf_POS, a_noun)) {
      mrph_feas(g, n->term, n->features);
      return;
    }
  }
}

term* morph_tr(sgh* g, term* feas, int, list* surface) {
  if (fea_is(feas, tf_NType, a_num)) return feas;  // number words are final
  pull_noun_gender(g, feas, surface);
  return smorph(g, feas);
}

st get_hd(sgh* g, term* t) {
  for (; ispair(t); t = cdr(t)) {
    term* e = car(t);
    if (ispair(e) || is_infix(e)) continue;
    st s = Aterm_st(g, 1, SR(g), e);
    return s && *s ? s : nullptr;
  }
  return nullptr;
}

term* mrphfeas(sgh* g, term* t, term* feas) {
  if (!fea_is(feas, tf_POS, a_noun) || fea_is(feas, tf_IsCoord, a_T)) return t;
  term* gpair = get_fea(feas, tf_Gender);
  if (ispair(t)) {
    if (gender_atom(cadr(t))) {
      // A word marked with its gender: (casa f).
      if (gpair) irplacd(gpair, A_t(PR(g), t_a(cadr(t))));
      return car(t);
    }
    term* para = fea_val(feas, tf_Paradigm);
    if (gpair && get_fea(feas, tf_Paradigm)) {
      int cls = term_int(para);
      if (st hd = get_hd(g, t)) irplacd(gpair, A_t(PR(g), gender_lookup(g, hd, &cls, 0)));
    }
    return t;
  }
  if (!t || !feas) return t;
  if (gpair && !icdr(gpair)) {
    term* para = get_fea(feas, tf_Paradigm);
    int cls = para ? term_int(icdr(para)) : -1;
    irplacd(gpair, A_t(PR(g), gender_lookup(g, Aterm_st(g, 1, SR(g), t), &cls, 0)));
  }
  return t;
}

}  // namespace qx
