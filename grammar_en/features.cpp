// The English feature codes: a 64-bit set (two words) whose low 4 bits
// are the part of speech. Most bits serve one feature per part of speech,
// so the grammar tests a feature together with the part of speech.
#include <cstdio>
#include <cwchar>

#include "base/atom.h"
#include "base/feas.h"
#include "base/sgh.h"
#include "grammar_en/engram.h"

namespace qx {

namespace {

// One bit and the features that share it, blank-separated.
struct BitRow {
  int word;
  uint32_t bit;
  const wchar_t* names;
};
const BitRow kBits[] = {
    // Word 0: features of one part of speech each ...
    {0, 0x10, L"vfin cn nopred ingdet pre finsc possmk"},
    {0, 0x20, L"vpres propn nocompa c okadjsc"},
    {0, 0x40, L"vpast num thatmod badattrib oknounsc"},
    {0, 0x80, L"vinf pron noattrib all soqual oknsubconj"},
    {0, 0x100, L"ving def detadj poorsubconj"},
    {0, 0x200, L"ven indef adjnoun comparsc"},
    {0, 0x400, L"vpass pers1 muchmod prefdet thansc"},
    {0, 0x800, L"vsubj nom toadj assc"},
    {0, 0x1000, L"q acc partf tosc"},
    {0, 0x2000, L"vthat gen compar whsc nonlocp"},
    {0, 0x4000, L"vimpr glom superl notleftsc locmp"},
    // ... number of nouns and verbs ...
    {0, 0x8000, L"sg staticp"},
    {0, 0x10000, L"pl npl nounadv motionp"},
    // ... and what any phrase may carry.
    {0, 0x20000, L"whnom ppadv"},
    {0, 0x40000, L"wh"},
    {0, 0x80000, L"lcase"},
    {0, 0x100000, L"unitph"},
    {0, 0x200000, L"comcord"},
    {0, 0x400000, L"cord"},
    {0, 0x800000, L"ri3"},
    {0, 0x1000000, L"ri2"},
    {0, 0x2000000, L"ri1"},
    {0, 0x4000000, L"ri"},
    {0, 0x8000000, L"le4"},
    {0, 0x10000000, L"le3"},
    {0, 0x20000000, L"le2"},
    {0, 0x40000000, L"le1"},
    {0, 0x80000000, L"xtra"},
    // Word 1.
    {1, 0x1, L"passen h tmadj badadjmod pprefn"},
    {1, 0x2, L"ingprep percent lmeasadj detadv pprefv"},
    {1, 0x4, L"vrelv way soadjp noadvpre timep"},
    {1, 0x8, L"noadj posit adjpass nopadv badcoord"},
    {1, 0x10, L"vpref tmdetr post badobjping"},
    {1, 0x20, L"sayv mo nqual notleftmod notwhpp"},
    {1, 0x40, L"sta dy novadj notrightmod asprep"},
    {1, 0x80, L"transalt whevern initialmod timepp"},
    {1, 0x100, L"thatcpref title thereprep pobjp"},
    {1, 0x200, L"objpref nonn nperadv"},
    {1, 0x400, L"badvenadj notnnoun tmadv"},
    {1, 0x800, L"npref solonoun motion"},
    {1, 0x1000, L"gerund npremod npost"},
    {1, 0x2000, L"invertv propid vpost"},
    {1, 0x4000, L"whever propcn notnadv"},
    {1, 0x8000, L"postcomp tonoun invertadv"},
    {1, 0x10000, L"propsubj hplmod loadv"},
    {1, 0x20000, L"vipass tmrel locadv"},
    {1, 0x40000, L"advnoun nocompare"},
    {1, 0x80000, L"tm erest"},
    {1, 0x100000, L"tma notinitialmod"},
    {1, 0x200000, L"loc prefadv"},
    {1, 0x400000, L"meas introadv"},
    {1, 0x800000, L"lmeas badmedialadv"},
    {1, 0x1000000, L"detr interj"},
    {1, 0x2000000, L"plmod notadjmod"},
    {1, 0x4000000, L"poss"},
    {1, 0x8000000, L"reflprn"},
    {1, 0x10000000, L"perspron"},
    {1, 0x20000000, L"locnoun"},
    {1, 0x40000000, L"goodap"},
    {1, 0x80000000, L"vlast quantn"},
};

// Features whose test asks for several bits of word 0 at once.
struct CompositeRow {
  const wchar_t* names;
  uint32_t w0;
};
const CompositeRow kComposites[] = {
    {L"sgpl", 0x00018000},           // sg pl
    {L"vsg", 0x00008030},            // vfin vpres sg
    {L"vpl vpers1", 0x00010030},     // vfin vpres pl
    {L"ved", 0x00018050},            // vfin vpast sg pl
    {L"ed veden", 0x00018250},       // vfin vpast ven sg pl
    {L"infven", 0x000102B0},         // vfin vpres vinf ven pl
    {L"infveden", 0x000182F0},       // vfin vpres vpast vinf ven sg pl
    {L"the", 0x00000030},            // the determiner bits 0x10 and 0x20
    {L"possdet", 0x00000050},        // the determiner bits 0x10 and 0x40
};

// Adding the feature adds these too (its set code takes in theirs), in
// building order: a row may use the widened code of an earlier row.
struct ImplRow {
  const wchar_t* names;
  const wchar_t* implies;
};
const ImplRow kImplied[] = {
    {L"le2", L"le1"},
    {L"le3", L"le2 le1"},
    {L"le4", L"le3 le2 le1"},
    {L"ri2", L"ri1"},
    {L"ri3", L"ri2 ri1"},
    {L"comcord", L"cord"},
    {L"vlast", L"ri3 ri2 ri1"},
    {L"tm", L"advnoun"},
    {L"tma", L"tm advnoun"},
    {L"mo dy", L"tma tm advnoun"},
    {L"loc", L"advnoun locnoun"},
    {L"lmeas", L"meas locnoun"},
    {L"percent", L"locnoun"},
    {L"way", L"advnoun locnoun"},
    {L"thansc assc", L"comparsc"},
};

// The four position masks that coordination reads (word 0).
constexpr uint32_t kLeftMask = 0x78000000;   // le1 .. le4
constexpr uint32_t kRightMask = 0x03800000;  // ri1 .. ri3
constexpr uint32_t kCordMask = 0x00400000;   // cord
constexpr uint32_t kComcordMask = 0x00600000;  // cord comcord

// Calls f(atom) for each blank-separated name; a name that is no feature
// atom is a fault of these tables and is reported.
template <class F>
void each_atom(sgh* g, const wchar_t* names, F f) {
  for (const wchar_t* p = names; *p;) {
    while (*p == L' ') ++p;
    size_t n = std::wcscspn(p, L" ");
    if (!n) break;
    wchar_t buf[32];
    if (n < 32) {
      std::wmemcpy(buf, p, n);
      buf[n] = 0;
      int a = 0;
      if (lookat(g, buf, &a) && a < kFeaAtoms)
        f(a);
      else
        std::fprintf(stderr, "*** init_feature_codes: no feature atom \"%ls\"\n", buf);
    }
    p += n;
  }
}

}  // namespace

void init_feature_codes(sgh* g) {
  if (!init_gramtabs(g)) return;
  GramTabs* t = gramtabs(g);
  for (int a = 0; a < kFeaAtoms; ++a) t->ftest[a] = feaset{};
  for (int p = 0; p <= kNoPos; ++p) t->ftest[p].w[0] = static_cast<uint32_t>(p);
  for (const BitRow& r : kBits) each_atom(g, r.names, [&](int a) { t->ftest[a].w[r.word] = r.bit; });
  for (const CompositeRow& r : kComposites) each_atom(g, r.names, [&](int a) { t->ftest[a].w[0] = r.w0; });
  for (int a = 0; a < kFeaAtoms; ++a) t->fset[a] = t->ftest[a];
  seal_feacode(g, -1);  // the test masks are written
  for (const ImplRow& r : kImplied)
    each_atom(g, r.names, [&](int a) {
      each_atom(g, r.implies, [&](int b) {
        for (int w = 0; w < kFeaWords; ++w) t->fset[a].w[w] |= t->fset[b].w[w];
      });
    });
  if (Grammar* gr = grammar(g)) {
    const uint32_t masks[4] = {kLeftMask, kRightMask, kCordMask, kComcordMask};
    for (int i = 0; i < 4; ++i) {
      gr->posmask[i] = feaset{};
      gr->posmask[i].w[0] = masks[i];
    }
  }
}

}  // namespace qx
