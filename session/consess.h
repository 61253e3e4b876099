// The console's session start.
#pragma once

#include "base/sgh.h"

namespace qx {

// A session with the flag table's defaults and the preset of mode (0-4)
// that parses without translating; its data is not loaded yet, so that the
// console switches can name lexicons and paths first. Null after a
// message when it cannot be made.
sgh* initsg(int mode);
// Loads (or joins) the shared data as an API session does. 1, or 0 after a
// message.
int console_load(sgh* g);

}  // namespace qx
