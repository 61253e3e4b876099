// Target-choice conditions of transfer entries.
// STAND-IN: every condition fails until the evaluator lands.
#include "base/sgh.h"
#include "base/term.h"
#include "transfer/tlex.h"

namespace qx {

int sltst_met(sgh*, phrase*, term*, transres*) { return 0; }
int test_met(sgh*, phrase*, term*, transres*) { return 0; }
int sltst(sgh*, phrase*, term*, transres*) { return 0; }
int sltst_list(sgh*, phrase*, term*, transres*) { return 0; }
int slot_match(sgh*, phrase*, phrase*, int, int, term*, transres*) { return 0; }
int obj_match(sgh*, phrase*, phrase*, term*, transres*) { return 0; }
int vobj_tst(sgh*, phrase*, phrase*, term*, transres*) { return 0; }
int path_tst(sgh*, phrase*, term*, transres*) { return 0; }
int del_match(sgh*, phrase*, phrase*, int, int, int, term*, transres*) { return 0; }
int fea_match(sgh*, phrase*, term*) { return 0; }
int sa_test(sgh*, term*) { return 0; }
int ulx_sa_test(sgh*, term*) { return 0; }
int ulx_isa_test(sgh*, phrase*, term*) { return 0; }
int ulx_obj_test(sgh*, phrase*, phrase*, term*, transres*) { return 0; }
int strong_isa(sgh*, phrase*, cst) { return 0; }
term* bind_not(sgh*, term* t) { return t; }
term* bind_and(sgh*, term* t) { return t; }

}  // namespace qx
