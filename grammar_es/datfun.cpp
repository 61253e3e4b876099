// The dative fillers: indirect objects (clitic, noun phrase or "a"
// phrase), dative adjuncts ("se" among them) and proclitics before finite
// verbs and infinitives.
#include "base/list.h"
#include "base/wstr.h"
#include "grammar_es/eslists.h"
#include "grammar_es/vfill.h"
#include "parser/access.h"
#include "parser/modacc.h"
#include "parser/punct.h"
#include "parser/slotacc.h"

namespace qx {

using namespace vf;

namespace {

// Position 0 stands for no word and matches nothing.
bool wordis(sgh* g, int k, cst w) { return k && weq(lcword(g, k), w); }

// Option n of iobj; 0 rejects.
int iobj_n(sgh* g, bool R, phrase* F, phrase* H, feaset* f, feaset* h, double* cost) {
  // A personal pronoun must be able to be dative. Its other cases are then deleted, after the
  // nominative has been charged for, and a later rejection does not restore them.
  if (has(g, f, a_perspron)) {
    if (!has(g, f, a_dat)) return 0;
    if (R) {
      if (!has(g, f, a_iobjprn)) return 0;
      if (has(g, f, a_nom)) *cost += 1.0;
    }
    Delffea(g, f, a_nom);
    Delffea(g, f, a_acc);
  }
  if (!R) {
    if (Head2slotopt(g, H, a_obj, a_thatc, a_iobj, a_n) && isa(g, H, L"human_goal") && isa(g, H, L"sayv") &&
        commabefore(g, F) && citeis(F, L"les"))
      *cost -= 1.0;
    // To the left of the verb only proclitic personal pronouns pass; full noun phrases stop here.
    if (!(has(g, f, a_perspron) && has(g, f, a_procprn))) return 0;
    if (has(g, h, a_le2) || has(g, h, a_vsubj) || has(g, f, a_le1) || has(g, f, a_ri1)) return 0;
  }
  if (citeis(F, L"que")) return 0;
  if (has(g, f, a_comcord)) *cost += 0.5;
  if (has(g, f, a_ri1))
    *cost += 1.0;
  else if (Headpos(g, F, a_adv) && cite(F) && Eadvopt(g, H, cite(F)))
    *cost += 1.0;
  // The marks on the head limit what may follow: once a_ri2 is set another right filler is
  // refused, and procliticfun looks at the a_le1 set for a left one.
  if (R) {
    if (has(g, h, a_ri2)) return 0;
    Addffea(g, h, a_ri2);
  } else {
    Addffea(g, h, a_le1);
  }
  return 1;
}

// Option p of iobj (an "a" phrase); 0 rejects.
int iobj_p(sgh* g, bool R, phrase* F, phrase* H, feaset* h, double* cost) {
  phrase *x = nullptr, *y = nullptr, *z = nullptr;
  bool hasx = rmodoptph(F, a_objprep, a_n, &x);
  if (hasx) {
    bool xh = ph(g, x, a_h);
    if (citeis(H, L"ir") && citelist<motionpwds>(F) && rmodoptph(H, a_comp, a_a, nullptr)) *cost += 2.0;
    int ka = wafter(g, H);
    if (Head2slotopt(g, H, a_obj, a_binf, a_iobj, a_n) && xh && rmodoptph(H, a_obj, a_binf, nullptr) && ka &&
        Wordpos(g, ka, a_verb))
      *cost -= 1.0;
    // y and z are filled step by step, so the order of these tests matters: z is read only after
    // both lookups succeed.
    if (isa(g, H, L"sayv") && rmodoptph(H, a_obj, a_thatc, &y) && rmodoptph(y, a_thatcomp, a_bfin, &z) &&
        isa(g, z, L"motion_v"))
      *cost += 2.0;
    bool clause = rmodoptph(H, a_comp, a_thatc, nullptr) || rmodoptph(H, a_obj, a_wh, nullptr);
    if (R) {
      if (xh && lmodoptcite(H, a_vdat, a_n, L"se") && Head2slotopt(g, H, a_obj, a_n, a_iobj, a_n) &&
          eslotopt(H, a_obj, a_n) && !eslotopt(H, a_obj, a_binf))
        *cost += 2.5;
      // These two add up: a human object after a finite verb, with a clause already on the head,
      // costs 7.0.
      if (xh && clause && befpf(g, F, a_verb, a_vfin)) *cost += 2.5;
      if (xh && clause) *cost += 4.5;
    }
    if (xh && !ph(g, x, a_ri1) && Rbnextpos(g, x, a_det)) *cost -= 1.0;
    if (R) {
      if (!xh && befpf(g, F, a_verb, a_ving)) *cost += 3.0;
      // This can partly offset the 2.5 charged above for "se", leaving 1.0 before the later
      // adjustments.
      if (lmodoptph(H, a_vdat, a_n, nullptr) && xh && Head2slotopt(g, H, a_obj, a_n, a_iobj, a_n)) *cost -= 1.5;
    }
  }
  if (!R && isa(g, H, L"human_goal") && lmodoptph(H, a_vdat, a_n, nullptr)) *cost -= 1.0;
  if (rmodoptcite(F, a_objprep, a_thatc, L"que")) *cost += 1.0;
  if (rmodoptph(F, a_objprep, a_binf, nullptr)) return 0;
  if (haslmod(H, a_vdat)) *cost -= 1.0;
  // A left "a" phrase with a noun object passes only if that object is a pronoun.
  if (!R && hasx && !ph(g, x, a_pron)) return 0;
  if (rmodoptph(F, a_objprep, a_ing, nullptr))
    *cost += 2.0;
  else if (!R && has(g, h, a_vinf) && rmodoptph(F, a_objprep, a_wh, nullptr))
    return 0;
  return 1;
}

// Rules 6-11 of vdat: the words around a dative after a question word.
void vdat_question(sgh* g, phrase* F, phrase* H, feaset* f, double* cost) {
  int kb = wbefore(g, F), ka = wafter(g, H);
  bool goal = isa(g, H, L"human_goal"), say = isa(g, H, L"sayv"), pred = isa(g, H, L"pred_v");
  // Also true when no word follows the head, since wordis is false for position 0.
  bool nota = !wordis(g, ka, L"a");
  bool whb = kb && Wordpf(g, kb, a_noun, a_wh);
  // The later rules add to this one. With a say verb outside pred_v, and "qué" read as a question
  // noun, a first person filler gets 1.0 here and 1.0 below, a third person one -1.0 and -2.0.
  if (wordis(g, kb, L"qu\u00e9") && goal && nota) {
    if (has(g, f, a_pers1))
      *cost += 1.0;
    else if (has(g, f, a_pers2) && !say)
      *cost += 1.0;
    else
      *cost -= 1.0;
  } else if (whb && goal && nota) {
    *cost += 3.5;
  }
  if (whb && goal && pred) *cost += 1.0;
  if (wordis(g, kb, L"que") && goal && ka && Wordpf(g, ka, a_verb, a_vinf)) *cost += 1.0;
  if (whb && goal) *cost += ((has(g, f, a_pers1) || has(g, f, a_pers2)) && say) ? 1.0 : -2.0;
  if (Head2slotopt(g, H, a_obj, a_wh, a_iobj, a_n) && goal) {
    // The accent matters: "que" here is not the "qué" tested above.
    if (wordis(g, kb, L"qui\u00e9n")) *cost -= 1.0;
    if (wordis(g, kb, L"que")) *cost -= 2.0;
  }
}

}  // namespace

// Side 1 is the right of the head. The option picks the rules; an option without its own branch
// meets just the closing tests, where punctuation rejects.
int iobjfun(sgh* g, int side, int punct, slot*, int optat, term*, int, phrase* filler, phrase* head, feaset* ffea,
            feaset* hfea, phrase**, list**, list**, list**, list**, double* cost, double*) {
  bool R = side == 1;
  if (optat == a_n) {
    if (!iobj_n(g, R, filler, head, ffea, hfea, cost)) return 0;
  } else if (optat == a_rflx) {
    // Reflexives are accepted only on the left and as proclitics; on the right the option is
    // rejected even when agreement holds.
    if (!R && !has(g, ffea, a_procprn)) return 0;
    if (!rflxvagr(g, filler, ffea, hfea)) return 0;
    if (R) return 0;
  } else if (optat == a_p) {
    if (!iobj_p(g, R, filler, head, hfea, cost)) return 0;
  }
  if (citeis(filler, L"that") &&
      (Headslotopt(g, head, a_obj, a_fin) || Headslotopt(g, head, a_obj, a_thatc)))
    return 0;
  return punct == 0 && Satisfied(g, filler);
}

int vdatfun(sgh* g, int, int punct, slot*, int, term*, int, phrase* F, phrase* H, feaset* f, feaset* h, phrase**,
            list**, list**, list**, list**, double* cost, double*) {
  *cost -= 1.0;
  if (isa(g, H, L"human_object") && isa(g, H, L"objh")) *cost += 3.0;
  // ka is the word after the head and kb the one before the filler; either may be 0, which is why
  // Wordpos is guarded by ka.
  int ka = wafter(g, H), kb = wbefore(g, F);
  bool pred = isa(g, H, L"pred_v");
  if (citeis(H, L"ser") && pred && wordis(g, ka, L"a")) *cost += 3.0;
  bool advbefore = Prevpos(g, F, a_adv);
  if (advbefore && pred && wordis(g, ka, L"a")) *cost += 1.0;
  if (advbefore && pred && ka && Wordpos(g, ka, a_adv)) *cost += 1.5;
  vdat_question(g, F, H, f, cost);
  if (isa(g, H, L"nonrflx_v")) *cost -= 1.0;
  // The shared condition for "se" before the filler with a say verb whose object and indirect
  // object options are both open; the clause type then decides between a bonus and a charge.
  bool goalsay = isa(g, H, L"human_goal") && isa(g, H, L"sayv") && wordis(g, kb, L"se") &&
                 eslotopt(H, a_obj, a_n) && eslotopt(H, a_iobj, a_n);
  if (goalsay && Head2slotopt(g, H, a_obj, a_thatc, a_iobj, a_n)) *cost -= 3.0;
  if (goalsay && Head2slotopt(g, H, a_obj, a_wh, a_iobj, a_n) &&
      (wordis(g, ka, L"si") || wordis(g, ka, L"cu\u00e1les") || wordis(g, ka, L"cu\u00e1l")))
    *cost += 2.0;
  if (citeis(F, L"s\u00ed")) return 0;
  bool allow = citelist<allowrclitic>(H);
  if (citeis(F, L"se")) {
    if (citeis(H, L"ser") && has(g, h, a_vpast)) *cost += 1.0;
    if (allow && !Rbnextpos(g, H, a_verb) && !Rbnextpos(g, H, a_noun) && has(g, h, a_vpers3)) *cost -= 1.0;
    if (!citeis(H, L"creer") && !pred && isa(g, H, L"ethicaldat_v")) *cost -= 0.5;
  }
  // Before "haber" the decision is made here, so the "se" bonus further down is not given.
  if (allow && wordis(g, ka, L"haber")) {
    *cost += 1.0;
    return punct == 0 && Satisfied(g, F);
  }
  st nx = nullptr;
  if (citeis(F, L"se") && Hasnextword(g, F, &nx) && nx && inlist<properspronwds>(nx) && has(g, h, a_vsg) &&
      has(g, h, a_vpers3) && Head2slotopt(g, H, a_obj, a_n, a_iobj, a_n)) {
    phrase* x = nullptr;
    // The bonus is withheld when "lo" follows the filler, or when the infinitive under a listed
    // head can itself take both objects and the head has no indirect object yet.
    bool skip = wordis(g, wafter(g, F), L"lo") ||
                (rmodoptph(H, a_auxcomp, a_binf, &x) && allow && Head2slotopt(g, x, a_obj, a_n, a_iobj, a_n) &&
                 !rmodoptph(H, a_iobj, a_n, nullptr));
    if (!skip) *cost -= 1.0;
  }
  return punct == 0 && Satisfied(g, F);
}

int procliticfun(sgh* g, int, int punct, slot*, int, term*, int, phrase*, phrase* H, feaset* f, feaset* h,
                 phrase**, list**, list**, list**, list**, double* cost, double*) {
  if (punct != 0) return 0;
  if (!has(g, h, a_vfin) && !has(g, h, a_vinf)) return 0;
  if (!has(g, f, a_acc) && !has(g, f, a_dat)) return 0;
  // The head must be listed by its sense, where vdatfun tests its citation form, or else have an
  // object option taking a bare infinitive.
  if (!(sense(H) && inlist<allowrclitic>(sense(H))) && !eslotopt(H, a_obj, a_binf)) return 0;
  // If a left filler has already marked the head, onlylmod must confirm that the proclitic slot is
  // the one involved.
  if (has(g, h, a_le1) && !onlylmod(H, a_proclitic, nullptr)) return 0;
  *cost -= 1.0;
  return 1;
}

}  // namespace qx
