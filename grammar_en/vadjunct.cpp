// The adjunct fillers of English verbs and clauses: adverbs, prepositional
// phrases (a stranded preposition among them), subordinate, inverted,
// relative and comment clauses, vocatives and the smaller adjuncts.
#include <cwchar>
#include <initializer_list>

#include "base/chart.h"
#include "base/feas.h"
#include "base/list.h"
#include "grammar_en/engram.h"
#include "grammar_en/fillctx.h"
#include "grammar_en/fillers.h"
#include "morph/semtype.h"
#include "parser/access.h"
#include "parser/modacc.h"
#include "parser/punct.h"
#include "parser/slotacc.h"

namespace qx {

using namespace enf;

namespace {

// Words count from 1 to nwords and a position outside that range gives false, so callers may pass
// wid - 1 or rb + 1 at a segment edge without a check of their own.
bool lceq(sgh* g, int p, cst w) {
  st x = nullptr;
  return p >= 1 && p <= g->chart.nwords && Wlcword(g, p, &x) && x && std::wcscmp(x, w) == 0;
}
bool wordin(cst w, std::initializer_list<cst> ws) {
  for (cst s : ws)
    if (w && std::wcscmp(w, s) == 0) return true;
  return false;
}
bool compound(cst w) { return w && (std::wcschr(w, L' ') || std::wcschr(w, L'-') || std::wcschr(w, L'/')); }
// The list runs from the outermost modifier to the innermost, so the first item is the one
// farthest from the head.
mod* outer(const list* l) { return l ? static_cast<mod*>(l->p) : nullptr; }

// A right adjunct after a comma that is not closed by another one costs.
void open_comma(Fillctx& c) {
  sgh* g = c.g;
  // A filler that reaches the last word is not charged, since no closing comma can follow it.
  if (c.punct == kComma && !Npuncid(g, c.F->rb, kComma) && c.F->rb < g->chart.nwords && Rcommafree(g, c.H, c.F))
    *c.cost += 4.0;
}

// The verb's rightmost right modifier ends in a relative clause.
bool after_relative(const phrase* H) {
  mod* r = outer(H->rmods);
  if (!r) return false;
  // Looks exactly one level down: "saw a man who left" counts through the object's own last
  // modifier, but a relative buried deeper does not.
  mod* rr = outer(r->ph->rmods);
  return rr && (rr->slotat == a_nrela || rr->slotat == a_nrel);
}

// vadvfun's closing steps: the left end, and the right end.
int vadv_left(Fillctx& c) {
  sgh* g = c.g;
  if ((citeis(c.F, L"there") || citeis(c.F, L"here")) && citeis(c.H, L"be") && !c.hh(a_vsubj))
    *c.cost += 3.0;
  else if (Headpos(g, c.F, a_det) && Headpf(g, c.H, a_verb, a_ving))
    *c.cost += 2.0;
  Addffea(g, c.h, a_le1);
  return Satisfied(g, c.F);
}
int vadv_right(Fillctx& c, bool commas) {
  sgh* g = c.g;
  if (commas) open_comma(c);
  Addffea(g, c.h, a_ri1);
  // "is not" earns 2.0 and "runs not" pays 2.0, so the two orders end up 4.0 apart.
  if (citeis(c.F, L"not") || citeis(c.F, L"n't")) {
    bool aux = c.H->head->cit &&
               wordin(c.H->head->cit, {L"be", L"do", L"have", L"will", L"can", L"need", L"dare"});
    *c.cost += aux ? -2.0 : 2.0;
  }
  return Satisfied(g, c.F);
}

}  // namespace

// The option picks the path: a_n is a noun phrase used as an adverb, a_av a true adverb, and the
// rest go almost straight to the closing steps. Tests that return 0 rule the filler out, the
// others only move the cost, and vadv_left or vadv_right gives the final answer.
int vadvfun(QX_FILLARGS) {
  QX_FILLCTX;
  phrase* x = nullptr;
  mod* m = nullptr;
  if (c.fh(a_wh)) {
    if (punct || side) return 0;
    Addffea(g, hfea, a_le4);
    Addffea(g, hfea, a_wh);
  }
  if (optat == a_n) {
    if (nounf(g, ffea, a_tmdetr) && !c.fh(a_le2)) return 0;
    if (!side && !nounf(g, ffea, a_pron)) {
      if (!c.hh(a_vfin) && !c.hh(a_vinf)) return 0;
      // With a noun phrase in front, the head stays open only as a finite verb or an infinitive,
      // so its participle reading is dropped.
      Delffea(g, hfea, a_ven);
      // This charge needs a finite head and the next one a head that is not finite, so a filler
      // never pays both.
      if (c.hh(a_vfin) && !c.hh(a_vsubj)) *cost += punct ? 1.0 : Npuncid(g, filler->lb, kComma) ? 2.0 : 3.0;
    }
    if (!side && !c.hh(a_vfin)) *cost += 1.0;
    mod* only = onlymod(filler->lmods);
    // A noun with nothing but "the" before it is no adverbial by itself; a_ri1 on the filler lifts
    // the ban.
    if (!c.fh(a_ri1) && only && only->slotat == a_ndet && citeis(only->ph, L"the")) return 0;
    if (nounf(g, ffea, a_tm) && lmodoptph(filler, a_ndet, a_dt, &x)) {
      if (Hasffea(g, &x->fea, a_possdet)) return 0;
      // "a" before a time noun costs 5.0 on the left and 4.0 on the right, unless the noun is
      // marked a_quantn.
      if (x->head->sense && std::wcscmp(x->head->sense, L"a") == 0 && !nounf(g, ffea, a_quantn))
        *cost += side ? 4.0 : 5.0;
    }
    if (!c.fh(a_le3) && lmodph(filler, a_nadj, &x) && pos(x) == a_verb) return 0;
    if (nounf(g, ffea, a_advnoun) && !nounf(g, ffea, a_loc)) {
      if (!side && !c.hh(a_vsubj) && !Commafree(g, filler)) return 0;
      if (rmodslotopt(filler, a_nnfvp, a_en)) return 0;
      // A single-word time noun with nothing to mark it as an adverbial: "day" pays 5.0 if it is
      // singular, "days" 2.0. On the right it still goes through the charges below.
      bool baretm = nounf(g, ffea, a_tm) && !nounf(g, ffea, a_tma) && !c.fh(a_le2) && !nounf(g, ffea, a_quantn) &&
                    !compound(filler->head->cit);
      if (baretm) {
        *cost += c.fh(a_sg) ? 5.0 : 2.0;
        if (!side) return vadv_left(c);
      } else if (side) {
        if (!c.fh(a_le1) && !c.fh(a_ri1) && !c.hh(a_le1) && !c.hh(a_ri1) && Headpos(g, head, a_adj)) {
          *cost += 1.0;
        } else if (!((nounf(g, ffea, a_way) || nounf(g, ffea, a_quantn)) && eslotopt(head, a_obj, a_n))) {
          // The 1.0 bonus goes to a noun that the verb has no better use for: no a_pred is found,
          // and either no indirect object can take a noun or the object is already a noun.
          if (!eslot(head, a_pred) && (!eslotopt(head, a_iobj, a_n) || rmodslotopt(head, a_obj, a_n)))
            *cost -= 1.0;
          else if (mfirstlmod(filler, &m, &x) && m->slotat == a_nadj)
            *cost += 1.0;
        }
      } else {
        return vadv_left(c);
      }
      // Only right-hand fillers get here, because both left-hand paths above have returned.
      if (head->head->sense && std::wcscmp(head->head->sense, L"have_perf") == 0) *cost += 0.5;
    }
    if (!side) return vadv_left(c);
    // After a final preposition the noun is more likely its object than an adjunct, unless it is a
    // preposition of motion.
    if (Rbpos(g, head, a_prep) && !Rbpf(g, head, a_prep, a_motionp)) *cost += 2.0;
    return vadv_right(c, true);
  }
  if (side) {
    if (optat != a_av) return vadv_right(c, true);
    if (advf(g, ffea, a_notrightmod) || advf(g, ffea, a_initialmod)) return 0;
    if (mfirstlmod(filler, &m, &x) && m->slotat == a_advpre) {
      // In "as soon as" the second "as" directly follows the adverb's head, so the adverb must
      // wait for its comparison before it can modify the verb.
      if (citeis(x, L"as") && !c.fh(a_ri1) && lceq(g, filler->head->wid + 1, L"as")) return 0;
      if (citeis(x, L"not") && !c.hh(a_ri1)) *cost += 1.0;
    }
    if (punct) return vadv_right(c, true);
    // Discourages a reading that leaves "more" outside the adverb, as when "quickly" alone is
    // taken from "more quickly".
    if (!c.fh(a_le1) && (lceq(g, filler->head->wid - 1, L"more") || lceq(g, filler->head->wid - 1, L"most")))
      *cost += 1.0;
    return vadv_right(c, false);
  }
  if (optat != a_av) return vadv_left(c);
  if (advf(g, ffea, a_notleftmod) && !c.fh(a_ri1)) return 0;
  if (advf(g, ffea, a_notinitialmod) && (c.hh(a_vsubj) || c.hh(a_ving))) return 0;
  // The three words exclude one another here. "most" before "of" is refused, "please" before an
  // infinitive form such as "wait" earns 1.5, and "no" before a form that may also be a noun or
  // adjective, such as "work", pays 2.0.
  if (citeis(filler, L"most") && !c.fh(a_ri1)) {
    if (lceq(g, filler->rb + 1, L"of")) return 0;
    if (!punct) *cost += 1.0;
  } else if (citeis(filler, L"please") && !c.fh(a_le1) && !c.fh(a_ri1) && !c.hh(a_le1) && c.hh(a_vinf)) {
    *cost -= 1.5;
  } else if (citeis(filler, L"no") && !c.hh(a_le1) && !punct && c.hh(a_vinf) &&
             (Headpos(g, head, a_noun) || Headpos(g, head, a_adj))) {
    *cost += 2.0;
  }
  if (Headpos(g, filler, a_subconj)) {
    if (c.hh(a_vsubj) && !c.fh(a_wh))
      *cost += 1.0;
    else if (c.hh(a_ving))
      *cost += 2.0;
  }
  // "over" may be a preposition with the noun that starts the clause as its object, so the adverb
  // reading is made expensive.
  if ((Rbpos(g, filler, a_prep) || Rbpos(g, filler, a_det)) && Lbpos(g, head, a_noun)) *cost += 4.0;
  if (advf(g, ffea, a_initialmod)) Addffea(g, ffea, a_le4);
  if (advf(g, ffea, a_vpost)) {
    if (!citeis(filler, L"not") && !citeis(filler, L"n't")) {
      if (!c.hh(a_vinf) && !c.hh(a_ven) && !c.hh(a_ving)) return 0;
      // Such an adverb cannot stand before a finite form, so the finite features go and only the
      // infinitive or participle readings survive. "not" and "n't" skip this and may pay 2.0
      // instead.
      for (int a : {a_vfin, a_vpres, a_vpast, a_sg, a_pl}) Delffea(g, hfea, a);
    } else if (!c.hh(a_vinf) && !c.hh(a_ven) && !c.hh(a_ving)) {
      if (c.hh(a_le2)) return 0;
      *cost += 2.0;
    }
  }
  return vadv_left(c);
}

// A complete phrase is accepted at the Esatisfied test. An incomplete one gets past it only as a
// stranded preposition on the right, and then its open slot is returned through added.
int vprepfun(QX_FILLARGS) {
  QX_FILLCTX;
  mod* m = nullptr;
  phrase* x = nullptr;
  if (punct == stok::hyphen) return 0;
  if (c.fh(a_wh)) {
    if (punct) return 0;
    Addffea(g, hfea, a_le4);
    Addffea(g, hfea, a_wh);
  }
  if (side) {
    // After a relative clause the phrase more naturally belongs inside that clause, so it may not
    // attach to the verb above it without a_ri1.
    if (!c.fh(a_ri1) && after_relative(head)) return 0;
    // In "the reading of books" vdetfun has put a_le4 on the gerund for its "the", and that is
    // what this test looks for. The bonus then makes "of" attach to the gerund.
    if (citeis(filler, L"of") && c.hh(a_ving) && c.hh(a_le4) && !punct) {
      if (!c.hh(a_ri1) && !c.fh(a_le1)) *cost -= 3.0;
    } else {
      open_comma(c);
    }
    if (posf(g, ffea, a_prep, a_motionp)) *cost += 1.0;
    Addffea(g, hfea, a_ri1);
  } else {
    if (!c.hh(a_vfin) && !c.hh(a_vinf)) return 0;
    // Without punctuation "in spring flowers bloom" pays 2.0, as "spring flowers" could be one
    // compound. With a comma after the phrase, a missing comma before it may cost 3.0, but not at
    // the segment start, where lb is 0.
    if (!punct) {
      if (!c.hh(a_vsubj)) *cost += 2.0;
      if (mfirstlmod(head, &m, &x) && m->slotat == a_vnfvp)
        *cost += 1.0;
      else if (Rbpf(g, filler, a_noun, a_sg) && Lbpf(g, head, a_noun, a_cn))
        *cost += 2.0;
    } else if (punct == kComma && filler->lb > 0 && !Npuncid(g, filler->lb, kComma) && Puncfree(g, filler)) {
      *cost += 3.0;
    }
    Addffea(g, hfea, a_le2);
  }
  bool pprefn = posf(g, ffea, a_prep, a_pprefn);
  if (pprefn) {
    *cost += 2.0;
    // Together with the 2.0 above, "of" straight after a noun pays 4.0, since it most likely
    // belongs to that noun.
    if (citeis(filler, L"of") && Prevpos(g, filler, a_noun)) *cost += 2.0;
  }
  if (Esatisfied(g, filler)) return 1;
  // A stranded preposition: its object slot travels up to the clause.
  if (!side || c.fh(a_ri1) || pprefn || !filler->slots) return 0;
  // A slot owned by another word came up from below, so this keeps the clause from taking on a
  // second borrowed slot.
  for (list* l = head->slots; l; l = l->next)
    if (static_cast<slot*>(l->p)->owner != head->head->wid) return 0;
  if (hasrmod(head, a_vprep)) return 0;
  slot* s = static_cast<slot*>(filler->slots->p);
  if (s->slotat != a_objprep) return 0;
  // If the verb, or a verb coordinated with it, has a slot of its own for this preposition, the
  // phrase belongs there and not among the adjuncts.
  if (eprepopt(head, filler->head->cit)) return 0;
  if (rmodph(head, a_rconj, &x) && eprepopt(x, filler->head->cit)) return 0;
  *added = Mklist(PR(g), s, nullptr);
  return 1;
}

// The left side weighs the clause against the main clause that follows and the right side mostly
// its length and commas; both then share the checks for "than" and "as" at the end.
int vsubconjfun(QX_FILLARGS) {
  QX_FILLCTX;
  phrase* x = nullptr;
  mod* m = nullptr;
  if (!side) {
    if (posf(g, ffea, a_subconj, a_notleftsc)) return 0;
    phrase* cc = nullptr;
    // cc stays null after a comma or when there is no complement, which also switches off the
    // later "be" test.
    if (punct != kComma && rmodph(filler, a_sccomp, &cc)) {
      int p = pos(cc);
      if (p == a_verb) {
        if (!c.hh(a_le1)) *cost += 1.0;
      } else if (p == a_adj) {
        *cost += 2.0;
      } else if (p == a_noun) {
        *cost += 3.0;
      } else {
        return 0;
      }
    }
    if (!c.hh(a_vsubj)) {
      // A main clause without a subject pays 3.0, but "If it rains, please wait" is excused
      // because a bare "please" is its only left modifier.
      mod* o = onlymod(head->lmods);
      bool please = o && pos(&o->fea) == a_adv && citeis(o->ph, L"please") && !Hasffea(g, &o->fea, a_ri1) &&
                    !Hasffea(g, &o->fea, a_le1);
      if (!please) *cost += 3.0;
      if (c.hh(a_comcord)) *cost += 1.0;
    } else if (!punct && mfirstlmod(head, &m, &x) && m->slotat == a_subj && nounf(g, &m->fea, a_cn) &&
               !Hasffea(g, &m->fea, a_le3) && Prevpos(g, x, a_det)) {
      *cost += 1.0;
    }
    if (cc && !Hasffea(g, &cc->fea, a_ri1) && citeis(cc, L"be")) *cost += 2.0;
    if (!punct && !c.hh(a_vinf)) {
      if (!c.hh(a_vfin)) return 0;
      // A finite head with neither comma nor subject is let through only as an auxiliary, which
      // may have its subject after it.
      if (!c.hh(a_vsubj) && !isfinaux(head->head->cit)) return 0;
    }
    if (haslmodopt(head, a_subj, a_thatc)) return 0;
    phrase* b = nullptr;
    // In "While he ate the soup cooled" the main subject could also be the object of "ate", so the
    // missing comma costs 2.0.
    if (!punct && rmodoptph(filler, a_sccomp, a_bfin, &b) && !Hasffea(g, &b->fea, a_ri1) && eslot(b, a_obj) &&
        mfirstlmod(head, &m, &x) && m->slotat == a_subj)
      *cost += 2.0;
    if (!Commafree(g, filler)) *cost += punct ? 1.0 : 2.0;
    Addffea(g, hfea, a_le2);
  } else {
    // After "be" a word like "given" is left to the participle reading.
    if (Headpf(g, filler, a_verb, a_ven) && citeis(head, L"be")) return 0;
    if (!punct && citeis(filler, L"for")) return 0;
    if (!c.hh(a_vsubj) && !posf(g, ffea, a_subconj, a_comparsc)) *cost += 1.0;
    // Five words still give a_ri1; from six on the clause counts as long and gives a_ri3.
    Addffea(g, hfea, width(filler) <= 5 ? a_ri1 : a_ri3);
    if (punct == kComma && filler->rb < g->chart.nwords && !Npuncid(g, filler->rb, kComma)) *cost += 1.0;
  }
  if (posf(g, ffea, a_subconj, a_thansc)) {
    if (!side) return 0;
    *cost += 1.0;
  } else if (posf(g, ffea, a_subconj, a_assc) && rmodph(filler, a_sccomp, &x) && !Satisfied(g, x)) {
    *cost += 2.0;
  }
  return Esatisfied(g, filler);
}

int vfvpfun(QX_FILLARGS) {
  if (optat == a_fin) {
    cst w = filler->head->lcword;
    mod* inner = nullptr;
    for (list* l = filler->rmods; l; l = l->next) inner = static_cast<mod*>(l->p);
    // The tail of the list is the modifier next to the verb and must be the subject, with at least
    // one more after it: "had he known" passes, "had he" does not. Testing inner first keeps
    // rmods->next from being read on an empty list.
    if (!wordin(w, {L"were", L"had", L"should"}) || !inner || inner->slotat != a_subj || !filler->rmods->next ||
        !Satisfied(g, filler))
      return 0;
    if (!punct)
      *cost += 2.0;
    else if (punct != kComma)
      return 0;
    // Inversion here marks a condition, not a question.
    Delffea(g, ffea, a_q);
    return 1;
  }
  if (punct != kComma) *cost += 1.0;
  return Satisfied(g, filler);
}

// Takes a relative clause that sits after the verb but describes the subject, as in "A man came
// who knew her".
int vrelfun(QX_FILLARGS) {
  QX_FILLCTX;
  if (punct) return 0;
  if (!c.fh(a_wh) && !verbf(g, ffea, a_vthat)) return 0;
  // A participle predicate, as in "was found", needs no further check. Otherwise an object that
  // could still be filled, or a noun indirect object already there, rules the clause out, unless
  // an a_auxcomp modifier turns this into a charge of 1.0.
  if (!rmodslotopt(head, a_pred, a_en)) {
    if (!hasrmod(head, a_auxcomp)) {
      if (c.hh(a_ri2) || eslotopt(head, a_obj, a_n) || rmodslotopt(head, a_iobj, a_n)) return 0;
    } else {
      *cost += 1.0;
    }
  }
  phrase* x = nullptr;
  if (!Satisfied(g, filler) || !firstlmod(filler, &x) ||
      !(citeis(x, L"that") || citeis(x, L"who") || citeis(x, L"which")))
    return 0;
  phrase* s = nullptr;
  if (!lmodph(head, a_subj, &s) || pos(s) != a_noun) return 0;
  return nounf(g, &s->fea, a_cn) || nounf(g, &s->fea, a_indef);
}

int vcommentfun(QX_FILLARGS) {
  QX_FILLCTX;
  mod* o = onlymod(filler->lmods);
  if (punct != kComma || !o || o->slotat != a_subj || pos(&o->fea) != a_noun) return 0;
  bool other = side ? Npuncid(g, filler->rb, kComma) : Npuncid(g, filler->lb, kComma);
  if (!other) return 0;
  if (side) {
    mod* r = onlymod(head->rmods);
    if (c.hh(a_ri1) && !(r && r->slotat == a_vadv)) return 0;
    Addffea(g, hfea, a_ri1);
    *cost += 1.0;
  } else {
    if (c.hh(a_le1)) return 0;
    Addffea(g, hfea, a_le1);
  }
  for (list* l = filler->slots; l; l = l->next) {
    slot* s = static_cast<slot*>(l->p);
    // The slot that could take a finite clause is the one the surrounding sentence fills in
    // meaning. The order matters, because an obligatory slot met before it ends the search with a
    // refusal.
    if ((s->slotat == a_obj || s->slotat == a_comp) && (hasopt(s, a_fin) || hasopt(s, a_thatc))) return 1;
    if (s->oblig) return 0;
  }
  return 0;
}

int vadjfun(QX_FILLARGS) {
  // A word that can also be an adverb, such as "fast", is left to the adverb reading.
  if (Headpos(g, filler, a_adv)) return 0;
  return Satisfied(g, filler);
}

int vadjpfun(QX_FILLARGS) {
  if (punct != kComma) return 0;
  if (!Hasffea(g, ffea, a_ri1)) *cost += 1.0;
  if (Headpos(g, filler, a_adv)) return 0;
  return Satisfied(g, filler);
}

int vsothatfun(QX_FILLARGS) {
  // The "so" must already be a left modifier of the verb, so it has to be attached before this
  // clause.
  if (punct || !lmodcite(head, a_vadv, L"so")) return 0;
  return Satisfied(g, filler);
}

int vfortofun(QX_FILLARGS) {
  Addffea(g, hfea, side ? a_ri3 : a_le2);
  return Satisfied(g, filler);
}

int vvocfun(QX_FILLARGS) {
  // Vocatives are accepted only when actsa reports "chat", and always need the comma.
  if (punct != kComma || !actsa(g, L"chat")) return 0;
  if (side) Addffea(g, hfea, a_ri3);
  return 1;
}

int advinffun(QX_FILLARGS) {
  *cost -= 2.0;
  if (punct) return 0;
  return Esatisfied(g, filler);
}

}  // namespace qx
