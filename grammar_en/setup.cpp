// The English grammar's binding to the parser: the module table, the
// source-language code, the adjunct slots of each part of speech and the
// filler table.
#include "grammar_en/engram.h"
#include "grammar_en/enmw.h"
#include "grammar_en/ensyn.h"
#include "grammar_en/fillers.h"

#include "base/atname.h"
#include "base/sgh.h"
#include "base/wordlists.h"

namespace qx {

namespace {

// Adjunct slots by part of speech, in trial order, ended by -1.
const int a_noun_l[] = {a_nadv,  a_ndet,  a_nadj, a_nnoun, a_nposs, a_nadjp,    a_nper,    a_nprop,
                        a_nprep, a_nrel,  a_nrela, a_nnfvp, a_nsubconj, a_ncompar, a_nappos, -1};
const int a_verb_l[] = {a_vadv,    a_vprep, a_vsubconj, a_vnfvp, a_vfvp, a_vforto, a_vcomment, a_vsothat,
                        a_vadjp,   a_vadj,  a_vdet,     a_vnoun, a_vvoc, a_vrel,   a_vextra,   -1};
const int a_adj_l[] = {a_adjpre, a_anoun, a_adjpost, a_asothat, a_acompar, a_aprep, a_arel, -1};
const int a_adv_l[] = {a_advpre, a_advpost, a_advinf, a_avsothat, a_avcompar, -1};
const int a_det_l[] = {a_dadv, -1};
const int a_prep_l[] = {a_padv, -1};
const int a_subconj_l[] = {a_scadv, -1};
const int a_infto_l[] = {a_toadv, -1};
const int a_none_l[] = {-1};

const int* const kAdjSlots[kAdjPos] = {
    a_noun_l, a_verb_l, a_adj_l, a_adv_l, a_det_l, a_prep_l, a_subconj_l,
    a_none_l /* conj */, a_none_l /* qual */, a_none_l /* subinf */, a_infto_l, a_none_l /* forto */,
    a_none_l /* thatconj */, a_none_l /* special */, a_none_l /* incomplete */};

// The filler of each slot that has one; the other slots (obj1, p, lo,
// top, dadv ...) are decided by the parser's satisfaction test.
struct FillerRow {
  int slotat;
  FillFn fn;
};
const FillerRow kFillers[] = {
    {a_subj, subjfun},         {a_obj, objfun},           {a_iobj, iobjfun},
    {a_comp, compfun},         {a_pred, predfun},         {a_auxcomp, auxcompfun},
    {a_objprep, objprepfun},   {a_sccomp, sccompfun},     {a_tocomp, tocompfun},
    {a_subinfcomp, subinfcompfun}, {a_forcomp, forcompfun}, {a_thatcomp, thatcompfun},
    {a_vextra, vextrafun},
    {a_vadv, vadvfun},         {a_vprep, vprepfun},       {a_vsubconj, vsubconjfun},
    {a_vnfvp, vnfvpfun},       {a_vfvp, vfvpfun},         {a_vforto, vfortofun},
    {a_vcomment, vcommentfun}, {a_vsothat, vsothatfun},   {a_vadjp, vadjpfun},
    {a_vvoc, vvocfun},         {a_vadj, vadjfun},         {a_vdet, vdetfun},
    {a_vnoun, vnounfun},       {a_vrel, vrelfun},         {a_advinf, advinffun},
    {a_nid, nidfun},           {a_nadv, nadvfun},         {a_ndet, ndetfun},
    {a_nadj, nadjfun},         {a_nnoun, nnounfun},       {a_nposs, npossfun},
    {a_nper, nperfun},         {a_nprop, npropfun},       {a_nappos, napposfun},
    {a_nobj, nobjfun},         {a_nadjp, nadjpfun},       {a_nprep, nprepfun},
    {a_nrel, nrelfun},         {a_nrela, nrelafun},       {a_nnfvp, nnfvpfun},
    {a_nsubconj, nsubconjfun}, {a_ncompar, ncomparfun},
    {a_aobj, aobjfun},         {a_avobj, avobjfun},       {a_forsubj, forsubjfun},
    {a_adjpre, adjprefun},     {a_anoun, anounfun},       {a_adjpost, adjpostfun},
    {a_asothat, asothatfun},   {a_acompar, acomparfun},   {a_aprep, aprepfun},
    {a_arel, arelfun},
    {a_advpre, advprefun},     {a_advpost, advpostfun},   {a_avsothat, avsothatfun},
    {a_avcompar, avcomparfun},
    {a_padv, padvfun},         {a_scadv, scadvfun},       {a_toadv, toadvfun},
};
static_assert(sizeof(kFillers) / sizeof(kFillers[0]) == 62);

const GramModule kEnglish = {
    "English",
    {
        initsource, init_xatoms, init_feature_codes, init_slots, init_gramfuns,
        isprepparticle, isadvparticle,
        conames, sgdates, litnum,
        ishumtitle, /*clfill=*/nullptr, evalfeature, moreopts, satixception,
        xmodifier, extslot, extfun, nonwhxmod,
        xamodifier, xadjfun, lxadjfun, rxadjfun,
        evalphrase, topeval, cleanfeas,
        ispostconj, postcord, preconj, coordslots,
        coordfeas, isconj,
    },
};

}  // namespace

const GramModule* source_grammar() { return &kEnglish; }

// The session's source language is English from the handle's making.
int initsource(sgh* g) {
  if (Grammar* gr = grammar(g)) gr->srccode = g->srclang;
  return 1;
}

void init_slots(sgh* g) {
  for (int pos = 0; pos < kAdjPos; ++pos) set_adjslots(g, pos, kAdjSlots[pos]);
  init_xslots(g);
  init_framemap(g);
}

// Entries subj .. scadv are emptied, then the fillers stored.
void init_gramfuns(sgh* g) {
  for (int s = a_subj; s < a_toadv; ++s) set_gramfun(g, s, nullptr);
  for (const FillerRow& r : kFillers) set_gramfun(g, r.slotat, r.fn);
}

}  // namespace qx
