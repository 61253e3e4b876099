// The console's session: made as the API makes one, with the console's
// flags and no translation step, so it parses and shows its parses. Its
// shared data is loaded once the host's switches have named lexicons and
// paths.
#include "session/consess.h"

#include "base/flagset.h"
#include "session/start.h"

namespace qx {

namespace {
constexpr long kConsoleStStorage = 2000000;   // code points
constexpr long kConsolePtStorage = 10000000;  // bytes
}  // namespace

sgh* initsg(int mode) {
  sgh* g = init1_sgh(kConsoleStStorage, kConsolePtStorage, 0);
  if (!g) return nullptr;
  init_flags(g, mode);
  // The lexicons are the compiled ones an API session reads.
  sgflag(g, SG_rvk) = 1;
  g->hooks.per_parse = nullptr;
  return g;
}

int console_load(sgh* g) {
  st tl = nullptr, trn = nullptr;
  init_tnames(g, &tl, &trn);
  return init2a_sgh(g, tl, trn);
}

}  // namespace qx
