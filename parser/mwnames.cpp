// Capitals in the multiword builder: capitalised words made proper nouns,
// capitalised readings of ordinary words dropped inside a sentence, and
// runs of capitalised words joined into one proper-name phrase.
#include "base/atname.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/records.h"
#include "base/region.h"
#include "base/term.h"
#include "base/wstr.h"
#include "morph/wordphrase.h"
#include "parser/multiword.h"
#include "parser/access.h"
#include "parser/parser.h"
#include "parser/pwchart.h"
#include "parser/filltest.h"
#include "parser/pwords.h"
#include "base/sgh.h"
#include "base/tokrec.h"

namespace qx {

namespace {

inline int capbeg(const phrase* p) { return p->head->word && Lizupper(p->head->word[0]); }
inline int fromsym(const phrase* p) { return p->head->toktype == symtok; }

// Two things must hold: no white space stands before the word, and a quote token is among the
// tokens after position p - 1.
int gluedquote(sgh* g, int p) {
  token* t = cw_tok(g, p);
  if (!t || (t->spword && qx_iswspace(t->spword[0]))) return 0;
  for (list* l = cw_after(g, p - 1); l; l = l->next)
    if (static_cast<token*>(l->p)->type == quotetok) return 1;
  return 0;
}

// A word at the start, or glued to a quote, becomes a proper noun only when
// it stands alone and reads as a noun, an adjective or a gerund.
int leavestart(sgh* g, int p) {
  int n = cw_n(g);
  // Before the last position, a token after the word or a next word that fails badpropnize leaves
  // it alone, so it converts only directly in front of another convertible word.
  if (p < n && (cw_after(g, p) || badpropnize(g, p + 1))) return 1;
  for (list* l = *cw_wphs(g, p); l; l = l->next) {
    int pos = feapos(&ph(l)->fea);
    if (pos != a_noun && pos != a_adj && !(pos == a_verb && Hasffea(g, &ph(l)->fea, a_ving))) return 1;
  }
  return 0;
}

// An existing proper-noun reading wins and becomes the only one. Otherwise a new reading is built,
// and it takes over the extra terms of the last common-noun reading; if none can be built the list
// stays as it was.
void convert(sgh* g, int p) {
  phrase* lastcn = nullptr;
  for (list* l = *cw_wphs(g, p); l; l = l->next) {
    if (isnounf(g, ph(l), a_propn)) {
      cw_only(g, p, ph(l));
      return;
    }
    if (isnounf(g, ph(l), a_cn)) lastcn = ph(l);
  }
  phrase* r = specwph(g, p, L"(propn sgpl notfnd)");
  if (!r) return;
  if (lastcn) r->extra = r->head->extra = lastcn->extra;
  cw_only(g, p, r);
}

}  // namespace

void propnconvert(sgh* g) {
  // Left to right matters: badpropnize may look at the first reading of p - 1, which by then has
  // already been converted.
  for (int p = 1; p <= cw_n(g); ++p) {
    if (badpropnize(g, p)) continue;
    if ((p == 1 || gluedquote(g, p)) && leavestart(g, p)) continue;
    convert(g, p);
  }
}

void midcaps(sgh* g) {
  for (int p = 2; p <= cw_n(g); ++p) {
    list* om = wchart(g)->omarkup[p];
    int quoted = 0;
    for (; om && !quoted; om = om->next) quoted = static_cast<token*>(om->p)->type == quotetok;
    // A word that has a quote both in its opening markup and among the tokens after p - 1 keeps
    // its capitalised readings.
    if (quoted)
      for (list* l = cw_after(g, p - 1); l; l = l->next)
        if (static_cast<token*>(l->p)->type == quotetok) goto next;
    {
      list** at = cw_wphs(g, p);
      while (*at) {
        phrase* r = ph(*at);
        // Only one-word readings go, those with a capital in the text but a lower-case citation
        // form, as "House" cited as "house"; a multiword ending here has a smaller lb and stays.
        if (r->lb == p - 1 && capbeg(r) && r->head->cit && Lizlower(r->head->cit[0])) *at = (*at)->next;
        else at = &(*at)->next;
      }
      if (!*cw_wphs(g, p))
        if (phrase* r = specwph(g, p, L"(propn)")) cw_only(g, p, r);
    }
  next:;
  }
}

namespace {

// The pieces of a run being joined, leftmost last.
struct Run {
  // The rightmost phrase of the run. It is not among the pieces, and it gives the joined phrase
  // its slots, costs and token id.
  phrase* anchor;
  phrase* pieces[kMaxWords];
  int np = 0;
  int gender = 0;  // 1 masculine, 2 feminine (the leftmost piece decides)
  int little = 0;  // a little word was joined
  int content = 0; // a piece other than a little word was joined
};

// Walks the pieces from the highest index down, which is surface order, then adds last. With
// pieces "Sky", "Big" and last "Ranch" it builds "Big", "Big Sky", "Big Sky Ranch"; no space is
// put before the first part.
st joinfield(sgh* g, const Run& r, st wordframe::*field, st last) {
  st s = emptyst();
  for (int k = r.np - 1; k >= 0; --k) s = Stcn(SR(g), {s, s[0] ? L" " : L"", r.pieces[k]->head->*field});
  return Stcn(SR(g), {s, s[0] ? L" " : L"", last});
}

// Gender 0 leaves the terms alone. Otherwise the opposite gender is removed before the run's own
// is added, so the anchor's gender cannot contradict that of the given name.
term* setgender(sgh* g, term* l, int gender) {
  if (!gender) return l;
  if (!amember(a_h, l)) l = Adterm(PR(g), l, A_t(PR(g), a_h));
  l = Aremove(PR(g), gender == 1 ? a_f : a_m, l);
  return Adterm1(PR(g), l, A_t(PR(g), gender == 1 ? a_m : a_f));
}

// The joined phrase over the run; it becomes the whole list of the anchor.
void joinrun(sgh* g, Run& r, int noungroup) {
  phrase* a = r.anchor;
  wordframe* w = a->head;
  Addffea(g, &w->fea, a_glom);
  Addffea(g, &a->fea, a_glom);
  if (!noungroup) w->extra = setgender(g, w->extra, r.gender);
  // The glom feature is set on the anchor before this copy so that the joined phrase has it too;
  // the changes below touch only the copy.
  feaset fs = w->fea;
  if (noungroup && r.little) Addffea(g, &fs, a_pl);
  Delffea(g, &fs, a_cn);
  Addffea(g, &fs, a_propn);
  if (noungroup) Addffea(g, &fs, a_sg);
  phrase* left = r.pieces[r.np - 1];
  st cit = joinfield(g, r, &wordframe::word, w->cit);
  st sense = joinfield(g, r, &wordframe::sense, w->sense);
  span* sp = w->sp;
  // The span runs from the start of the leftmost piece to the end of the anchor; if either is
  // missing, the anchor's own span is kept.
  if (left->head->sp && w->sp) {
    sp = rnew<span>(PR(g));
    *sp = {left->head->sp->sline, left->head->sp->scol, w->sp->eline, w->sp->ecol};
  }
  wordframe* nw = mkwordframe(g, w->wid, w->toktype, w->tokid, joinfield(g, r, &wordframe::word, w->word),
                              joinfield(g, r, &wordframe::lcword, w->lcword), cit, Mklist(PR(g), cit, nullptr),
                              w->cit, sense, S_t(PR(g), SR(g), sense), &fs, w->extra, nullptr, sp, left->lb, w->rb,
                              w->omarkup, w->cmarkup, nullptr);
  phrase* j = mkphrase(g, nw, &fs, w->extra, a->slots, nullptr, nullptr, 0.0, a->cost, a->sizecost, left->lb, a->rb);
  cw_only(g, a->rb, j);
  // Lists are indexed by right boundary. With left->lb 2 and a->rb 5 the joined phrase sits alone
  // at 5, and positions 3 and 4 are emptied.
  for (int p = left->lb + 1; p < a->rb; ++p) *cw_wphs(g, p) = nullptr;
}

int istitleword(sgh* g, const phrase* p) { return gops(g).ishumtitle(g, p->head->word); }
int isamp(sgh* g, const phrase* p) { return weqs(p->head->cit, "&") || weqs(p->head->cit, "of"); }

// A proper-noun reading that may stand in a name.
int namepiece(sgh* g, const phrase* q) {
  return isnounf(g, q, a_propn) && !Hasffea(g, &q->fea, a_tm) && Hasffea(g, &q->fea, a_sg) && !istitleword(g, q);
}

// Without lcseg capitals tell little, so the position must have a single reading and that one must
// qualify; with lcseg the first qualifying reading is taken. The list must not be empty.
phrase* anchorof(sgh* g, int i) {
  list* l = *cw_wphs(g, i);
  if (!wchart(g)->lcseg && l->next) return nullptr;
  for (; l; l = l->next) {
    phrase* r = ph(l);
    if (isnounf(g, r, a_propn) && !Hasffea(g, &r->fea, a_tm) && !istitleword(g, r)) return r;
    if (!wchart(g)->lcseg) return nullptr;
  }
  return nullptr;
}

phrase* pieceat(sgh* g, int j) {
  list* l = *cw_wphs(g, j);
  int lc = wchart(g)->lcseg;
  if (!lc) return !l->next && namepiece(g, ph(l)) ? ph(l) : nullptr;
  for (; l; l = l->next) {
    phrase* q = ph(l);
    if (namepiece(g, q)) return q;
    phrase* prev = j >= 3 ? cw_first(g, j - 1) : nullptr;
    // With SG_captoprop "&" or "of" is let through as a link, but only when the first reading to
    // its left is a proper noun.
    if (sgflag(g, SG_captoprop) && isamp(g, q) && prev && isnounf(g, prev, a_propn)) return q;
  }
  return nullptr;
}

// One anchor of the capitalised-name pass; answers the next anchor.
int capname(sgh* g, int i) {
  phrase* f = cw_first(g, i);
  if (!f || !(capbeg(f) || fromsym(f)) || (f->head->cit && f->head->cit[0] && allchr(f->head->cit, '*')))
    return i - 1;
  Run r;
  r.anchor = anchorof(g, i);
  if (!r.anchor) return i - 1;
  // The anchor's left boundary is also the position where its left neighbour ends, so the walk
  // goes from each phrase to its lb.
  int j = r.anchor->lb;
  while (j >= 1 && *cw_wphs(g, j)) {
    phrase* first = cw_first(g, j);
    if (!capbeg(first) && !fromsym(first) && !(sgflag(g, SG_captoprop) && isamp(g, first))) break;
    phrase* q = pieceat(g, j);
    if (!q) break;
    if (list* a = cw_after(g, j)) {
      // A token between two words ends the run, except a comma directly before an anchor that is a
      // ctitle or ntitle.
      int ok = static_cast<token*>(a->p)->id == stok::comma && j == r.anchor->lb &&
               (Isa1(g, r.anchor, L"ctitle") || Isa1(g, r.anchor, L"ntitle"));
      if (!ok) break;
    }
    r.pieces[r.np++] = q;
    if (Sttmember(g, L"gname", q->head->extra)) {
      // Set anew for each piece, also back to 0, so the last piece taken, the leftmost, decides.
      r.gender = Sttmember(g, L"m", q->head->extra) ? 1 : Sttmember(g, L"f", q->head->extra) ? 2 : 0;
    } else {
      r.gender = 0;
    }
    if (j < r.anchor->lb) *cw_wphs(g, j) = nullptr;
    j = q->lb;
  }
  if (!r.np) return r.anchor->lb;
  joinrun(g, r, /*noungroup=*/0);
  return j;
}

}  // namespace

void capnames(sgh* g) {
  // Each call answers a position below i, so the loop ends; position 1 has no left neighbour to
  // join.
  for (int i = cw_n(g); i >= 2;) i = capname(g, i);
}

namespace {

// A proper noun anywhere in the list is preferred to an earlier noun of another kind.
phrase* groupanchor(sgh* g, int i) {
  phrase* any = nullptr;
  for (list* l = *cw_wphs(g, i); l; l = l->next) {
    if (isnounf(g, ph(l), a_propn)) return ph(l);
    if (!any && feapos(&ph(l)->fea) == a_noun) any = ph(l);
  }
  return any;
}

phrase* grouppiece(sgh* g, int j) {
  phrase* first = cw_first(g, j);
  phrase* prev = j >= 3 ? cw_first(g, j - 1) : nullptr;
  if (isamp(g, first) && prev && capbeg(prev)) return first;
  if (!capbeg(first)) return nullptr;
  phrase* piece = nullptr;
  for (list* l = *cw_wphs(g, j); l; l = l->next) {
    phrase* q = ph(l);
    int pos = feapos(&q->fea);
    // At position 1 a single reading other than an adjective or a non-numeral noun rejects the
    // word, and an adjective, though tolerated, is not itself chosen as the piece.
    if (j == 1 && !((pos == a_noun && !Hasffea(g, &q->fea, a_num)) || pos == a_adj)) return nullptr;
    if (!piece && ((pos == a_noun && !Hasffea(g, &q->fea, a_pron)) || (j > 1 && pos == a_adj))) piece = q;
  }
  return piece;
}

// One anchor of the noun-group pass; answers the next anchor (0 ends the
// pass).
int capgroup(sgh* g, int i) {
  phrase* f = cw_first(g, i);
  if (!f || !capbeg(f)) return i - 1;
  Run r;
  r.anchor = groupanchor(g, i);
  if (!r.anchor) return i - 1;
  cst aw = r.anchor->head->word;
  // For a proper-noun anchor whose second letter is lower case, the common-noun readings over the
  // same stretch are dropped; if it begins the segment, the pass ends.
  if (Hasffea(g, &r.anchor->fea, a_propn) && aw && aw[0] && Lizlower(aw[1])) {
    if (r.anchor->lb == 0) return 0;
    list** at = cw_wphs(g, i);
    while (*at) {
      phrase* q = ph(*at);
      if (q != r.anchor && isnounf(g, q, a_cn) && q->lb == r.anchor->lb) *at = (*at)->next;
      else at = &(*at)->next;
    }
  }
  int j = r.anchor->lb;
  if (j < 1 || cw_after(g, j) || !*cw_wphs(g, j)) return j;
  while (j >= 1 && *cw_wphs(g, j)) {
    phrase* q = grouppiece(g, j);
    if (!q) break;
    r.pieces[r.np++] = q;
    if (isamp(g, q)) r.little = 1;
    else r.content = 1;
    if (j < r.anchor->lb) *cw_wphs(g, j) = nullptr;
    j = q->lb;
    if (j < 1 || cw_after(g, j)) break;
  }
  // Little words alone make no group: at least one other piece is needed before anything is
  // joined.
  if (!r.content) return j;
  joinrun(g, r, /*noungroup=*/1);
  return j;
}

}  // namespace

void capnoungroups(sgh* g) {
  if (!wchart(g)->lcseg || cw_n(g) < 2) return;
  for (int i = cw_n(g); i >= 2;) i = capgroup(g, i);
}

}  // namespace qx
