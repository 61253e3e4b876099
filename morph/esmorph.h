// Internals of the Spanish morphology module shared by its files and its
// tests: affix-code ranges, the affix rows, the verb-class machinery, the
// accent helpers and the character classes.
#pragma once

#include <vector>

#include "base/types.h"
#include "morph/estables.h"
#include "morph/morph.h"

namespace qx::es {

// Affix-code ranges.
inline constexpr int kPluralLast = 104, kGenderFirst = 105, kGenderLast = 139;
inline constexpr int kGerund = 140, kPart = 144, kPartLast = 159;
inline constexpr int kVerbFirst = 176, kStemFirst = 836, kVerbLast = 1371;
inline constexpr int kCliticFirst = 1372, kCliticLast = 1447;
inline constexpr int kDerivFirst = 1448, kPrefixFirst = 1466, kPrefixLast = 1509, kMente = 1510;
inline constexpr int kConsigo = 1511, kVamonos = 1512;
// The further verb ending codes, past the others: classes whose forms the
// first block has no room for. Code 1513 ends the first table.
inline constexpr int kMoreVerbFirst = 1514, kMoreVerbLast = 1813;
// The further noun and adjective endings (plural forms, then singular
// ones) and the further prefixes, past the further verb codes, for the
// endings and prefixes the first blocks have no room for. No file stores
// an affix code: the blocks may grow.
inline constexpr int kMorePluralFirst = 1814, kMorePluralLast = kMorePluralFirst + kMoreNounRows - 1;
inline constexpr int kMoreGenderFirst = kMorePluralLast + 1, kMoreGenderLast = kMoreGenderFirst + kMoreNounRows - 1;
inline constexpr int kMorePrefixFirst = kMoreGenderLast + 1, kMorePrefixLast = kMorePrefixFirst + kMorePrefixRows - 1;
inline constexpr int kAffixRows = kMorePrefixLast + 1;
inline bool isclitic(int c) { return c >= kCliticFirst && c <= kCliticLast; }
inline bool isverbcode(int c) { return (c >= kVerbFirst && c <= kVerbLast) || (c >= kMoreVerbFirst && c <= kMoreVerbLast); }
inline bool isstemcode(int c) { return c >= kStemFirst && c <= kVerbLast; }
// The prefixes of the first block (codes kPrefixFirst to kPrefixLast).
inline constexpr int kFirstPrefixes = kPrefixLast - kPrefixFirst + 1;
inline bool isprefixcode(int c) {
  return (c >= kPrefixFirst && c <= kPrefixLast) ||
         (c >= kMorePrefixFirst && c < kMorePrefixFirst + kPrefixCount - kFirstPrefixes);
}
inline bool isderivcode(int c) { return (c >= kDerivFirst && c <= kMente) || isprefixcode(c); }
// Plural and singular noun and adjective ending codes, of either block.
inline bool ispluralcode(int c) { return (c >= 0 && c <= kPluralLast) || (c >= kMorePluralFirst && c <= kMorePluralLast); }
inline bool isgendercode(int c) {
  return (c >= kGenderFirst && c <= kGenderLast) || (c >= kMoreGenderFirst && c <= kMoreGenderLast);
}
// The ending row of a noun or adjective code, or null; a further row
// with no ending (end 0) is unused.
inline const NounEnd* noun_end(int c) {
  if (c >= 0 && c <= kGenderLast) return &noun_adj_ends[c];
  if (c >= kMorePluralFirst && c <= kMoreGenderLast) return &more_noun_ends[c - kMorePluralFirst];
  return nullptr;
}
// The code of prefix i of the table (reading order), and the text of a
// prefix code.
inline int prefix_code(int i) { return i < kFirstPrefixes ? kPrefixFirst + i : kMorePrefixFirst + i - kFirstPrefixes; }
inline cst prefix_text(int c) {
  return prefixes[c <= kPrefixLast ? c - kPrefixFirst : c - kMorePrefixFirst + kFirstPrefixes];
}

// The static affix row of a code (0-1512, 1514 on); null outside.
const affix* affixspec(int code);
// The finst row of an ending (reversed) and its length.
inline const FinstRow& ending(int row) { return finst[row]; }

// 1 when the reversed word r begins with the reversed ending of finst row e
// (a shorter word stops at its terminator).
inline int rmatch(cst r, int e) {
  const FinstRow& f = finst[e];
  for (int i = 0; i < f.len; ++i)
    if (r[i] != f.rev[i]) return 0;
  return 1;
}

// ---- Verb classes (verb_ends, vcode_idx, vstem_idx, stemv_code) ----
// The reversed infinitive ending of a range start, or null.
cst get_vend(int code);
// The ending (stem) range of the class that stripping runs: the widest
// range of any class with the same start. A class that reads by the codes
// of another (ver by those of prever) makes the same candidates from them,
// so one run of each start serves every class that shares it.
const CodeRange& run_range(int cls, bool stem);
// The skip tables' buckets of a reversed word's first letter (v_bucket,
// below v_buckets()); whether add_v_stems (stem) or add_v_suffs over codes
// first to last can add a candidate for a word of that bucket at all.
int v_buckets();
int v_bucket(wchar_t c);
bool v_range_may_add(bool stem, int first, int last, int bucket);
int end_ch(int code, int* ecode, int* icode);
int end_has_stem_chng(int code);
int stem_has_end_chng(int code);
int is_semi(int code, int cls, uint32_t bits);
uint32_t semi_vcode(int cls, int code);
// Candidate builders: add (stem + infinitive ending, code) candidates with
// state 1 at *tail for the reversed word r; affixes are the incoming list.
void add_v_suffs(sgh* g, list*** tail, int clitic, list* affixes, cst r, int first, int last);
void add_v_stems(sgh* g, list*** tail, int clitic, list* affixes, cst r, int first, int last);
void add_vi1_suffs(sgh* g, list*** tail, int clitic, list* affixes, cst r);

// One code a verb step looks at, with what the builders above would read
// for it: its ending row, the reversed infinitive ending its candidate
// takes, and for a stem code its change (else null).
struct VerbItem {
  int code;
  int row;
  wchar_t lead;   // the ending's first letter (reversed), 0 for none
  wchar_t lead2;  // its second, 0 for none
  cst inf;
  const StemvChange* change;
};
// The codes add_v_suffs (stem: add_v_stems) over first to last looks at
// for a reversed word of bucket b, in its order, each with what it reads,
// appended at out (a stem range ends where the builder stops); the codes
// add_vi1_suffs looks at.
void v_range_items(bool stem, int first, int last, int bucket, std::vector<VerbItem>* out);
void vi1_items(std::vector<VerbItem>* out);
// The candidates of the items for the reversed word r, as the builders
// they were taken from make them.
void add_v_items(sgh* g, list*** tail, list* affixes, cst r, const std::vector<VerbItem>& items);

// One range of the verb step: the endings (add_v_suffs) or the stem
// changes (add_v_stems) of the codes first to last.
struct VerbCall {
  bool stem;
  int first, last;
};
// The range calls of the verb step for a word's last letter L and the
// first letter r0 of the reversed word, in their order (add_vi1_suffs
// follows them), and the codes they look at as one list, vi1's included.
const std::vector<VerbCall>& verb_calls(wchar_t L, wchar_t r0);
const std::vector<VerbItem>& verb_items(wchar_t L, wchar_t r0);
// Appends a candidate (stem in reading order, code's row before affixes).
void add_cand(sgh* g, list*** tail, st stem, int code, list* affixes, int state);

// Marks each reading of a form read as two or three of noun, verb and
// adjective ("adjverb", "nounverb", "adjnounverb"); answers readings.
list* mark_pos_homographs(sgh* g, list* readings);

// ---- Accents ----
st unacc_stem(sgh* g, cst s, int* changed);
st checkacca(sgh* g, cst word, int* found);
st checkacc(sgh* g, cst word, int* found);

// ---- Character classes (by the character's low 8 bits where noted) ----
int nostress_vowel(int c);   // plain vowel of an accented one, or 0
int unacc_acc_vowel(int c);  // accented vowel of a plain one, or 0
int back_vowel(int c);

}  // namespace qx::es
