// Parse evaluation: a complete parse judged as a whole sentence. Costs by
// the head's part of speech, the sentence's words, modifiers and
// punctuation; tidying of the main verb's features; then either the
// indirect-object adjustment or 1000 for a parse that is no sentence.
#include "base/atname.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/nountag.h"
#include "base/sgh.h"
#include "base/tokrec.h"
#include "grammar_es/eslists.h"
#include "grammar_es/esmods.h"
#include "grammar_es/esrules.h"
#include "grammar_es/esutil.h"
#include "morph/semtype.h"
#include "parser/access.h"
#include "parser/parser.h"
#include "parser/punct.h"
#include "parser/slotacc.h"

namespace qx {

using namespace es;

namespace {

enum Verdict { kOn, kReject, kAccept };

const wchar_t* const kModalLike[] = {L"deber", L"poder", L"querer", L"ir", L""};
const wchar_t* const kConjHeads[] = {L"y",         L"o incluso", L"así como ", L"bien",        L"e",
                                     L"ni",        L"ni siquiera", L"no sólo", L"ó",           L"o",
                                     L"o bien",    L"pero",      L"pues",      L"sino como",   L"sino que",
                                     L"tanto",     L"pero también", L"y así",  L"u",           L""};

struct Tp {
  sgh* g;
  phrase* P;
  int mood = 1, exc = 0;
  bool f(int a) const { return ph(g, P, a); }
  bool isa(cst t) const { return es::isa(g, P, t); }
  void cost(double d) const { P->cost += d; }
  bool full() const { return lastpunct(g) == stok::qmark && pchart(g) && pchart(g)->firstpunct == stok::iqmark; }
  bool bare() const { return lastpunct(g) == stok::qmark && !full(); }
};

// The segment's markup tag (the last structural tag of the tokenizer).
cst segtag(sgh* g) { return g->lasttag; }

void nountop(Tp& t) {
  sgh* g = t.g;
  phrase* P = t.P;
  int n = nwords(g);
  cst tag = segtag(g);
  if (tag && isnountag(tag)) t.cost(n < 8 ? -0.2 * (7 - n) : 0.5);
  else t.cost(0.5);
  if (Wordpf(g, 1, a_noun, a_propn) && Wordpf(g, 1, a_verb, a_vinf)) t.cost(2.0);
  if (t.f(a_num) && hr(P, a_nadj)) t.cost(1.0);
  phrase* r = R(P, a_nrel);
  if (t.f(a_advnoun) && r && !ph(g, r, a_wh)) t.cost(5.0);
  // A sentence with its full stop is no bare noun whose word is also a
  // finite verb ("trabajo para una empresa": "I work for a company"); a
  // heading may be ("ayuda para los pobres").
  if (t.f(a_cn) && !hl(P, a_ndet) && hid(P) == 1 && lastpunct(g) == stok::dot && Wordpf(g, 1, a_verb, a_vfin))
    t.cost(3.0);
  else if (t.f(a_cn) && citeis(R(P, a_nprep), L"para"))
    t.cost(-4.0);
  // A question that is only "qué" and a word that is also a verb of the
  // second person asks with the verb ("¿qué comes?": what do you eat?,
  // not what co-months?).
  phrase* d = L(P, a_ndet);
  if (t.full() && ph(g, d, a_wh) && !hr(P, a_nadj) && !hr(P, a_nprep) && Headpf(g, P, a_verb, a_vpers2)) t.cost(1.5);
}

void othertop(Tp& t) {
  sgh* g = t.g;
  phrase* P = t.P;
  switch (pos(P)) {
    case a_noun: nountop(t); return;
    case a_subconj: {
      t.cost(2.0);
      phrase* c = RO(P, a_sccomp, a_bfin);
      if (ph(g, c, a_comcord)) t.cost(1.0);
      if (senseis(P, L"que4") && citeis(P, L"que") && hid(P) == 1) t.cost(-10.0);
      phrase* s = L(c, a_subj);
      if (s && Npuncid(g, s->lb, stok::comma) && hid(P) == 1) t.cost(10.0);
      return;
    }
    case a_thatconj: t.cost(lastpunct(g) == stok::exmark ? 1.0 : 2.0); return;
    case a_adv:
      if (t.f(a_comcord) && ph(g, L(P, a_lconj), a_introadv) && actsa(g, L"chat")) t.cost(-6.0);
      else if (t.f(a_introadv)) t.cost(-1.0);
      else if (hro(P, a_avobj, a_n)) t.cost(-1.0);
      else t.cost(2.0);
      return;
    default: t.cost(2.0); return;
  }
}

bool endsin(cst w, cst tail) {
  if (!w) return false;
  size_t a = std::wcslen(w), b = std::wcslen(tail);
  return a >= b && std::wcscmp(w + a - b, tail) == 0;
}

bool notcoord(const phrase* v) { return v && hl(v, a_lconj) && hr(v, a_rconj) && !citelist<coordwds>(v); }

// A sentence-final object without determiner after a subordinate "el" subject.
bool barefinal(sgh* g, const phrase* r) {
  phrase* o = R(r, a_obj);
  return o && ph(g, o, a_sg) && !hl(o, a_ndet);
}

// Rule 5: combinations that are no Spanish sentence.
bool badverb(Tp& t) {
  sgh* g = t.g;
  phrase* P = t.P;
  phrase* l = L(P, a_lconj);
  phrase* r = R(P, a_rconj);
  phrase* x = nullptr;
  if (citeis(P, L",") && ph(g, l, a_vpast) && ph(g, l, a_vpres) && r) return true;
  if (notcoord(L(L(P, a_subj), a_vsubconj))) return true;
  bool pl1 = t.f(a_vpl) && t.f(a_vpers1);
  if (pl1 && lastslrmod(P, a_subj, &x)) return true;
  phrase* ac = R(R(P, a_auxcomp), a_comp);
  if (pl1 && ac && lastslrmod(ac, a_subj, &x) && ph(g, x, a_pers3) && ph(g, x, a_pl)) return true;
  if (notcoord(L(P, a_vsubconj))) return true;
  phrase* a1 = R1S(P, a_auxcomp);
  if (citelist<coordwds>(a1) && ph(g, a1, a_vinf) && hr(P, a_subj)) return true;
  phrase* ax = R(P, a_auxcomp);
  if (L(ax, a_lconj) && ph(g, R(ax, a_rconj), a_vinf) && R(R(R(L(ax, a_lconj), a_pred), a_aobj), a_objprep))
    return true;
  if (hro(L(l, a_vprep), a_objprep, a_na) && citeis(P, L",")) return true;
  if (hl(r, a_vsubconj) && lmodoptcite(r, a_subj, a_n, L"el") && barefinal(g, r)) return true;
  phrase* c = R(L(r, a_vsubconj), a_sccomp);
  if (ph(g, c, a_vfin) && rmodoptcite(c, a_subj, a_n, L"el") && barefinal(g, r)) return true;
  if (hlo(P, a_obj, a_rflx) && hro(P, a_obj, a_thatc)) return true;
  // A relative "que" opens its clause: after a preposition phrase of the
  // clause it is no subject ("hace dos a\u00f1os que vive aqu\u00ed").
  phrase* qs = LO(P, a_subj, a_n);
  phrase* qp = L(P, a_vprep);
  if (citeis(qs, L"que") && ph(g, qs, a_relnp) && qp && qp->lb < qs->lb) return true;
  if (hl(R(P, a_subj), a_vsubconj)) return true;
  if (hr(L(l, a_subj), a_nrel) && hl(l, a_vadjp)) return true;
  phrase* nr = R(R(l, a_pred), a_nrel);
  phrase* nx = L(nr, a_pred) ? L(nr, a_pred) : L(nr, a_comp);
  if (hr(nx, a_objprep) && r && !ph(g, r, a_vsubj)) return true;
  phrase* sr = R(L(P, a_subj), a_rconj);
  if (citeis(sr, L"se") && ph(g, L(sr, a_nadv), a_tm)) return true;
  if (citeis(l, L"comer") && ph(g, l, a_vpers1) && hro(l, a_vvoc, a_n)) return true;
  if (ph(g, a1, a_vinf) && hro(P, a_obj, a_thatc)) return true;
  return false;
}

// Rules 1 to 12.
Verdict verbA(Tp& t) {
  sgh* g = t.g;
  phrase* P = t.P;
  feaset* pf = &P->fea;
  if (citelist<kConjHeads>(P) && hid(P) < 3 && !t.f(a_vind)) {
    del(g, pf, {a_vimpr1pl, a_vsbjnc, a_vfin});
    Addffea(g, pf, a_vinf);
  }
  cst w = P->head ? P->head->lcword : nullptr;
  if (endsin(w, L"e") && t.f(a_vpers3) && t.f(a_vimpr3sg) && t.f(a_vsubj)) {
    phrase* s = RO(P, a_subj, a_n);
    if (s && !ph(g, s, a_pers1)) return kReject;
    s = RO(P, a_subj, a_binf);
    if (s && !ph(g, s, a_pers1)) return kReject;
  }
  if (endsin(w, L"aba") && hasall(g, pf, {a_vpers1, a_vimperf, a_vpers3, a_vind}) && !t.f(a_vsubj))
    Delffea(g, pf, a_vpers1);
  if (hl(P, a_proclitic)) t.cost(3.0);
  if (badverb(t)) return kReject;
  phrase* x = RO(P, a_auxcomp, a_ena);
  if (ph(g, LO(x, a_iobj, a_n), a_perspron) && hr(x, a_obj)) t.cost(-3.0);
  bool iobjpwh = ph(g, LO(P, a_iobj, a_p), a_wh);
  if (iobjpwh && ph(g, R(P, a_subj), a_h) && hro(P, a_obj, a_n)) t.cost(-3.0);
  phrase* c = LO(P, a_comp, a_p);
  if (ph(g, c, a_wh) && ph(g, R(c, a_objprep), a_h) && ph(g, R(R(P, a_obj), a_nprop), a_h)) return kReject;
  phrase* l = L(P, a_lconj);
  phrase* r = R(P, a_rconj);
  if ((isa(g, l, L"st_volition") || isa(g, l, L"sentiment_v")) && Headslotopt(g, l, a_obj, a_binf) &&
      !hro(l, a_obj, a_binf) && r && (hlo(r, a_subj, a_binf) || (pos(r) == a_verb && formmix(g, r, L"nounverb"))))
    return kReject;
  phrase* ob = RO(P, a_obj, a_binf);
  if (isa(g, ob, L"st_volition") || isa(g, ob, L"sentiment_v")) t.cost(-3.0);
  if (iobjpwh && hlo(P, a_obj, a_rflx) && hro(P, a_subj, a_n)) t.cost(-3.0);
  if (citeis(P, L"sobrar") && ph(g, LO(L1S(P, a_vfvp), a_subj, a_n), a_wh) && lastpunct(g) == stok::qmark)
    return kReject;
  return kOn;
}

// Rules 13 to 28 and the say-verb rule after them.
Verdict verbB(Tp& t) {
  sgh* g = t.g;
  phrase* P = t.P;
  phrase* x = R(P, a_auxcomp);
  if (isa(g, x, L"prefacomp") && hro(RO(x, a_comp, a_a), a_aobj, a_thatc) && !R1S(P, a_obj)) t.cost(-1000.0);
  phrase* l = L(P, a_lconj);
  phrase* r = R(P, a_rconj);
  if (citeis(P, L"y") && t.isa(L"prefacomp") && citeis(l, L"tener") && citeis(r, L"unir")) t.cost(1000.0);
  if (senseis(P, L"haberex") && ph(g, L(R(R(P, a_vprep), a_objprep), a_nadj), a_num)) t.cost(-10.0);
  if (citeis(R(P, a_comp), L"como") && Headslotopt(g, P, a_comp, a_p)) t.cost(-4.0);
  phrase* v = L1S(P, a_vvoc);
  if (v && Npuncid(g, v->rb, stok::comma) && hro(P, a_obj, a_binf)) return kAccept;
  bool dq = Npuncid(g, P->lb, stok::dquote);
  if (citeis(P, L",") && senseis(r, L"have_perf") && !hr(r, a_auxcomp) && dq) t.cost(1000.0);
  phrase* sc = L1S(P, a_vsubconj);
  if (sc && Npuncid(g, sc->rb, stok::comma) && x && citeis(R(x, a_vsubconj), L"y")) return kAccept;
  if (citeis(P, L"y")) {
    if (hl(R(L(P, a_vsubconj), a_sccomp), a_vdat)) t.cost(-3.0);
    phrase* c = R(L(r, a_vsubconj), a_sccomp);
    if (c && !hl(c, a_vvoc)) {
      if (hl(c, a_vdat)) t.cost(-5.0);
      if (hl(c, a_iobj)) t.cost(-5.0);
    }
  }
  phrase* rx = R(r, a_auxcomp);
  if (citeis(P, L",") && senseis(r, L"have_perf") && isa(g, rx, L"sayv") && hr(rx, a_subj) && dq) t.cost(-5.0);
  if (L1S(P, a_iobj) && hlo(P, a_vprep, a_p) && hl(P, a_vdat)) t.cost(-1.0);
  if (hl(P, a_vdat) && hl(P, a_vadjp)) return kReject;
  phrase* d = L(R(RO(l, a_auxcomp, a_binf), a_obj), a_ndet);
  if (r && (citeis(d, L"una") || citeis(d, L"un"))) t.cost(-3.0);
  if (citeis(P, L"pero") && hlo(r, a_subj, a_n)) t.cost(-5.0);
  if (R1S(P, a_obj) && hro(P, a_subj, a_n) && ph(g, R(L(P, a_iobj), a_objprep), a_wh) && t.full()) t.cost(-1.5);
  if (lastpunct(g) == stok::qmark) Addffea(g, &P->fea, a_q);
  phrase* xb = RO(P, a_auxcomp, a_binf);
  phrase* s = nullptr;
  if (t.f(a_q) && citelist<kModalLike>(P) && hro(R(xb, a_pred), a_aobj, a_binf) && lastslrmod(P, a_subj, &s))
    return kReject;
  // The say-verb inversion (dijo Juan): the subject's third test is taken
  // to be that it is a noun phrase. With the object left empty only a
  // speaker inverts; "Me dijo la verdad" says the truth.
  phrase* s1 = R1S(P, a_subj);
  bool speaker = ph(g, s1, a_h) || ph(g, s1, a_propn) || !eslotopt(P, a_obj, a_n);
  if (t.isa(L"sayv") && s1 && !ph(g, s1, a_wh) && pos(s1) == a_noun && speaker) t.cost(-3.5);
  return kOn;
}

// Rules 29 to 45.
Verdict verbC(Tp& t) {
  sgh* g = t.g;
  phrase* P = t.P;
  phrase* v = L(R(LO(P, a_subj, a_p), a_objprep), a_vdet);
  if (citeis(LO(P, a_subj, a_p), L"a") && v && v->head && weq(v->head->lcword, L"el")) t.cost(3.0);
  if (citeis(P, L"unir") && citeis(R(P, a_vprep), L"de")) return kReject;
  phrase* o = R(P, a_obj);
  if (citein(P, {L"parar", L"parir"}) && (isa(g, o, L"st_communication") || isa(g, o, L"st_document"))) t.cost(1.0);
  if (citeis(P, L"tanto") && citeis(R(P, a_rconj), L"comer")) return kReject;
  if (L1S(P, a_subj) && hlo(P, a_vvoc, a_n)) return kReject;
  bool datn = hlo(P, a_vdat, a_n);
  if (datn && o && t.isa(L"nhuman_object") && t.isa(L"imperspref") && !isa(g, o, L"humind")) t.cost(-3.0);
  phrase* ob = RO(P, a_obj, a_binf);
  phrase* z = R(RO(ob, a_auxcomp, a_binf), a_auxcomp);
  if (hlo(P, a_obj, a_n) && ph(g, L1S(P, a_subj), a_wh) && z && !hr(z, a_obj) && Headslotopt(g, z, a_obj, a_n))
    t.cost(-3.0);
  phrase* d = LO(P, a_vdat, a_n);
  if (ph(g, d, a_h)) {
    phrase* x = RO(P, a_auxcomp, a_binf);
    if (x && !hr(x, a_obj) && isa(g, x, L"human_object")) return kReject;
    if (ob && !hr(ob, a_obj) && isa(g, ob, L"nhuman_object") && isa(g, ob, L"human_goal")) t.cost(1.0);
    if (hro(P, a_obj, a_a) && t.isa(L"ethicaldat_v")) t.cost(1.0);
  }
  bool hg = t.isa(L"human_goal") && t.isa(L"human_agent");
  if (hlo(P, a_iobj, a_n) && hr(P, a_subj) && hg) t.cost(-1.0);
  phrase* l1 = L1(P);
  if (pos(l1) == a_prep && Firstw(g, l1, L"a") && datn && hr(P, a_subj) && hg) t.cost(-1.0);
  if (datn && hro(P, a_obj, a_thatc) && t.isa(L"ethicaldat_v")) t.cost(-1.0);
  if (datn && (hro(P, a_obj, a_a) || hro(P, a_obj, a_n)) && t.isa(L"se_passive_v")) t.cost(-1.0);
  if (ob) {
    if (hro(ob, a_auxcomp, a_binf) && hlo(P, a_iobj, a_n)) t.cost(-3.0);
    if (hro(RO(ob, a_auxcomp, a_ena), a_obj, a_binf) && hlo(P, a_obj, a_n)) t.cost(-3.0);
    if (hro(ob, a_auxcomp, a_ena) && datn) t.cost(1.0);
    if (!hro(ob, a_obj, a_binf) && hlo(P, a_obj, a_n) && (!t.isa(L"human_goal") || L1S(P, a_iobj))) t.cost(-3.0);
  }
  return kOn;
}

// Rule 42: questions with a fronted preposition phrase.
void frontpp(Tp& t) {
  sgh* g = t.g;
  phrase* P = t.P;
  bool full = t.full(), bare = t.bare();
  phrase* x = R(L(P, a_comp), a_objprep);
  bool xhw = ph(g, x, a_h) && ph(g, x, a_wh);
  if (hro(P, a_comp, a_n) && ph(g, x, a_wh)) t.cost(full ? 1.5 : bare ? 2.5 : 0.0);
  phrase* y = RO(P, a_auxcomp, a_binf);
  if (y && Headslotopt(g, y, a_obj, a_n) && xhw) t.cost(bare ? 4.0 : 2.0);
  phrase* zc = RO(RO(P, a_comp, a_p), a_objprep, a_binf);
  if (zc && Headslotopt(g, zc, a_obj, a_n) && xhw) t.cost(bare ? 3.0 : 1.5);
  phrase* yo = RO(P, a_obj, a_binf);
  if (yo && Headslotopt(g, yo, a_obj, a_n) && xhw) t.cost(bare ? 3.0 : 1.5);
  if (hro(P, a_subj, a_n) && Headslotopt(g, P, a_obj, a_n) && ph(g, L(P, a_obj), a_h))
    t.cost(full ? -0.5 : bare ? -2.0 : 0.0);
  if (ph(g, x, a_wh)) t.cost(full ? -1.0 : bare ? -2.0 : 0.0);
  if (ph(g, R(L(P, a_whprep), a_objprep), a_wh) && full && hro(P, a_subj, a_n)) t.cost(-1.0);
}

// Rules 43 to 47: "comer", perfect and motion readings, feature tidying, mood.
// A left adverb of doubt: "quizá", "quizás", "acaso", "tal vez".
bool doubtadv(const phrase* P) {
  return lmodsense(P, a_vadv, L"tal_vez1") || lmodcite(P, a_vadv, L"quiz\u00e1") ||
         lmodcite(P, a_vadv, L"quiz\u00e1s") || lmodcite(P, a_vadv, L"acaso");
}

void verbD(Tp& t) {
  sgh* g = t.g;
  phrase* P = t.P;
  feaset* pf = &P->fea;
  if (citeis(P, L"comer") && hasall(g, pf, {a_vpers1, a_vind, a_vsg, a_vpres})) {
    if (R(R(P, a_vprep), a_objprep) && !hro(P, a_obj, a_n)) t.cost(-0.5);
    if (hro(P, a_obj, a_n)) t.cost(-1.0);
  }
  // The bonus is for a clitic object of the perfect ("lo ha visto"); a
  // fronted question word may as well be its subject ("¿quién ha llamado?").
  if (senseis(P, L"have_perf") && hro(P, a_auxcomp, a_ena) && hlo(P, a_obj, a_n) && !ph(g, L(P, a_obj), a_wh))
    t.cost(-2.0);
  phrase* vp = L(P, a_vprep) ? L(P, a_vprep) : R(P, a_vprep);
  if (citeis(P, L"ser") && isa(g, vp, L"motionp")) t.cost(1.0);
  if (hasall(g, pf, {a_vimpr2sg, a_vpers3, a_vind}) && t.isa(L"p3s")) Delffea(g, pf, a_vimpr2sg);
  if (hasall(g, pf, {a_vpers1, a_vpers3, a_vimpr3sg, a_vind, a_vpast}))
    del(g, pf, {a_vpers1, a_vpast, a_vpres, a_vind});
  if (hasall(g, pf, {a_vpers1, a_vimpr3sg, a_vind, a_vpast})) del(g, pf, {a_vimpr3sg, a_vpres});
  if (hasall(g, pf, {a_vsubj, a_vpers3, a_vpres, a_vind, a_vpast})) Delffea(g, pf, a_vpres);
  // An adverb of doubt before the form of the present subjunctive that is
  // also the imperative of "usted" makes it a statement ("tal vez venga":
  // "maybe he will come"), never an order.
  bool doubt = doubtadv(P);
  if (doubt && hasall(g, pf, {a_vimpr3sg, a_vpers1, a_vpers3})) {
    Delffea(g, pf, a_vimpr3sg);
    Addffea(g, pf, a_vsbjnc);
  }
  if (doubt && hasall(g, pf, {a_vimpr3pl, a_vpers3})) {
    Delffea(g, pf, a_vimpr3pl);
    Addffea(g, pf, a_vsbjnc);
  }
  if (!t.f(a_vsbjnc)) {
    t.mood = 1;
    phrase* c = L(P, a_comp) ? L(P, a_comp) : R(P, a_comp);
    if (citeis(P, L"vengar") && ph(g, R(c, a_objprep), a_advnoun)) t.cost(2.0);
  } else {
    t.mood = t.f(a_vimpr3sg) || doubt ? 1 : !t.f(a_vpers3);
    if (hasall(g, pf, {a_vpers1, a_vimperf, a_vfut, a_vind, a_vsbjnc}))
      del(g, pf, {a_vpers1, a_vimperf, a_vimperf1, a_vsbjnc});
    if (hasall(g, pf, {a_vpers2, a_vimperf, a_vfut, a_vind, a_vsbjnc})) del(g, pf, {a_vimperf, a_vimperf1, a_vsbjnc});
    if (hasall(g, pf, {a_vimperf, a_vfut, a_vind, a_vsbjnc})) del(g, pf, {a_vimperf, a_vimperf1, a_vsbjnc});
  }
}

// Rule 55: participle clauses and coordinated objects; the first that applies.
void verbF(Tp& t) {
  sgh* g = t.g;
  phrase* P = t.P;
  phrase* o = R(P, a_obj);
  phrase* gap = nullptr;
  slot* gs = nullptr;
  if (o && ph(g, L(o, a_lconj), a_sg) && ph(g, R(o, a_rconj), a_sg)) {
    if (!citeis(P, L"erar")) t.cost(-3.0);
  } else if (t.f(a_ven) && !t.f(a_vsubj) && sat1isfill(a_en, P, &gs) && !hro(P, a_obj, a_n) &&
             !hro(P, a_iobj, a_n) && !hro(P, a_comp, a_n)) {
    uint32_t m = 0;
    for (int a : {a_vinf, a_vfin, a_vpres, a_vpast, a_sg, a_pl}) m |= ftestmask(g, a)->w[0];
    P->fea.w[0] = (P->fea.w[0] & ~m) | fsetmask(g, a_vpass)->w[0];
    t.exc = 1;
  } else if (t.f(a_vpass) && hlo(P, a_vnfvp, a_inf)) {
    t.cost(5.0);
  } else if (t.f(a_ven) && onlyrmod(P, a_obj, &gap) && pos(gap) == a_noun && !ph(g, gap, a_le3)) {
    t.cost(5.0);
  } else if (t.f(a_ving) && hro(P, a_obj, a_fin)) {
    t.cost(1.0);
  } else if (citelist<ambnounvbs>(P) && hlo(P, a_iobj, a_n) && hro(P, a_obj, a_wh)) {
    t.cost(-0.5);
  } else if (citelist<ambnounvbs>(P) && t.f(a_vsg) && hro(P, a_obj, a_wh)) {
    t.cost(-1.0);
  }
}

// Rule 56: a plural noun reading of the head with a unit-phrase subject.
void nounish(Tp& t) {
  sgh* g = t.g;
  phrase* P = t.P;
  int n = nwords(g);
  bool every = true;
  for (int i = 1; i <= n && every; ++i)
    if (!Wordpf(g, i, a_noun, a_cn) && !Wordpos(g, i, a_conj)) every = false;
  if (every) {
    t.cost(1.0);
    return;
  }
  phrase* s = nullptr;
  if (!t.f(a_ri1) && Headpf2(g, P, a_noun, a_cn, a_pl) && onlylmod(P, a_subj, &s) && pos(s) == a_noun &&
      !ph(g, s, a_le1) && ph(g, s, a_cn) && ph(g, s, a_unitph))
    t.cost(1.0);
}

// Rules 48 to 61.
void verbE(Tp& t) {
  sgh* g = t.g;
  phrase* P = t.P;
  feaset* pf = &P->fea;
  phrase* o = L(P, a_obj) ? L(P, a_obj) : R(P, a_obj);
  if (citeis(P, L"creer") && ph(g, R(o, a_objprep), a_wh)) t.cost(-1.0);
  if (citeis(P, L"crear")) t.exc = 1;
  if (posf(g, R(RO(P, a_obj, a_binf), a_iobj), a_noun, a_reflprn)) t.cost(-2.0);
  // An infinitive's first- or second-person clitic of the finite verb's own
  // person is its subject's: the reflexive frame reads it ("quiero
  // levantarme", "suelo acostarme"), never another person's ("quiero verte").
  phrase* inf = RO(P, a_obj, a_binf);
  if (!inf) inf = RO(P, a_comp, a_binf);
  if (!inf) inf = RO(P, a_auxcomp, a_binf);
  if (phrase* x = inf; x && t.f(a_vfin)) {
    phrase* c = R(x, a_obj) ? R(x, a_obj) : L(x, a_obj);
    bool rflx = hro(x, a_obj, a_rflx) || hlo(x, a_obj, a_rflx);
    if (c && rflx && (ph(g, c, a_pers1) || ph(g, c, a_pers2))) {
      bool num = ph(g, c, a_sg) ? t.f(a_vsg) && !t.f(a_vpl) : t.f(a_vpl) && !t.f(a_vsg);
      bool pers = ph(g, c, a_pers1) ? t.f(a_vpers1) && !t.f(a_vpers2) : t.f(a_vpers2) && !t.f(a_vpers1);
      t.cost(num && pers && !t.f(a_vpers3) ? -1.0 : 1.0);
    }
  }
  bool xb = hro(P, a_auxcomp, a_binf);
  if ((citelist<kModalLike>(P) && xb && hlo(P, a_obj, a_n)) || (citelist<allowrclitic>(P) && xb && hlo(P, a_iobj, a_n)))
    t.exc = 1;
  if (citelist<vbprepwds>(P) && citein(P, {L"parar", L"parir"}) && t.f(a_vpers3) && !t.f(a_vsubj)) t.cost(1.0);
  if (t.f(a_vfin) && !hasany(g, pf, {a_vinf, a_vpers1, a_vpers2, a_vpers3})) {
    Delffea(g, pf, a_vfin);
    Addffea(g, pf, a_vinf);
  }
  if (t.f(a_vinf) && !t.f(a_vsubj)) {
    if (weq(segtag(g), L"sstep")) t.cost(-2.0);
    if (hlo(P, a_comp, a_lo)) t.cost(0.5);
  }
  verbF(t);
  nounish(t);
  if (citeis(P, L"ser") && eslot(P, a_pred)) t.cost(2.0);
  if (hid(P) == 1 && citelist<coordwds>(P) && (t.f(a_vsg) || t.f(a_vpl))) t.cost(-0.5);
  if (senseis(P, L"be_perf") && hro(P, a_auxcomp, a_ena) && citelist<vbprepwds>(R(L(P, a_subj), a_nobj)))
    t.cost(-3.0);
  if (lastpunct(g) == stok::qmark && pchart(g) && pchart(g)->firstpunct == stok::iqmark) Addffea(g, pf, a_q);
  phrase* a = L1S(P, a_vadv);
  if (posf(g, a, a_adv, a_introadv) && Npuncid(g, a->rb, stok::comma)) t.cost(-1.0);
}

// A present of the third person singular is also the imperative of "tú"
// ("cierra la puerta": close the door, or he closes the door). Dropping
// the subject needs someone spoken of before: where the sentence opens its
// text and the verb stands first, bare of subject, clitic or adverb, and
// the sentence ends in "." or "!", nobody is, and it gives an order. The
// verb is marked vimpr; the transformations keep the verbs that tell
// (weather, "ser", "estar"). In running text the segment follows others
// and the statement stays ("Transporta sus tesoros por toda Alemania").
void text_opening_order(Tp& t) {
  sgh* g = t.g;
  phrase* P = t.P;
  if (g->nsegs > 1 || hid(P) != 1 || P->lmods || t.f(a_vsubj) || isqseg(g)) return;
  if (lastpunct(g) != stok::dot && lastpunct(g) != stok::exmark) return;
  if (hasall(g, &P->fea, {a_vimpr2sg, a_vpers3, a_vind, a_vpres})) Addffea(g, &P->fea, a_vimpr);
}

Verdict verbtop(Tp& t) {
  chkvimpr(t.g, nullptr, t.P);
  text_opening_order(t);
  for (Verdict (*step)(Tp&) : {verbA, verbB, verbC}) {
    Verdict v = step(t);
    if (v != kOn) return v;
  }
  frontpp(t);
  verbD(t);
  verbE(t);
  return kOn;
}

// A transitive verb whose object stays empty, or is filled by what could be
// its empty indirect object, takes a bare noun after it as its object
// ("Tiene un hermano mayor": he has an older brother), not as a subject
// after it; what fills the object ("Lo dijo el presidente"), a "se"
// or a verb without object ("Llegó el tren") leaves the subject reading be,
// and so does a question, where the subject follows its verb.
constexpr double kEmptyObjectSubjectCost = 4.0;

bool has_left_se(const phrase* x) {
  for (const list* l = x->lmods; l; l = l->next)
    if (citeis(static_cast<mod*>(l->p)->ph, L"se")) return true;
  return false;
}

// An object that could as well be the empty indirect object: "me", "te",
// "nos", "os" before the verb, or "a" with a noun ("Me escribió una carta",
// "Dio el libro a su hermano").
bool dative_like_object(sgh* g, const phrase* x) {
  if (!eslot(x, a_iobj)) return false;
  phrase* c = LO(x, a_obj, a_n);
  if (c && ph(g, c, a_perspron) && (ph(g, c, a_pers1) || ph(g, c, a_pers2))) return true;
  return RO(x, a_obj, a_a) != nullptr;
}

double empty_object_cost(sgh* g, const phrase* x) {
  if (!x) return 0.0;
  double v = 0.0;
  if (pos(x) == a_verb && RO(x, a_subj, a_n) && !has_left_se(x) &&
      (eslotopt(x, a_obj, a_n) || dative_like_object(g, x)))
    v += kEmptyObjectSubjectCost;
  for (const list* l = x->lmods; l; l = l->next) v += empty_object_cost(g, static_cast<mod*>(l->p)->ph);
  for (const list* l = x->rmods; l; l = l->next) v += empty_object_cost(g, static_cast<mod*>(l->p)->ph);
  return v;
}

}  // namespace

int topeval(sgh* g, phrase* p) {
  if (!g || !p) return 0;
  Tp t{g, p};
  if (pos(p) != a_verb) {
    othertop(t);
  } else {
    Verdict v = verbtop(t);
    if (v == kReject) return 0;
    if (v == kAccept) return 1;
  }
  int reject = 0;
  if (!SSatisfied(g, p, &reject)) {
    if (reject) return 0;
    t.mood = 0;
  }
  p->cost += t.exc || t.mood ? valadjust(p) : 1000.0;
  if (!isqseg(g)) p->cost += empty_object_cost(g, p);
  return 1;
}

void chkvimpr(sgh* g, mod* m, phrase* x) {
  if (!g || !x || pos(x) != a_verb || isqseg(g)) return;
  feaset* f = m ? &m->fea : &x->fea;
  mod* lm = nullptr;
  mod* rm = nullptr;
  if (has(g, f, a_cord)) {
    if (lmodoptmd(x, a_lconj, a_nop, &lm) && ph(g, lm->ph, a_vsubj)) return;
    rmodoptmd(x, a_rconj, a_nop, &rm);
  }
  if (!hasany(g, f, {a_vimpr2sg, a_vimpr3sg, a_vimpr1pl, a_vimpr2pl, a_vimpr3pl})) return;
  del(g, f, {a_vsbjnc, a_ven});
  if (lm) chkvimpr(g, lm, lm->ph);
  if (rm) chkvimpr(g, rm, rm->ph);
}

double valadjust(phrase* x) {
  if (!x) return 0.0;
  double v = val1adjust(x);
  for (const list* l = x->lmods; l; l = l->next) v += valadjust(static_cast<mod*>(l->p)->ph);
  for (const list* l = x->rmods; l; l = l->next) v += valadjust(static_cast<mod*>(l->p)->ph);
  return v;
}

double val1adjust(phrase* x) {
  if (!x || pos(x) != a_verb) return 0.0;
  if (!hro(x, a_iobj, a_n) && !hro(x, a_comp, a_io)) return 0.0;
  for (const list* l = x->head ? x->head->frame : nullptr; l; l = l->next) {
    auto* e = static_cast<slotph*>(l->p);
    if (e && e->sl && e->sl->slotat == a_obj) return e->ph ? 0.0 : 0.5;
  }
  return 0.0;
}

}  // namespace qx
