// Sessions for the checks of the text path itself (drivers, charsets,
// markup, storage): the transfer side is taken out, so every segment is
// written as its source text and a whole text must come back unchanged.
#pragma once

#include "base/sgh.h"
#include "session/hook.h"
#include "session/qx.h"

namespace qx::test {

inline void* begin_passthrough(const char* options) {
  void* s = qxBeginTranslation(options);
  if (s) set_tranops(static_cast<sgh*>(s), nullptr);
  return s;
}

}  // namespace qx::test
