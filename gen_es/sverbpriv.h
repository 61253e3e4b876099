// Internals of the Spanish conjugation shared by its files: form names
// and their sets, the ending tables, the stem operations and the state of
// one finite form while a pattern works on it.
#pragma once

#include <cstdint>

#include "gen_es/sverb.h"

namespace qx::sgen {

// Latin-1 letters of the endings, written as separate literals so that a
// following letter is never read as part of the escape.
#define L1A "\xe1"
#define L1E "\xe9"
#define L1I "\xed"
#define L1O "\xf3"
#define L1U "\xfa"
#define L1UU "\xfc"

// Tense rows of the finite forms; a form is tense * 6 + person column
// (1s 2s 3s 1p 2p 3p = 0..5).
enum Tense : int { T_pr, T_pa, T_im, T_su, T_is, T_fu, T_co, kTenses };
constexpr int form_of(int t, int col) { return t * 6 + col; }
constexpr uint64_t bit(int t, int col) { return uint64_t{1} << form_of(t, col); }
constexpr uint64_t row(int t) { return uint64_t{0x3f} << (t * 6); }

// Form sets the patterns test.
inline constexpr uint64_t strongf = bit(T_pr, 0) | bit(T_pr, 1) | bit(T_pr, 2) | bit(T_pr, 5) | bit(T_su, 0) |
                                    bit(T_su, 1) | bit(T_su, 2) | bit(T_su, 5);
inline constexpr uint64_t irregf = strongf | bit(T_pa, 2) | bit(T_pa, 5) | row(T_su) | row(T_is);
inline constexpr uint64_t back_w = bit(T_pr, 0) | row(T_su);
inline constexpr uint64_t front_w = bit(T_pa, 0) | row(T_su);
inline constexpr uint64_t pastf1 = bit(T_pa, 2) | bit(T_pa, 5) | row(T_is);
inline constexpr uint64_t pastf = row(T_pa) | row(T_is);
inline constexpr uint64_t pers36f = bit(T_pr, 2) | bit(T_pr, 5) | bit(T_pa, 2) | bit(T_pa, 5) | bit(T_im, 2) |
                                    bit(T_im, 5) | bit(T_su, 2) | bit(T_su, 5) | bit(T_is, 2) | bit(T_is, 5) |
                                    bit(T_fu, 2) | bit(T_fu, 5) | bit(T_co, 2) | bit(T_co, 5);
inline constexpr uint64_t pers3f =
    bit(T_pr, 2) | bit(T_pa, 2) | bit(T_im, 2) | bit(T_su, 2) | bit(T_is, 2) | bit(T_fu, 2) | bit(T_co, 2);
inline constexpr uint64_t impff = row(T_im);

// Ending tables: regular by conjugation (1 -ar, 2 -er, 3 -ir) and tense
// row pr..is; the irregular past endings by variant (0 pa, 1 is).
extern const char* const reg_end[4][5][6];
extern const char* const irreg_end1[2][6];
extern const char* const irreg_end3[2][6];
extern const char* const irreg_end5[6];
extern const char* const fut_end[2][6];

// A bounded 8-bit string: appends and replacements stop at 99 letters.
struct Buf {
  char s[kVForm] = {};
  int n = 0;
  void set(const char* t);
  void add(const char* t);
};
// The word without its last n letters; at least its first letter.
void stem(Buf* dst, const char* word, int n);
// Replaces the last `letter` among the last eight characters of b by repl
// (in place, bounded); the first letter of the word is never replaced.
void stem_vowel(Buf* b, int letter, const char* repl);
// Drops the last occurrence of letter in b.
void drop_last(Buf* b, int letter);

// One finite form while its pattern works: stem S, ending E, or a whole
// form; `none` when the class has no such form.
struct Fin {
  const char* L;  // lemma
  int t, col, f;  // tense row, column, form number
  int conj;       // ending table in use
  Buf S;
  const char* E;
  const char* whole = nullptr;
  bool none = false;
  bool in(uint64_t set) const { return (set >> f) & 1; }
  int var() const { return t == T_is ? 1 : 0; }  // past variant
  // Restarts with the stem L without 2 letters and the regular ending of
  // conjugation c.
  void reset(int c);
  void with(int c) { conj = c, E = reg_end[c][t][col]; }
};

// Stem-changing kind k (1-16) on a form whose S and E are set.
void f2(int k, Fin* x);
// The irregular patterns: irregular verbs (1-9), strong patterns (1-29),
// further patterns (1-33).
void f3(int v, Fin* x);
void f4(int p, Fin* x);
void f5(int p, Fin* x);

}  // namespace qx::sgen
