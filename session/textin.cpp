// The text-input block of a session: allocation, release, input reset.
#include "session/textin.h"

#include <cstdio>

#include "base/output.h"
#include "base/sgh.h"
#include "base/storage.h"

namespace qx {

// Makes the session's text-input block on demand, registers its release in g->blockops and undoes
// both when the block is freed; no_reset fills the reset slot with a function that does nothing.
static void no_reset(sgh*) {}

TextIn* textin(sgh* g) {
  if (g->textin) return g->textin;
  g->textin = static_cast<TextIn*>(safemalloc(sizeof(TextIn)));
  if (!g->textin) {
    g->err |= ERR_MEMORY;
    std::fputs("*** Insufficient memory for text input.\n", stderr);
    return nullptr;
  }
  g->textin->pending = emptyst();
  g->blockops[BLK_TEXTIN] = BlockOps{no_reset, textin_free};
  return g->textin;
}

void textin_free(sgh* g) {
  held_clear(g);
  // The tokenizer points g->lasttag at laststruct inside this block, so that pointer must be
  // cleared before the memory goes.
  if (g->textin && g->lasttag == g->textin->laststruct) g->lasttag = nullptr;
  safefree(g->textin);
  g->textin = nullptr;
  reset_block_ops(g, BLK_TEXTIN);
}

void tin_echo(sgh* g, cst s, long n) {
  for (long i = 0; i < n && s[i]; ++i) Prc(g, s[i]);
}

void textin_reset_input(sgh* g) {
  g->lineno = 0;
  g->endofinput = 0;
  if (TextIn* t = g->textin) {
    t->exhausted = 0;
    t->strmode = 0;
    t->brkpend = 0;
  }
}

}  // namespace qx
