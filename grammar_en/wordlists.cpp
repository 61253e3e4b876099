// English abbreviations and particles for the tokenizer, the segmenter and
// the word-phrase builder.
#include "base/wordlists.h"

#include <cwchar>

#include "base/list.h"
#include "base/wstr.h"
#include "grammar_en/enlists.h"

namespace qx {

// "J" or "U.S" before the point: a capital, then pairs of a point and one
// letter.
static bool capital_initials(cst s, cst end) {
  if (s >= end || !qx_iswupper(*s)) return false;
  for (++s; s < end; s += 2)
    if (s[0] != L'.' || s + 1 >= end || !qx_iswalpha(s[1])) return false;
  return true;
}

// The point stays in the token only after initials followed by a blank and
// a letter: "J. Smith", "the U.S. economy".
int isabbrev(cst start, cst end, cst after) {
  if (!start || !end || !after) return 0;
  if (!qx_iswspace(after[0]) || !qx_iswalpha(after[1])) return 0;
  return capital_initials(start, end) ? 1 : 0;
}

int isprefabbrev(cst word) { return word && llmemstar(word, prefabbrev); }

int endabbrev(cst word) { return word && memstar(word, eabbrev); }

int isapword(cst start, cst end) { return 0; }

const wchar_t* const preppart[] = {
    L"aboard", L"about",   L"above", L"across",  L"along",   L"around", L"behind",     L"below",
    L"beneath", L"beside", L"between", L"by",    L"down",    L"from behind", L"in",    L"inside",
    L"near",   L"off",     L"on",    L"on board", L"out",    L"outside", L"over",      L"past",
    L"round",  L"through", L"under", L"underneath", L"up",   L""};
const wchar_t* const advpart[] = {
    L"abreast",  L"abroad",   L"ahead",     L"aloft",    L"apart",     L"aside",     L"away",
    L"back",     L"backward", L"backwards", L"clockwise", L"counterclockwise", L"downstairs", L"downward",
    L"downwards", L"forth",   L"forward",   L"forwards", L"home",      L"in back",   L"in front",
    L"inward",   L"inwards",  L"outward",   L"outwards", L"over backward", L"over backwards", L"together",
    L"upstairs", L"upward",   L"upwards",   L""};
int isprepparticle(cst word) { return word && memstar(word, preppart); }
int isadvparticle(cst word) { return word && memstar(word, advpart); }

// No English preposition takes a "que" clause.
const wchar_t* const es_quepreps[] = {L""};

}  // namespace qx
