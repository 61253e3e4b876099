// What the English noun fillers share with other rule files.
#pragma once

#include "base/records.h"

namespace qx {

// Nonzero when the first punctuation token after word position p is an
// apostrophe; 0 when none follows.
int hasapost(sgh* g, int p);

// F (with working features f) is a plural or name genitive written with a
// bare apostrophe: the students' books.
bool apgenitive(sgh* g, const phrase* F, const feaset* f);

}  // namespace qx
