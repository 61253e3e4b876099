// The transfer driver: tree, lexical transfer and the repairs that follow
// it, in their fixed order, with the storage checks between them.
#include "transfer/transfer.h"

#include <chrono>

#include "base/atname.h"
#include "base/langblock.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "parser/parser.h"
#include "transfer/tfeas.h"
#include "transfer/thooks.h"
#include "transfer/tlex.h"
#include "transfer/tnode.h"
#include "transfer/tout.h"

namespace qx {

namespace {

// Restarts the session stopwatch for the segment's transfer.
void time0(sgh* g) {
  using namespace std::chrono;
  if (ParserSt* p = pst(g))
    p->t0 = static_cast<long>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

int transfer(sgh* g, phrase* top, list** nodes) {
  *nodes = nullptr;
  if (!top || !okstor(g)) return 0;
  // Orphan marks point into the previous segment's storage.
  if (LangBlock* lb = langblock(g)) lb->orphans = nullptr;
  clear_buf(g);
  time0(g);
  tnode* root = nullptr;
  create_tnl(g, nullptr, a_top, top, &root, nodes);
  if (!okstor(g)) return 0;
  list* topcell = nl_top(*nodes);
  tran(g, root->source, nullptr, root, topcell);
  if (!okstor(g)) return 0;
  // The reflexive pronouns split off below take no part in the repairs.
  thooks(g).fix_fea_share(g, *nodes);
  adjust_refl(g, *nodes);
  restore_puncs(g, topcell);
  clear_ptcls(g, topcell);
  do_nl_actions(g, topcell, topcell);
  add_features(g, topcell);
  sort_features(g, *nodes);
  mrk_split(g, topcell);
  return 1;
}

}  // namespace qx
