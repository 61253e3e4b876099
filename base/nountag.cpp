// The noun-tag list.
#include "base/nountag.h"

#include <cwchar>

namespace qx {

namespace {

// Tells whether a tag name is in a fixed list by scanning it and comparing whole names exactly, so
// upper-case names are not found.
const wchar_t* const kNounTags[] = {
    L"li", L"h0", L"h1", L"h2", L"h3", L"h4", L"h5", L"h6", L"d", L"subject", L"preface",
    L"figcap", L"vnhd", L"qff", L"eqff", L"aline", L"author", L"cdates", L"docnum", L"lblbox",
    L"partnum", L"title", L"tline", L"version", L"i1", L"i2", L"i3", L"ih1", L"ih2", L"ih3",
    L"c", L"dthd", L"dd", L"ddhd", L"fle", L"gd", L"keyword", L"pd", L"tec", L"tce1",
    L"tce2", L"tce3", L"tce4", L"tce5", L"tce6", L"tle"};
// Adding or removing a tag must change this count too, or the build stops.
static_assert(sizeof kNounTags / sizeof kNounTags[0] == 46);

}  // namespace

int isnountag(cst name) {
  if (!name) return 0;
  for (const wchar_t* t : kNounTags)
    if (std::wcscmp(name, t) == 0) return 1;
  return 0;
}

}  // namespace qx
