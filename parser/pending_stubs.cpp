// TEMPORARY STAND-INS for parser functions whose owners have not landed
// them yet. Each owner deletes its entries here when landing the real one:
//   dotokparse, dolf  (displays: token-parse mode, logical form)
#include "parser/parser.h"

namespace qx {

void dotokparse(sgh*, st, list*) {}
void* dolf(sgh*, phrase*) { return nullptr; }

}  // namespace qx
