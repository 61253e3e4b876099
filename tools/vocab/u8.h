// UTF-8 text and lines for the vocabulary tools.
#pragma once

#include <cstdio>
#include <string>

#include "base/types.h"

namespace qx::vocab {

// Converts text between UTF-8 bytes and wide strings and reads a file line by line, so that a tool
// can widen a line for the engine and narrow the answer for printing.
inline std::wstring widen(const std::string& s) {
  std::wstring w;
  for (size_t i = 0; i < s.size();) {
    unsigned c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
    unsigned v = n == 1 ? c : n == 2 ? c & 0x1f : n == 3 ? c & 0x0f : c & 0x07;
    // Each following byte adds six bits: for ñ, 0xc3 leaves 3 and 0xb1 gives 0x31, so v is 0xf1.
    // The size test stops at a sequence cut short by the string's end.
    for (int k = 1; k < n && i + k < s.size(); ++k) v = (v << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
    w.push_back(static_cast<wchar_t>(v));
    i += n;
  }
  return w;
}

inline std::string narrow(cst s) {
  std::string o;
  for (; s && *s; ++s) {
    unsigned c = static_cast<unsigned>(*s);
    if (c < 0x80) {
      o.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      o.push_back(static_cast<char>(0xc0 | (c >> 6)));
      o.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    } else {
      o.push_back(static_cast<char>(0xe0 | (c >> 12)));
      o.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
      o.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    }
  }
  return o;
}

inline bool getline(FILE* f, std::string* out) {
  out->clear();
  int c;
  while ((c = std::fgetc(f)) != EOF && c != '\n') out->push_back(static_cast<char>(c));
  // A last line without a newline still counts, and an empty line answers true with out empty.
  return c != EOF || !out->empty();
}

}  // namespace qx::vocab
