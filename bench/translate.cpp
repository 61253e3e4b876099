// Spanish-to-English translation speed over the Spanish side of the aligned
// news text (translatebench.h).
#include "bench/translatebench.h"

using namespace qxbench;
QX_TRANSLATE_BENCHMARKS("es");
