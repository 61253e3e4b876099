// English-to-Spanish translation speed over the English side of the aligned
// news text (translatebench.h).
#include "bench/translatebench.h"

using namespace qxbench;
QX_TRANSLATE_BENCHMARKS("en");
