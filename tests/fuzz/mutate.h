// The seeded mutation step shared by the fuzz drivers that run inside the
// test programs: random byte changes, inserted special characters, long
// runs of one of the first twelve specials, copied stretches, inserted
// seeds and cuts, the result kept to 40,000 bytes.
#pragma once

#include <random>
#include <string>
#include <string_view>

template <size_t N>
std::string fuzz_mutate(std::mt19937& r, std::string s, std::string_view special, const char* const (&seeds)[N]) {
  int edits = 1 + static_cast<int>(r() % 8);
  for (int k = 0; k < edits; ++k) {
    size_t at = s.empty() ? 0 : r() % (s.size() + 1);
    switch (r() % 7) {
      case 0: if (!s.empty() && at < s.size()) s[at] = static_cast<char>(r()); break;
      case 1: s.insert(at, 1, special[r() % special.size()]); break;
      case 2: if (at < s.size()) s.erase(at, 1 + r() % 8); break;
      case 3: s.insert(at, std::string(1 + r() % 3000, special[r() % 12])); break;  // long runs
      case 4: { size_t b = r() % (s.size() + 1); s.insert(at, s.substr(b, r() % 200)); } break;
      case 5: s.insert(at, seeds[r() % N]); break;
      default: s.resize(at); break;
    }
  }
  if (s.size() > 40000) s.resize(40000);
  return s;
}
