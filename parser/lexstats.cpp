// After the multiword builder: the treebank filter and the two lexical
// statistics that bias attachment (per word frame) and word choice (cost).
#include "base/atname.h"
#include "base/atom.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/records.h"
#include "base/region.h"
#include "base/sgh.h"
#include "base/wstr.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"
#include "parser/parser.h"
#include "parser/pwchart.h"
#include "parser/pwords.h"

namespace qx {

namespace {


// A negative tbpos means that the word has no tag, and its readings stay; conjunction readings
// stay whatever the tag. The pointer at holds the address of the link, so a dropped reading is cut
// out in place and the next one is tested without a step.
void treebank(sgh* g) {
  for (int n = 1; n <= cw_n(g); ++n)
    for (list** at = cw_wphs(g, n); *at;) {
      phrase* p = ph(*at);
      int wid = p->head->wid;
      int tb = wid >= 0 && wid < kNetNodes ? pnet(g)->tbpos[wid] : -1, pos = feapos(&p->fea);
      if (tb >= 0 && pos != tb && pos != a_conj) *at = (*at)->next;
      else at = &(*at)->next;
    }
}

// The pieces of a lexicon entry's values, blank-separated, in order.
list* pieces(sgh* g, cst key, lexicon* lex) {
  // The values run together into one list, so the groups of four or two that the callers read are
  // counted across value boundaries.
  list *head = nullptr, **tail = &head;
  for (list* v = llooklex(g, key, lex); v; v = v->next)
    for (list* w = Sepst(PR(g), SR(g), v->s, L" \t"); w; w = w->next) {
      *tail = Mklist(PR(g), w->s, nullptr);
      tail = &(*tail)->next;
    }
  return head;
}

// With a_nadj the option does not matter; with a_nobj and a_aobj the statistic also counts when
// the lookup of the option gave 0.
int counts_for_noun(int slotat, cst opt, int optatom) {
  static const int kSlots[] = {a_subj, a_obj, a_iobj, a_comp, a_nnoun, a_nobj, -1};
  if (memintar(slotat, kSlots) && weqs(opt, "n")) return 1;
  if (slotat == a_nadj) return 1;
  return (slotat == a_nobj || slotat == a_aobj) && !optatom;
}

void attachstats(sgh* g, lexicon* lex) {
  float weight = pst(g) ? pst(g)->statweight : 0.1f;
  list* cits = nullptr;
  // Collected over the whole segment first, because a statistic is kept only if its filler word
  // occurs there as a citation form, on either side of the word.
  for (int n = 1; n <= cw_n(g); ++n)
    for (list* l = *cw_wphs(g, n); l; l = l->next) cits = Mklist(PR(g), ph(l)->head->cit, cits);
  for (int n = 1; n <= cw_n(g); ++n)
    for (list* l = *cw_wphs(g, n); l; l = l->next) {
      phrase* p = ph(l);
      int pos = feapos(&p->fea);
      cst cit = p->head->cit;
      if (!(pos == a_noun || pos == a_verb || pos == a_adj || pos == a_adv) || !cit || wstpbrk(cit, " -/")) continue;
      list* v = pieces(g, cit, lex);
      if (!v) continue;
      wfstat *head = nullptr, **tail = &head;
      // Each statistic takes four pieces: slot, option, filler word and number. An incomplete
      // group at the end is ignored. A number of 20 with a weight of 0.1 is stored as 2.0.
      for (; v && v->next && v->next->next && v->next->next->next; v = v->next->next->next->next) {
        int slotat, optat;
        if (!lookat(g, v->s, &slotat)) continue;
        int optatom = lookat(g, v->next->s, &optat);
        if (pos == a_noun && !counts_for_noun(slotat, v->next->s, optatom)) continue;
        if (!stmember(v->next->next->s, cits)) continue;
        wfstat* s = rnew<wfstat>(PR(g));
        *s = {slotat, v->next->s, v->next->next->s, static_cast<float>(sttoi(v->next->next->next->s)) * weight,
              nullptr};
        *tail = s;
        tail = &s->next;
      }
      p->head->stats = head;
    }
}

// The pieces are pairs of part of speech and number. A number of 5 under the reading's own part of
// speech lowers its cost by 0.5, and a repeated pair lowers it again.
void wordweights(sgh* g, lexicon* lex) {
  for (int n = 1; n <= cw_n(g); ++n)
    for (list* l = *cw_wphs(g, n); l; l = l->next) {
      phrase* p = ph(l);
      cst posname = atint_st(g, feapos(&p->fea));
      for (list* v = pieces(g, p->head->cit, lex); v && v->next; v = v->next->next)
        if (std::wcscmp(v->s, posname) == 0) p->cost -= sttof(v->next->s) / 10;
    }
}

}  // namespace

// The treebank filter goes first, so that dropped readings give attachstats no citation forms and
// are not weighted. A step without its flag or its data is skipped.
void lexstats(sgh* g) {
  LexSession* ls = lexsession(g);
  if (sgflag(g, SG_usesgtb) && pnet(g)) treebank(g);
  if (sgflag(g, SG_uselexstat) && ls && ls->lexstat) attachstats(g, ls->lexstat);
  if (sgflag(g, SG_uselexwstat) && ls && ls->lexwstat) wordweights(g, ls->lexwstat);
}

}  // namespace qx
