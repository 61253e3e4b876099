// English affix stripping: every candidate that peels one more affix from a
// candidate. The final-s rules come first, then at most one other suffix
// rule, then at most one prefix rule; the candidate's affix mask (its
// state) says which rules may still apply, so each derivation stays within
// what its base may be.
#ifdef QX_SRC_EN
#include <cwchar>
#include <string>

#include "base/list.h"
#include "base/region.h"
#include "base/sgh.h"
#include "base/wstr.h"
#include "morph/enmorph.h"
#include "morph/entables.h"

namespace qx::en {

namespace {

using std::wstring;

// One prefix rule: the prefix as written (e- with its hyphen), its affix
// row, the shortest word it applies to, the mask it needs and the mask it
// leaves. Tried in this order; the first that fits is the only one.
// counter comes before co, which needs the same mask and would otherwise
// always take its first two letters (co + unteract).
struct PrefixRule {
  const wchar_t* text;
  int code;
  size_t minlen;
  int test, result;
};
const PrefixRule kPrefixRules[] = {
    {L"un", kUn, 4, 0x201, 0x202},         {L"re", kRe, 4, 0x24, 0x48},
    {L"counter", kCounter, 9, 0x24, 0x24}, {L"co", kCo, 4, 0x24, 0x24},           {L"e-", kE, 4, 0x20, 0x20},
    {L"ex", kEx, 4, 0x20, 0x20},           {L"non", kNon, 5, 0x220, 0x220},
    {L"sub", kSub, 5, 0x220, 0x220},       {L"pre", kPre, 5, 0x24, 0x48},
    {L"neo", kNeo, 5, 0x220, 0x220},       {L"out", kOut, 5, 0x4, 0x4},
    {L"anti", kAnti, 6, 0x200, 0x20},      {L"post", kPost, 6, 0x24, 0x24},
    {L"mini", kMini, 6, 0x20, 0x20},       {L"mega", kMega, 6, 0x20, 0x20},
    {L"semi", kSemi, 6, 0x220, 0x220},     {L"hypo", kHypo, 6, 0x200, 0x200},
    {L"over", kOver, 6, 0x4, 0x4},         {L"super", kSuper, 7, 0x2220, 0x2220},
    {L"hyper", kHyper, 7, 0x200, 0x200},   {L"ultra", kUltra, 7, 0x220, 0x220},
    {L"inter", kInter, 7, 0x220, 0x220},   {L"intra", kIntra, 7, 0x220, 0x220},
    {L"multi", kMulti, 7, 0x20, 0x20},     {L"cyber", kCyber, 7, 0x24, 0x24},
    {L"proto", kProto, 7, 0x220, 0x220},   {L"under", kUnder, 7, 0x4, 0x4},
    {L"pseudo", kPseudo, 8, 0x220, 0x220},
};
static_assert(sizeof(kPrefixRules) / sizeof(kPrefixRules[0]) == kMega - kNon + 1);

// One stripaffix call: the word, its mask and the candidates made so far.
struct Strip {
  sgh* g;
  wordstruct* w;
  wstring W;
  size_t n;
  int M;
  list* head = nullptr;
  list** tail = &head;

  bool ends(const wchar_t* e) const {
    size_t k = std::wcslen(e);
    return n >= k && W.compare(n - k, k, e) == 0;
  }
  // The letter k places before the end (1: the last letter); 0 outside.
  wchar_t back(size_t k) const { return k <= n ? W[n - k] : 0; }
  wstring cut(size_t k) const { return W.substr(0, n - k); }

  // A candidate: the stem, the rule's affix pushed before the word's own.
  // An affix that is the whole word leaves no stem and no candidate.
  void add(const wstring& stem, int code, int mask) {
    if (stem.empty()) return;
    list* affixes = Mklist(PR(g), const_cast<affix*>(affixspec(code)), w->affixes);
    wordstruct* c = mkwordstruct(g, Mkst(SR(g), stem.c_str()), affixes, mask);
    *tail = Mklist(PR(g), c, nullptr);
    tail = &(*tail)->next;
  }

  // The stem of a doubled final consonant (stopp-ed -> stop), when the
  // letter before the ending of length k is doubled and no vowel.
  bool doubled(size_t k, int code, int mask) {
    wchar_t c = back(k + 1);
    if (c && c == back(k + 2) && !vowel(c)) {
      add(cut(k + 1), code, mask);
      return true;
    }
    return false;
  }

  // A stem of one syllable that doubles is spelt doubled before a vowel
  // suffix, so the undoubled form is not its (hoped is no past of hop,
  // stared none of star).
  void add_undoubled(const wstring& stem, int code, int mask) {
    if (onesyllable(stem.c_str()) && doublesfinal(stem.c_str(), /*british=*/false)) return;
    add(stem, code, mask);
  }

