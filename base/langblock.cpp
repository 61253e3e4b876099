/*
 * Fetches the session's language block; a null session gives null.
 */
#include "base/langblock.h"

#include "base/sgh.h"

namespace qx {

LangBlock* langblock(sgh* g) { return g ? g->lang : nullptr; }

}  // namespace qx
