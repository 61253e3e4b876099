// Token and span records made in pointer storage.
#include "base/tokrec.h"

#include "base/region.h"

namespace qx {

namespace {

// Indexed by TokType, so the order must follow the enum: 0 gives wordtok, 27 gives lonetag.
const wchar_t* const kTypeNames[] = {
    L"wordtok", L"numtok", L"symtok", L"pntok", L"littok", L"begtok", L"termtok",
    L"septok", L"quotetok", L"lbrktok", L"rbrktok", L"lhili", L"rhili", L"stickl",
    L"stickr", L"nametag", L"nomtag", L"prdlsstag", L"revtag", L"erevtag", L"indtag",
    L"disptag", L"edisptag", L"disp2tag", L"edisp2tag", L"hdisptag", L"ehdisptag", L"lonetag",
};
// Stops the build when a type is added without a name, but does not notice two names in the wrong
// order.
static_assert(sizeof(kTypeNames) / sizeof(kTypeNames[0]) == kTokTypes);

}  // namespace

// Sets every field; extra starts as null because no argument supplies it.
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

cst toktypename(const token* t) {
  // The range check keeps a stray type number from indexing outside the table.
  if (!t || t->type < 0 || t->type >= kTokTypes) return kEmpty;
  return kTypeNames[t->type];
}

}  // namespace qx
