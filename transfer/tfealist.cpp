// Feature lists of target nodes: finding, making, sharing and dropping
// (attribute . value) pairs, and the final order of every node's list.
#include <array>
#include <iterator>

#include "base/sgh.h"
#include "base/term.h"
#include "transfer/tfeas.h"
#include "transfer/tnode.h"

namespace qx {

term* get_fea(term* feas, int attr) {
  for (term* l = feas; ispair(l); l = l->cdr)
    if (isitpair(l->car) && l->car->n == attr) return l->car;
  return nullptr;
}

term* fea_val(term* feas, int attr) { return icdr(get_fea(feas, attr)); }

int fea_is(term* feas, int attr, int atom) { return ateq(fea_val(feas, attr), atom); }

term* create_fea(sgh* g, int attr, term* value) { return iCons(PR(g), attr, value); }

void push_fea(sgh* g, tnode* n, term* pair) { n->features = Cons(PR(g), pair, n->features); }

void set_fea(sgh* g, tnode* n, int attr, term* value) {
  if (term* p = get_fea(n->features, attr))
    irplacd(p, value);
  else
    push_fea(g, n, create_fea(g, attr, value));
}

term* own_fea(sgh* g, int attr, term* feas, term* value) {
  term* p = get_fea(feas, attr);
  if (!p) return create_fea(g, attr, value);
  if (value) irplacd(p, value);
  return p;
}

term* share_fea(sgh* g, int attr, term* feas, term* value) {
  term* p = get_fea(feas, attr);
  if (!p) return create_fea(g, attr, value);
  if (!value) return p;
  term* v = icdr(p);
  bool open = !v;
#ifdef QX_SRC_ES
  // An undecided gender or number gives way to a decided one.
  open = open || (attr == tf_Gender && ateq(v, a_mf)) || (attr == tf_Number && ateq(v, a_sgpl));
#endif
  if (open) irplacd(p, value);
  return p;
}

term* kill_fea(sgh* g, term* feas, int attr) {
  term* p = get_fea(feas, attr);
  if (!p) return feas;
  term* out = nullptr;
  term** tail = &out;
  term* l = feas;
  for (; l->car != p; l = l->cdr) {
    *tail = Cons(PR(g), l->car, nullptr);
    tail = &(*tail)->cdr;
  }
  *tail = l->cdr;
  return out;
}

term* del_fea(sgh* g, term* feas, int attr, term* value) {
  term* p = get_fea(feas, attr);
  if (!p) return feas;
  if (!value || term_eq(value, icdr(p))) return kill_fea(g, feas, attr);
  return feas;
}

namespace {

constexpr int kOrder[] = {tf_POS,    tf_SSlot,  tf_IsZero,   tf_IsCoord, tf_Tense,   tf_Mood,     tf_Voice,
                          tf_VInfl,  tf_Utter,  tf_AType,    tf_NType,   tf_DType,   tf_Person,   tf_Formality,
                          tf_Number, tf_Gender, tf_Case,     tf_SSem,    tf_VClass,  tf_ClLev,    tf_NClass,
                          tf_CClass, tf_PCS,    tf_Definite, tf_Attrib,  tf_HasWh,   tf_WK_ST,    tf_SSlotOpt,
                          tf_Cap_z,  tf_Paradigm};
static_assert(sizeof(kOrder) / sizeof(kOrder[0]) == 30);

constexpr int kMaxOrdered = [] {
  int m = 0;
  for (int a : kOrder) m = a > m ? a : m;
  return m;
}();

// Each ordered attribute's place in kOrder, from 1; 0 for the others.
constexpr auto kRank = [] {
  std::array<unsigned char, kMaxOrdered + 1> r{};
  for (size_t i = 0; i < std::size(kOrder); ++i) r[static_cast<size_t>(kOrder[i])] = static_cast<unsigned char>(i + 1);
  return r;
}();
static_assert([] {
  for (size_t i = 0; i < std::size(kOrder); ++i)
    if (kOrder[i] < 0 || kRank[static_cast<size_t>(kOrder[i])] != i + 1) return false;  // a repeated attribute
  return true;
}());

int rank_of(const term* e) {
  if (!isitpair(e) || e->n < 0 || e->n > kMaxOrdered) return 0;
  return kRank[static_cast<size_t>(e->n)];
}

// The first pair of each ordered attribute in kOrder's order, then the
// rest in the reverse of their previous order; one pass finds the pairs,
// and the cells are made in the order they always were.
term* sorted(sgh* g, term* feas) {
  term* first[std::size(kOrder)] = {};
  for (term* l = feas; ispair(l); l = l->cdr)
    if (int k = rank_of(l->car); k && !first[k - 1]) first[k - 1] = l->car;
  term* out = nullptr;
  term** tail = &out;
  for (term* p : first)
    if (p) {
      *tail = Cons(PR(g), p, nullptr);
      tail = &(*tail)->cdr;
    }
  term* rest = nullptr;
  for (term* l = feas; ispair(l); l = l->cdr)
    if (!rank_of(l->car)) rest = Cons(PR(g), l->car, rest);
  *tail = rest;
  return out;
}

}  // namespace

void sort_features(sgh* g, list* nodes) {
  for (list* l = nodes; l; l = l->next) {
    auto* n = static_cast<tnode*>(l->p);
    if (n) n->features = sorted(g, n->features);
  }
}

}  // namespace qx
