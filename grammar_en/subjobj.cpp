// The subject, object and indirect-object fillers of English: what the
// masks cannot decide (agreement, word order, punctuation, the modifiers
// already taken) and the cost that ranks the readings left.
#include <cwchar>

#include "base/feas.h"
#include "base/list.h"
#include "grammar_en/fillers.h"
#include "grammar_en/fillctx.h"
#include "parser/access.h"
#include "parser/filltest.h"
#include "parser/modacc.h"
#include "parser/punct.h"
#include "parser/slotacc.h"

namespace qx {

using namespace enf;

namespace {

// The sg and pl bits of word 0.
uint32_t numbits(sgh* g) { return (ftestmask(g, a_sg)->w[0] | ftestmask(g, a_pl)->w[0]); }

// Both sets keep only the shared number; 0 when they share none.
int agree(sgh* g, feaset* f, feaset* h) {
  uint32_t m = numbits(g);
  // With sg and pl on the filler and pl on the verb, the shared part is pl and the filler loses
  // sg. The other bits of word 0 survive, and a failed match changes neither set.
  uint32_t shared = f->w[0] & h->w[0] & m;
  if (!shared) return 0;
  f->w[0] = (f->w[0] & ~m) | shared;
  h->w[0] = (h->w[0] & ~m) | shared;
  return 1;
}

// A null word matches nothing, so callers may pass a head word that was not set.
bool wordis(cst w, cst s) { return w && std::wcscmp(w, s) == 0; }

// Subject after the verb: the verb's fronted material must license it.
int subj_after(Fillctx& c) {
  sgh* g = c.g;
  phrase* x = nullptr;
  // A verb with a_sayv needs an object as its left modifier, either quoted or "so", as in "so said
  // he". One with a_invertv needs a single fronted complement or "there". Verbs with neither
  // feature pass without this test.
  if (c.hh(a_sayv)) {
    if (!onlylmod(c.H, a_obj, &x) || !(Rquoted(g, x) || citeis(x, L"so"))) return 0;
  } else if (c.hh(a_invertv)) {
    mod* m = onlymod(c.H->lmods);
    if (!m) return 0;
    bool comp = m->slotat == a_comp && (pos(&m->fea) == a_prep || pos(&m->fea) == a_noun);
    bool there = m->slotat == a_vadv && citeis(m->ph, L"there");
    if (!comp && !there) return 0;
  }
  if (c.fh(a_le4)) return 0;
  mod* m = nullptr;
  if (Headpf(g, c.F, a_verb, a_ven) && citeis(c.H, L"be") && mfirstlmod(c.F, &m, &x) && m->slotat == a_nadj &&
      m->optat == a_n && nounf(g, &m->fea, a_propn))
    *c.cost += 0.5;
  return 1;
}

// Subject before the verb.
int subj_before(Fillctx& c) {
  sgh* g = c.g;
  // obj_finite adds a_le4 when the verb takes a fronted clause, so a subject before the verb has
  // to be attached earlier than that clause.
  if (c.hh(a_le4)) return 0;
  // A subject up to three wide costs 8 here and a wider one 6, so a break after a long subject is
  // the milder fault. A number adds 2, giving 10 or 8.
  if (c.punct && Puncfree(g, c.F) && Lpuncfree(g, c.H, c.F)) {
    *c.cost += width(c.F) > 3 ? 6.0 : 8.0;
    if (c.fh(a_num)) *c.cost += 2.0;
  }
  // These costs weigh the chance that filler and head are really one noun phrase. They apply when
  // the head word may also be a noun, as with a bare singular count noun before it.
  if (!c.hh(a_le1)) {
    if (!Headpos(g, c.H, a_noun)) {
      if (Headpf(g, c.F, a_adv, a_invertadv)) *c.cost += 1.0;
    } else if (c.fh(a_num)) {
      *c.cost += 1.0;
    } else if (!c.fh(a_le1) && !c.fh(a_ri1) &&
               ((c.fh(a_cn) && c.fh(a_sg)) || Headpos(g, c.F, a_adj) ||
                (Headpf(g, c.F, a_det, a_sg) && Headpf(g, c.H, a_noun, a_sg)) ||
                (Headpf(g, c.F, a_det, a_pl) && Headpf(g, c.H, a_noun, a_pl)))) {
      *c.cost += 1.0;
    }
  }
  // Before a possible adjective, "more" may belong to that adjective instead of standing as the
  // subject.
  if (citeis(c.F, L"more") && Rbnextpos(g, c.F, a_adj) && !c.fh(a_ri1)) *c.cost += 1.5;
  if (wordis(c.H->head->word, L"aposts") && !c.hh(a_le1) && Rbpos(g, c.F, a_noun)) {
    if (c.fh(a_cord)) {
      if (!Hasrealconj(g, c.F)) return 0;
      *c.cost += 3.0;
    }
    if (c.fh(a_ri1)) *c.cost += 1.0;
  }
  return 1;
}

// The noun-phrase subject, up to the side checks.
int subj_noun(Fillctx& c) {
  sgh* g = c.g;
  // "you" takes the plural form of every verb whatever its number, so the
  // verb's form does not narrow it ("you are": tú eres or vosotros sois).
  feaset fkeep = *c.f;
  // This has to be worked out before agree runs, since agree may strip one of the two number bits
  // it tests.
  bool you = citeis(c.F, L"you") && c.fh(a_sg) && c.fh(a_pl);
  if (!(wordis(c.F->head->word, L"I") && wordis(c.H->head->lcword, L"was")) && !agree(g, c.f, c.h)) {
    if (!(c.fh(a_sg) && Isa0(g, c.F, L"collectn")) && !wordis(c.H->head->lcword, L"were")) *c.cost += 7.0;
  }
  // Only the filler gets its saved number bits back; the verb stays narrowed. For "you are" the
  // filler ends with both sg and pl again.
  if (you) c.f->w[0] = (c.f->w[0] & ~numbits(g)) | (fkeep.w[0] & numbits(g));
  // An accusative form is refused as a subject unless it is coordinated, as in "him and me", which
  // costs 2.
  if (c.fh(a_acc)) {
    if (!c.fh(a_cord)) return 0;
    *c.cost += 2.0;
  }
  if (!c.fh(a_le3) && c.fh(a_detr) && c.fh(a_sg)) *c.cost += 2.0;
  // A nonzero side means the subject follows the verb.
  if (c.side ? !subj_after(c) : !subj_before(c)) return 0;
  if (!c.fh(a_tma)) {
    if (citeis(c.F, L"that"))
      Addffea(g, c.h, a_vthat);
    else if (citeis(c.F, L"one") && c.fh(a_gen))
      *c.cost += 4.0;
  } else if (nounf(g, c.f, a_pron)) {
    *c.cost += 1.0;
  }
  return 1;
}

// A plural wh noun phrase (which books) as a wh subject.
bool plural_wh(sgh* g, const phrase* F) {
  mod* m = nullptr;
  phrase* x = nullptr;
  // The filler is a clause here: its first left modifier must be a plural count noun, and that
  // noun's own first left modifier must be a wh determiner.
  if (!mfirstlmod(F, &m, &x) || pos(&m->fea) != a_noun || !Hasffea(g, &m->fea, a_pl) ||
      !Hasffea(g, &m->fea, a_cn))
    return false;
  mod* d = nullptr;
  phrase* y = nullptr;
  return mfirstlmod(x, &d, &y) && d->slotat == a_ndet && Hasffea(g, &d->fea, a_wh);
}

// Steps 8-11: what the side of the subject does to the verb.
int subj_tail(Fillctx& c) {
  sgh* g = c.g;
  phrase* x = nullptr;
  mod* m = nullptr;
  if (c.side) {
    // A verb already marked a_ri2 accepts a following subject just when its single right modifier
    // is a short a_ving predicate, at most two wide and without a_ri1.
    if (c.hh(a_ri2)) {
      mod* r = onlymod(c.H->rmods);
      if (!r || r->slotat != a_pred || pos(&r->fea) != a_verb || !Hasffea(g, &r->fea, a_ving) || width(r->ph) > 2 ||
          Hasffea(g, &r->fea, a_ri1))
        return 0;
    }
    // The cost grows with how far the phrase runs past its head word: a distance of 1 is free, 2
    // costs 2.2 and 3 costs 2.4.
    if (haslmodopt(c.H, a_pred, a_ing)) {
      int d = c.H->rb - c.H->head->rb;
      if (d > 1) *c.cost += 2.0 + 0.2 * (d - 1);
    }
    // This token takes a following subject only straight after one of the listed question words,
    // and only while it has no a_le1.
    if (wordis(c.H->head->word, L"aposts")) {
      if (c.hh(a_le1)) return 0;
      static const cst kWh[] = {L"who", L"what", L"when", L"where", L"how", L"why"};
      st w = nullptr;
      bool ok = false;
      if (Hasprevword(g, c.H, &w))
        for (cst s : kWh) ok = ok || (w && std::wcscmp(w, s) == 0);
      if (!ok) return 0;
    }
    if (wordis(c.H->head->lcword, L"be")) *c.cost += 2.0;
    Addffea(g, c.h, a_ri1);
    // A subject after the verb makes a question unless some fronted material explains the order.
    // "Is he" has nothing in front and gets a_q; "in no case will he" has a fronted phrase with
    // "no" and does not.
    bool inverted = false;
    if (mfirstlmod(c.H, &m, &x)) {
      phrase* p = nullptr;
      if (m->slotat == a_vadv && advf(g, &m->fea, a_invertadv)) inverted = true;
      if (m->slotat == a_comp && c.hh(a_invertv)) inverted = true;
      if (!c.punct && m->slotat == a_vprep &&
          (citeis(c.H, L"be") || (rmodph(x, a_objprep, &p) && lmodcite(p, a_ndet, L"no"))))
        inverted = true;
      if (c.hh(a_sayv) && m->slotat == a_obj && pos(&m->fea) == a_verb && Hasffea(g, &m->fea, a_vfin))
        inverted = true;
    }
    if (haslmod(c.H, a_pred)) inverted = true;
    if (!inverted) Addffea(g, c.h, a_q);
  } else {
    // A fronted predicate or complement bars a subject further left, so the subject in such a
    // clause has to follow the verb.
    if (haslmod(c.H, a_pred) || haslmod(c.H, a_comp)) return 0;
    if (c.hh(a_le2) && !c.punct) *c.cost += 2.0;
    Addffea(g, c.h, a_le2);
  }
  if (c.hh(a_comcord) && rmodph(c.H, a_rconj, &x) && !Hasrealconj(g, x))
    *c.cost += 2.0;
  else if (citeis(c.H, L"--"))
    *c.cost += 2.0;
  // A coordination with a_comcord is suspect as a subject. A proper name followed by a title noun
  // is let through without cost; otherwise a plain right conjunct adds 2, and a nested a_comcord
  // one without a real conjunction adds 4.
  if (c.fh(a_comcord) && rmodph(c.F, a_rconj, &x)) {
    if (!Hasffea(g, &x->fea, a_cord)) {
      phrase* l = nullptr;
      if (nounf(g, &x->fea, a_cn) && Isa0(g, x, L"title") && lmodph(c.F, a_lconj, &l) &&
          nounf(g, &l->fea, a_propn))
        return Satisfied(g, c.F);
      *c.cost += 2.0;
    } else if (Hasffea(g, &x->fea, a_comcord) && !Hasrealconj(g, x)) {
      *c.cost += 4.0;
    }
  }
  // No slot may rise out of a subject that comes this way: it has to be satisfied as it stands.
  return Satisfied(g, c.F);
}

// Step 6: a non-singular verb costs, save for a plural wh subject.
void subj_number(Fillctx& c) {
  // A clause or phrase used as a subject counts as singular, so a verb without a_sg costs 5.
  if (c.hh(a_sg)) return;
  if (c.O == a_wh && plural_wh(c.g, c.F)) return;
  *c.cost += 5.0;
}

// The punctuation and length cost shared by the ing and inf subjects.
void length_cost(Fillctx& c) {
  // Ten or less is free; a width of 15 costs 1.0.
  int n = width(c.F);
  if (n > 10) *c.cost += 0.2 * (n - 10);
}

}  // namespace

// Each option makes its own checks first. The noun options then go straight to subj_tail, because
// they handle number themselves; an agent leaves through eraise; the rest pass subj_number and
// then subj_tail. A zero result rejects the filler whatever cost has been added.
int subjfun(sgh* g, int side, int punct, slot* sl, int optat, term*, int oblig, phrase* filler, phrase* head,
            feaset* ffea, feaset* hfea, phrase**, list** lmods, list** rmods, list** slots, list** added, double* cost,
            double*) {
  Fillctx c{g, side, punct, sl, optat, oblig, filler, head, ffea, hfea, lmods, rmods, slots, added, cost};
  phrase* x = nullptr;
  if (optat == a_it) {
    if (!agree(g, ffea, hfea)) *cost += 7.0;
  } else if (optat == a_agent) {
    // Once the verb has a noun object on its right, an agent is refused unless an iobj or comp
    // slot can still account for the passive subject.
    if (rmodslotopt(head, a_obj, a_n) && !eslotopt(head, a_iobj, a_n) && !eslotopt(head, a_comp, a_io)) return 0;
    if (rmodph(filler, a_objprep, &x) && nounf(g, &x->fea, a_tm)) return 0;
    // An agent may hand its open slots up, and it skips the number and side checks made for real
    // subjects.
    return eraise(c);
  } else if (optat == a_ing) {
    if (Puncfree(g, filler)) {
      if (punct == kComma) return 0;
      if (!c.fh(a_le1) && !c.fh(a_ri1)) *cost += 1.0;
    } else {
      *cost += 2.0;
    }
    length_cost(c);
  } else if (optat == a_n) {
    if (!subj_noun(c)) return 0;
    return subj_tail(c);
  } else if (optat == a_na) {
    if (!c.fh(a_adjnoun) && !c.hh(a_sg)) *cost += 5.0;
    // A following count noun suggests that the adjective modifies it, as in "the rich people", and
    // does not stand alone.
    if (!c.fh(a_ri1) && Rbnextpf(g, filler, a_noun, a_cn)) *cost += 2.0;
    return subj_tail(c);
  } else if (optat == a_inf) {
    if (!Puncfree(g, filler)) *cost += 2.0;
    length_cost(c);
  } else if (optat == a_thatc) {
    phrase* s = nullptr;
    mod* m = nullptr;
    // In "that dog barks" the word "that" may be a determiner, so a clause whose inner subject is
    // a singular count noun without a_le3 costs 2.
    if (rmodph(filler, a_thatcomp, &x) && mfirstlmod(x, &m, &s) && m->slotat == a_subj &&
        pos(&m->fea) == a_noun && !Hasffea(g, &m->fea, a_le3) && Hasffea(g, &m->fea, a_cn) &&
        Hasffea(g, &m->fea, a_sg))
      *cost += 2.0;
  } else if (optat == a_wh) {
    if (citeis(filler, L"if")) return 0;
    if (c.fh(a_q)) *cost += 2.0;
    phrase* s = nullptr;
    if (citeis(filler, L"be") && lmodoptph(filler, a_subj, a_n, &s) && Hasffea(g, &s->fea, a_wh)) *cost += 2.0;
  }
  // Every option but n and na.
  subj_number(c);
  return subj_tail(c);
}

}  // namespace qx

