// The Spanish grammar's binding to the parser: the module table, the
// source-language code, the adjunct slots of each part of speech, the
// filler table and the small parser hooks of the set-up.
#include "grammar_es/adjfill.h"
#include "grammar_es/compfill.h"
#include "grammar_es/coordes.h"
#include "grammar_es/esgram.h"
#include "grammar_es/esrules.h"
#include "grammar_es/nounfill.h"
#include "grammar_es/prepfill.h"
#include "grammar_es/vfill.h"

#include "base/atom.h"
#include "base/atname.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/sgh.h"
#include "base/wordlists.h"

namespace qx {

namespace {

// No extra atoms: the list holds only its closing empty string.
const wchar_t* const xatname[] = {L""};

// Adjunct slots by part of speech, in trial order, ended by -1.
const int a_noun_l[] = {a_nadv,  a_ndet, a_nadj, a_nnoun,    a_nposs,   a_nadjp, a_nper,
                        a_nprop, a_nprep, a_nrel, a_nnfvp, a_nsubconj, a_ncompar, -1};
// Each slot here has its row in kFillers. One added without a row would fall to the parser's
// generic test.
const int a_verb_l[] = {a_vadv,     a_vprep,  a_vsubconj, a_vnfvp, a_vfvp, a_vdat,  a_vforto,
                        a_vcomment, a_vcompar, a_vsothat, a_vadjp, a_vadj, a_vdet,  a_vnoun,
                        a_vvoc,     a_vrel,   a_vextra,   a_proclitic, -1};
const int a_adj_l[] = {a_adjpre, a_anoun, a_adjpost, a_asothat, a_acompar, a_aprep, -1};
const int a_adv_l[] = {a_advpre, a_advpost, a_advinf, a_avsothat, a_avcompar, -1};
const int a_det_l[] = {a_dadv, -1};
const int a_prep_l[] = {a_padv, -1};
const int a_subconj_l[] = {a_scadv, -1};
// Holds a different slot from the prepositions' list, so the infinitive marker gets toadvfun and
// not padvfun.
const int a_infto_l[] = {a_toadv, -1};
const int a_none_l[] = {-1};

// The index is the part-of-speech code, so the entries must stay in the order of the codes. A part
// without adjuncts needs a_none_l: init_slots passes on every entry, and one left out at the end
// would be a null pointer instead of an empty list.
const int* const kAdjSlots[kAdjPos] = {
    a_noun_l,    a_verb_l, a_adj_l,  a_adv_l,  a_det_l,  a_prep_l, a_subconj_l, a_none_l /* conj */,
    a_none_l /* qual */, a_none_l /* subinf */, a_infto_l, a_none_l /* forto */, a_none_l /* thatconj */,
    a_none_l /* special */, a_none_l /* incomplete */};

// The filler function of each slot; a slot without one (dadv) is decided
// by the parser's generic test.
struct FillerRow {
  int slotat;
  FillFn fn;
};
// The order of the rows is free, since each is stored under its own slotat. Complement slots such
// as a_subj and a_obj stand here too, although no adjunct list names them.
const FillerRow kFillers[] = {
    {a_subj, subjfun},                 {a_obj, objfun},                  {a_iobj, iobjfun},
    {a_comp, compfun},      {a_pred, predfun},      {a_auxcomp, auxcompfun},
    {a_nobj, nobjfun},      {a_nid, nidfun},       {a_aobj, aobjfun},
    {a_avobj, avobjfun},     {a_objprep, objprepfun},   {a_sccomp, sccompfun},
    {a_tocomp, tocompfun},    {a_subinfcomp, subinfcompfun}, {a_forsubj, forsubjfun},
    {a_forcomp, forcompfun},   {a_thatcomp, thatcompfun},  {a_padv, padvfun},
    {a_scadv, scadvfun},     {a_toadv, toadvfun},     {a_nadv, nadvfun},
    {a_ndet, ndetfun},           {a_nadj, nadjfun},      {a_nnoun, nnounfun},
    {a_nposs, npossfun},     {a_nadjp, nadjpfun},     {a_nper, nperfun},
    {a_nprop, npropfun},     {a_nprep, nprepfun},     {a_nrel, nrelfun},
    {a_nrela, nrelafun},     {a_nnfvp, nnfvpfun},     {a_nsubconj, nsubconjfun},
    {a_ncompar, ncomparfun},   {a_adjpre, adjprefun},    {a_anoun, anounfun},
    {a_adjpost, adjpostfun},   {a_asothat, asothatfun},   {a_acompar, acomparfun},
    {a_aprep, aprepfun},     {a_avsothat, avsothatfun},  {a_avcompar, avcomparfun},
    {a_vadv, vadvfun},            {a_vprep, vprepfun},          {a_vsubconj, vsubconjfun},
    {a_vnfvp, vnfvpfun},     {a_vfvp, vfvpfun},            {a_vforto, vfortofun},
    {a_vcomment, vcommentfun},    {a_vcompar, vcomparfun},      {a_vsothat, vsothatfun},
    {a_vadjp, vadjpfun},     {a_vvoc, vvocfun},      {a_vdat, vdatfun},
    {a_vadj, vadjfun},      {a_vdet, vdetfun},      {a_vnoun, vnounfun},
    {a_vrel, vrelfun},            {a_vextra, vextrafun},        {a_proclitic, procliticfun},
    {a_advpre, advprefun},    {a_advpost, advpostfun},   {a_advinf, advinffun},
};



// The hooks bind by position to the members of GramModule. Two neighbours of the same signature
// could change places without a compile error, so a new hook must go exactly where the struct
// declares it.
const GramModule kSpanish = {
    "Spanish",
    {
        initsource, init_xatoms, init_feature_codes, init_slots, init_gramfuns,
        isprepparticle, isadvparticle, conames, sgdates, litnum, ishumtitle,
        clfill, evalfeature, moreopts, satixception,
        xmodifier, extslot, extfun, nonwhxmod,
        xamodifier, xadjfun, lxadjfun, rxadjfun,
        evalphrase, topeval, cleanfeas_top,
        ispostconj, postcord, preconj, coordslots, coordfeas, isconj,
    },
};

}  // namespace

// The table is static and constant: the pointer stays good for the whole run and must not be
// freed.
const GramModule* source_grammar() { return &kSpanish; }

int initsource(sgh* g) {
  g->srclang = kSpanishCode;
  // g->srclang is set in any case; srccode only when g has a grammar. Both ways the result is 1.
  if (Grammar* gr = grammar(g)) gr->srccode = kSpanishCode;
  return 1;
}

int init_xatoms(sgh* g) {
  Adatname(g, xatname, 0);
  return 1;
}

void init_slots(sgh* g) {
  for (int pos = 0; pos < kAdjPos; ++pos) set_adjslots(g, pos, kAdjSlots[pos]);
  init_xslots(g);
}

void init_gramfuns(sgh* g) {
  // The clearing must come first, as it would otherwise wipe the rows just stored. It covers only
  // the codes from a_subj to a_padv; a slot in that range without a row keeps its null entry.
  for (int s = a_subj; s <= a_padv; ++s) set_gramfun(g, s, nullptr);
  for (const FillerRow& r : kFillers) set_gramfun(g, r.slotat, r.fn);
}

// Gives 1 only for a comp slot at its binf option, with en as the very next option and a filler
// that has a bit of a_ven. An en further down the list does not count. ffea is read without a null
// test, so the caller must supply it.
int moreopts(sgh* g, slot* sl, slotopt* o, list* optnode, phrase*, phrase*, const feaset* ffea, const feaset*) {
  if (!sl || !o || !optnode || sl->slotat != a_comp || o->optat != a_binf) return 0;
  list* next = optnode->next;
  if (!next || !next->p || static_cast<slotopt*>(next->p)->optat != a_en) return 0;
  return (ffea->w[0] & ftestmask(g, a_ven)->w[0]) != 0;
}

int extslot(slot* sl, phrase*) {
  if (!sl) return 0;
  switch (sl->slotat) {
    case a_subj: case a_obj: case a_iobj: case a_comp: case a_pred: case a_objprep: return 1;
    default: return 0;
  }
}

int satixception(sgh* g, phrase* filler, slot* open, int optat) {
  if ((optat == a_lo || optat == a_pt) && filler) {
    uint32_t partf = fsetmask(g, a_partf)->w[0];
    // One comparison checks two things: the part of speech is exactly a_prep and the a_partf bits
    // are set. A preposition without a_partf falls through to the last line, which gives 0 for
    // these two options.
    if ((filler->fea.w[0] & (partf | kPosMask)) == (partf | a_prep)) return 1;
  }
  return optat == a_en && open && open->slotat == a_obj;
}

int evalfeature(sgh* g, const feaset* f) {
  int pos = feapos(f);
  if (pos != a_verb) return pos;
  uint32_t m = ftestmask(g, a_vsubj)->w[0] | ftestmask(g, a_vpass)->w[0];
  // A verb keeps only its a_vsubj and a_vpass bits, with bit 0 forced on. With neither set the
  // result is 1, so a verb never evaluates to 0.
  return static_cast<int>((f->w[0] & m) | 1u);
}

}  // namespace qx
