// Contractions over the surface list and the default affix hooks.
#include <cwchar>

#include "base/atname.h"
#include "base/langblock.h"
#include "base/list.h"
#include "base/sgh.h"
#include "base/term.h"
#include "base/wstr.h"
#include "transfer/contract.h"
#include "transfer/tfeas.h"
#include "transfer/thooks.h"
#include "transfer/tnode.h"
#include "transfer/tout.h"

namespace qx {

namespace {

// Fuses neighbouring target words: make_contrxns walks the surface list, find_ctxn puts adjacent
// pairs to the do_ctxn hook, and zero_ctxn marks the nodes before the last of a run IsZero,
// leaving the last to carry the joined text. The hook changes nodes as it answers, so one walk
// must not put the same pair to it twice. The affix hooks are plain table lookups.
constexpr size_t kMaxContraction = 250;

tnode* node_of(list* c) { return c ? static_cast<tnode*>(c->p) : nullptr; }

cst affix(sgh* g, cst a, const wchar_t* const (&table)[5][2]) {
  if (!a) return nullptr;
  for (auto& r : table)
    if (r[0] && !std::wcscmp(a, r[0])) return Mkst(SR(g), r[1]);
  return nullptr;
}

}  // namespace

void find_ctxn(sgh* g, list* cell, list** first, list** last) {
  *first = *last = nullptr;
  // A run grows while pairs fuse, the right-hand node of one pair being the left-hand node of the
  // next; the first refusal after a fusion ends it.
  for (list* c = cell; c && c->next; c = c->next) {
    if (thooks(g).do_ctxn(g, node_of(c), node_of(c->next))) {
      if (!*first) *first = c;
      *last = c->next;
    } else if (*first) {
      return;
    }
  }
}

void zero_ctxn(sgh* g, list* first, list* last) {
  for (list* c = first; c && c != last; c = c->next)
    if (node_of(c)) set_fea(g, node_of(c), tf_IsZero, A_t(PR(g), a_T));
}

list* make_contrxns(sgh* g, list* surface) {
  // A dummy head lets the first real node start a run.
  list head{};
  head.p = mktnode(g, 1000, nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr);
  head.next = surface;
  // After a run the search resumes past its last cell, whose pair with the next cell has already
  // been refused.
  for (list* c = &head; c; c = c->next) {
    list *first, *last;
    find_ctxn(g, c, &first, &last);
    if (!first) break;
    zero_ctxn(g, first, last);
    c = last;
  }
  return head.next;
}

int x_do_ctxn(sgh* g, tnode* a, tnode* b) {
  if (!a || !b || !fea_is(a->features, tf_Ctxn, a_T) || ispair(a->term) || ispair(b->term)) return 0;
  st sa = get_stsense(g, a), sb = get_stsense(g, b);
  // The two lengths together may reach 250; at 251 the words stay apart.
  if (!sa || !sb || !*sa || !*sb || std::wcslen(sa) + std::wcslen(sb) > kMaxContraction) return 0;
  b->sense = Stcat(SR(g), sa, sb);
  set_fea(g, a, tf_IsZero, A_t(PR(g), a_T));
  return 1;
}

cst x_get_prefix(sgh* g, cst prefix) {
  static const wchar_t* const kPrefixes[5][2] = {
      {L"re", L"re+"}, {L"non", L"non+"}, {L"un", L"un+"}, {L"anti", L"anti+"}, {L"self", L"self+"}};
  return affix(g, prefix, kPrefixes);
}

cst x_get_suffix(sgh* g, cst suffix) {
  // affix takes exactly five rows, so a null row fills up the table and is skipped there.
  static const wchar_t* const kSuffixes[5][2] = {
      {L"able", L"+able"}, {L"er", L"+er"}, {L"like", L"+like"}, {L"less", L"+less"}, {nullptr, nullptr}};
  return affix(g, suffix, kSuffixes);
}

void x_attach_fixes(sgh*, transres*, term*) {}

}  // namespace qx
