// The written accent of a verb form that pronouns are joined to: the
// stress stays on the verb's own syllable, so once the pronouns put it
// before the last two syllables of the word it must be written (cántalo,
// dígame, cantándolo, dármelo); darlo and cantadlo need none.
#include <cstring>

#include "gen_es/sverb.h"

namespace qx::sgen {

namespace {

const unsigned char kAcc[5] = {0xe1, 0xe9, 0xed, 0xf3, 0xfa};

int plain_of(int c) {
  for (int i = 0; i < 5; ++i)
    if (kAcc[i] == c) return "aeiou"[i];
  return c;
}

bool vowel_at(const unsigned char* s, int i) {
  int c = plain_of(s[i]);
  if (c == 0xfc) return true;
  if (find_vowel(c) < 0) return false;
  // The u of gue, gui, que, qui is not pronounced.
  if (c == 'u' && i > 0 && (s[i - 1] == 'q' || s[i - 1] == 'g')) {
    int n = plain_of(s[i + 1]);
    if (n == 'e' || n == 'i') return false;
  }
  return true;
}

// a, e, o and an accented i or u stand in a syllable of their own.
bool strong(int c) { return c == 'a' || c == 'e' || c == 'o' || is_stressed(c); }

// The vowel groups of a word (first and last letter of each), at most 50.
struct Groups {
  int first[50], last[50], n = 0;
};

Groups groups_of(const unsigned char* s, int len) {
  Groups g;
  for (int i = 0; i < len && g.n < 50; ++i) {
    if (!vowel_at(s, i)) continue;
    bool joins = g.n > 0 && g.last[g.n - 1] == i - 1 && !(strong(s[i - 1]) && strong(s[i]));
    if (joins) {
      g.last[g.n - 1] = i;
    } else {
      g.first[g.n] = g.last[g.n] = i;
      ++g.n;
    }
  }
  return g;
}

}  // namespace

int is_stressed(int c) {
  for (unsigned char a : kAcc)
    if (a == c) return 1;
  return 0;
}

int find_vowel(int c) {
  const char* p = c ? std::strchr("aeiou", c) : nullptr;
  return p ? static_cast<int>(p - "aeiou") : -1;
}

int stress_form(char* form, int count, CliticHost host) {
  if (!form || count <= 0 || host == CliticHost::none) return 0;
  auto* s = reinterpret_cast<unsigned char*>(form);
  int len = static_cast<int>(std::strlen(form));
  Groups g = groups_of(s, len);
  if (g.n == 0) return 0;
  // The stressed group: the one with a written accent, else by the
  // default rule (penultimate after a vowel, n or s; else the last).
  int k = -1;
  for (int i = g.n - 1; i >= 0 && k < 0; --i)
    for (int j = g.first[i]; j <= g.last[i]; ++j)
      if (is_stressed(s[j])) k = i;
  if (k >= 0) return 0;  // an accent already there stays the only one
  int endc = s[len - 1];
  k = (g.n >= 2 && (find_vowel(endc) >= 0 || endc == 'n' || endc == 's')) ? g.n - 2 : g.n - 1;
  // Syllables after the stress once the pronouns are joined.
  if (g.n - 1 - k + count < 2) return 0;
  int v = -1;
  for (int j = g.first[k]; j <= g.last[k]; ++j)
    if (strong(s[j])) {
      v = j;
      break;
    }
  if (v < 0) v = g.last[k];
  int p = find_vowel(s[v]);
  if (p < 0) return 0;  // ü
  s[v] = kAcc[p];
  return 1;
}

}  // namespace qx::sgen
