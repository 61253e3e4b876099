// Language codes.
#pragma once

#include "base/types.h"

namespace qx {

// The session's pair name ("esen"): source code and target code, or the
// source code alone before a target is set; "" for an unknown source.
st langpair(sgh* g);

}  // namespace qx
