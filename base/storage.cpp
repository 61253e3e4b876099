// Session handle defaults, region allocation and the storage tests.
#include "base/storage.h"

#include <cstdlib>
#include <cstring>

#include "base/alloc.h"
#include "base/feas.h"
#include "base/records.h"
#include "base/region.h"

namespace qx {

// Builds, sizes, resets and tears down a session handle. getsgh gives zeroed memory with defaults
// and region sizes but no blocks; tallocate_storage and pallocate_storage then obtain the blocks,
// and each ends by computing the fill limits that chkpst and chkppt compare with use.
// clear_storage empties the temporary regions between segments and leaves the permanent ones
// alone. The block operations are function pointers that start as no-ops, so the reset and release
// loops can call them without a test. sghfree also serves a handle whose setup stopped halfway.
void* safemalloc(size_t size) { return qx_calloc(1, size ? size : 1); }
void safefree(void* p) { std::free(p); }

// Shared by every handle in the process. It has one entry more than there are flags because the
// loop also copies entry kSgFlags of sgflagdefs.
static const char* g_flagnames[kSgFlags + 1];
static const char* const* flag_names() {
  // The initializer of a function-local static runs exactly once, even when several threads create
  // their first handle together.
  static bool done = [] {
    for (int i = 0; i <= kSgFlags; ++i) g_flagnames[i] = sgflagdefs[i].name;
    return true;
  }();
  (void)done;
  return g_flagnames;
}

void init_flag_defaults(sgh* g) {
  for (int i = 0; i < kSgFlags; ++i) g->flags[i] = sgflagdefs[i].value;
  // Slots past the defined flags are zeroed explicitly, so calling this again on a used handle
  // clears them too.
  for (int i = kSgFlags; i < kSgFlagSlots; ++i) g->flags[i] = 0;
  g->sgflagnames = flag_names();
}

static void no_block_op(sgh*) {}
static int no_specword(sgh*, cst) { return 0; }
static int no_specwords(sgh*, const wchar_t* const*) { return 0; }
static int no_lacmd(sgh*, int, cst*) { return 0; }

// A slot whose block is gone must get these no-ops back, or the next clear_parse or sghfree would
// still call the old block's functions. An index out of range is ignored.
void reset_block_ops(sgh* g, int slot) {
  if (slot < 0 || slot >= kBlockSlots) return;
  g->blockops[slot] = BlockOps{no_block_op, no_block_op};
}

// Each region receives the address of this handle's err word. A handle therefore cannot be copied
// or moved byte by byte: the regions would go on pointing at the old one.
static void name_regions(sgh* g) {
  struct {
    WRegion* r;
    const char* n;
  } w[] = {{&g->stStorage, "stStorage"}, {&g->PstStorage, "PstStorage"}, {&g->own_gsb, "gsbuf"}};
  for (auto& e : w) {
    e.r->name = e.n;
    e.r->err = &g->err;
  }
  struct {
    BRegion* r;
    const char* n;
  } b[] = {{&g->scratch, "scratch storage"}, {&g->ptStorage, "ptStorage"}, {&g->PptStorage, "PptStorage"},
           {&g->fixed1, "fixed area 1"},     {&g->fixed2, "fixed area 2"},   {&g->fixed3, "fixed area 3"},
           {&g->fixed4, "fixed area 4"},     {&g->own_gb, "gbuf"}};
  for (auto& e : b) {
    e.r->name = e.n;
    e.r->err = &g->err;
  }
}

static void no_parse_reset(sgh*) {}

sgh* getsgh() {
  // No constructor runs; each field not set below relies on the zero fill for its null or 0.
  auto* g = static_cast<sgh*>(safemalloc(sizeof(sgh)));
  if (!g) {
    std::fputs("*** Insufficient memory for working storage.\n", stderr);
    return nullptr;
  }
  name_regions(g);
  g->parse_reset = no_parse_reset;
  g->stStorage.size = kStStorage;
  g->ptStorage.size = kPtStorage;
  g->PstStorage.size = kPstStorage;
  g->PptStorage.size = kPptStorage;
  g->scratch.size = kScratch;
  // These point at the handle's own buffers, whose blocks come only with pallocate_storage.
  g->gsb = &g->own_gsb;
  g->gb = &g->own_gb;
  g->in = stdin;
  g->out = stdout;
  g->segment = 1;
  g->maxatoms = kInitAtoms;
  std::strcpy(g->auxname, "sgaux.out");
  g->srclang = kSourceLang;
  g->tgtlang = -1;
  g->segsrc = emptyst();
  g->nopath = 1;  // plain names until a lexicon path is set
  g->outprefix = emptyst();
  g->minseglen = 1;
  g->maxseglen = 1000000000;
  g->keeptags = 1;
  g->maxsentlen = 60;
  g->numswitch = 1;
  g->maxtoklen = 75;
  g->maxcaprun = 60;
  g->maxpropn = 20;
  g->seglimitms = 15000;
  g->goodfiller = 1e-15;
  g->linecap = 20000;
  for (int i = 0; i < kBlockSlots; ++i) reset_block_ops(g, i);
  g->isspecword = no_specword;
  g->adspecwords = no_specwords;
  g->lacmd = no_lacmd;
  init_flag_defaults(g);
  return g;
}

// The entry with a null region marks the turn of stStorage, which is a WRegion and cannot sit in a
// table of BRegion pointers. A failure returns at once and leaves the regions already obtained in
// place for the caller to free.
int tallocate_storage(sgh* g) {
  struct {
    BRegion* r;
    long n;
  } b[] = {{&g->ptStorage, g->ptStorage.size}, {nullptr, 0},         {&g->fixed4, kFixed4},
           {&g->fixed2, kFixed2},              {&g->scratch, kScratch}, {&g->fixed3, kFixed3}};
  for (auto& e : b) {
    int ok = e.r ? region_alloc(e.r, e.n) : region_alloc(&g->stStorage, g->stStorage.size);
    if (!ok) {
      g->err |= ERR_MEMORY;
      std::fputs("*** Cannot allocate memory for temporary storage.\n", stderr);
      return 0;
    }
  }
  set_storage_limits(g);
  return 1;
}

int tfree_storage(sgh* g) {
  region_free(&g->ptStorage);
  region_free(&g->stStorage);
  region_free(&g->fixed4);
  region_free(&g->fixed2);
  region_free(&g->scratch);
  region_free(&g->fixed3);
  return 1;
}

int pallocate_storage(sgh* g) {
  // The chain stops at the first region that fails. A WRegion is sized in characters, so the byte
  // count for own_gsb is divided by the size of wchar_t; own_gb takes its bytes as they are.
  if (!region_alloc(&g->PstStorage, g->PstStorage.size) || !region_alloc(&g->PptStorage, g->PptStorage.size) ||
      !region_alloc(&g->fixed1, kFixed1) || !region_alloc(&g->own_gsb, kGsbufBytes / long(sizeof(wchar_t))) ||
      !region_alloc(&g->own_gb, kGbufBytes)) {
    g->err |= ERR_MEMORY;
    std::fputs("*** Insufficient memory for working storage.\n", stderr);
    return 0;
  }
  set_storage_limits(g);
  return 1;
}

// Temporary regions may fill to 60% and permanent ones to 80%: a size of 1,000,000 gives limits of
// 600,000 and 800,000. The limits are stored, so a changed size needs another call.
void set_storage_limits(sgh* g) {
  g->stStorage.lim = static_cast<long>(0.6 * static_cast<double>(g->stStorage.size));
  g->ptStorage.lim = static_cast<long>(0.6 * static_cast<double>(g->ptStorage.size));
  g->PstStorage.lim = static_cast<long>(0.8 * static_cast<double>(g->PstStorage.size));
  g->PptStorage.lim = static_cast<long>(0.8 * static_cast<double>(g->PptStorage.size));
}

void clear_parse(sgh* g) {
  // Slot serials restart at 1, quotes pair within one segment and the
  // word chart empties. Both blocks may be absent (a bare handle); the
  // callees check.
  clear_slotno(g);
  for (auto& b : g->blockops) b.segment_reset(g);
  clear_chart(g);
  // Runs last, when slot numbers, blocks and chart are already reset.
  g->parse_reset(g);
}

// Strings and cells taken from these three regions are invalid afterwards; whatever must outlive a
// segment belongs in PstStorage or PptStorage.
void clear_storage(sgh* g) {
  region_reset(&g->stStorage);
  region_reset(&g->ptStorage);
  region_reset(&g->scratch);
  clear_parse(g);
}


int chkpst(sgh* g) {
  // Use exactly at the limit still passes. A region marked as overflowed is renewed even when its
  // use is below the limit.
  if (g->PstStorage.used() <= g->PstStorage.lim && !g->PstStorage.overflowed) return 1;
  return region_renew(&g->PstStorage);
}

int chkppt(sgh* g) {
  if (g->PptStorage.used() <= g->PptStorage.lim && !g->PptStorage.overflowed) return 1;
  return region_renew(&g->PptStorage);
}

void stusage(sgh* g) {
  g->ptuse = g->ptStorage.used();
  // stStorage counts characters, so its use is converted to bytes to match ptuse. The two maxima
  // below only rise.
  g->stuse = g->stStorage.used() * long(sizeof(wchar_t));
  if (g->ptuse > g->ptmaxuse) g->ptmaxuse = g->ptuse;
  if (g->stuse > g->stmaxuse) g->stmaxuse = g->stuse;
}

// Answers the peak in bytes, not the present use.
long stusagea(sgh* g) {
  stusage(g);
  return g->stmaxuse;
}

static void free_regions(sgh* g) {
  tfree_storage(g);
  region_free(&g->PstStorage);
  region_free(&g->PptStorage);
  region_free(&g->fixed1);
  region_free(&g->own_gsb);
  region_free(&g->own_gb);
}

static void free_buffers(sgh* g) {
  safefree(g->atnames);
  safefree(g->atdefs);
  safefree(g->atindex);
  safefree(g->athash);
  g->athash = nullptr;
  g->athcount = 0;
  g->atnames = nullptr;
  g->atdefs = nullptr;
  g->atindex = nullptr;
  safefree(g->linebuf);
  safefree(g->rsbase);
  safefree(g->hrsbase);
  g->linebuf = g->rsbase = g->hrsbase = nullptr;
  // The standard streams belong to the process and stay open; other files are closed with the
  // session.
  if (g->in && g->in != stdin) std::fclose(g->in);
  if (g->out && g->out != stdout) std::fclose(g->out);
  if (g->spare) std::fclose(g->spare);
  g->in = g->out = g->spare = nullptr;
}

// The blocks are released first, while the regions and the handle they receive still exist; the
// handle itself goes last.
void sghfree(sgh* g) {
  if (!g) return;
  // The token and text-input blocks are made on first use, so any handle
  // may hold them; each release is a no-op once done.
  for (auto& b : g->blockops) b.release(g);
  free_gramtabs(g);
  free_regions(g);
  free_buffers(g);
  safefree(g);
}

void free_storage(sgh* g) { sghfree(g); }

void memerr(sgh* g) {
  std::fputs("*** Insufficient storage.  Exiting program.\n", stderr);
  // Read before free_storage, which frees g. Adding 1 makes the exit status nonzero when no error
  // bit is set.
  int status = static_cast<int>(g->err) + 1;
  free_storage(g);
  std::exit(status);
}

}  // namespace qx
