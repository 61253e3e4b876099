// Whether an English base doubles its last consonant before a vowel
// suffix (stopped, bigger, upping; not visited, offered). One rule for the
// English generator, which spells the forms, and the English analysis,
// which refuses a stem whose form would have been spelt doubled.
#include <cwchar>

#include "base/wstr.h"
#include "morph/entables.h"

namespace qx::en {

namespace {

int vowel_ci(int c) {
  c = tuLower(c);
  return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y';
}

int consonant_ci(int c) { return qx_iswalpha(c) && !vowel_ci(c); }

bool listed(const wchar_t* const* words, const wchar_t* w) {
  for (; **words; ++words)
    if (!std::wcscmp(*words, w)) return true;
  return false;
}

bool ends_with(const wchar_t* s, size_t n, const wchar_t* e) {
  size_t m = std::wcslen(e);
  return n >= m && !std::wcscmp(s + n - m, e);
}

}  // namespace

bool doublesfinal(const wchar_t* b, bool british) {
  if (listed(double_words, b)) return true;
  if (listed(nodouble_words, b)) return false;
  size_t n = std::wcslen(b);
  if (n < 2) return false;
  int c1 = tuLower(b[n - 1]), c2 = tuLower(b[n - 2]);
  if (!consonant_ci(c1) || c1 == 'h' || c1 == 'w' || c1 == 'x' || !vowel_ci(c2)) return false;
  if (n == 2) return true;
  if (ends_with(b, n, L"er") || ends_with(b, n, L"or") || ends_with(b, n, L"en")) return false;
  if (!consonant_ci(b[n - 3])) return false;
  if (c1 == 'l' && british) return true;
  return n < 4 || !vowel_ci(b[n - 4]);
}

bool onesyllable(const wchar_t* b) {
  int groups = 0;
  bool in = false;
  for (const wchar_t* p = b; *p; ++p) {
    // y opens a word as a consonant (yell), within it as a vowel (gym).
    bool v = vowel_ci(*p) && !(p == b && tuLower(*p) == 'y');
    if (v && !in) ++groups;
    in = v;
  }
  return groups == 1;
}

}  // namespace qx::en
