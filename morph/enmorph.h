// Internals of the English morphology module shared by its files and its
// tests: the affix codes, the affix rows, the masks that steer stripping,
// and the irregular forms read from the English inflection tables.
#pragma once

#include "base/types.h"
#include "morph/morph.h"

namespace qx::en {

// Affix codes: rows of the affix table. 0-4 inflectional suffixes, 5-10
// derivational suffixes, 11-38 prefixes, 39 the end row, 40-49 the
// inflection elements a lexicon sense names.
enum AffixCode {
  kS = 0, kEd, kIng, kEr, kEst,
  kAble = 5, kLy, kLess, kLike, kIty, kNess,
  kNon = 11, kUn, kRe, kAnti, kCo, kE, kEx, kSuper, kSub, kHyper, kHypo, kUltra, kInter, kIntra, kMini,
  kSemi, kMulti, kPseudo, kCounter, kOver, kUnder, kPre, kPost, kCyber, kNeo, kProto, kOut, kMega,
  kEndRow = 39,
  kVed = 40, kVen, kVeden, kVing, kVsg, kVpl, kVpers1, kNpl, kCompar, kSuperl,
  kAffixRows = 50
};
inline bool isderivcode(int c) { return c >= kAble && c <= kMega; }

// The static row of a code (0-49); null outside.
const affix* affixspec(int code);

// Affix-mask bits (the wordstruct state): the category a stem may still
// be, and the inflected forms only the whole word can be.
enum Mask : int {
  mWord = 0x1,       // only the whole word
  mVerbInfl = 0x2,   // an inflected verb (also a stem left by un)
  mVerb = 0x4,
  mRe = 0x8,         // left by re or pre: nothing more comes off
  mPlural = 0x10,
  mNoun = 0x20,
  mRe2 = 0x40,
  mAdj = 0x200,
  mCompar = 0x100,
  mSuperl = 0x1000,
  mAdv = 0x2000,
};

// Inflection-element senses of an irregular form from the English
// inflection tables (data/en): a term list of senses such as ((ved go)),
// ((npl child)), ((compar good)); null when the form is not irregular.
// Read-only tables, built once per process.
term* irregsenses(sgh* g, cst form);
// Whether the suffix of code (s, ed or ing) on the verb base is English:
// the tables give the verb no irregular form in its place (seed is no
// past of see).
bool regularverb(cst base, int code);

}  // namespace qx::en
