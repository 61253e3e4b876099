// The bracketed one-line form of a display tree.
#include "base/wstr.h"
#include "parser/ptree.h"
#include "base/sgh.h"

namespace qx {

void brktree1(sgh* g, tree* t) {
  Stadd(SR(g), L"[");
  Stadd(SR(g), t->fealabel);
  brktrees(g, t->ldaughters);
  Stadd(SR(g), L" ");
  Stadd(SR(g), t->wordlabel);
  brktrees(g, t->rdaughters);
  Stadd(SR(g), L"]");
}

void brktrees(sgh* g, list* trees) {
  for (; trees; trees = trees->next) {
    Stadd(SR(g), L" ");
    brktree1(g, static_cast<tree*>(trees->p));
  }
}

}  // namespace qx
