// The SG flags by name, and the presets a session starts with.
#include "base/flagset.h"

#include <cwchar>

#include "base/storage.h"

namespace qx {

namespace {

// Sets up a session's flags and changes them by name. init_flags loads the defaults, then the
// limitall value, then the preset of the mode, so a later step overrides an earlier one. At run
// time sgflag cuts the name out of the text, flagindex finds its place in the session's name
// table, and that index selects the entry of g->flags to change.
struct Preset {
  SgFlag f;
  int v;
};

// Mode 1-4's flags, in the order each sets them.
constexpr Preset kMode1[] = {{SG_xout, 0}, {SG_syn, 0}, {SG_shownumsent, 0}, {SG_printsentno, 0},
                             {SG_net, 1},  {SG_colparses, 1}};
constexpr Preset kMode2[] = {{SG_xout, 0},        {SG_syn, 0},         {SG_all, 0},     {SG_timit, 0},
                             {SG_shownumsent, 0}, {SG_printsentno, 0}, {SG_echoseg, 0}, {SG_doshowstat, 0},
                             {SG_zjo, 1},         {SG_net, 1},         {SG_html, 0}};
constexpr Preset kMode3[] = {{SG_xout, 0},    {SG_syn, 0},        {SG_all, 0},         {SG_zjo, 1},
                             {SG_net, 1},     {SG_usealex, 1},    {SG_timit, 0},       {SG_echoseg, 0},
                             {SG_shownumsent, 1}, {SG_printsentno, 0}, {SG_doshowstat, 0}};
constexpr Preset kMode4[] = {{SG_doshowstat, 0}};

template <size_t N>
void apply(sgh* g, const Preset (&p)[N]) {
  for (const Preset& e : p) sgflag(g, e.f) = e.v;
}

constexpr int kLimitAll = 1000000;

bool same(cst w, const char* s) {
  for (; *w && *s; ++w, ++s)
    if (*w != static_cast<wchar_t>(static_cast<unsigned char>(*s))) return false;
  return *w == 0 && *s == 0;
}

bool blank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r'; }

}  // namespace

void init_flags(sgh* g, int mode) {
  init_flag_defaults(g);
  sgflag(g, SG_limitall) = kLimitAll;
  switch (mode) {
    case 1: apply(g, kMode1); break;
    case 2: apply(g, kMode2); break;
    case 3: apply(g, kMode3); break;
    case 4: apply(g, kMode4); break;
    default: break;
  }
}

int flagindex(sgh* g, cst name) {
  if (!name || !*name || !g->sgflagnames) return -1;
  // The table ends after kSgFlags names or at the first null or empty one.
  for (int i = 0; i < kSgFlags && g->sgflagnames[i] && *g->sgflagnames[i]; ++i)
    if (same(name, g->sgflagnames[i])) return i;
  return -1;
}

int issgflag(sgh* g, cst name) { return flagindex(g, name) >= 0; }

int sgflag(sgh* g, wchar_t sign, cst text) {
  if (!text) return 0;
  size_t n = 0;
  while (text[n] && !blank(text[n])) ++n;
  wchar_t name[64];
  // The copy needs room for its terminator, so a name of 63 characters still fits and one of 64 is
  // refused.
  if (n == 0 || n >= sizeof name / sizeof name[0]) return 0;
  std::wmemcpy(name, text, n);
  name[n] = 0;
  int i = flagindex(g, name);
  if (i < 0) return 0;
  int value = 1;
  cst p = text + n;
  while (*p && blank(*p)) ++p;
  // "all 5" gives 5, while "all" with or without trailing blanks keeps the 1; text that starts no
  // number reads as 0.
  if (*p) value = static_cast<int>(std::wcstol(p, nullptr, 10));
  g->flags[i] = sign == L'+' ? value : 0;
  return 1;
}

}  // namespace qx
