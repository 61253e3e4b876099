// Helpers of the Spanish generation tests: UTF-8 test text to the
// generator's ISO-8859-1 bytes and back, and forms by their short names
// ("pr1" present 1st singular, "is4", "ge", "ptfp" participle feminine
// plural, "ip2" imperative of tú).
#pragma once

#include <string>

#include "gen_es/sverb.h"

namespace qx::test {

inline std::string latin1(const std::string& u8) {
  std::string o;
  for (size_t i = 0; i < u8.size(); ++i) {
    auto c = static_cast<unsigned char>(u8[i]);
    if (c >= 0xc0 && i + 1 < u8.size()) {
      o.push_back(static_cast<char>(((c & 0x1f) << 6) | (static_cast<unsigned char>(u8[++i]) & 0x3f)));
    } else {
      o.push_back(static_cast<char>(c));
    }
  }
  return o;
}

inline std::string utf8(const std::string& l1) {
  std::string o;
  for (unsigned char c : l1) {
    if (c < 0x80) {
      o.push_back(static_cast<char>(c));
    } else {
      o.push_back(static_cast<char>(0xc0 | (c >> 6)));
      o.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    }
  }
  return o;
}

// The form of the name for the UTF-8 lemma, in ISO-8859-1; made = 0 shows
// as "-".
inline std::string vform(int cls, const std::string& lemma, const std::string& name, sgen::VerbForm* out = nullptr) {
  sgen::VerbForm f;
  std::string t = name.substr(0, 2);
  char person = '3', number = 's', gender = 'm';
  if (name.size() >= 3 && name[2] >= '1' && name[2] <= '6') {
    int p = name[2] - '0';
    person = static_cast<char>('0' + (p - 1) % 3 + 1);
    number = p > 3 ? 'p' : 's';
  } else if (t == "pt" && name.size() == 4) {
    gender = name[2], number = name[3];
  }
  sgen::conjugate(cls, latin1(lemma).c_str(), t.c_str(), person, number, gender, &f);
  if (out) *out = f;
  return f.made ? std::string(f.form) : "-";
}

}  // namespace qx::test
