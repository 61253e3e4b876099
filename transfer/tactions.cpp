// Transfer actions: what a transfer entry asks of the words around its own
// (case, voice, prepositions, deletions, paradigms), carried out once per
// tree after lexical transfer, or kept as notes for the transformations.
#include "base/sgh.h"
#include "base/term.h"
#include "transfer/tfeas.h"
#include "transfer/tnode.h"

namespace qx {

// Stand-ins until the actions land: every action is dropped unapplied.
void do_nl_actions(sgh* g, list* topcell, list* cell) {
  (void)g;
  (void)topcell;
  (void)cell;
}
void do_actions(sgh* g, list* topcell, tnode* n) {
  (void)g;
  (void)topcell;
  (void)n;
}
void make_change(sgh* g, list* topcell, term* action, tnode* t, tnode* n) {
  (void)topcell;
  (void)n;
  change_node(g, t, nullptr, action);
}
void change_node(sgh* g, tnode* t, tnode* m, term* action) {
  (void)g;
  (void)t;
  (void)m;
  (void)action;
}
int conflict(sgh* g, tnode* t, tnode* m, term* action) {
  (void)g;
  (void)t;
  (void)m;
  (void)action;
  return 0;
}
int tst_src(sgh* g, tnode* t, int c) {
  (void)g;
  (void)t;
  (void)c;
  return 0;
}

}  // namespace qx
