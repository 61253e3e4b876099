// Markup helpers on wide strings (tags, attributes, a token list's text).
#pragma once

#include <string>
#include <vector>

#include "base/types.h"

namespace qx {

// The value of attribute name in the tag text (quoted or bare, at most
// 5,000 characters), in stStorage; null when the tag has none.
st attval(sgh* g, cst name, cst text);
// s without its tags (with keep, "<ch>" and "</ch>" stay); s itself when it
// holds no "<", else a copy in stStorage.
st removetags(sgh* g, cst s, int keep);
// The spword texts of the tokens joined, leading white space skipped.
st Toks_st(WRegion* r, const list* tokens);
// The markup items of [b, e), in order: tags, comments, processing
// instructions, each script or style element whole, and "&nbsp;".
void markup_items(const wchar_t* b, const wchar_t* e, std::vector<std::wstring>* out);

}  // namespace qx
