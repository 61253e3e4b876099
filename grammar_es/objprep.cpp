// The object of a preposition: punctuation between the two, the article
// of a contracted preposition ("del", "al") moved into the object, the
// preferences of each option, and the wh and relative marks the
// prepositional phrase passes up.
#include "grammar_es/compfill.h"
#include "grammar_es/esrules.h"
#include "grammar_es/esutil.h"
#include "grammar_es/vfill.h"
#include "base/list.h"
#include "base/storage.h"
#include "parser/access.h"
#include "parser/modacc.h"
#include "parser/punct.h"
#include "parser/slotacc.h"

namespace qx {

using namespace vf;
using es::posf;

namespace {

// Judges a phrase F as the object of a preposition H under one slot option and adds preferences to
// a running cost, where a higher figure counts against the reading. objprepfun fills one Fillctx
// that the helpers share, screens the punctuation, lets enclitic build a replacement object and
// then calls the rules of the option. Those rules return 0 or 1 to settle the fill at once, or
// kClose to go on to closing, which passes marks up to H and makes the last test.
enum { kReject = 0, kAccept = 1, kClose = 2 };

bool detbefore(sgh* g, const phrase* F) { return befpf(g, F, a_det, a_def) || befpf(g, F, a_det, a_indef); }

// The enclitic article of H becomes the leftmost determiner of a rebuilt
// object. The changes stay with the whole slotfill call, also when a later
// rule rejects this fill. 0 rejects.
int enclitic(Fillctx& c, phrase** repl) {
  sgh* g = c.g;
  if (!c.rmods || !*c.rmods) return 1;
  auto* m = static_cast<mod*>((*c.rmods)->p);
  if (!m || m->slotat != a_enclitic) return 1;
  // With an article waiting, only option n can take it; any other option fails here before its own
  // rules run.
  if (c.O != a_n || ph(g, c.F, a_le3)) return 0;
  phrase* d = m->ph;
  // Agreement comes before the list is changed, so a mismatch returns with the article still on
  // it.
  if (!ndetagr(g, d, c.F, &m->fea, c.f)) return 0;
  *c.rmods = (*c.rmods)->next;
  mod* det = mkmod(g, a_ndet, m->datum, a_dt, &m->fea, d);
  // c.F stays the original object. The rules that run later test that one, not *repl, and so do
  // not see the new determiner among its left modifiers.
  phrase* F = c.F;
  *repl = mkphrase(g, F->head, c.f, F->extra, F->slots, Mklist(PR(g), det, F->lmods), F->rmods, F->eval, F->cost,
                   F->sizecost, F->lb, F->rb);
  return 1;
}

// The two costed cases go on to closing. The others end with the test of open slots alone, so they
// pass up no wh or relative marks.
int opt_na(Fillctx& c) {
  sgh* g = c.g;
  if (c.hh(a_asprep) && Headpos(g, c.F, a_adj) && !c.fh(a_le1)) {
    *c.cost += 2.0;
    return kClose;
  }
  if (detbefore(g, c.F) && rmodoptph(c.F, a_aobj, a_p, nullptr)) {
    *c.cost += 200.0;
    return kClose;
  }
  if (citeis(c.F, L"alguno")) return kReject;
  return Satisfied(g, c.F) ? kAccept : kReject;
}

// Accepts without closing: neither the open slots of F nor its wh marks are looked at for this
// option.
int opt_nen(Fillctx& c) {
  phrase* x = nullptr;
  if (lmodph(c.F, a_vdet, &x) && citeis(x, L"lo")) *c.cost -= 10.5;
  if (formmix(c.g, c.F)) return kReject;
  return kAccept;
}

int opt_ing(Fillctx& c) {
  sgh* g = c.g;
  phrase* x = nullptr;
  if (Headpos(g, c.H, a_subconj)) return kReject;
  if (Headpos(g, c.F, a_adj) && !c.fh(a_le1) && firstslrmod(c.F, a_obj, &x) && !ph(g, x, a_le1)) *c.cost += 3.0;
  return kClose;
}

int opt_binf(Fillctx& c) {
  sgh* g = c.g;
  phrase *x = nullptr, *y = nullptr;
  if (hasrmod(c.F, a_pred)) *c.cost -= 1.0;
  if (Hasrealconj(g, c.F) && lmodph(c.F, a_lconj, &x) && rmodph(c.F, a_rconj, &y) && pos(x) == a_verb &&
      pos(y) == a_verb && rmodoptph(x, a_obj, a_n, nullptr) && rmodoptph(y, a_obj, a_n, nullptr) &&
      !Npuncid(g, x->rb, kComma))
    *c.cost -= 7.0;
  // The same head makes opt_ing reject; here it only costs.
  if (Headpos(g, c.H, a_subconj)) *c.cost += 2.0;
  return kClose;
}

int opt_wh(Fillctx& c) {
  sgh* g = c.g;
  phrase* x = nullptr;
  if (!Lbcite(g, c.F, L"qui\u00e9n") && !Lbcite(g, c.F, L"cu\u00e1l")) {
    if (pos(c.F) == a_adv && !c.fh(a_ri1)) *c.cost += 2.0;
  } else {
    if (firstlmod(c.F, &x) && citeis(x, L"cu\u00e1l")) return kReject;
    *c.cost += 2.0;
  }
  if (citeis(c.H, L"a") && eslotopt(c.F, a_iobj, a_p)) *c.cost += 2.0;
  return kClose;
}

// Rules 1-11 of option n.
int opt_n1(Fillctx& c) {
  sgh* g = c.g;
  phrase *x = nullptr, *y = nullptr;
  // After "como" the whole block is skipped, so a pronoun without a_objpprn passes and a_nom
  // stays. Elsewhere a_nom is taken off the features of F.
  if (c.fh(a_perspron) && !citeis(c.H, L"como")) {
    if (!c.fh(a_objpprn)) return kReject;
    Delffea(g, c.f, a_nom);
  }
  if (citeis(c.F, L"alguno")) *c.cost += 20.0;
  if (c.fh(a_propn) && lmodph(c.F, a_nadj, &x) && ph(g, x, a_num) && isa(g, c.F, L"humind")) *c.cost += 20.0;
  if (Hasrealconj(g, c.F) && lmodph(c.F, a_lconj, &x) && Npuncid(g, x->rb, kComma) && pos(x) == a_adj &&
      rmodph(c.F, a_rconj, &y) && pos(y) == a_noun)
    *c.cost += 2.0;
  if (c.fh(a_pron) && (c.fh(a_wh) || c.fh(a_whnom)) && prevwordin<prepwds>(g, c.F)) *c.cost -= 2.0;
  int kb = wbefore(g, c.F);
  if (citeis(c.F, L"calle") && haslmod(c.F, a_ndet) && kb && weq(lcword(g, kb), L"una") && ph(g, c.F, a_f))
    *c.cost -= 15.0;
  if (citeis(c.F, L"el") && aftpf(g, c.F, a_verb, a_ven)) *c.cost += 15.0;
  if (rmodoptcite(c.F, a_nprep, a_p, L"para")) *c.cost -= 4.0;
  bool det = detbefore(g, c.F);
  if (det && isa(g, c.F, L"nounadj") && (aftpf(g, c.F, a_verb, a_vfin) || aftpf(g, c.F, a_verb, a_vinf)))
    *c.cost -= 2.0;
  // The quote turns the sign: 1.0 more after an opening double quote, 1.0 less otherwise. The test
  // of lb keeps a negative position from being looked up.
  if (!det && isa(g, c.F, L"nounadj") && Headpos(g, c.F, a_adj) && !isa(g, c.F, L"hlanguage") &&
      !isa(g, c.F, L"st_people") && !isa(g, c.F, L"st_number"))
    *c.cost += c.F->lb >= 0 && Npuncid(g, c.F->lb, stok::dquote) ? 1.0 : -1.0;
  if (citeis(c.F, L"se") && aftpf(g, c.F, a_verb, a_vfin)) *c.cost += 2.0;
  return kClose;
}

// Rules 12-21 of option n.
int opt_n2(Fillctx& c) {
  sgh* g = c.g;
  if (c.fh(a_advnoun) && lmodoptph(c.F, a_ndet, a_dt, nullptr)) *c.cost -= 1.0;
  if (!c.fh(a_le1) && !c.fh(a_ri1) && Headpos(g, c.F, a_det) && aftpf(g, c.F, a_noun, a_cn)) *c.cost += 2.0;
  if (citein(c.F, {L"mucho", L"el", L"un"}) && aftpf(g, c.F, a_noun, a_cn)) *c.cost += 3.75;
  // The rules here add up. For "a" and "el" before a word that is both common noun and infinitive,
  // such as "poder", this line and the one above give 3.75 + 5.0 = 8.75.
  if (citeis(c.H, L"a") && citeis(c.F, L"el") && aftpf(g, c.F, a_verb, a_vinf)) *c.cost += 5.0;
  if (!c.fh(a_le3) && c.fh(a_detr) && c.fh(a_sg)) *c.cost += 2.0;
  if (Headpf(g, c.F, a_verb, a_ving) && !c.fh(a_ri1) && !c.fh(a_le1)) *c.cost += 1.0;
  if (citeis(c.F, L"pero")) {
    *c.cost += 2.0;
  } else if (c.fh(a_tm)) {
    if (citeis(c.H, L"por")) *c.cost -= 2.0;
    // The mark goes on the features of H, not F, and "pero" never sets it because its branch comes
    // first.
    Addffea(g, c.h, a_timepp);
  }
  if (c.fh(a_reflprn)) Addffea(g, c.h, a_preflprn);
  if (c.hh(a_asprep) && Headpos(g, c.F, a_adj) && !c.fh(a_le1)) *c.cost += 2.0;
  if (Headpos(g, c.H, a_adj) && !c.fh(a_le3) && !citein(c.H, {L"about", L"like"})) *c.cost += 2.0;
  return kClose;
}

// Closing rule 3: the separator of a coordinated object.
void coord_object(Fillctx& c) {
  sgh* g = c.g;
  phrase *x = nullptr, *y = nullptr;
  // At most one charge applies. A right conjunct with a_goodap escapes the second test but still
  // pays 4.0 in the third if it has no real conjunction.
  if (c.fh(a_comcord) && rmodph(c.F, a_rconj, &x)) {
    if (posf(g, x, a_noun, a_cn) && lmodph(c.F, a_lconj, &y) && posf(g, y, a_noun, a_propn) && !ph(g, x, a_cord) &&
        Npuncrbd(g, x->rb))
      *c.cost += 1.0;
    else if (!ph(g, x, a_goodap) && (!ph(g, x, a_cord) || citeis(x, L"(")))
      *c.cost += 4.0;
    else if (!Hasrealconj(g, x))
      *c.cost += 4.0;
  } else if (citeis(c.F, L";")) {
    *c.cost += 3.0;
  }
}

int closing(Fillctx& c) {
  sgh* g = c.g;
  int p = fpos(c.f);
  // A verb or adverb object keeps its wh and relative marks to itself, as does any object under an
  // H with a_notwhpp.
  if (p != a_verb && p != a_adv && !has1lmod(c.F, a_whadv) && !c.hh(a_notwhpp)) {
    if (c.fh(a_wh)) Addffea(g, c.h, a_wh);
    if (c.fh(a_relnp)) {
      if (citeis(c.F, L"que")) {
        bool thatc = eslotopt(c.F, a_objprep, a_thatc);
        if (citeis(c.H, L"de") && Prevslotopt(g, c.H, a_obj, a_n) && !thatc) *c.cost -= 4.0;
        if (citeis(c.H, L"en") && !thatc && Prevslotopt(g, c.F, a_objprep, a_n)) *c.cost -= 4.0;
      }
      Addffea(g, c.h, a_relpp);
    }
  }
  int k = wafter(g, c.H);
  // k is 0 when no word follows. The last condition holds if the word has a verb reading with
  // a_lcase, or if lcseg is not set.
  if (citeis(c.H, L"a") && k && Wordpf(g, k, a_verb, a_vinf) && !Wordpf(g, k, a_noun, a_tonoun) &&
      !Wordpf(g, k, a_adj, a_compar) && !Wordpf(g, k, a_adj, a_toadj) &&
      !(!Wordpf(g, k, a_verb, a_lcase) && g->chart.lcseg))
    *c.cost += 2.0;
  coord_object(c);
  // These two options may leave slots of F open to be raised; the rest must pass Satisfied.
  if (c.O == a_binf || c.O == a_ing) return Eraiseslots(g, c.sl, c.O, c.F, c.H, c.added);
  return Satisfied(g, c.F);
}

}  // namespace

int objprepfun(sgh* g, int side, int punct, slot* sl, int optat, term*, int, phrase* F, phrase* H, feaset* f,
               feaset* h, phrase** repl, list**, list** rmods, list**, list** added, double* cost, double*) {
  Fillctx c{.g = g, .R = side == 1, .P = punct, .O = optat, .sl = sl, .F = F, .H = H, .f = f, .h = h,
            .rmods = rmods, .added = added, .cost = cost};
  phrase* x = nullptr;
  // Past no mark, a hyphen, or a comma that pairs with one closing a leading adverb, punctuation
  // is let through only for a coordinated H that is not itself a preposition.
  if (punct != 0 && punct != stok::hyphen &&
      !(punct == kComma && firstmod(F, a_nadv, &x) && Npuncid(g, x->rb, kComma)) &&
      (fpos(h) == a_prep || !c.hh(a_cord)))
    return 0;
  if (c.fh(a_cord)) {
    // The range test relies on the order of the stok codes from sphyphen to ndash.
    int s = Coordsep(g, F);
    if (s >= stok::sphyphen && s <= stok::ndash) *cost += 3.0;
  }
  if (!enclitic(c, repl)) return 0;
  int r = kClose;
  switch (optat) {
    case a_n:
      r = opt_n1(c);
      if (r == kClose) r = opt_n2(c);
      break;
    case a_na: r = opt_na(c); break;
    case a_nen: r = opt_nen(c); break;
    case a_ing: r = opt_ing(c); break;
    case a_binf: r = opt_binf(c); break;
    case a_wh: r = opt_wh(c); break;
    default: break;
  }
  // kReject and kAccept double as the results 0 and 1; kClose must not be returned to the caller.
  return r == kClose ? closing(c) : r;
}

}  // namespace qx
