// The session stopwatch's clock: processor time of the calling thread, so
// that the time limits of sessions on several threads measure each one's
// own work and do not run out early.
#pragma once

namespace qx {

// Milliseconds of processor time this thread has used.
double thread_ms();

}  // namespace qx
