// Stand-in for the parse net until it is built: every node is absent and
// the segment has no words, so the displays show no net facts (no mother,
// no Penn tag, no statistics).
#include "parser/ptnet.h"

#include "base/atname.h"

namespace qx {

int ptnet_mother(sgh*, int) { return 0; }
int ptnet_slot(sgh*, int) { return a_top; }
phrase* ptnet_phrase(sgh*, int) { return nullptr; }
list* ptnet_lexstats(sgh*, int) { return nullptr; }
int ptnet_nwords(sgh*) { return 0; }
token* ptnet_token(sgh*, int) { return nullptr; }
span* ptnet_segspan(sgh*) { return nullptr; }
st ptnet_segtext(sgh*) { return emptyst(); }

}  // namespace qx
