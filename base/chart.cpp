// The per-segment word chart: its reset.
#include "base/chart.h"

#include <cstring>

#include "base/sgh.h"

namespace qx {

void clear_chart(sgh* g) { std::memset(&g->chart, 0, sizeof g->chart); }

}  // namespace qx
