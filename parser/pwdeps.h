// What the word-phrase code calls outside the folders below the parser:
// the session layer's word log, reached by its name.
#pragma once

#include <cstddef>

namespace qx {

// Appends n bytes to the process-wide word log (under its lock).
void WordlogWrite(const void* text, size_t n);

}  // namespace qx
