// Token and span records made in pointer storage.
#include "base/tokrec.h"

#include "base/region.h"

namespace qx {

token* Mktoken(BRegion* r, int type, int id, st word, st lcword, st spword, st tagname, span* sp) {
  token* t = rnew<token>(r);
  t->type = type;
  t->id = id;
  t->word = word;
  t->lcword = lcword;
  t->spword = spword;
  t->tagname = tagname;
  t->extra = nullptr;
  t->sp = sp;
  return t;
}

span* Mkspan(BRegion* r, int sline, int scol, int eline, int ecol) {
  span* s = rnew<span>(r);
  *s = span{sline, scol, eline, ecol};
  return s;
}

}  // namespace qx
