// Session storage: the handle's defaults, its regions, the storage tests and
// the per-segment reset.
#pragma once

#include <cstddef>

#include "base/sgh.h"

namespace qx {

// Allocates a zero-filled handle with its defaults; no region yet. Null and
// a message when memory is short.
sgh* getsgh();
// Allocates the temporary regions and fixed areas. 1, or 0 with error bit 1.
int tallocate_storage(sgh* g);
int tfree_storage(sgh* g);
// Allocates the permanent regions (sizes as set) and computes every limit.
int pallocate_storage(sgh* g);
void set_storage_limits(sgh* g);

// Resets the temporary regions between segments.
void clear_storage(sgh* g);
void clear_parse(sgh* g);

// 1 while the temporary regions are within their fill limits. Inline: the
// parser asks it for every phrase it tries.
inline int okstor(sgh* g) {
  if (g->stStorage.overflowed || g->ptStorage.overflowed) return 0;
  return g->ptStorage.used() <= g->ptStorage.lim && g->stStorage.used() <= g->stStorage.lim;
}
// Permanent regions past 80% get a fresh block; 0 when none can be had.
int chkpst(sgh* g);
int chkppt(sgh* g);
void stusage(sgh* g);
long stusagea(sgh* g);

void* safemalloc(size_t size);  // zero-filled, or null
void safefree(void* p);

// Frees a half-built session (and the handle itself).
void sghfree(sgh* g);
// Frees the regions, buffers and atom table of a session (not the blocks
// of other subsystems, which their owners release first) and the handle.
void free_storage(sgh* g);
// Reports exhausted storage and ends the process (for embedding programs).
[[noreturn]] void memerr(sgh* g);

// Puts the no-op reset and release back into a block slot (its block is gone).
void reset_block_ops(sgh* g, int slot);

// Copies the SG flag defaults into the handle.
void init_flag_defaults(sgh* g);

}  // namespace qx
