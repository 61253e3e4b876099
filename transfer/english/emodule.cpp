// The English module's morphology entry points: the per-session tmorph
// block, morph_tr (from a node's target features to a form mask and the
// inflected word), mrphfeas, and the console's mortest command.
#include <cstdio>
#include <cwchar>

#include "base/atname.h"
#include "base/output.h"
#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "base/term.h"
#include "base/wstr.h"
#include "transfer/english/english.h"
#include "transfer/tfeas.h"
#include "transfer/tnode.h"

namespace qx {

namespace {

void release_tmorph(sgh* g) {
  safefree(g->tmorph);
  g->tmorph = nullptr;
  reset_block_ops(g, BLK_TMORPH);
}

int atom_of(term* feas, int attr) { return t_a(fea_val(feas, attr)); }

unsigned form_mask(term* feas, int pos);

// The text of the next written word after the node at pos: deleted nodes
// (IsZero T) are not written, so the article looks past them, and a
// finished word (ui X) is X ("a 30-year-old woman").
cst next_word(sgh* g, int pos, list* surface) {
  list* c = surface;
  while (c && !(c->p && static_cast<tnode*>(c->p)->position == pos)) c = c->next;
  if (!c) return L"";
  for (c = c->next; c; c = c->next) {
    auto* n = static_cast<tnode*>(c->p);
    if (!n || fea_is(n->features, tf_IsZero, a_T)) continue;
    term* t = n->term;
    while (ispair(t)) t = ateq(car(t), tf_ui) && ispair(cdr(t)) ? cadr(t) : car(t);
    if (!t) return L"";
    // A compared adjective or adverb is written as it will be ("a more
    // important", "an older").
    int code = atom_of(n->features, tf_POS);
    unsigned m = code == 2 || code == 3 ? form_mask(n->features, code) : 0;
    if (m & (EM_COMPAR | EM_SUPERL))
      return e_morph(g, Aterm_st(g, 1, SR(g), t), nullptr, code, m, L"");
    return Aterm_st(g, 1, SR(g), t);
  }
  return L"";
}

unsigned form_mask(term* feas, int pos) {
  int num = atom_of(feas, tf_Number);
  unsigned m = num == a_pl ? 2 : num == a_sgpl ? 3 : 1;
  if (pos == 0) {
    int c = atom_of(feas, tf_Case), k = atom_of(feas, tf_NType);
    m |= c == a_acc ? EM_ACC : c == a_dat ? EM_DAT : c == a_gen ? EM_GEN : c == a_nom ? EM_NOM : 0;
    m |= k == a_cn ? EM_CN : k == a_propn ? EM_PROPN : k == a_pron ? EM_PRON : 0;
  } else if (pos == 1) {
    int vi = atom_of(feas, tf_VInfl), tn = atom_of(feas, tf_Tense);
    if (vi == a_vfin) m |= (tn == a_vpres ? EM_FIN | EM_PRES : EM_FIN) | (tn == a_vpast ? EM_PAST : 0);
    else m |= vi == a_binf || vi == a_vinf ? EM_INF : vi == a_ving ? EM_ING : vi == a_ven ? EM_EN : 0;
  } else if (pos == 2 || pos == 3) {
    int p = atom_of(feas, tf_PCS);
    m |= p == a_compar ? EM_COMPAR : p == a_superl ? EM_SUPERL : 0;
  }
  if (pos == 0 || pos == 1) {
    int p = atom_of(feas, tf_Person);
    m |= p == a_pers3 ? EM_P3 : p == a_pers1 ? EM_P1 : p == a_pers2 ? EM_P2 : 0;
  }
  return m;
}

}  // namespace

int init_tmorph(sgh* g) {
  auto* tm = static_cast<TMorphSt*>(safemalloc(sizeof(TMorphSt)));
  if (!tm) {
    std::fputs("*** engen: Insufficient memory.\n", stderr);
    return 0;
  }
  // Counted before the block is hung on the handle, which the searches read.
  tm->nverbs = virreg(g, 0, nullptr, 0, nullptr);
  tm->nplurals = nirregpl(g, 0, nullptr, nullptr);
  g->tmorph = tm;
  g->blockops[BLK_TMORPH] = BlockOps{[](sgh*) {}, release_tmorph};
  g->lacmd = mortest;
  return 1;
}

term* morph_tr(sgh* g, term* feas, int pos, list* surface) {
  term* first = car(feas);
  term* t = icdr(first);
  st base = Term_st(g, SR(g), t);
  int code = atom_of(feas, tf_POS);
  if (code < 0) code = 0;
  st form = e_morph(g, base, t, code, form_mask(feas, code), next_word(g, pos, surface));
  irplacd(first, S_t(PR(g), SR(g), form));
  return feas;
}

term* mrphfeas(sgh*, term* t, term*) { return t; }

int mortest(sgh* g, int argc, cst* argv) {
  if (argc != 4) {
    wfprintf(stdout, L"*** mortest usage: %s -lacmd BaseWord Feature\n", argc > 0 ? argv[0] : L"");
    return 0;
  }
  static const struct {
    const wchar_t* name;
    int pos;
    unsigned mask;
  } kForms[] = {{L"vs", 1, 2145}, {L"ved", 1, 160}, {L"ven", 1, 16},   {L"ving", 1, 8},  {L"npl", 0, 6},
                {L"ajer", 2, 4},  {L"aver", 3, 4},  {L"ajest", 2, 8}, {L"avest", 3, 8}};
  for (auto& f : kForms)
    if (!std::wcscmp(argv[3], f.name)) {
      Pnl(g, emorph(g, argv[2], f.pos, f.mask, L""));
      return 1;
    }
  return 0;
}

}  // namespace qx