  void final_s();
  bool suffix();
  void prefix();
};

void Strip::final_s() {
  if (n >= 6 && ends(L"less") && (M & mAdj)) {
    if (back(5) == L'-') {
      add(cut(5), kLess, mNoun);
    } else {
      add(cut(4), kLess, mNoun);
      if (back(5) == L'i') add(cut(5) + L"y", kLess, mNoun);  // penniless -> penny
    }
    return;
  }
  if (n >= 6 && ends(L"ness") && (M & mNoun)) {
    add(cut(4), kNess, mAdj);
    if (back(5) == L'i') add(cut(5) + L"y", kNess, mAdj);
    return;
  }
  if (M & (mPlural | mVerbInfl)) {
    add(cut(1), kS, mVerb | mNoun);
    if (!ends(L"es")) return;
    wchar_t c = back(3);
    if (c == L'i') add(cut(3) + L"y", kS, mVerb | mNoun);  // flies -> fly
    else if (c && std::wcschr(L"szxho", c)) add(cut(2), kS, mVerb | mNoun);  // boxes -> box
  }
}

// The one suffix rule (other than the final s) that fits; false when none.
bool Strip::suffix() {
  if (ends(L"ed") && (M & mVerbInfl)) {
    add_undoubled(cut(2), kEd, mVerb);
    add(cut(1), kEd, mVerb);  // loved -> love
    if (!doubled(2, kEd, mVerb)) {
      if (back(3) == L'i') add(cut(3) + L"y", kEd, mVerb);        // tried -> try
      else if (back(3) == L'y') add(cut(3) + L"ie", kEd, mVerb);  // dyed -> die
    }
    return true;
  }
  if (n >= 5 && ends(L"ing") && (M & mVerbInfl)) {
    add_undoubled(cut(3), kIng, mVerb);
    add(cut(3) + L"e", kIng, mVerb);  // loving -> love
    if (!doubled(3, kIng, mVerb) && back(4) == L'y') add(cut(4) + L"ie", kIng, mVerb);  // lying -> lie
    return true;
  }
  if (ends(L"er") && (M & (mCompar | mSuperl | mNoun))) {
    add_undoubled(cut(2), kEr, mAdv | mAdj | mVerb);
    add(cut(1), kEr, mAdv | mAdj | mVerb);
    if (!doubled(2, kEr, mVerb) && back(3) == L'i') add(cut(3) + L"y", kEr, mVerb);
    return true;
  }
  if (n >= 5 && ends(L"est") && (M & (mCompar | mSuperl))) {
    add_undoubled(cut(3), kEst, mAdv | mAdj);
    add(cut(2), kEst, mAdv | mAdj);
    if (!doubled(3, kEst, mVerb) && back(4) == L'i') add(cut(4) + L"y", kEst, mVerb);
    return true;
  }
  if (n >= 6 && ends(L"able") && (M & mAdj)) {
    add(cut(4), kAble, mVerb);
    add(cut(4) + L"e", kAble, mVerb);  // lovable -> love
    if (!doubled(4, kAble, mVerb) && back(5) == L'i') add(cut(5) + L"y", kAble, mVerb);
    return true;
  }
  if (n >= 5 && ends(L"ly") && (M & mAdv)) {
    add(cut(2), kLy, mAdj);
    if (back(3) == L'i') add(cut(3) + L"y", kLy, mAdj);  // happily -> happy
    else if (ends(L"ically")) add(cut(4), kLy, mAdj);    // basically -> basic
    else if (ends(L"ably")) add(cut(1) + L"e", kLy, mAdj);
    else if (ends(L"ibly")) add(cut(1) + L"e", kLy, mAdj);
    else if (ends(L"uply")) add(cut(1) + L"e", kLy, mAdj);
    else if (ends(L"iply")) add(cut(1) + L"e", kLy, mAdj);
    // The adjectives in -le, -ue, -ll and -le after l lose a letter before
    // -ly: simply, gently, truly, duly, fully, wholly.
    else if (back(3) == L'u') add(cut(2) + L"e", kLy, mAdj);  // truly -> true
    else if (ends(L"lly")) {
      add(cut(1), kLy, mAdj);           // fully -> full
      add(cut(2) + L"e", kLy, mAdj);    // wholly -> whole
    } else if (consonant(back(3))) {
      add(cut(1) + L"e", kLy, mAdj);    // simply -> simple
    }
    return true;
  }
  if (ends(L"like") && (M & mAdj)) {
    add(back(5) == L'-' ? cut(5) : cut(4), kLike, mNoun);  // child-like -> child
    return true;
  }
  if (n >= 9 && ends(L"ability") && (M & mNoun)) {
    add(cut(7) + L"able", kIty, mAdj);  // probability -> probable
    return true;
  }
  return false;
}

void Strip::prefix() {
  for (const PrefixRule& r : kPrefixRules) {
    size_t k = std::wcslen(r.text);
    if (n < r.minlen || W.compare(0, k, r.text) != 0 || !(M & r.test)) continue;
    if (k < n && W[k] == L'-' && r.code != kE) ++k;  // re-enter -> enter
    add(W.substr(k), r.code, r.result);
    return;
  }
}

}  // namespace

}  // namespace qx::en

namespace qx {

list* stripaffix(sgh* g, int, wordstruct* w) {
  if (!w || !w->stem) return nullptr;
  en::Strip s{g, w, w->stem, std::wcslen(w->stem), w->state};
  if (s.n < 2) return nullptr;
  if (s.ends(L"s")) s.final_s();
  else if (s.n >= 4) s.suffix();
  if (s.n >= 4) s.prefix();
  return s.head;
}

}  // namespace qx
#endif  // QX_SRC_EN