namespace qx {

using namespace enf;

namespace {

int nmods(const list* l) {
  int n = 0;
  for (; l; l = l->next) ++n;
  return n;
}
// Counts from zero and gives null past the end, which callers use to mean that there is no such
// modifier.
mod* nthmod(const list* l, int k) {
  for (; l && k; l = l->next) --k;
  return l ? static_cast<mod*>(l->p) : nullptr;
}
// Accepts a null modifier, so the results of onlymod and nthmod can be passed in directly.
bool isslotopt(const mod* m, int slotat, int opt) { return m && m->slotat == slotat && m->optat == opt; }

// Step 1.1: the right modifiers the verb already took.
int obj_prior(Fillctx& c) {
  sgh* g = c.g;
  int n = nmods(c.H->rmods);
  if (n > 2) return 0;
  // Two right modifiers may precede the object only as an indirect object and an adverb particle,
  // in either order: "give him back the book".
  if (n == 2) {
    mod* a = nthmod(c.H->rmods, 0);
    mod* b = nthmod(c.H->rmods, 1);
    auto part = [&](const mod* m) {
      return m->slotat == a_comp && (m->optat == a_pt || m->optat == a_lo) && pos(&m->fea) == a_adv;
    };
    if (!((isslotopt(a, a_iobj, a_n) && part(b)) || (isslotopt(b, a_iobj, a_n) && part(a)))) return 0;
  }
  mod* r = nthmod(c.H->rmods, 0);
  if (r && r->slotat == a_vprep && !c.punct && !c.fh(a_le1) && Headpos(g, r->ph, a_subconj) &&
      Headpos(g, c.F, a_verb))
    *c.cost += 1.0;
  return 1;
}

// Step 1.4: the distance between the verb and its object.
void obj_distance(Fillctx& c) {
  sgh* g = c.g;
  phrase* x = nullptr;
  mod* only = onlymod(c.H->rmods);
  // The adverb may modify the start of the object and not the verb, as in "saw newly painted
  // houses". Each case in this method that returns early keeps the later distance costs from being
  // added.
  if (c.side && !c.punct && only && only->slotat == a_vadv &&
      (Lbpos(g, c.F, a_adj) || Lbpf(g, c.F, a_verb, a_ven)) && !advf(g, &only->fea, a_notleftmod)) {
    *c.cost += 1.0;
    return;
  }
  // A prepositional phrase of width 5 standing in between costs 2.0; up to three wide it costs
  // nothing here.
  if (rmodph(c.H, a_vprep, &x) && width(x) > 3) {
    *c.cost += 1.0 + 0.5 * (width(x) - 3);
    return;
  }
  if (!rmodph(c.H, a_comp, &x)) {
    phrase* s = nullptr;
    // A subordinate clause of width 5 in between costs 2.0, and 4.0 when no punctuation sets it
    // off.
    if (rmodph(c.H, a_vsubconj, &s)) {
      *c.cost += 1.0 + 0.2 * width(s);
      if (!c.punct) *c.cost += 2.0;
    }
    return;
  }
  int d = width(x);
  // Without a_le1 a complement of width 4 costs 1.2. With it the object may stand further off:
  // width 8 adds nothing and width 10 adds 0.2.
  if (!c.fh(a_le1)) {
    if (d > 1) *c.cost += 1.0 + 0.1 * (d - 2);
    // The complement ends exactly where the object begins, so its last word may really be the
    // object's first modifier.
    if (x->rb == c.F->lb && (Rbpos(g, x, a_noun) || Rbpos(g, x, a_adj))) *c.cost += 0.5;
  } else if (d > 7) {
    *c.cost += 0.1 * (d - 8);
  }
  if (!c.oblig && pos(x) == a_prep && nounf(g, c.f, a_tm)) *c.cost += 0.5;
}

// Step 1.11: a name that may rather be an indirect object, and one-word
// objects that read better as something else.
void obj_bare(Fillctx& c) {
  sgh* g = c.g;
  st w = nullptr;
  static const cst kWho[] = {L"who", L"whom", L"what", L"whomever", L"whoever"};
  bool whnext = false;
  // A question word after the name, as in "told Mary what", shows that more is to come, so the
  // name is spared the cost below.
  if (eslotopt(c.H, a_comp, a_wh) && Hasnextword(g, c.F, &w) && w)
    for (cst k : kWho) whnext = whnext || std::wcscmp(w, k) == 0;
  // A proper noun may be an indirect object with the real object behind it, as in "gave John
  // books". The cost applies while the verb has a slot for such a reading.
  if (c.fh(a_le2) && Lbpf(g, c.F, a_noun, a_propn) &&
      (eslotopt(c.H, a_iobj, a_n) || eslotopt(c.H, a_comp, a_n) || eslotopt(c.H, a_comp, a_io)) && !whnext) {
    *c.cost += 0.5;
  } else if (!c.fh(a_le1) && !c.fh(a_ri1)) {
    if (Headpos(g, c.F, a_adj) && Headslotopt(g, c.H, a_comp, a_a) && (!c.oblig || !c.hh(a_ri1))) *c.cost += 2.0;
    // The head itself may be an adjective before the noun. An a_ving head with a plural noun, as
    // in "visiting relatives", is spared.
    if (!c.hh(a_le1) && !c.hh(a_ri1) && Headpos(g, c.H, a_adj) && (!verbf(g, c.h, a_ving) || !nounf(g, c.f, a_pl)))
      *c.cost += 1.0;
    if (!c.oblig && Headpf(g, c.F, a_adv, a_prefadv)) *c.cost += 2.0;
  }
}

// Steps 1.13 to 1.15: a coordinated object whose last conjunct may rather
// be a verb agreeing with the head ("sees the dog and cats run").
void obj_coordinated(Fillctx& c) {
  sgh* g = c.g;
  phrase *r = nullptr, *n = nullptr, *l = nullptr, *p = nullptr;
  bool skip = false;
  if (c.fh(a_cord) && verbf(g, c.h, a_vpres) && !nounf(g, c.f, a_tm) && rmodph(c.F, a_rconj, &r)) {
    // The head verb and the last conjunct's first word, read as a verb, must agree in number for
    // the clause reading to compete.
    bool agrees = (verbf(g, c.h, a_pl) && Lbpf(g, r, a_verb, a_pl)) || (verbf(g, c.h, a_sg) && Lbpf(g, r, a_verb, a_sg));
    if (agrees && !(c.fh(a_comcord) && Hasffea(g, &r->fea, a_cord)) && !citeis(c.F, L"(")) {
      *c.cost += 2.0;
      if (c.fh(a_comcord)) *c.cost += 2.0;
      // Keeps the next test from charging the same coordination a second time.
      skip = true;
    }
  }
  if (!skip && !verbf(g, c.h, a_sg) && lmodph(c.F, a_nnoun, &n) && Hasffea(g, &n->fea, a_cord) &&
      rmodph(n, a_rconj, &r) && Lbpos(g, r, a_verb)) {
    *c.cost += 1.0;
    if (c.fh(a_ri1)) *c.cost += 1.0;
  }
  // A preposition inside the first conjunct that the verb could itself take may belong to the
  // verb, which would break up the coordination.
  if (c.fh(a_cord) && lmodph(c.F, a_lconj, &l) && rmodph(l, a_nprep, &p) && p->head->cit &&
      eprepopt(c.H, p->head->cit))
    *c.cost += 0.5;
}

// Step 1: the noun-phrase object.
int obj_noun(Fillctx& c) {
  // Refusals and costs are mixed on purpose in one pass: any refusal ends it, while the costs add
  // up. The cheap test of earlier modifiers comes first, and eraise or Satisfied is left to
  // obj_common afterwards.
  sgh* g = c.g;
  phrase* x = nullptr;
  if (!obj_prior(c)) return 0;
  if (nonloc_conjunct(g, c.sl, c.H, c.h)) return 0;
  if (c.hh(a_postcomp) && c.side && hasrmod(c.H, a_comp)) return 0;
  if (!c.fh(a_le3) && c.fh(a_detr) && c.fh(a_sg)) *c.cost += 2.0;
  obj_distance(c);
  if (c.side && c.punct) {
    // A comma before the object is accepted only when the verb already has a_ri1.
    if (c.punct == kComma && !c.hh(a_ri1)) return 0;
    mod* r = nthmod(c.H->rmods, 0);
    if (r && hasrmod(r->ph, a_objprep) && !Npuncid(g, r->ph->lb, kComma) &&
        !(r->slotat == a_iobj && c.punct == kComma))
      return 0;
    if (Rpuncfree(g, c.H, c.F)) *c.cost += 6.0;
  }
  // Adverbial nouns compete with an adverb reading and so cost extra. "There" followed by "to" is
  // exempt when the verb takes an object with an infinitive, as in "expect there to be".
  if (c.side && nounf(g, c.f, a_advnoun) && !nounf(g, c.f, a_tmdetr) && !nounf(g, c.f, a_way)) {
    if (nounf(g, c.f, a_loc) || (nounf(g, c.f, a_pron) && !c.oblig)) {
      st w = nullptr;
      bool thereto = citeis(c.F, L"there") && Hasnextword(g, c.F, &w) && w && std::wcscmp(w, L"to") == 0 &&
                     Head2slotopt(g, c.H, a_obj, a_n, a_comp, a_inf);
      if (!thereto) *c.cost += 2.0;
    } else if ((c.fh(a_le2) || nounf(g, c.f, a_tma)) && !rmodslotopt(c.H, a_iobj, a_n) && !citeis(c.H, L"have")) {
      *c.cost += 1.0;
    }
  }
  // A nominative form is refused as an object unless it is coordinated, mirroring the accusative
  // test in subj_noun.
  if (nounf(g, c.f, a_nom) && !c.fh(a_wh)) {
    if (!c.fh(a_cord)) return 0;
    *c.cost += 2.0;
  } else if (nounf(g, c.f, a_gen)) {
    *c.cost += 2.0;
  }
  if (c.hh(a_sayv)) {
    if (nounf(g, c.f, a_propn)) *c.cost += 1.0;
    mod* m = onlymod(c.F->lmods);
    // In "says China plans" the last word may be a finite verb with the name as its subject, so
    // the noun reading costs 0.5.
    if (!c.hh(a_thatcpref) && Headpf(g, c.F, a_verb, a_vfin) && Headpf(g, c.F, a_verb, a_sg) && m &&
        m->slotat == a_nadj && nounf(g, &m->fea, a_sg) && nounf(g, &m->fea, a_propn))
      *c.cost += 0.5;
  }
  // A particle the verb may still take stands better after the object.
  bool particle = !c.fh(a_ri1) && Headpos(g, c.F, a_adv) && Eadvopt(g, c.H, c.F->head->cit);
  // Only the first matching case is charged, so a possible particle adds its 1.0 only where the
  // a_ing complement reading has not already cost 0.5.
  if (Headpf(g, c.F, a_verb, a_ving) && Headslotopt(g, c.H, a_comp, a_ing)) {
    if (lmodslotopt(c.F, a_nnoun, a_n))
      *c.cost += 0.5;
    else if (!c.fh(a_le1) && !c.oblig)
      *c.cost += 0.5;
    else if (particle)
      *c.cost += 1.0;
  } else if (particle) {
    *c.cost += 1.0;
  }
  mod* m = nullptr;
  if (mfirstlmod(c.F, &m, &x) && isslotopt(m, a_nadj, a_en) && !c.hh(a_ri1) && Headpos(g, c.H, a_noun))
    *c.cost += 0.7;
  if (rmodoptph(c.F, a_nadjp, a_a, &x) && Headpos(g, x, a_adv)) {
    phrase* d = nullptr;
    if (!(Hasffea(g, &x->fea, a_superl) && lmodoptph(c.F, a_ndet, a_dt, &d) && citeis(d, L"the")))
      *c.cost += 0.5;
  }
  obj_bare(c);
  // Two count nouns in a row after the verb, the second without a_le2, may be one compound, hence
  // the high cost of 3.
  if (!c.fh(a_le2) && nounf(g, c.f, a_cn) && c.side) {
    mod* r = nthmod(c.H->rmods, 0);
    if (r && nounf(g, &r->fea, a_cn) && !Hasffea(g, &r->fea, a_ri1)) *c.cost += 3.0;
  }
  obj_coordinated(c);
  if (c.fh(a_comcord) && !Hasrealconj(g, c.F)) *c.cost += 1.0;
  // A particle before the object closes the particle's own object slot.
  mod* r = nthmod(c.H->rmods, 0);
  if (r && isslotopt(r, a_comp, a_lo) && pos(&r->fea) == a_prep && !Hasffea(g, &r->fea, a_ri1)) {
    // The walk holds the address of the current link, so removing the first cell works like
    // removing any other. Slots with another owner stay, including a preposition slot of a
    // different word.
    list** p = c.slots;
    while (*p) {
      slot* s = static_cast<slot*>((*p)->p);
      if (s->slotat == a_objprep && s->owner == r->ph->head->wid)
        *p = (*p)->next;
      else
        p = &(*p)->next;
    }
  }
  return 1;
}

// Step 2: a finite clause as object. 2: go on to the quoted clause; 3:
// accept at once (a fronted clause of a quoting verb).
int obj_finite(Fillctx& c) {
  sgh* g = c.g;
  phrase* x = nullptr;
  // These clauses are handled by obj_quoted alone, so the costs below do not reach them.
  if (c.O == a_fina && (c.fh(a_wh) || c.fh(a_q))) return 2;
  if (c.punct == kColon || c.punct == kScColon) {
    if (!c.side || !Quoted(g, c.F)) return 0;
  } else if (!c.side) {
    // obj_common turns away a verb with a_le4 unless it also has a_wh. The result 3 skips that
    // test, which would otherwise meet the mark added here.
    if (!(c.hh(a_sayv) && c.hh(a_vfin) && c.fh(a_vsubj) && c.punct == kComma && Satisfied(g, c.F))) return 0;
    Addffea(g, c.h, a_le4);
    return 3;
  }
  // A clause without a_vsubj faces stricter limits on punctuation and prepositional modifiers.
  // With a subject, "saw her duck" may be a noun phrase instead, so a possessive subject before a
  // possible noun costs 2.
  if (!c.fh(a_vsubj)) {
    if ((c.punct && !c.hh(a_ri1)) || rmodslotopt(c.H, a_comp, a_p) || haslmod(c.F, a_vprep) ||
        hasrmod(c.H, a_vprep))
      return 0;
  } else if (lmodoptph(c.F, a_subj, a_n, &x) && (nounf(g, &x->fea, a_gen) || nounf(g, &x->fea, a_poss)) &&
             Headpos(g, c.F, a_noun)) {
    *c.cost += 2.0;
  }
  mod* r = nthmod(c.H->rmods, 0);
  if (Badquoted(g, c.F) || (r && Badquoted(g, r->ph))) *c.cost += 4.0;
  mod* only = onlymod(c.F->lmods);
  if (only && isslotopt(only, a_subj, a_wh) && !Hasffea(g, &only->fea, a_ri1) &&
      Headslotopt(g, only->ph, a_obj, a_fin))
    *c.cost += 0.5;
  // The mark lasts beyond this call: objfun refuses a following "so" on a verb that has it.
  Addffea(g, c.h, a_ri3);
  if (c.hh(a_vpast) && !c.fh(a_vpast)) *c.cost += 1.0;
  if (haslmod(c.F, a_vsubconj)) *c.cost += 2.0;
  if (haslmod(c.F, a_vnfvp)) *c.cost += 3.0;
  phrase* s = nullptr;
  if (lmodph(c.F, a_subj, &s) && (rmodpos(s, a_verb) || rmodpos(s, a_infto) || rmodpos(s, a_thatconj)))
    *c.cost += 2.0;
  // A verb that prefers a that-clause pays 2 for a bare finite one, and 1 more when the clause
  // could be read as two nouns.
  if (c.hh(a_thatcpref)) {
    *c.cost += 2.0;
    if (Headpos(g, c.F, a_noun) && !c.fh(a_ri1) && only && isslotopt(only, a_subj, a_n) &&
        !Hasffea(g, &only->fea, a_ri1) && nounf(g, &only->fea, a_cn))
      *c.cost += 1.0;
  }
  if (!c.fh(a_le1) && !c.fh(a_ri1)) {
    *c.cost += 2.0;
  } else if (c.hh(a_ving) && c.fh(a_vsubj)) {
    if (citeis(c.F, L"be") && c.fh(a_ri1)) *c.cost += 1.0;
    if (Lbpf(g, c.F, a_noun, a_cn) && haslmod(c.H, a_vdet)) *c.cost += 1.0;
  }
  // A lone comma after the verb phrase does not make a quotation, so the clause costs 2 more.
  if (c.punct == kComma && length(g->chart.after[c.H->rb]) == 1) *c.cost += 2.0;
  return 1;
}

// Step 9: a quoted finite clause.
int obj_quoted(Fillctx& c) {
  sgh* g = c.g;
  if (!c.side) {
    // Before the verb, the quotation must end in a comma, question mark or exclamation mark, and
    // the verb must be finite.
    if (!c.hh(a_vfin) || !(c.punct == kComma || c.punct == kQmark || c.punct == kExmark)) return 0;
    Addffea(g, c.h, a_le3);
  } else {
    Addffea(g, c.h, a_ri3);
  }
  if (!Quoted(g, c.F)) return 0;
  // Under a_finq the clause must be complete; under the other option its open slots may still
  // rise.
  return c.O == a_finq ? Satisfied(g, c.F) : eraise(c);
}

// Step 8: the checks every option reaching it shares.
int obj_common(Fillctx& c) {
  sgh* g = c.g;
  if (c.hh(a_le4) && !c.hh(a_wh)) return 0;
  // An open obligatory preposition object has to be filled first; only the a_p option may pass it.
  if (eobslot(c.H, a_objprep) && c.O != a_p) return 0;
  // A bare word that is usually open to an adverb reading needs some sign that it is a noun here:
  // quotation, a compound spelling, or a pronoun or proper noun reading. An obligatory slot lifts
  // this demand.
  if (pos(c.f) != a_adv && Headpos(g, c.F, a_adv) && !c.oblig && !c.fh(a_le1) && !c.fh(a_ri1) &&
      !citeis(c.F, L"about")) {
    cst w = c.F->head->cit;
    bool ok = Quoted(g, c.F) || (w && (std::wcschr(w, L' ') || std::wcschr(w, L'-') || std::wcschr(w, L'/'))) ||
              nounf(g, c.f, a_pron) || nounf(g, c.f, a_propn);
    if (!ok) return 0;
  }
  if (haslmod(c.H, a_vnoun)) return 0;
  // A wh clause must be satisfied as it stands, so no gap can be passed out of it, unlike the
  // options that end in eraise.
  if (c.O == a_wh) {
    if (pos(c.f) == a_noun && !c.fh(a_ri1)) *c.cost += 2.0;
    return Satisfied(g, c.F);
  }
  if (c.O == a_finq) return obj_quoted(c);
  return eraise(c);
}

}  // namespace

// The options a_na, a_qt and a_it decide by themselves and return; the others end in obj_common,
// or in obj_quoted for some finite clauses. Costs gathered on the way count only if the filler is
// accepted.
int objfun(sgh* g, int side, int punct, slot* sl, int optat, term*, int oblig, phrase* filler, phrase* head,
           feaset* ffea, feaset* hfea, phrase**, list** lmods, list** rmods, list** slots, list** added, double* cost,
           double*) {
  Fillctx c{g, side, punct, sl, optat, oblig, filler, head, ffea, hfea, lmods, rmods, slots, added, cost};
  phrase* x = nullptr;
  if (optat == a_n) {
    if (!obj_noun(c)) return 0;
  } else if (optat == a_fin || optat == a_fina) {
    int r = obj_finite(c);
    if (r == 0) return 0;
    if (r == 2) return obj_quoted(c);
    if (r == 3) return 1;
  } else if (optat == a_p) {
    // This lowers the cost, favouring a prepositional object directly after a verb that has
    // nothing on its right yet. A phrase with "by" gets no such reward.
    if (!c.hh(a_ri1) && !c.fh(a_le1) && side && !incits(filler, L"by")) *cost -= 1.0;
    if (Hasffea(g, ffea, a_loc)) *cost += 1.0;
    if (posf(g, ffea, a_prep, a_partf) && rmodph(filler, a_objprep, &x) && nounf(g, &x->fea, a_tm)) *cost += 0.5;
  } else if (optat == a_ing || optat == a_ger) {
    if (punct) {
      mod* r = head->rmods ? static_cast<mod*>(head->rmods->p) : nullptr;
      if ((punct == kComma && !c.hh(a_ri1)) || (r && hasrmod(r->ph, a_objprep))) return 0;
      if (Rpuncfree(g, head, filler)) *cost += 4.0;
    }
  } else if (optat == a_wh) {
    if (pos(ffea) == a_verb) {
      mod* m = nullptr;
      // A noun at the front of the clause must carry the question itself, through a wh determiner
      // as in "which book" or a wh adverb as in "how many books"; otherwise the clause is refused.
      if (mfirstlmod(filler, &m, &x) && pos(&m->fea) == a_noun && !Hasffea(g, &m->fea, a_pron)) {
        phrase* d = nullptr;
        bool whdet = lmodoptph(x, a_ndet, a_dt, &d) && Hasffea(g, &d->fea, a_wh);
        if (!whdet && !(lmodoptph(x, a_nadv, a_a, &d) && Hasffea(g, &d->fea, a_wh))) return 0;
      }
      if (c.fh(a_q)) *cost += 5.0;
    } else if (pos(ffea) == a_noun && !c.fh(a_pron)) {
      mod* m = onlymod(filler->rmods);
      if (!isslotopt(m, a_nnfvp, a_inf)) return 0;
    }
  } else if (optat == a_na) {
    if (c.hh(a_transalt) && Headpos(g, filler, a_adv)) return 0;
    return Satisfied(g, filler);
  } else if (optat == a_qt) {
    if (!Quoted(g, filler) || !Satisfied(g, filler)) return 0;
    // A quotation before the verb must begin at the first word and may not be a verb or
    // subordinate clause, which go through the finite options.
    if (!side) return !(filler->lb > 0 || pos(ffea) == a_verb || pos(ffea) == a_subconj);
    if (pos(ffea) == a_noun) *cost += 0.5;
    return 1;
  } else if (optat == a_it) {
    st w = nullptr;
    // Accepts "it" only directly before "that", as in "see to it that", and with no punctuation.
    return citeis(filler, L"it") && !punct && Hasnextword(g, filler, &w) && w && std::wcscmp(w, L"that") == 0;
  } else if (optat == a_so) {
    if (!citeis(filler, L"so") || punct) return 0;
    // After the verb, "so" adds a_ri2, which limits what subj_tail lets follow. Before it, "so"
    // needs a verb with a_vsubj or a_sayv other than "do".
    if (side) {
      if (c.hh(a_ri3)) return 0;
      Addffea(g, hfea, a_ri2);
    } else {
      if (!(c.hh(a_vsubj) || c.hh(a_sayv)) || citeis(head, L"do")) return 0;
      Addffea(g, hfea, a_le1);
    }
  }
  return obj_common(c);
}

int iobjfun(sgh* g, int side, int punct, slot* sl, int optat, term*, int oblig, phrase* filler, phrase* head,
            feaset* ffea, feaset* hfea, phrase**, list** lmods, list** rmods, list** slots, list** added, double* cost,
            double*) {
  Fillctx c{g, side, punct, sl, optat, oblig, filler, head, ffea, hfea, lmods, rmods, slots, added, cost};
  if (optat == a_n) {
    if (nounf(g, ffea, a_num) && !c.fh(a_le1) && !c.fh(a_ri1)) {
      // The sense may be a pair whose first part holds the atom, so it is unwrapped before the
      // a_olnum test.
      term* t = filler->head->senseterm;
      if (ispair(t)) t = t->car;
      if (isatom(t) && t->n == a_olnum) return 0;
    }
    if (rmodslotopt(filler, a_nadjp, a_p)) return 0;
    if (c.fh(a_comcord)) *cost += 0.5;
    if (nounf(g, ffea, a_tm) && !oblig) *cost += 2.0;
    if (Isa0(g, filler, L"mmeas")) *cost += 2.0;
    // A filler with a_ri1 pays a flat 1.0 and skips the adverb tests, which concern a noun with
    // nothing after it.
    if (c.fh(a_ri1)) {
      *cost += 1.0;
    } else {
      bool adv = Headpos(g, filler, a_adv);
      if (adv && Eadvopt(g, head, filler->head->cit)) *cost += 1.0;
      if (!oblig && Headpf(g, filler, a_adv, a_prefadv) && !c.fh(a_le1)) *cost += 2.0;
    }
  } else {
    if (rmodslotopt(filler, a_objprep, a_ing)) *cost += 2.0;
  }
  // Where the verb can take a finite or that-clause, "that" is left to open the clause: "told that
  // he left".
  if (citeis(filler, L"that") && (Headslotopt(g, head, a_obj, a_fin) || Headslotopt(g, head, a_obj, a_thatc)))
    return 0;
  // No punctuation at all may stand between the verb and its indirect object, unlike the direct
  // object, which allows some.
  if ((c.hh(a_le4) && !c.hh(a_wh)) || punct) return 0;
  return eraise(c);
}

}  // namespace qx
