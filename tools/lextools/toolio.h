// Line reading and small text tests shared by the console tools: files are
// 8-bit, each byte read as one code point.
#pragma once

#include <cstdio>
#include <string>

#include "base/types.h"

namespace qx {

inline bool tool_blank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r'; }

// The ASCII word w at s, ignoring the case of s's ASCII letters.
inline bool at_ci(cst s, const char* w) {
  for (; *w; ++s, ++w) {
    wchar_t c = *s;
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c + 32);
    if (c != static_cast<unsigned char>(*w)) return false;
  }
  return true;
}

// The next line without its newline, at most max units kept (the rest of a
// longer line is dropped); *nl tells whether it ended in a newline. False
// at the end of the stream.
inline bool read_line(FILE* f, std::wstring* line, size_t max, bool* nl = nullptr) {
  line->clear();
  if (nl) *nl = false;
  int c;
  bool any = false;
  while ((c = std::fgetc(f)) != EOF) {
    any = true;
    if (c == '\n') {
      if (nl) *nl = true;
      break;
    }
    if (line->size() < max) line->push_back(static_cast<unsigned char>(c));
  }
  return any;
}

inline std::wstring first_word(const std::wstring& s) {
  size_t a = 0;
  while (a < s.size() && (tool_blank(s[a]) || s[a] == L'\n')) ++a;
  size_t b = a;
  while (b < s.size() && !tool_blank(s[b]) && s[b] != L'\n') ++b;
  return s.substr(a, b - a);
}

// Lines of name lists and dictionary lists that name nothing: empty, or a
// comment beginning ".*" or "/*" after blanks.
inline bool comment_line(const std::wstring& s) {
  size_t a = 0;
  while (a < s.size() && tool_blank(s[a])) ++a;
  return a == s.size() || s.compare(a, 2, L".*") == 0 || s.compare(a, 2, L"/*") == 0;
}

}  // namespace qx
