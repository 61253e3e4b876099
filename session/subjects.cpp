// Subject-area test over the session's active areas, by name.
#include "session/subjects.h"

#include <cwchar>

#include "session/start.h"

namespace qx {

namespace {

inline bool isblank_(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r'; }

}  // namespace

int actsa(sgh* g, cst area) {
  ApiSt* a = apist(g);
  if (!a || !a->subjects || !area || !*area) return 0;
  size_t n = std::wcslen(area);
  for (cst p = a->subjects; *p;) {
    while (isblank_(*p)) ++p;
    cst e = p;
    while (*e && !isblank_(*e)) ++e;
    if (static_cast<size_t>(e - p) == n && std::wcsncmp(p, area, n) == 0) return 1;
    p = e;
  }
  return 0;
}

}  // namespace qx
