// The per-segment translation hook: where a parsed segment becomes target
// text, the long-segment hook, the surface order of the target tree and the
// language-block flag hook.
#pragma once

#include "base/types.h"

namespace qx {

struct phrase;

// The transfer side as the hook reaches it. Every slot is filled (the
// defaults build no tree, so the source text is written unchanged).
struct TranOps {
  // Builds the target tree of the parse; 1 and the node list, or 0.
  int (*transfer)(sgh* g, phrase* top, list** nodes);
  int (*restructure)(sgh* g, list** nodes);
  void* (*nl_top)(sgh* g, list* nodes);
  // A node's daughter list (holding the node itself at its place), or null.
  list* (*daughters)(void* node);
  int (*inflection)(sgh* g, void* top, list* firstfirst);
  int (*print_target)(sgh* g, list* nodes, list* lastfirst);
};
// Installs the session's transfer side (a table that outlives the session);
// null puts back the defaults.
void set_tranops(sgh* g, const TranOps* ops);
// The session's table: the defaults until set_tranops, never null.
const TranOps* tranops(sgh* g);
// 1 when a transfer module has set its table (the defaults translate nothing).
int target_present(sgh* g);
// The engine's transfer side (transfer/), which session start installs.
const TranOps* transfer_table();

int rvkhook(sgh* g, int parseno, phrase* top);
int longhk0(sgh* g, st text, list* tokens);
list* order_surface(sgh* g, list* acc, void* node);
int islflag0(sgh* g, int sign, st name);

// The session's abort flag: set when the storage test fails during a
// segment; the transformations do nothing while it is set.
int session_aborted(sgh* g);
void set_abort(sgh* g, int on);

// Parses one segment; the per-parse hook writes the translation. Without
// a grammar the segment's source text is written unchanged, as for a
// segment that cannot be translated.
int parse_segment(sgh* g, list* tokens, int ntoks);
// Gives the parser the session's markup tests and segmenter.
void set_parser_session(sgh* g);

}  // namespace qx
