// The Spanish morphology tables, compiled by the build from the text files
// of data/es/morph (see README.md there). Endings are stored reversed, last
// letter first. The verb-class table serves analysis here and the Spanish
// generator alike, so both read one view of every verb.
#pragma once

#include <cstdint>

namespace qx::es {

// An ending string, reversed, with its length.
struct FinstRow {
  const wchar_t* rev;
  int len;
};
extern const FinstRow finst[];
extern const int kFinstRows;

// Noun and adjective endings, codes 0-139 (row 140 ends the table).
struct NounEnd {
  int end;            // row of finst
  const wchar_t* repl;  // replacement, reversed
  int repllen;
  int cls;            // mor_code the stem must carry
  int second;         // nouns: a second class; adjectives: gender 1 m, 2 f, 3 both
};
extern const NounEnd noun_adj_ends[141];
// The further endings: plural codes from 1814, then as many singular
// codes; kMoreNounRows of each.
inline constexpr int kMoreNounRows = 40;
extern const NounEnd more_noun_ends[2 * kMoreNounRows];

extern const int ppart_ends[20];  // finst rows of codes 140-159

// Verb endings, codes 176-1371 and the further ending codes 1514-1813, at
// row code-176 (the rows of 1372-1513 stay empty; the last row ends the
// table).
struct VerbEnd {
  int end;        // row of finst
  uint32_t bits;  // inflection bits of the form
};
inline constexpr int kVerbEndRows = 1813 - 176 + 2;
extern const VerbEnd verb_ends[kVerbEndRows];

// Enclitic pronouns, codes 1372-1447: ending and the cl_str rows of the
// first and second pronoun (-1: none).
struct ClEnd {
  int end, p, q;
};
extern const ClEnd cl_ends[76];
extern const wchar_t* const cl_str[32];

extern const int deriv_ends[63];         // finst rows of codes 1448-1510
// The prefixes in reading order: the first 44 have the codes 1466-1509,
// the further ones (at most kMorePrefixRows) codes past the further
// noun endings.
inline constexpr int kMorePrefixRows = 40;
extern const wchar_t* const prefixes[];
extern const int kPrefixCount;

// Verb classes 0-107.
struct CodeRange {
  int first, last;  // {0, -1}: none
};
extern const int base_vclass[108];  // 1 -ar, 2 -er, 3 -ir; class 0: 0
extern const CodeRange vcode_idx[108];
extern const CodeRange vstem_idx[108];

// Stem codes 836-1371 at row code-836: the stem-change row and the class.
struct StemvCode {
  int row, cls;
};
extern const StemvCode stemv_code[537];

// Stem change: the pattern of the form's stem and what it reads as in the
// infinitive's stem, both reversed.
struct StemvChange {
  const wchar_t* repl;
  int repllen;
  int patlen;
  const wchar_t* pat;
};
extern const StemvChange stemv_change[26];

// Borrowed endings: for the stem code, match the ending of the ending code
// and use the infinitive of the infinitive code. Ends with {-1, -1, -1}.
struct StemNEnd {
  int stem, end, inf;
};
extern const StemNEnd stem_n_end[23];

// Infinitive endings by range start (reversed), sorted by start; ends with
// {-1, nullptr}.
struct VendRow {
  int start;
  const wchar_t* rev;
};
extern const VendRow vend_starts[];

// The shared verb-class table: conjugation, infinitive ending (reading
// order), generation pattern ("reg", "k1".."k16", "v1".."v9", "s1".."s29",
// "f1".."f33", "pudrir"; "" for class 0) and a model verb ("" none).
struct VerbClass {
  int conj;
  const wchar_t* inf;
  const char* gen;
  const wchar_t* model;
};
extern const VerbClass verb_classes[108];

}  // namespace qx::es
