// The English slot options: the numbered default options from which the
// word-phrase builder composes complement slots, and each adjunct slot's
// options in trial order. Texts stand exactly as the grammar writes them.
#include "base/atname.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/sgh.h"
#include "base/slotopt.h"
#include "grammar_en/engram.h"

namespace qx {

namespace {

// One numbered default option. The number travels with the text, so a row's place in the table
// decides only when it is compiled, not which number it gets: 12 and 13 are compiled before 11,
// and 4 comes after 23.
struct DefOpt {
  // Must be unique in the table. The numbers listed run from 0 to 123 with gaps, and 2, 5 and 14
  // are among the unused ones. Equal texts under different numbers are separate entries, not
  // leftovers: 15 and 19 read the same, as do 57 and 102, and a user of one number does not see
  // the other. Removing or renumbering a row therefore changes what that number stands for
  // wherever it is used.
  int index;
  // The option's name stands before the arrow, the conditions on the filler after it, and those on
  // the head after the "<". Either side may be bare: 48 has no head part, and 98 says nothing of
  // the filler. A name may recur to cover several parts of speech, as "pt" does for a preposition
  // in 93 and an adverb in 94. The pointer refers to a string literal, which lives as long as the
  // program, so nothing has to free it.
  const wchar_t* text;
};
// In compiling order; the indexes not listed stay empty.
const DefOpt kDefaultOptions[] = {
    {0, L"n ==> noun < vfin (^ ri) (- vinf ven) (+ vsubj)"},
    {1, L"na ==> adj le3 < vfin (^ ri) (- vinf ven) (+ vsubj)"},
    {12, L"n ==> noun < vfin ri (- vinf ven) (+ vsubj ri3)"},
    {13, L"it ==> noun perspron sg def (^ le1 ri1 wh)"},
    {11, L"wh ==> verb vfin wh whnom (^ q) vsubj (^ vthat) (- ven vinf)            < vfin (^ ri vlast) (- vinf ven) (+ vsubj)"},
    {8, L"wh ==> verb vfin wh vsubj (^ vthat) (- ven vinf)            < vfin (^ ri) (- vinf ven) (+ vsubj)"},
    {9, L"wh ==> adv wh (^ le1)            < vfin (^ ri) (- vinf ven) (+ vsubj)"},
    {10, L"wh ==> subconj whsc (^ le1)            < vfin (^ ri) (- vinf ven) (+ vsubj)"},
    {7, L"ft ==> forto (^ le1)            < vfin (^ ri) (- vinf ven) (+ vsubj)"},
    {15, L"n ==> noun < vfin (- vinf ven) (+ vsubj)"},
    {16, L"na ==> adj le3 < vfin (- vinf ven) (+ vsubj)"},
    {18, L"wh ==> verb vfin wh whnom (^ q) vsubj (^ vthat) (- ven vinf)            < vfin (^ vlast) (- vinf ven) (+ vsubj)"},
    {19, L"n ==> noun < vfin (- vinf ven) (+ vsubj)"},
    {20, L"na ==> adj le3 < vfin (- vinf ven) (+ vsubj)"},
    {22, L"ing ==> verb ving (^ propsubj le4)            < vfin (^ ri) (- vinf ven) (+ vsubj)"},
    {23, L"agent ==> (p by) (^ le1) (- partf)            < ri (- vfin vpres vpast sg pl vinf) (+ vpass ri2)"},
    {4, L"inf ==> infto < (^ ri) vfin (- vinf ven) (+ vsubj)"},
    {6, L"thatc ==> thatconj < (^ ri) vfin (- vinf ven) (+ vsubj)"},
    {3, L"ing ==> verb ving (^ propsubj)          < vfin (^ ri) (- vinf ven) (+ vsubj)"},
    {24, L"n ==> noun < ri (^ ri3 vpass) (+ ri2)"},
    {37, L"rflx ==> noun pron reflprn < ri (^ ri3 vpass)"},
    {25, L"na ==> adj le3 < ri (^ ri3 vpass) (+ ri2)"},
    {34, L"it ==> noun perspron sg def (^ le1 ri1 wh)          < ri (^ ri1 vpass) (+ ri2)"},
    {27, L"wh ==> verb vfin wh whnom (^ q) vsubj (^ vthat) (- ven vinf)          < ri (^ vlast) (+ ri2)"},
    {28, L"wh ==> noun wh < ri (^ vlast) (+ ri3)"},
    {32, L"ing ==> verb ving (^ propsubj)          < ri (^ ri3) (+ ri3)"},
    {33, L"ger ==> verb ving (^ propsubj) le4 gerund          < ri (^ ri3) (+ ri3)"},
    {29, L"fin ==> verb vfin (^ wh q le4) (- ven vinf)"},
    {30, L"finq ==> verb vfin vsubj (^ le4) (- ven vinf)"},
    {31, L"fina ==> verb vfin (^ le4) (- ven vinf)"},
    {39, L"qt ==> < verb vfin sayv (^ ri wh q le4) (+ le4)"},
    {40, L"n ==> noun (^ tma loc) < ri (^ ri2) (+ ri1)"},
    {43, L"rflx ==> noun pron reflprn < ri (^ ri3 vpass)"},
    {46, L"n ==> noun (^ tma) < ri (^ ri3) (+ ri2)"},
    {47, L"a ==> adj (^ nopred) < ri (^ ri3) (+ ri2)"},
    {48, L"lo ==> prep"},
    {49, L"en ==> verb ven (^ propsubj) (- vfin vpast vpres vinf sg pl)          (+ vpass) < (^ vlast)"},
    {50, L"ing ==> verb ving (^ propsubj)"},
    {45, L"binf ==> verb vinf (^ propsubj le2)          (- vfin vpres sg pl vpast ven) < ri (+ ri2)"},
    {57, L"n ==> noun < ri (+ ri1)"},
    {58, L"n ==> noun propn (^ le1 ri1) (st h) < ri (+ ri1)"},
    {61, L"n ==> noun < ri (^ vlast) (+ ri3)"},
    {62, L"inf ==> infto < ri (^ ri3) (+ ri3)"},
    {63, L"binf ==> verb vinf (^ propsubj le2)           (- vfin vpres sg pl vpast ven)           < ri (^ ri3) (+ ri3)"},
    {64, L"ing ==> verb ving (^ propsubj le2 gerund)          < ri (^ ri3) (+ ri3)"},
    {65, L"en ==> verb ven (- vfin vpast vpres vinf sg pl) (+ vpass)          < ri (^ vlast) (+ ri3)"},
    {66, L"ena ==> verb ven (^ vpass propsubj)           (- vfin vpres vpast vinf sg pl)           < ri (^ vlast) (+ ri3)"},
    {67, L"thatc ==> thatconj < ri (^ vlast) (+ ri3)"},
    {55, L"thatc ==> thatconj < ri (+ ri3)"},
    {68, L"fin ==> verb vfin vsubj (^ wh q le4) (- ven vinf)           < ri (^ vlast) (+ ri3)"},
    {56, L"fin ==> verb vfin vsubj (^ wh q le4) (- ven vinf)           < ri (+ ri3)"},
    {70, L"finq ==> verb vfin vsubj (^ wh q le4) (- ven vinf)           < ri (^ vlast) (+ ri3)"},
    {71, L"wh ==> verb vfin wh vsubj (^ vthat le4) (- ven vinf)          < ri (^ vlast) (+ ri3)"},
    {73, L"wh ==> verb vfin wh whnom (^ q) vsubj (^ vthat) (- ven vinf)          < ri (^ vlast) (+ ri3)"},
    {74, L"wh ==> noun wh pron < ri (^ vlast) (+ ri3)"},
    {75, L"wh ==> adv wh (^ le1) < ri (^ vlast) (+ ri3)"},
    {76, L"wh ==> subconj whsc (^ le1) < ri (^ vlast) (+ ri3)"},
    {77, L"sc ==> subconj (^ le1) < ri (^ vlast) (+ ri3)"},
    {78, L"bfin ==> verb vfin vsubj (^ wh q le4) (- ven vinf)          < ri (^ vlast) (+ ri3)"},
    {69, L"finv ==> verb vfin vsubj (^ wh q le4) (- ven vinf)          < ri (^ ri1) (+ ri3)"},
    {79, L"ft ==> forto < ri (^ vlast) (+ ri3)"},
    {80, L"io ==> noun (^ tma loc) < ri (^ ri2) (+ ri1)"},
    {81, L"a ==> adj (^ nocompa nopred) < ri (^ vlast) (+ ri2)"},
    {82, L"av ==> adv < ri (^ vlast) (+ ri2)"},
    {83, L"p ==> prep (- partf) < ri (^ ri3) (+ ri2)"},
    {93, L"pt ==> prep partf (^ ri1) < ri (^ ri3) (+ ri2)"},
    {94, L"pt ==> adv partf (^ ri1) < ri (^ ri3) (+ ri2)"},
    {95, L"lo ==> prep (^ nonlocp)"},
    {96, L"lo ==> adv partf (^ ri1) < ri (^ ri3) (+ ri2)"},
    {97, L"lo ==> noun locnoun"},
    {98, L"qt ==> < ri (^ vlast) (+ ri1)"},
    {100, L"meas ==> noun < ri (^ ri3) (+ ri2)"},
    {101, L"nummeas ==> noun num < ri (^ ri3) (+ ri2)"},
    {35, L"so ==> adv (^ le1 ri1)"},
    {99, L"so ==> adv (^ le1 ri1)"},
    {51, L"n ==> (p of) < ri (+ ri1)"},
    {59, L"n ==> noun (^ pron le3) < ri (^ ri1) (+ ri1)"},
    {60, L"n ==> noun < ri"},
    {102, L"n ==> noun < ri (+ ri1)"},
    {104, L"na ==> adj le3 < ri (+ ri1)"},
    {106, L"ing ==> verb ving (^ propsubj wh)           < ri (^ badobjping) (+ ri1)"},
    {107, L"wh ==> verb vfin wh vsubj (^ q vthat) (- ven vinf)          < ri (^ badobjping) (+ ri3)"},
    {110, L"wh ==> adv wh (^ le1) < ri (^ badobjping) (+ ri3)"},
    {111, L"wh ==> subconj whsc (^ le1) < ri (+ ri3)"},
    {113, L"p ==> prep ri1 < ri (+ ri1)"},
    {114, L"bfin ==> verb vfin (^ wh le4) (- ven vinf)          < ri (+ ri1)"},
    {115, L"en ==> verb ven (^ propsubj le2)          (- vfin vpast sg pl vinf) (+ vpass)          < ri okadjsc (+ ri1)"},
    {116, L"ing ==> verb ving (^ propsubj le2) < ri (^ finsc) (+ ri1)"},
    {117, L"a ==> adj (^ wh) < ri okadjsc (+ ri1)"},
    {122, L"av ==> adv locadv (^ wh) < ri (+ ri1)"},
    {118, L"n ==> noun (^ wh) < ri oknounsc (+ ri1)"},
    {119, L"inf ==> infto < ri tosc (+ ri1)"},
    {121, L"p ==> prep ri1 (^ wh asprep) < ri (+ ri1)"},
    {123, L"inf ==> infto < ri (+ ri1)"},
};

// The longest rows, a_nadj and a_nadjp, use all six places. A row with a seventh text does not
// compile until this is raised, and raising it also calls for a further case in adslot: without
// one, a row of seven would reach the default branch and be dropped without a message.
inline constexpr int kMaxAdjOpts = 6;
// Adjunct options by slot, in trial order; a null text ends a slot's list.
struct AdjOpts {
  // The slot the row belongs to. Each slot has a single row here, so all its options reach Adslot
  // in one call; to extend a slot, add a text to its row rather than a second row.
  int slotat;
  // Places a row does not fill are set to null by aggregate initialization, and that null marks
  // the end. A full row has no null at all, so a reader must also stop at kMaxAdjOpts. Texts must
  // be packed from the front, since one placed after a null would never be reached.
  const wchar_t* texts[kMaxAdjOpts];
};
// The name at the head of each text is what a filler function compares with optat, so the two must
// change together: nadjfun branches on the a, n, en, ing, poss and qt of the a_nadj row. Two texts
// may share a name when the function treats them alike. The a_nrel row has "fin" twice, once for a
// clause with wh and once for one with vthat, and nrelfun sends both to relfin. Because order is
// trial order, moving a text within its row can change results even though the set of options
// stays the same.
const AdjOpts kAdjOpts[] = {
    {a_vprep,
     {L"p ==> prep (- partf)"}},
    {a_vadv,
     {L"av ==> adv (^ npost)",
      L"n ==> noun advnoun"}},
    {a_vsubconj,
     {L"sc ==> subconj",
      L"sc ==> subinf"}},
    {a_vnfvp,
     {L"ing ==> verb ving (^ wh le2 gerund propsubj)",
      L"en ==> verb ven (^ wh propsubj)             (- vfin vpast vpres sg pl vinf) (+ vpass)",
      L"inf ==> infto"}},
    {a_vfvp,
     {L"wh ==> verb whever vfin vsubj < vfin",
      L"fin ==> verb vfin vpast vsubj (^ wh le1) ri1 (- ven vinf)              < (^ ri) vfin (^ vlast) (+ le4)"}},
    {a_vdet,
     {L"dt ==> det < ving (^ le3 ri) (+ le3)",
      L"n ==> noun (^ num pron) < ving (^ le3 ri) (+ le3)"}},
    {a_vnoun,
     {L"n ==> noun sg (^ num pron wh le1 ri1)           < (^ ri le1) (- vfin vpast sg pl) (+ le1)"}},
    {a_vvoc,
     {L"n ==> noun propn sg (^ le1 ri1) (st h) < vfin (- ven vinf)"}},
    {a_vforto,
     {L"ft ==> forto"}},
    {a_vsothat,
     {L"nop ==> thatconj             < ven ri (- vfin vpast sg pl vinf) (+ vpass ri3)"}},
    {a_vrel,
     {L"fin ==> verb vsubj (^ q cord)             < ri vsubj (^ wh) (+ ri3)"}},
    {a_vextra,
     {L"thatc ==> thatconj < ri (+ ri3)",
      L"ft ==> forto < ri (+ ri3)"}},
    {a_vadjp,
     {L"a ==> adj < vfin vsubj (^ ri wh q) (- ven vinf) (+ le2)"}},
    {a_vadj,
     {L"a ==> adj (^ novadj ri1) < ving (^ ri) (+ le2)"}},
    {a_vcomment,
     {L"fin ==> verb vsubj (^ wh q cord le4 ri2) (- ven vinf)             < vfin (^ wh q) (- ven vinf)"}},
    {a_nadv,
     {L"av ==> adv (^ wh ri1 notleftmod notnadv)             < (^ ri) (+ le4)",
      L"n ==> noun tma (^ wh ri1) < (^ ri) (+ le4)",
      L"a ==> adj < (^ ri) (+ le4)",
      L"wh ==> noun pron wh (^ le1 ri1) < (^ ri) cn (+ le4)",
      L"qual ==> qual c < pron (^ ri) (+ le4)"}},
    {a_ndet,
     {L"dt ==> det < (^ pron le3 ri) (+ le3)",
      L"poss ==> noun < (^ pron le3 ri)"}},
    {a_nadj,
     {L"a ==> adj (^ le3 soadjp noattrib) < (^ le3 ri pron) (+ le2)",
      L"n ==> noun (^ pron) < (^ le3 ri pron) (+ le2)",
      L"en ==> verb ven (^ le2 ri1 propsubj)           (- vfin vpres sg pl vpast vinf)           (+ vpass) < (^ pron le3 ri) (+ le2)",
      L"ing ==> verb ving (^ le3 ri1 propsubj)          (- vfin ven vinf) < (^ pron le3 ri) (+ le2)",
      L"poss ==> noun gen (^ le3 propn) < (^ le3 ri pron) (+ le2)",
      L"qt ==> < (^ le3 ri pron) (+ le2)"}},
    {a_nnoun,
     {L"n ==> noun cn (^ le1 comcord notnnoun)             < cn (^ le2 ri comcord nonn tma) (+ le1)"}},
    {a_nposs,
     {L"nop ==> special possmk < ri (^ ri1) (+ ri1 gen)"}},
    {a_nprep,
     {L"p ==> prep (^ wh) (- partf) < ri (+ ri1)"}},
    {a_nrel,
     {L"fin ==> verb wh vsubj (^ q whnom le4) < ri (^ wh) (+ ri1)",
      L"fin ==> verb vsubj vthat (^ q wh whnom le4) (+ wh xtra)             < ri (^ wh) (+ ri1)",
      L"bfin ==> verb (^ wh le4) (^ q) vsubj             < ri tm (^ ri2 comcord) (+ ri1)",
      L"thatc ==> thatconj < ri tm (+ ri1)"}},
    {a_nrela,
     {L"fin ==> verb vsubj (^ wh vthat q le4 comcord)             < ri (^ propn wh comcord) (+ ri1)"}},
    {a_nnfvp,
     {L"ing ==> verb ving (^ wh gerund le2 propsubj)            < ri (+ ri1)",
      L"en ==> verb ven (^ wh le2 propsubj)           (- vfin vpast vpres sg pl vinf)           (+ vpass) < ri (^ propn) (+ ri1)",
      L"inf ==> infto < ri (+ ri3)"}},
    {a_nprop,
     {L"propn ==> noun propn (^ gen le1 ri1)             < cn ri (^ ri1) (+ ri1)",
      L"num ==> noun num (^ gen le1 ri1)             < ri (^ num pron ri1) (+ ri1)"}},
    {a_nappos,
     {L"n ==> noun cn le3 (^ gen le4 ri1)             < propn ri (^ ri1) (+ ri1)"}},
    {a_nadjp,
     {L"a ==> adj (^ nopred) < ri (+ ri1)",
      L"n ==> noun tma < ri (^ num ri1) (+ ri1)",
      L"num ==> noun num < ri (^ ri1) (+ ri1)",
      L"lo ==> noun loc < ri (^ ri1) (+ ri1)",
      L"av ==> adv < ri (^ ri1) (+ ri1)",
      L"p ==> prep partf (^ le1 ri1) < cn ri (^ ri1) (+ ri1)"}},
    {a_nsubconj,
     {L"sc ==> subconj < ri (+ ri1)"}},
    {a_ncompar,
     {L"sc ==> subconj comparsc < ri (+ ri1)",
      L"p ==> prep asprep < ri (+ ri1)"}},
    {a_nper,
     {L"n ==> noun cn le3 (^ ri1) < ri (^ ri2) (+ ri1)",
      L"av ==> adv nperadv < meas ri (^ pron ri2) (+ ri1)"}},
    {a_adjpre,
     {L"qual ==> qual < (^ le3 ri) (+ le1)",
      L"av ==> adv (^ wh notadjmod) < (^ le3 ri) (+ le1)",
      L"dt ==> det < (^ ri) (+ le3)"}},
    {a_anoun,
     {L"n ==> noun (^ pron wh le3 ri1)             < (^ ri le1) (+ le2)"}},
    {a_acompar,
     {L"sc ==> subconj comparsc (^ le1) < ri (+ ri1)",
      L"p ==> prep asprep (^ le1) < ri (+ ri1)"}},
    {a_asothat,
     {L"thatc ==> thatconj < ri (+ ri3)",
      L"inf ==> subinf < ri (+ ri3)"}},
    {a_adjpost,
     {L"nop ==> adv post < ri (^ nopred ri1) (+ ri1)"}},
    {a_aprep,
     {L"p ==> prep (^ wh le1) (- partf) < ri (+ ri1)"}},
    {a_arel,
     {L"fin ==> verb wh vsubj (^ q whnom le4)          < ri le3 (^ ri1 wh) (+ ri1)",
      L"fin ==> verb vsubj vthat (^ q wh whnom le4) (+ wh xtra)           < ri le3 (^ wh) (+ ri1)",
      L"bfin ==> verb vsubj (^ wh vthat q le4 comcord)           < ri le3 (^ wh comcord) (+ ri1)"}},
    {a_advpre,
     {L"qual ==> qual < (^ ri noadvpre) (+ le1)",
      L"dt ==> det < (^ ri) (+ le3)",
      L"av ==> adv loadv < partf (^ ri) (+ le1)",
      L"meas ==> noun cn lmeas (^ le3 ri1) < partf (^ ri ri1) (+ le1)"}},
    {a_advinf,
     {L"inf ==> infto < ri wh (^ ri1) (+ ri1)"}},
    {a_avcompar,
     {L"sc ==> subconj comparsc (^ le1) < ri (+ ri1)",
      L"p ==> prep asprep (^ le1) < ri (+ ri1)"}},
    {a_avsothat,
     {L"thatc ==> thatconj < ri (+ ri3)",
      L"inf ==> subinf < ri (+ ri3)"}},
    {a_advpost,
     {L"nop ==> adv post < ri (^ ri1) (+ ri1)"}},
    {a_scadv,
     {L"av ==> adv (^ wh le1 ri1) < (^ ri) (+ le1)"}},
    {a_padv,
     {L"av ==> adv (^ nopadv le1 ri1) < (^ ri) (+ le1)",
      L"pt ==> prep partf (^ le1 ri1) < (^ ri) (+ le1)",
      L"n ==> noun pron tma (^ le1 ri1) < (^ ri) (+ le1)",
      L"meas ==> noun cn lmeas (^ le3 ri1) < (^ ri) (+ le1)"}},
    {a_dadv,
     {L"av ==> adv detadv (^ wh le1 ri1) < (^ ri) (+ le1)",
      L"dt ==> det the (^ wh le1 ri1) < prefdet indef sg pl (^ ri) (+ le1)"}},
    {a_toadv,
     {L"av ==> adv (^ wh le1 ri1) < (^ ri) (+ le1)"}},
};

// Adslot takes its texts as arguments.
void adslot(sgh* g, const AdjOpts& a) {
  const wchar_t* const* t = a.texts;
  // Counts the texts before the first null. The bound is tested before t[n] is read, which matters
  // for a full row: with six texts n reaches 6 and the loop ends without touching t[6], which lies
  // past the array. The a_vadv row stops at n 2, where it meets its first null.
  int n = 0;
  while (n < kMaxAdjOpts && t[n]) ++n;
  // The number of arguments in a call is fixed when it is compiled, so each length needs its own
  // case. The count passed as the third argument has to equal the number of texts after it, as it
  // is what tells Adslot how many there are.
  switch (n) {
    case 1: Adslot(g, a.slotat, 1, t[0]); break;
    case 2: Adslot(g, a.slotat, 2, t[0], t[1]); break;
    case 3: Adslot(g, a.slotat, 3, t[0], t[1], t[2]); break;
    case 4: Adslot(g, a.slotat, 4, t[0], t[1], t[2], t[3]); break;
    case 5: Adslot(g, a.slotat, 5, t[0], t[1], t[2], t[3], t[4]); break;
    case 6: Adslot(g, a.slotat, 6, t[0], t[1], t[2], t[3], t[4], t[5]); break;
    // Reached with n 0, a row whose first text is null; nothing is registered for such a slot. No
    // row in the table is empty at present.
    default: break;
  }
}

}  // namespace

// Works in two stages that differ in what they need. The numbered defaults are compiled straight
// from their table, while the adjunct options wait until init_gramtabs has succeeded, because the
// adjopts table is reached through gramtabs(g).
void init_xslots(sgh* g) {
  // The array is walked front to back, so the compiling order is exactly the order of the rows,
  // not that of the numbers: 0, 1, 12, 13, 11 and so on.
  for (const DefOpt& d : kDefaultOptions) Cso(g, d.index, d.text);
  // On failure the function returns with the default options already compiled and no adjunct
  // options registered. It returns void, so a caller learns nothing of this from the call itself.
  if (!init_gramtabs(g)) return;
  // The entries are emptied before the rows are registered; run after the loop below, this would
  // wipe what had just been set up. The range starts at a_nadv and covers kAdjOptSlots atoms, and
  // the second bound keeps the index below kFeaAtoms should the range reach past it. Since the
  // index is the slot's atom itself, the loop relies on the slot atoms being numbered without a
  // break.
  for (int s = a_nadv; s < a_nadv + kAdjOptSlots && s < kFeaAtoms; ++s) gramtabs(g)->adjopts[s] = nullptr;
  // Rows are independent of each other in this table, one per slot, so their order here follows
  // the grammar's layout; the order that counts for trial is the one inside each row.
  for (const AdjOpts& a : kAdjOpts) adslot(g, a);
}

}  // namespace qx
