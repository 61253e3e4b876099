// Two-letter language codes by language index, and the session's pair name.
#include "base/langcode.h"

#include "base/sgh.h"
#include "base/wstr.h"

namespace qx {

namespace {
// Two-letter language codes by language index.
const wchar_t* const kLangCodes[] = {L"ar", L"bp", L"zh", L"da", L"nl", L"en", L"fi", L"fr",
                                     L"de", L"el", L"hu", L"is", L"ga", L"it", L"ja", L"ko",
                                     L"md", L"no", L"pl", L"pt", L"ru", L"es", L"sv", L"tr"};
constexpr int kNLang = sizeof(kLangCodes) / sizeof(kLangCodes[0]);
}  // namespace

st langpair(sgh* g) {
  if (g->srclang < 0 || g->srclang >= kNLang) return emptyst();
  cst src = kLangCodes[g->srclang];
  if (g->tgtlang < 0 || g->tgtlang >= kNLang) return const_cast<st>(src);
  return Stcat(SR(g), src, kLangCodes[g->tgtlang]);
}

}  // namespace qx
