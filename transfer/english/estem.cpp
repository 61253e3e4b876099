// English suffixes: how a base word changes before -s, -ed, -ing, -er, -est
// and -ly (boxes, cities, making, dying, stopped, happier, capably).
#include <cwchar>

#include "base/sgh.h"
#include "base/wstr.h"
#include "morph/semtype.h"
#include "morph/entables.h"
#include "transfer/english/english.h"
#include "transfer/english/epriv.h"

namespace qx {

namespace en {

int ends_in(cst s, cst e) {
  size_t n = std::wcslen(s), m = std::wcslen(e);
  return n >= m && !std::wcscmp(s + n - m, e);
}

// The cut is capped at the length, as the unsigned n - drop would wrap; a larger drop leaves just
// `add`.
st replace_end(sgh* g, cst s, size_t drop, cst add) {
  size_t n = std::wcslen(s);
  st head = Substring(SR(g), s, 0, static_cast<int>(n - (drop < n ? drop : n)));
  return Stcat(SR(g), head, add);
}

int british(sgh* g) { return actsa(g, L"british"); }

}  // namespace en

using en::ends_in;
using en::replace_end;

// Whether the last consonant doubles before a vowel suffix (stopped,
// bigger, upping; not visited, offered; travelled only under "british").
static int doubles(sgh* g, cst b) { return en::doublesfinal(b, en::british(g)); }

// Gives the stem without the suffix, which addsuffix appends. The first rule that matches returns,
// so special cases must stand before general ones.
st stemadjust(sgh* g, cst base, cst suffix) {
  size_t n = std::wcslen(base);
  if (!n || !suffix || !*suffix) return Mkst(SR(g), base);
  int c1 = tuLower(base[n - 1]);
  int c2 = n >= 2 ? tuLower(base[n - 2]) : 0;
  if (!std::wcscmp(suffix, L"s") || !std::wcscmp(suffix, L"s'")) {
    // basis becomes base, hence bases; the sibilant test below would make it basise.
    if (ends_in(base, L"sis")) return replace_end(g, base, 3, L"se");
    if (c1 == 's' || c1 == 'z' || c1 == 'x' || ends_in(base, L"ch") || ends_in(base, L"sh"))
      return Stcat(SR(g), base, L"e");
    // city gives citie, hence cities; day has a vowel before the y and stays whole.
    if (c1 == 'y' && c2 && econsonant(c2)) return replace_end(g, base, 1, L"ie");
    return Mkst(SR(g), base);
  }
  // Of the suffixes that don't begin with a vowel, -ly alone changes the stem from here on.
  if (!evowel(suffix[0])) {
    if (std::wcscmp(suffix, L"ly")) return Mkst(SR(g), base);
    if (ends_in(base, L"able")) return replace_end(g, base, 2, L"");
    if (c1 == 'y' && c2 && econsonant(c2)) return replace_end(g, base, 1, L"i");
    // simply, truly, fully; economically (publicly keeps its -ic)
    if (c1 == 'e' && c2 == 'l' && n >= 3 && econsonant(base[n - 3])) return replace_end(g, base, 2, L"");
    if (ends_in(base, L"ue")) return replace_end(g, base, 1, L"");
    if (ends_in(base, L"ll")) return replace_end(g, base, 1, L"");
    if (c1 == 'c' && c2 == 'i' && std::wcscmp(base, L"public")) return Stcat(SR(g), base, L"al");
    return Mkst(SR(g), base);
  }
  int ing = !std::wcscmp(suffix, L"ing");
  if (c1 == 'y') {
    // carrying and played keep the y; carried turns it into i.
    if (ing || (c2 && evowel(c2))) return Mkst(SR(g), base);
    return replace_end(g, base, 1, L"i");
  }
  if (c1 == 'e') {
    // making loses the e, and freed drops one so that the suffix's own e isn't a third. agreeing
    // matches none of these rules and keeps both.
    if ((c2 && econsonant(c2)) || tuLower(suffix[0]) == 'e') return replace_end(g, base, 1, L"");
    // die gives dy, hence dying.
    if (c2 == 'i' && ing) return replace_end(g, base, 2, L"y");
    if (c2 == 'u' && ing) return replace_end(g, base, 1, L"");
    return Mkst(SR(g), base);
  }
  // Bases in y or e have returned by now, so they can't double. The letter is copied as written:
  // STOP gives STOPP.
  if (doubles(g, base)) {
    wchar_t last[2] = {base[n - 1], 0};
    return Stcat(SR(g), base, last);
  }
  return Mkst(SR(g), base);
}

st addsuffix(sgh* g, cst base, cst suffix) { return Stcat(SR(g), stemadjust(g, base, suffix), suffix); }

}  // namespace qx
