// The session's table of analysed word forms (wordcache.cpp), behind
// cmorph: the driver's own analysis of a form and the table's release.
#pragma once

#include "base/types.h"

namespace qx {

// The analysis cmorph answers, made afresh (driver.cpp).
list* analyse_form(sgh* g, int pos, cst word);
void free_anacache(struct AnaCache* c);

// The regions can take the amounts without spilling and stay within their
// limits (driver.cpp).
bool region_fits(sgh* g, long pt, long st);

}  // namespace qx
