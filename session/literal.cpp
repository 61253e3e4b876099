// Text that is not words: web addresses, e-mail addresses, dotted numbers
// (IP numbers, versions), upper-case codes with hyphens and file paths.
// Each is read as one literal token, so that no rule of the tokenizer or of
// the output splits it, re-spaces it or re-punctuates it.
#include <cwchar>
#include <initializer_list>

#include "session/tokread.h"

namespace qx {

namespace {

bool ascii_alnum(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9'); }
bool upper_or_digit(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9'); }

// Where a run that may hold any character but a blank ends: at white space,
// markup or a quotation mark.
long run_end(cst p) {
  long n = 0;
  while (p[n] && !tk_space(p[n]) && p[n] != L'<' && p[n] != L'"' && p[n] != 0xAB && p[n] != 0xBB) ++n;
  return n;
}

// Punctuation at the end of a run belongs to the sentence.
long drop_closing(cst p, long n) {
  while (n > 0 && std::wcschr(L".,;:!?)]}'", p[n - 1])) --n;
  return n;
}

long url(cst p) {
  long s = 0;
  while (tk_letter(p[s]) && s < 10) ++s;
  bool scheme = s >= 2 && p[s] == L':' && p[s + 1] == L'/' && p[s + 2] == L'/';
  bool www = tk_cinit(L"www.", p) && ascii_alnum(p[4]);
  if (!scheme && !www) return 0;
  return drop_closing(p, run_end(p));
}

long email(cst p) {
  long n = 0;
  while (ascii_alnum(p[n]) || (p[n] && std::wcschr(L"._%+-", p[n]))) ++n;
  if (n == 0 || p[n] != L'@' || !ascii_alnum(p[0])) return 0;
  long at = n++;
  long dot = 0;
  while (ascii_alnum(p[n]) || p[n] == L'.' || p[n] == L'-') {
    if (p[n] == L'.') dot = n;
    ++n;
  }
  n = drop_closing(p, n);
  return dot > at + 1 && dot < n - 1 ? n : 0;
}

// Three or more groups of digits joined by single dots that are not a
// number with thousands grouped (every group after the first of three).
long dotted(cst p) {
  long n = 0;
  int groups = 0;
  bool grouping = true;
  for (;;) {
    long d = 0;
    while (tk_digit(p[n + d])) ++d;
    if (d == 0) break;
    if (groups > 0 && d != 3) grouping = false;
    ++groups;
    n += d;
    if (p[n] != L'.' || !tk_digit(p[n + 1])) break;
    ++n;
  }
  if (groups < 3 || grouping || ascii_alnum(p[n])) return 0;
  return n;
}

// An upper-case code with a hyphen and both letters and digits: ABC-123.
long code(cst p) {
  long n = 0;
  bool letter = false, digit = false, hyphen = false;
  while (upper_or_digit(p[n]) || (p[n] == L'-' && n > 0 && upper_or_digit(p[n + 1]))) {
    if (p[n] == L'-') hyphen = true;
    else if (tk_digit(p[n])) digit = true;
    else letter = true;
    ++n;
  }
  if (!hyphen || !letter || !digit || tk_letter(p[n]) || tk_digit(p[n])) return 0;
  return n;
}

// A drive path (C:\...), a path with backslashes, or one of two or more
// slash-separated parts that begins with "/" or "./".
long path(cst p) {
  long n = run_end(p);
  bool drive = tk_letter(p[0]) && p[1] == L':' && p[2] == L'\\';
  bool backslash = ascii_alnum(p[0]) && std::wmemchr(p, L'\\', static_cast<size_t>(n));
  bool slashes = (p[0] == L'/' || (p[0] == L'.' && p[1] == L'/')) && ascii_alnum(p[p[0] == L'/' ? 1 : 2]) &&
                 std::wmemchr(p + 2, L'/', n > 2 ? static_cast<size_t>(n - 2) : 0);
  if (!drive && !backslash && !slashes) return 0;
  return drop_closing(p, n);
}

}  // namespace

long literal_run(cst p) {
  for (long (*f)(cst) : {url, email, dotted, code, path})
    if (long n = f(p)) return n;
  return 0;
}

}  // namespace qx
