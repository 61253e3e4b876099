// STAND-IN until the Spanish grammar lands: no grammar module is built in,
// so sessions write each segment's source text unchanged. The grammar's
// own set-up file replaces this one.
#include "parser/parser.h"

namespace qx {

const GramModule* source_grammar() { return nullptr; }

}  // namespace qx
