// The library reads and writes ISO-8859-1 bytes; the test sources and
// golden files are UTF-8. Only the Latin-1 range is converted.
#pragma once

#include <string>

namespace qx::test {

inline std::string latin1(const std::string& u8) {
  std::string o;
  for (size_t i = 0; i < u8.size(); ++i) {
    auto c = static_cast<unsigned char>(u8[i]);
    if (c >= 0xc0 && i + 1 < u8.size())
      o.push_back(static_cast<char>(((c & 0x1f) << 6) | (static_cast<unsigned char>(u8[++i]) & 0x3f)));
    else
      o.push_back(static_cast<char>(c));
  }
  return o;
}

// Wide text as the engine holds it; characters up to U+07FF.
inline std::string utf8(const std::wstring& w) {
  std::string o;
  for (wchar_t ch : w) {
    auto c = static_cast<unsigned>(ch);
    if (c < 0x80) {
      o.push_back(static_cast<char>(c));
    } else {
      o.push_back(static_cast<char>(0xc0 | (c >> 6)));
      o.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    }
  }
  return o;
}

inline std::string utf8(const std::string& l1) {
  std::wstring w;
  for (unsigned char c : l1) w.push_back(c);
  return utf8(w);
}

}  // namespace qx::test
