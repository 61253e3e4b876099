// The Spanish feature codes: one-bit and composite test masks, the set
// masks widened by their implications, and the four position masks.
#include <cstdio>

#include "base/atom.h"
#include "base/atname.h"
#include "base/feas.h"
#include "base/sgh.h"
#include "grammar_es/esgram.h"

namespace qx {

namespace {

// Features sharing one bit: many bits stand for a feature of each part of
// speech. Names are separated by blanks.
struct BitRow {
  // word selects one of the words of a feaset and bit a position from 0 to 31 in it. As bits are
  // shared, a feature such as cn tells something only together with the part of speech: the same
  // bit means vfin on a verb.
  int word, bit;
  const wchar_t* names;
};
// Word 0 starts at bit 4, leaving the low bits for the part-of-speech code that init_feature_codes
// stores there.
const BitRow kBits[] = {
    {0, 4, L"vfin cn nopred ingdet pre finsc possmk"},
    {0, 5, L"vpinf propn nocompa c okadjsc"},
    {0, 6, L"num thatmod badattrib oknounsc"},
    {0, 7, L"vinf pron noattrib all soqual oknsubconj"},
    {0, 8, L"ving def detadj poorsubconj"},
    {0, 9, L"ven indef adjnoun comparsc"},
    {0, 10, L"vpass pers1 muchmod prefdet thansc"},
    {0, 11, L"vsubj pers2 toadj reldet assc"},
    {0, 12, L"q pers3 partf tosc"},
    {0, 13, L"vthat glom compar whsc nonlocp"},
    {0, 14, L"vimpr h superl sbjncsc locmp"},
    {0, 15, L"sg"},
    {0, 16, L"pl npl"},
    {0, 17, L"whnom ppadv"},
    {0, 18, L"wh"},
    {0, 19, L"lcase"},
    {0, 20, L"unitph"},
    {0, 21, L"comcord"},
    {0, 22, L"cord"},
    {0, 23, L"ri3"},
    {0, 24, L"ri2"},
    {0, 25, L"ri1"},
    {0, 26, L"ri"},
    {0, 27, L"le4"},
    {0, 28, L"le3"},
    {0, 29, L"le2"},
    {0, 30, L"le1"},
    {0, 31, L"xtra"},
    {1, 0, L"passen nom tmadj badadjmod pprefn"},
    {1, 1, L"ingprep gen lmeasadj detadv pprefv"},
    {1, 2, L"vrelv dat soadjp noadvpre timep"},
    {1, 3, L"noadj acc adjpass nopadv badcoord"},
    {1, 4, L"vpref percent notleftmod badobjping"},
    {1, 5, L"sayv way notrightmod notwhpp"},
    {1, 6, L"sta posit initialmod asprep"},
    {1, 7, L"transalt tmdetr badmedialadv timepp"},
    {1, 8, L"thatcpref mo thereprep infobj"},
    {1, 9, L"objpref dy nperadv relpp"},
    {1, 10, L"badvenadj whevern tmadv staticp"},
    {1, 11, L"npref title motion motionp"},
    {1, 12, L"m npost preflprn"},
    {1, 13, L"f vpost pobjp"},
    {1, 14, L"whever propid notnadv thatcobj"},
    {1, 15, L"invertv propcn invertadv"},
    {1, 16, L"relvp tonoun loadv"},
    {1, 17, L"vobjc tmrel notinitialmod"},
    {1, 18, L"advnoun nocompare"},
    {1, 19, L"tm erest"},
    {1, 20, L"tma post"},
    {1, 21, L"loc nqual introadv"},
    {1, 22, L"meas possadj nounadv"},
    {1, 23, L"lmeas reladv"},
    {1, 24, L"detr"},
    {1, 25, L"plmod"},
    {1, 26, L"poss"},
    {1, 27, L"reflprn"},
    {1, 28, L"perspron"},
    {1, 29, L"locnoun"},
    {1, 30, L"goodap"},
    {1, 31, L"vlast quantn"},
    {2, 0, L"vpers1 procprn"},
    {2, 1, L"vpers2 encprn"},
    {2, 2, L"vpers3 objprn"},
    {2, 3, L"vsg iobjprn"},
    {2, 4, L"vpl objpprn"},
    {2, 5, L"gerund oreflprn"},
    {2, 6, L"qnp"},
    {2, 7, L"qpp"},
    {2, 8, L"relnp"},
    {2, 9, L"vpres nadvn"},
    {2, 10, L"vpast nadjpn"},
    {2, 11, L"vimperf"},
    {2, 12, L"vfut"},
    {2, 13, L"vperf"},
    {2, 14, L"vpluperf"},
    {2, 15, L"vcond"},
    {2, 16, L"vperfcond"},
    {2, 17, L"vind"},
    {2, 18, L"vsbjnc"},
    {2, 19, L"vimperf1"},
    {2, 20, L"vimperf2"},
    {2, 21, L"vimpr2sg"},
    {2, 22, L"vimpr3sg"},
    {2, 23, L"vimpr1pl"},
    {2, 24, L"vimpr2pl"},
    {2, 25, L"vimpr3pl"},
    {2, 31, L"misspell"},
};

// Test masks of several bits (word 0), made of the features named.
struct CompositeRow {
  const wchar_t* name;
  uint32_t w0;
};
// The values combine bits from the table above: sgpl is bits 15 and 16, sg with pl, and infven is
// bits 7 and 9, vinf with ven. Moving a bit in kBits means changing these too.
const CompositeRow kComposites[] = {
    {L"sgpl", 0x00018000},  {L"ed", 0x00018210},       {L"ved", 0x00018010}, {L"veden", 0x00018210},
    {L"infven", 0x00000280}, {L"infveden", 0x00018290}, {L"the", 0x00000030}, {L"possdet", 0x00000050},
};

// Implications, in building order: the feature's set mask becomes its test
// mask ORed with the set masks of the features it implies.
struct ImplRow {
  const wchar_t* name;
  const wchar_t* implies;
};
// A row reads the set masks as built so far, so an implied feature needs its own row earlier or
// its consequences spelled out. For le3 the test mask is bit 28 alone, while the set mask becomes
// bits 28, 29 and 30.
const ImplRow kImplications[] = {
    {L"le2", L"le1"},           {L"le3", L"le2 le1"},      {L"le4", L"le3 le2 le1"},
    {L"ri2", L"ri1"},           {L"ri3", L"ri2 ri1"},      {L"comcord", L"cord"},
    {L"vimperf1", L"vimperf"},  {L"vimperf2", L"vimperf"}, {L"whnom", L"wh"},
    {L"vlast", L"ri1 ri2 ri3"}, {L"tm", L"advnoun"},       {L"tma", L"tm advnoun"},
    {L"loc", L"advnoun locnoun"}, {L"lmeas", L"meas locnoun"}, {L"percent", L"locnoun"},
    {L"way", L"advnoun locnoun"}, {L"mo", L"tma tm advnoun"},  {L"dy", L"tma tm advnoun"},
    {L"oreflprn", L"reflprn"},  {L"thansc", L"comparsc"},  {L"assc", L"comparsc"},
};

// Calls f(atom) for each blank-separated name; an unknown name is reported.
template <class F>
void each_atom(sgh* g, const wchar_t* names, F f) {
  wchar_t buf[32];
  const wchar_t* p = names;
  while (*p) {
    while (*p == L' ') ++p;
    size_t n = 0;
    while (p[n] && p[n] != L' ') ++n;
    if (!n) break;
    // The buffer holds 31 characters and a terminator; a longer name is passed over without a
    // report.
    if (n < 32) {
      wmemcpy(buf, p, n);
      buf[n] = 0;
      int a = 0;
      // The bound on a keeps the callbacks inside the two mask tables, which they index by atom.
      if (lookat(g, buf, &a) && a < kFeaAtoms) f(a);
      else std::fprintf(stderr, "*** init_feature_codes: no feature atom \"%ls\"\n", buf);
    }
    p += n;
  }
}

}  // namespace

void init_feature_codes(sgh* g) {
  if (!init_gramtabs(g)) return;
  GramTabs* t = gramtabs(g);
  for (int a = 0; a < kFeaAtoms; ++a) t->ftest[a] = feaset{};
  // Atoms up to kNoPos are the parts of speech themselves, and their mask is simply their number
  // in word 0.
  for (int p = 0; p <= kNoPos; ++p) t->ftest[p].w[0] = static_cast<uint32_t>(p);
  // The bit is assigned, not ORed, so a name listed twice would end up in two words or keep just
  // the later bit.
  for (const BitRow& r : kBits)
    each_atom(g, r.names, [&](int a) { t->ftest[a].w[r.word] = 1u << r.bit; });
  for (const CompositeRow& r : kComposites) each_atom(g, r.name, [&](int a) { t->ftest[a].w[0] = r.w0; });
  // Set masks start as copies, so this has to follow the last change to the test masks and precede
  // the implications.
  for (int a = 0; a < kFeaAtoms; ++a) t->fset[a] = t->ftest[a];
  seal_feacode(g, -1);  // the test masks are written
  for (const ImplRow& r : kImplications)
    each_atom(g, r.name, [&](int a) {
      each_atom(g, r.implies, [&](int b) {
        // All words are merged because an implication can cross them: oreflprn is in word 2 but
        // implies reflprn in word 1.
        for (int w = 0; w < kFeaWords; ++w) t->fset[a].w[w] |= t->fset[b].w[w];
      });
    });
  if (Grammar* gr = grammar(g)) {
    auto w0 = [&](const wchar_t* names, bool set) {
      uint32_t m = 0;
      // Word 0 is enough here, since the le, ri and cord features all have their bits in it.
      each_atom(g, names, [&](int a) { m |= (set ? t->fset[a] : t->ftest[a]).w[0]; });
      return m;
    };
    gr->posmask[0] = feaset{};
    gr->posmask[1] = feaset{};
    gr->posmask[2] = feaset{};
    gr->posmask[3] = feaset{};
    // Test masks give exactly the named bits: 27 to 30 here, or 0x78000000, and 23 to 25 for the
    // right side, or 0x03800000.
    gr->posmask[0].w[0] = w0(L"le1 le2 le3 le4", false);
    gr->posmask[1].w[0] = w0(L"ri1 ri2 ri3", false);
    // cord implies nothing, so its set mask is the same single bit, 22, as its test mask; the last
    // mask adds bit 21 for comcord.
    gr->posmask[2].w[0] = w0(L"cord", true);
    gr->posmask[3].w[0] = w0(L"cord comcord", false);
  }
}

}  // namespace qx
