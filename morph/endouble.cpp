// Whether an English base doubles its last consonant before a vowel
// suffix (stopped, bigger, upping; not visited, offered). One rule for the
// English generator, which spells the forms, and the English analysis,
// which refuses a stem whose form would have been spelt doubled; with the
// letter classes and the word-list test both use.
#include <cwchar>

#include "base/wstr.h"
#include "morph/entables.h"

namespace qx {

int evowel(int c) {
  c = tuLower(c);
  return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y';
}

int econsonant(int c) { return qx_iswalpha(c) && !evowel(c); }

}  // namespace qx

namespace qx::en {

int in_list(const wchar_t* const* words, cst w) {
  for (; **words; ++words)
    if (!std::wcscmp(*words, w)) return 1;
  return 0;
}

bool doublesfinal(const wchar_t* b, bool british) {
  if (in_list(double_words, b)) return true;
  if (in_list(nodouble_words, b)) return false;
  size_t n = std::wcslen(b);
  if (n < 2) return false;
  int c1 = tuLower(b[n - 1]), c2 = tuLower(b[n - 2]);
  if (!econsonant(c1) || c1 == 'h' || c1 == 'w' || c1 == 'x' || !evowel(c2)) return false;
  if (n == 2) return true;
  if (stfinal(L"er", b) || stfinal(L"or", b) || stfinal(L"en", b)) return false;
  if (!econsonant(b[n - 3])) return false;
  if (c1 == 'l' && british) return true;
  return n < 4 || !evowel(b[n - 4]);
}

bool onesyllable(const wchar_t* b) {
  int groups = 0;
  bool in = false;
  for (const wchar_t* p = b; *p; ++p) {
    // y opens a word as a consonant (yell), within it as a vowel (gym).
    bool v = evowel(*p) && !(p == b && tuLower(*p) == 'y');
    if (v && !in) ++groups;
    in = v;
  }
  return groups == 1;
}

}  // namespace qx::en
