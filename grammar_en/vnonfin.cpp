// The verb adjuncts around participles and gerunds: infinitive and
// participle phrases, a determiner or possessive before a gerund, and a
// noun compounded with a participle or gerund.
#include <cwchar>

#include "base/chart.h"
#include "base/feas.h"
#include "base/list.h"
#include "grammar_en/ensyn.h"
#include "grammar_en/fillctx.h"
#include "grammar_en/fillers.h"
#include "parser/access.h"
#include "parser/modacc.h"
#include "parser/punct.h"
#include "parser/slotacc.h"

namespace qx {

using namespace enf;

namespace {

// Guards chart lookups at computed positions, such as the word after a head that is itself the
// last word.
bool inrange(sgh* g, int p) { return p >= 1 && p <= g->chart.nwords; }
// The last word of p has a reading with that citation form.
bool lastcite(sgh* g, const phrase* p, cst w) { return inrange(g, p->rb) && chartcite(g, p->rb, w); }
mod* innermost(const list* l) {
  if (!l) return nullptr;
  while (l->next) l = l->next;
  return static_cast<mod*>(l->p);
}
// A "-" token right before F (F not at the segment start).
bool dashbefore(sgh* g, const phrase* F) { return F->lb > 0 && Npuncid(g, F->lb, stok::hyphen); }
// Some punctuation token right before F.
bool puncbefore(sgh* g, const phrase* F) { return F->lb > 0 && g->chart.after[F->lb]; }
// The first punctuation token after word b is an apostrophe.
bool apostafter(sgh* g, int b) {
  // The bound check comes before the array read, so a position off the chart counts as no
  // apostrophe.
  list* l = b >= 0 && b < kChartPos ? g->chart.after[b] : nullptr;
  if (!l) return false;
  const token* t = static_cast<const token*>(l->p);
  cst w = t ? t->word : nullptr;
  return w && (std::wcscmp(w, L"'") == 0 || std::wcscmp(w, L"\u2019") == 0);
}

}  // namespace

// Works in stages: charges for the option, then for the side and its punctuation, then for nested
// phrases, and last the check for unfilled slots. Charges from different stages add up.
int vnfvpfun(sgh* g, int side, int punct, slot* sl, int optat, term*, int oblig, phrase* filler, phrase* head,
             feaset* ffea, feaset* hfea, phrase**, list** lmods, list** rmods, list** slots, list** added,
             double* cost, double*) {
  Fillctx c{g, side, punct, sl, optat, oblig, filler, head, ffea, hfea, lmods, rmods, slots, added, cost};
  phrase* x = nullptr;
  // The head's outermost right modifier, null when there is none, so each use tests it first.
  mod* r = head->rmods ? static_cast<mod*>(head->rmods->p) : nullptr;
  int after = filler->head->wid + 1;
  if (optat == a_inf) {
    if (side && !punct) {
      // In "want to go" the infinitive belongs in the verb's own slot, so it may not come in as an
      // adjunct too.
      if (eslotopt(head, a_comp, a_inf) || eslotopt(head, a_obj, a_inf)) return 0;
      if (!c.hh(a_ri1) && head->head->sense && std::wcscmp(head->head->sense, L"have_perf") == 0) return 0;
      if (Prevopt(g, filler, a_inf)) *cost += 2.0;
    }
    // In "went to work" the word after "to" may be a noun, and a verb with a slot for "to" makes
    // that reading likelier.
    if (side && inrange(g, after) && Wordpos(g, after, a_noun) && hasprepslot(head, L"to")) *cost += 2.0;
    if (!side && rmodph(filler, a_tocomp, &x) && Hasffea(g, &x->fea, a_comcord)) *cost += 1.0;
    if (!punct && r && r->slotat == a_pred && pos(&r->fea) == a_noun) *cost += 1.0;
  } else if (optat == a_ing) {
    // Right after "be", or where a preposition still needs its object, the -ing form has a closer
    // use than adjunct.
    if (side && !punct && (eobslot(head, a_objprep) || (!c.fh(a_le1) && lastcite(g, head, L"be")))) return 0;
    if (side && punct == kComma && r && verbf(g, &r->fea, a_ving)) *cost += 1.0;
    if (side && verbf(g, ffea, a_npref)) *cost += 1.0;
    if (!side && punct != kComma) {
      if (!c.hh(a_vsubj)) return 0;
      *cost += 1.0;
    }
    if (c.hh(a_ving)) {
      *cost += 2.0;
      if (punct == kComma && !c.hh(a_ri1) && !c.fh(a_le1)) *cost += 2.0;
    }
    if (citeis(filler, L"be") && !c.fh(a_ri1)) *cost += 5.0;
    // For a form that is also a noun, like "building", standing alone costs 1.0. With a_ri1 it
    // costs 3.0 if the next word can be a count noun and nothing otherwise.
    if (Headpos(g, filler, a_noun) && !c.fh(a_le1)) {
      if (c.fh(a_ri1))
        *cost += (inrange(g, after) && Wordpf(g, after, a_noun, a_cn)) ? 3.0 : 0.0;
      else
        *cost += 1.0;
    }
  } else if (optat == a_en) {
    // Without a comma a past participle phrase can only follow its verb.
    if (punct != kComma) {
      if (!side) return 0;
      if (!punct) {
        if (eobslot(head, a_objprep) || (!c.fh(a_le1) && lastcite(g, head, L"be")) ||
            (c.hh(a_ving) && !c.hh(a_ri1)))
          return 0;
        if (citeis(head, L"be")) *cost += 2.0;
      }
      *cost += c.hh(a_ri1) ? 2.0 : 1.0;
      if (!c.fh(a_le1) && Rbpos(g, head, a_adv)) *cost += 3.0;
    } else if (side && c.hh(a_vpast) && c.fh(a_vpast) && !c.fh(a_ri1)) {
      *cost += 1.0;
    }
    // A subject filled by an agent phrase, as in "written by her", is strong evidence for the
    // participle.
    if (rmodslotopt(filler, a_subj, a_agent) && !eprepopt(filler, L"by")) *cost -= 2.0;
    if (!side) {
      if (c.hh(a_vfin) && !c.hh(a_vsubj)) *cost += 3.0;
      if (c.hh(a_ving) && !c.hh(a_le1)) *cost += 2.0;
    }
  }
  if (!side) {
    if ((optat == a_ing || optat == a_en) && dashbefore(g, filler)) *cost += 5.0;
    if (!c.hh(a_vsubj)) {
      if (punct != kComma) {
        if (!punct && dashbefore(g, filler)) return 0;
        *cost += 1.0;
      }
      // Adds to the charge above: before a clause with no subject, a phrase with no comma after it
      // and no punctuation before it pays 2.0 in all.
      if (filler->lb >= 1 && !puncbefore(g, filler)) *cost += 1.0;
    }
  } else {
    // Same rule and price as open_comma in vadjunct.cpp.
    if (punct == kComma && !Npuncid(g, filler->rb, kComma) && filler->rb < g->chart.nwords &&
        Rcommafree(g, head, filler))
      *cost += 4.0;
    if (punct == stok::hyphen) {
      *cost += 1.0;
      // A dash on both sides comes to 3.0, a dash only before the head side to 1.0.
      if (dashbefore(g, filler)) *cost += 2.0;
    }
    if (r && r->slotat == a_vnfvp) *cost += 1.0;
  }
  mod* in = innermost(filler->rmods);
  // One participle phrase directly inside another is refused when it is the innermost right
  // modifier; farther out it only costs 2.0.
  if (in && in->slotat == a_vnfvp) return 0;
  if (hasrmod(filler, a_vnfvp)) *cost += 2.0;
  if (haslmod(filler, a_vprep)) *cost += 3.0;
  if (hasrmod(filler, a_vsubconj)) *cost += 2.0;
  Addffea(g, hfea, side ? a_vlast : a_le2);
  if (optat == a_en) {
    slot* ext = nullptr;
    if (!satisfill(g, a_en, filler, &ext, cost)) return 0;
    // One slot may stay open, reported in ext, but not the subject or the object of a preposition.
    // A null ext means nothing is missing.
    return !ext || (ext->slotat != a_objprep && ext->slotat != a_subj);
  }
  return Satisfied(g, filler);
}

// Accepts genitive nouns, possessive determiners, "the" and "no" before a gerund, and refuses
// other fillers.
int vdetfun(sgh* g, int side, int punct, slot*, int optat, term*, int, phrase* filler, phrase* head, feaset* ffea,
            feaset* hfea, phrase**, list**, list**, list**, list**, double* cost, double*) {
  if (optat == a_n) {
    if (nounf(g, ffea, a_gen)) {
      // A common noun in the genitive needs a_le2, which a proper noun such as "John's" does not.
      if (!nounf(g, ffea, a_propn) && !Hasffea(g, ffea, a_le2)) return 0;
      Addffea(g, hfea, a_le3);
    } else {
      cst w = filler->head->lcword;
      size_t n = w ? std::wcslen(w) : 0;
      // The plural genitive "boys'" is a plain plural in s with an apostrophe token after it.
      // Without that token the noun is refused, and with it a_gen is added here.
      if (Hasffea(g, ffea, a_ri1) || !nounf(g, ffea, a_pl) || !n || w[n - 1] != L's' ||
          !apostafter(g, filler->rb))
        return 0;
      Addffea(g, ffea, a_gen);
      Addffea(g, hfea, Hasffea(g, ffea, a_le3) ? a_le3 : a_le2);
    }
    *cost -= 0.5;
  } else if (posf(g, ffea, a_det, a_possdet)) {
    *cost -= 1.0;
  } else if (posf(g, ffea, a_det, a_the)) {
    // vprepfun reads this a_le4 to favour "of" after the gerund.
    Addffea(g, hfea, a_le4);
    Addffea(g, hfea, a_gerund);
  } else if (!citeis(filler, L"no")) {
    return 0;
  }
  if (punct) return 0;
  return Satisfied(g, filler);
}

// Joins a noun to the participle or gerund it is compounded with, as in "snow-covered". The head
// must have one of these two readings.
int vnounfun(sgh* g, int side, int punct, slot*, int, term*, int, phrase* filler, phrase* head, feaset* ffea,
             feaset* hfea, phrase**, list**, list**, list**, list**, double* cost, double*) {
  bool ven = verbf(g, hfea, a_ven);
  if (!ven) {
    if (!verbf(g, hfea, a_ving)) return 0;
    if (!punct && Headopt(g, filler, a_ing)) return 0;
    Addffea(g, hfea, a_gerund);
  } else if (!punct && Headopt(g, filler, a_en)) {
    return 0;
  }
  // A comma is refused for both forms. A hyphen earns 1.0 and everything else pays 5.0 below, so
  // "man-eating" comes out 6.0 cheaper than the same pair without the hyphen.
  if (!(ven && !punct)) {
    if (punct == kComma) return 0;
    if (punct == stok::hyphen) *cost -= 1.0;
  }
  if (punct != stok::hyphen) *cost += 5.0;
  if (!Satisfied(g, filler)) return 0;
  return satorfill(g, head);
}

}  // namespace qx
