// The complement fillers of auxiliaries, prepositions, subordinating
// conjunctions, "to" and the clause slots, and the extraposed clause of an
// "it" subject: what they allow and what it costs.
#include <cwchar>

#include "base/chart.h"
#include "base/feas.h"
#include "base/list.h"
#include "grammar_en/ensyn.h"
#include "grammar_en/fillctx.h"
#include "grammar_en/fillers.h"
#include "parser/access.h"
#include "parser/filltest.h"
#include "parser/modacc.h"
#include "parser/punct.h"
#include "parser/slotacc.h"

namespace qx {

using namespace enf;

namespace {

// Positions run from 1 to nwords. One outside that range gives false, so callers may ask for the
// neighbour of the first or last word without a test of their own.
bool lceq(sgh* g, int p, cst w) {
  st x = nullptr;
  return p >= 1 && p <= g->chart.nwords && Wlcword(g, p, &x) && x && std::wcscmp(x, w) == 0;
}
// The word before / after the head word of p.
bool beforehead(sgh* g, const phrase* p, cst w) { return lceq(g, p->head->wid - 1, w); }
bool afterhead(sgh* g, const phrase* p, cst w) { return lceq(g, p->head->wid + 1, w); }
bool headpf_at(sgh* g, int p, int pos, int f) { return p >= 1 && p <= g->chart.nwords && Wordpf(g, p, pos, f); }
bool headpos_at(sgh* g, int p, int pos) { return p >= 1 && p <= g->chart.nwords && Wordpos(g, p, pos); }
bool compound(cst w) { return w && (std::wcschr(w, L' ') || std::wcschr(w, L'-') || std::wcschr(w, L'/')); }
bool senseis(const phrase* p, cst s) { return p->head->sense && std::wcscmp(p->head->sense, s) == 0; }
// The innermost modifier of a list (the leftmost right modifier).
mod* innermost(const list* l) {
  // The list runs from the outermost modifier to the innermost, so the last node is the one
  // wanted; an empty list gives null.
  if (!l) return nullptr;
  while (l->next) l = l->next;
  return static_cast<mod*>(l->p);
}

}  // namespace

// Weighs the link first, then the option's own refusals, and leaves the final answer to raise.
// skip is set only for a_ena with its object still open, and just withholds the one-point bonus.
int auxcompfun(QX_FILLARGS) {
  QX_FILLCTX;
  phrase* x = nullptr;
  if (c.hh(a_ven) && citeis(head, L"do")) return 0;
  bool skip = false;
  if (c.fh(a_le1)) {
    mod* m = onlymod(filler->lmods);
    if (m && m->slotat == a_vadv && pos(&m->fea) == a_adv && !Hasffea(g, &m->fea, a_ri1) &&
        !citeis(m->ph, L"not") && !punct) {
      if (optat == a_ena && eobslot(filler, a_obj))
        skip = true;
      else
        *cost -= 1.0;
    }
  } else if (punct) {
    // Punctuation before the complement is tolerated when it closes a comma-enclosed phrase after
    // the auxiliary, as in "has, in fact, gone"; the first entry of rmods is the latest one
    // attached.
    mod* r = head->rmods ? static_cast<mod*>(head->rmods->p) : nullptr;
    if (punct != kComma || !r || r->slotat != a_vprep || !Npuncid(g, r->ph->lb, kComma)) return 0;
    *cost += 1.0;
  } else if (optat == a_ena && !hasrmod(filler, a_obj) && Headobslot(g, filler, a_obj)) {
    skip = true;
  } else {
    *cost -= 1.0;
  }
  if (optat == a_binf && !skip) {
    // After a separate "to" the verb is no bare infinitive, unless the auxiliary's own citation
    // form is compound and so may include the "to".
    if (beforehead(g, filler, L"to") && !compound(head->head->cit)) return 0;
    if (senseis(filler, L"do1")) return 0;
    if (senseis(head, L"had_better")) {
      mod* m = nullptr;
      if (!(mfirstlmod(head, &m, &x) && m->slotat == a_vadv && x->head->lcword &&
            std::wcscmp(x->head->lcword, L"better") == 0 && c.hh(a_vpast)))
        return 0;
    }
    // As an auxiliary "need" wants a question or "not": "need he go", "he need not go".
    if (citeis(head, L"need") && !c.hh(a_q) && !rmodcite(head, a_vadv, L"not")) return 0;
    if (c.fh(a_cord) && !Allconjpf(g, filler, a_verb, a_vinf)) *cost += 3.0;
    if (rmodslotopt(head, a_vadv, a_n)) *cost += 1.0;
    return raise(c);
  }
  if (optat == a_ena && senseis(filler, L"have_perf")) return 0;
  if (rmodslotopt(head, a_vadv, a_n)) *cost += 1.0;
  return raise(c);
}

// Each option block refuses or adds its costs, then the shared tests below add theirs. Costs
// accumulate, so one filler can be charged by several rules.
int objprepfun(QX_FILLARGS) {
  QX_FILLCTX;
  phrase* x = nullptr;
  // A hyphen passes freely. Other punctuation needs either a comma that closes the filler's first
  // left modifier, or a coordinated head that is not a preposition.
  if (punct && punct != stok::hyphen) {
    mod* m = nullptr;
    bool ok = punct == kComma && mfirstlmod(filler, &m, &x) && m->slotat == a_nadv && Npuncid(g, x->rb, kComma);
    if (!ok && (pos(hfea) == a_prep || !c.hh(a_cord))) return 0;
  }
  if (pos(hfea) == a_verb && nonloc_conjunct(g, sl, head, hfea)) return 0;
  if (c.fh(a_cord)) {
    int sep = Coordsep(g, filler);
    // This is a range test on the order of the stok values, so reordering them changes which
    // separators are charged.
    if (sep >= stok::sphyphen && sep <= stok::ndash) *cost += 3.0;
  }
  // Leaves before the shared tests, so a_na takes none of the costs or feature changes below.
  if (optat == a_na) return Satisfied(g, filler);
  if (optat == a_ing) {
    if (Headpos(g, head, a_subconj) && !c.fh(a_le4) && !citeis(head, L"for")) return 0;
    mod* o = innermost(filler->rmods);
    // An -ing word that can be an adjective, directly followed by its object, may really be
    // adjective plus noun, as in "by amusing children". The charge is 3.0 for an object without
    // left modifiers, and 1.0 for some others after "of".
    if (Headpos(g, filler, a_adj) && !c.fh(a_le1) && o && o->slotat == a_obj && o->optat == a_n) {
      if (!Hasffea(g, &o->fea, a_le1) && !rmodslotopt(filler, a_comp, a_p))
        *cost += 3.0;
      else if (!Hasffea(g, &o->fea, a_le3) && citeis(head, L"of"))
        *cost += 1.0;
    }
  } else if (optat == a_wh) {
    if (citeis(filler, L"if")) return 0;
    // lb is the position before the phrase, so lb + 1 is its first word.
    int lb = filler->lb + 1;
    if (chartcite(g, lb, L"whom") || chartcite(g, lb, L"which")) {
      phrase* m = nullptr;
      if (firstlmod(filler, &m) && citeis(m, L"which")) return 0;
      *cost += 2.0;
    } else if (pos(ffea) == a_adv && !c.fh(a_ri1)) {
      *cost += 2.0;
    }
  } else if (optat == a_p) {
    if (rmodph(filler, a_objprep, &x) && !(pos(x) == a_noun && !Hasffea(g, &x->fea, a_num))) return 0;
    if (posf(g, ffea, a_prep, a_nonlocp) && (citeis(head, L"from") || citeis(head, L"for"))) return 0;
  } else if (optat == a_n) {
    // A lone nominative is refused ("for he"), while a coordinated one is let through at a cost
    // ("between you and I").
    if (nounf(g, ffea, a_nom)) {
      if (!c.fh(a_cord)) return 0;
      *cost += 2.0;
    }
    bool bare = !c.fh(a_le1) && !c.fh(a_ri1);
    // A lone determiner with a count noun right after it probably belongs to that noun: "in that"
    // before "house".
    if (bare && Headpos(g, filler, a_det) && Rbnextpf(g, filler, a_noun, a_cn)) *cost += 2.0;
    if (!c.fh(a_le3) && c.fh(a_detr) && c.fh(a_sg)) *cost += 2.0;
    if (bare && Headpf(g, filler, a_verb, a_ving)) *cost += 1.0;
    if (citeis(filler, L"but")) {
      *cost += 2.0;
    } else if (nounf(g, ffea, a_tm)) {
      if (citeis(head, L"by")) *cost -= 2.0;
      Addffea(g, hfea, a_timepp);
    }
    if (c.hh(a_asprep) && Headpos(g, filler, a_adj) && !c.fh(a_le1)) *cost += 2.0;
    if (Headpos(g, head, a_adj) && !c.fh(a_le3) && !citeis(head, L"about") && !citeis(head, L"like") &&
        !citeis(head, L"past"))
      *cost += 2.0;
  }
  // Passes the wh feature up from a nominal object, so that "with whom" counts as a wh phrase
  // itself.
  if (c.fh(a_wh) && pos(ffea) != a_verb && pos(ffea) != a_adv && !firstsllmod(filler, a_whadv, nullptr) &&
      !c.hh(a_notwhpp))
    Addffea(g, hfea, a_wh);
  // "to" before an infinitive is rather the infinitive marker.
  int nx = head->head->wid + 1;
  if (citeis(head, L"to") && headpf_at(g, nx, a_verb, a_vinf) && !headpf_at(g, nx, a_noun, a_tonoun) &&
      !headpf_at(g, nx, a_adj, a_compar) && !headpf_at(g, nx, a_adj, a_toadj) &&
      (headpf_at(g, nx, a_verb, a_lcase) || !g->chart.lcseg)) {
    *cost += 2.0;
    // Adds to the charge above: a bare common noun that could be an infinitive, as in "to walk",
    // pays 2.0 + 1.5 = 3.5.
    if (punct != stok::hyphen && nounf(g, ffea, a_cn) && !c.fh(a_ri1) && !c.fh(a_le1)) *cost += 1.5;
  }
  phrase* r = nullptr;
  if (c.fh(a_comcord) && rmodph(filler, a_rconj, &r)) {
    phrase* l = nullptr;
    // In a comma pair without a real conjunction, a proper noun followed by a common noun and
    // closing punctuation reads as an apposition and costs 1.0. Other pairs cost 4.0 unless the
    // second part is marked a_goodap.
    if (nounf(g, &r->fea, a_cn) && !Hasffea(g, &r->fea, a_cord) && lmodph(filler, a_lconj, &l) &&
        nounf(g, &l->fea, a_propn) && Npuncrbd(g, r->rb))
      *cost += 1.0;
    else if (!Hasffea(g, &r->fea, a_goodap) &&
             (!Hasffea(g, &r->fea, a_cord) || citeis(r, L"(") || !Hasrealconj(g, r)))
      *cost += 4.0;
  } else if (citeis(filler, L";")) {
    *cost += 3.0;
  }
  return optat == a_ing ? eraise(c) : Satisfied(g, filler);
}

int sccompfun(QX_FILLARGS) {
  QX_FILLCTX;
  phrase* x = nullptr;
  if (punct == stok::hyphen) {
    // The hyphens must stand on both sides of the conjunction, as in "bigger-than-life".
    if (!c.fh(a_unitph) || !Npuncid(g, head->lb, stok::hyphen)) return 0;
  } else if (punct) {
    return 0;
  } else if (haslmod(filler, a_vnfvp)) {
    return 0;
  }
  if (optat == a_bfin) {
    if (c.fh(a_vsubj)) {
      if (c.fh(a_q)) {
        // Inverted order is accepted only after a comparative conjunction and with "do" or
        // "would": "than did his brother".
        if (!(c.hh(a_comparsc) && (senseis(filler, L"do1") || std::wcscmp(filler->head->lcword, L"would") == 0)))
          return 0;
        // The inversion asks nothing here, so the clause must not go on as a question.
        Delffea(g, ffea, a_q);
        *cost -= 1.0;
      }
      if (haslmodopt(filler, a_subj, a_thatc)) return 0;
      mod* m = nullptr;
      if (mfirstlmod(filler, &m, &x) && m->slotat == a_subj) {
        if (verbf(g, &m->fea, a_ving))
          *cost += 2.0;
        else if (c.hh(a_assc) && afterhead(g, x, L"as"))
          *cost += 1.0;
      }
    } else {
      // A clause without a subject needs a comparative conjunction: "than was expected".
      if (!c.hh(a_comparsc)) return 0;
      if (verbf(g, ffea, a_ven) && c.hh(a_assc) && afterhead(g, filler, L"as")) *cost += 1.0;
      if (!c.fh(a_le1)) {
        // These three tests add up: a bare word after an a_assc head that fits them all pays 2.0 +
        // 1.0 + 2.0 = 5.0.
        if (Headpf(g, filler, a_verb, a_ven) && !hasrmod(filler, a_obj)) *cost += 2.0;
        if (Headpos(g, filler, a_adj) && Rbnextpos(g, filler, a_noun)) *cost += 1.0;
        if (c.hh(a_assc) && !c.fh(a_ri1) && Headpos(g, filler, a_adv)) *cost += 2.0;
      }
    }
    if (citeis(filler, L";") && rmodph(filler, a_rconj, &x) && !Hasrealconj(g, x)) *cost += 3.0;
    if (haslmod(filler, a_vadjp)) *cost += 2.0;
  } else if (optat == a_n) {
    // Where the head can also be a preposition, the noun is left to objprepfun.
    if (Headpos(g, head, a_prep)) return 0;
    if (!c.hh(a_thansc)) *cost += 2.0;
  } else if (optat == a_a) {
    if (c.hh(a_assc)) {
      *cost += 1.0;
      if (afterhead(g, filler, L"as")) *cost += 2.0;
    }
  } else if (optat == a_p) {
    if (Headpos(g, head, a_verb) && !citeis(head, L"except") && !citeis(head, L"while")) return 0;
  } else if (optat == a_en) {
    if (Isa0(g, filler, L"supportw")) return 0;
    if (rmodslotopt(filler, a_subj, a_agent)) *cost -= 2.0;
    if (c.hh(a_assc) && afterhead(g, filler, L"as")) *cost += 1.0;
  } else if (optat == a_ing) {
    // Long participle clauses pay for each word over ten: a width of 15 costs 0.2 * 5 = 1.0.
    if (width(filler) > 10) *cost += 0.2 * (width(filler) - 10);
  }
  if (c.fh(a_comcord)) {
    if (!Hasrealconj(g, filler)) {
      if (!(optat == a_n && rmodph(filler, a_rconj, &x) && pos(x) == a_verb)) return 0;
      if (head->lb == 0) *cost += 1.0;
    } else {
      mod* r = filler->rmods ? static_cast<mod*>(filler->rmods->p) : nullptr;
      if (r && Hasffea(g, &r->fea, a_comcord) && !Hasrealconj(g, r->ph)) *cost += 2.0;
    }
  }
  // Before an adjective, "so" or "as" is more likely a degree word: "as big".
  if ((citeis(head, L"so") || citeis(head, L"as")) && headpos_at(g, head->head->wid + 1, a_adj)) *cost += 1.0;
  if (citeis(head, L"if")) {
    // "if" takes a pronoun that is not personal, as in "if anything", and no other noun phrase.
    if (optat == a_n && !(nounf(g, ffea, a_pron) && !nounf(g, ffea, a_perspron))) return 0;
    if (Lastw(g, filler, L"then")) *cost += 2.0;
  } else if (optat == a_en) {
    // Reached only when the head is not "if"; after "if" a participle goes through the common
    // return below.
    return satisfill(g, a_en, filler, nullptr, cost);
  }
  return c.hh(a_comparsc) ? satorfill(g, filler) : Satisfied(g, filler);
}

int tocompfun(QX_FILLARGS) {
  QX_FILLCTX;
  phrase* x = nullptr;
  if (c.fh(a_cord)) {
    if (c.fh(a_comcord) && rmodph(filler, a_rconj, &x) && !Hasrealconj(g, x))
      *cost += 5.0;
    else if (citeis(filler, L";"))
      *cost += 4.0;
  }
  // Supporting "do" has no infinitive, so "to do go" is refused.
  if (senseis(filler, L"do1") && hasrmod(filler, a_auxcomp)) return 0;
  if (punct && !(punct == stok::hyphen && c.fh(a_unitph))) return 0;
  return raise(c);
}

int thatcompfun(QX_FILLARGS) {
  QX_FILLCTX;
  // No punctuation test or cost is applied here; raise alone decides.
  return raise(c);
}

int forcompfun(QX_FILLARGS) {
  if (punct) return 0;
  return satorfill(g, filler);
}

int subinfcompfun(QX_FILLARGS) {
  phrase* x = nullptr;
  if (Hasffea(g, ffea, a_comcord) && rmodph(filler, a_rconj, &x) && !Hasffea(g, &x->fea, a_cord)) *cost += 2.0;
  if (punct) return 0;
  return Satisfied(g, filler);
}

int vextrafun(QX_FILLARGS) {
  if (punct) return 0;
  phrase *s = nullptr, *p = nullptr, *a = nullptr;
  // The subject may stand on either side of the verb, which covers questions such as "is it said
  // that".
  if (!((lmodph(head, a_subj, &s) || rmodph(head, a_subj, &s)) && citeis(s, L"it"))) return 0;
  if (!rmodph(head, a_pred, &p)) {
    if (!rmodph(head, a_auxcomp, &a)) return 0;
    if (!rmodph(a, a_pred, &p)) {
      phrase* b = nullptr;
      // The predicate is sought on the head, then through one auxiliary complement, then two: "it
      // may have been said" goes from "may" to "have" to "been". A longer chain is refused.
      if (!rmodph(a, a_auxcomp, &b) || !rmodph(b, a_pred, &p)) return 0;
    }
  }
  // A participle qualifies when its object slot can still take a finite or "that" clause, as in
  // "it is said that". Otherwise the predicate must be a preposition or an a_advnoun noun.
  bool clause = verbf(g, &p->fea, a_ven) &&
                (eslotopt(p, a_obj, a_fin) || eslotopt(p, a_obj, a_thatc) || eslotopt(p, a_obj, a_ft));
  if (!clause && pos(p) != a_prep && !nounf(g, &p->fea, a_advnoun)) return 0;
  *cost -= 2.0;
  return Satisfied(g, filler);
}

}  // namespace qx
