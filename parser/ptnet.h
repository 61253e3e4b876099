// What the parse displays read of the parse net and of the current segment:
// the net mother and slot of a node, its phrase, its lexical-statistics
// strings, the segment's words and span. Kept behind these few calls so the
// displays do not depend on the net's layout.
#pragma once

#include "base/types.h"

namespace qx {

struct phrase;
struct token;
struct span;

int ptnet_mother(sgh* g, int n);      // 0 for none
int ptnet_slot(sgh* g, int n);        // slot atom; `top` for none
phrase* ptnet_phrase(sgh* g, int n);  // null for none
list* ptnet_lexstats(sgh* g, int n);  // strings, null for none
int ptnet_nwords(sgh* g);             // word count N of the segment
token* ptnet_token(sgh* g, int n);    // token of word 1..N, else null
span* ptnet_segspan(sgh* g);          // null when none
st ptnet_segtext(sgh* g);             // the segment's input text, never null

}  // namespace qx
