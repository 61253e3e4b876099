// The session's active subject areas as the text layer asks about them.
#pragma once

#include "base/types.h"

namespace qx {

// 1 when area is one of the session's active subject areas (the blank-
// separated list that set_subjects keeps), else 0. Areas match by name
// only; the semantic-type layer, with its domains lexicon, takes over this
// definition when it lands.
int actsa(sgh* g, cst area);

}  // namespace qx
