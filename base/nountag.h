// The markup tags whose content is a heading, a title or a list item:
// the tokenizer classes tags by it and the grammar rewards a segment
// inside one that parses as a noun phrase.
#pragma once

#include "base/types.h"

namespace qx {

// 1 when the lower-case tag name is a noun tag.
int isnountag(cst name);

}  // namespace qx
