// The morphological analysis driver: the candidates of a word, the lexicon
// consultation, the application of affixes to senses, the supplementary
// lexicon of a segment and the case variants of a token. It knows nothing
// of the language: the module's fixed names peel and apply the affixes.
#ifdef QX_SRC_ES
#include "base/list.h"
#include "base/region.h"
#include "base/wstr.h"
#include "morph/morph.h"
#include "base/sgh.h"

namespace qx {

wordstruct* mkwordstruct(sgh* g, st stem, list* affixes, int state) {
  wordstruct* w = rnew<wordstruct>(PR(g));
  w->stem = stem;
  w->affixes = affixes;
  w->state = state;
  return w;
}

affix* mkaffix(sgh* g, int code, int kind, cst text) {
  affix* a = rnew<affix>(PR(g));
  a->code = code;
  a->kind = kind;
  a->text = text ? Mkst(SR(g), text) : nullptr;
  return a;
}

}  // namespace qx
#endif  // QX_SRC_ES
