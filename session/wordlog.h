// The word log: one process-wide file into which sessions append the words
// the engine cannot analyse. Writes are buffered (up to 4,095 bytes) and
// appended in blocks; the file can be capped in size. All calls are
// serialised by one process-wide mutex. It holds no session state: a
// session only hands it words.
#pragma once

#include <cstddef>

#include "base/types.h"

namespace qx {

inline constexpr size_t kWordBufMax = 4095;

// Sets the log file name (at most 255 bytes; null switches the log off)
// and the cap in megabytes (0: none). 0 when set, 1 when refused.
int WordlogName(cstr name, int maxmb);
// Appends n bytes (buffered); a null text flushes the pending bytes.
void WordlogWrite(const void* text, size_t n);
// Number of pending bytes (for the owner's checks and tests).
size_t WordlogPending();

}  // namespace qx
