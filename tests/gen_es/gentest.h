// Helpers of the Spanish generation tests: UTF-8 test text to the
// generator's ISO-8859-1 bytes and back, and forms by their short names
// ("pr1" present 1st singular, "is4", "ge", "ptfp" participle feminine
// plural, "ip2" imperative of tú).
#pragma once

#include <string>

#include "gen_es/sverb.h"
#include "tests/latin1.h"

namespace qx::test {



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
