// Small buffers for names and list nodes of lexicon lists. Data that the
// first session loads for every session goes into the process-wide pair;
// the loader points g->gsb / g->gb at it while it holds the load mutex.
// Otherwise a session allocates from its own pair, so nothing a later
// session makes can overwrite the shared lists.
#pragma once

#include "base/types.h"

namespace qx {

// A copy of s in g->gsb, or the empty string (with a message) when the
// 1,400-character bound would be passed.
st Mkgst(sgh* g, cst s);
// A node in g->gb, or null (with a message) past 400 nodes.
list* Mkglist(sgh* g, void* value, list* next);

// The process-wide pair; never freed. Write it only under the load mutex.
WRegion* shared_gsbuf();
BRegion* shared_gbuf();
// Points the session's buffers at the process-wide pair (on) or back at its
// own (off).
void use_shared_gbufs(sgh* g, bool on);

}  // namespace qx
