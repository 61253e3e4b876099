// The pre-conjunctions of English coordination: both ... and, either ...
// or, neither ... nor.
#include <cwchar>

#include "grammar_en/engram.h"

namespace qx {

namespace {

struct PreconjRow {
  const wchar_t* conj;
  const wchar_t* pre;
};
const PreconjRow kPreconj[] = {
    {L"and", L"both"}, {L"&", L"both"}, {L"&amp;", L"both"}, {L"or", L"either"}, {L"nor", L"neither"},
};

}  // namespace

cst preconj(cst word) {
  if (!word) return nullptr;
  for (const PreconjRow& r : kPreconj)
    if (!std::wcscmp(r.conj, word)) return r.pre;
  return nullptr;
}

}  // namespace qx
