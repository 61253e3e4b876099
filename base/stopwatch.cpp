// Thread processor time for the session stopwatch.
#include "base/stopwatch.h"

#include <ctime>

namespace qx {

double thread_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace qx
