// Capitalisation tests of words, phrase heads and runs of words. Every
// class and case answer comes from the engine's own character tables, so a
// host's setlocale never changes which words count as capitalised.
#include "base/atname.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/records.h"
#include "base/wstr.h"
#include "parser/access.h"
#include "parser/parser.h"
#include "parser/pwchart.h"
#include "parser/punct.h"
#include "parser/pwords.h"
#include "base/tokrec.h"

namespace qx {

namespace {

// Words that may stand inside a capitalised name without a capital.
const wchar_t* const kNameLittle[] = {L"&",  L"and", L"of", L"for", L"the", L"de", L"de la", L"du",
                                      L"la", L"le",  L"il", L"van", L"von", L"y",  L""};

// The build picks the uppercase test here; caphead goes through it, while upprpn calls qx_iswupper
// directly.
int isupc(int c) {
#ifdef QX_SRC_ES
  return Lizupper(c);
#else
  return qx_iswupper(c);
#endif
}

int pos_of(const wordframe* w) { return feapos(&w->fea); }

}  // namespace

star name_littlewords() { return kNameLittle; }

// The text must open with a capital, and so must whatever follows a space: "New York" passes, "New
// york" fails. Only spaces start a new part, so "Jean-paul" passes; a trailing space does no harm.
int capword(cst text) {
  if (!text || !Lizupper(text[0])) return 0;
  for (cst s = text; *s; ++s)
    if (qx_iswspace(s[0]) && s[1] && !Lizupper(s[1])) return 0;
  return 1;
}

// The first character that has a case decides; digits and punctuation before it are skipped, so
// "(Paris" gives 1 and "3rd" gives 0. Null or caseless text gives 0.
int ltcapped(cst text) {
  for (cst s = text; s && *s; ++s) {
    if (Lizupper(*s)) return 1;
    if (Lizlower(*s)) return 0;
  }
  return 0;
}

// Needs at least two characters, the first a letter, the rest letters, spaces, hyphens or slashes.
// With flag set, a capital right after a letter also fails: "McKay" is refused, "Anne-Marie" is
// not.
int txokay(sgh* g, cst s, int flag) {
  if (!s || !Lizalpha(s[0]) || !s[1]) return 0;
  for (int i = 1; s[i]; ++i) {
    int c = s[i];
    if (!Lizalpha(c)) {
      if (c != ' ' && c != '-' && c != '/') return 0;
    } else if (flag && Lizupper(c) && Lizalpha(s[i - 1])) {
      return 0;
    }
  }
  return 1;
}

int caphead(const phrase* p) {
  cst w = p && p->head ? p->head->word : nullptr;
  if (!w || !isupc(w[0])) return 0;
#ifdef QX_SRC_ES
  if (weqs(w, "Of")) return 0;
#endif
  return 1;
}

int upprpn(sgh* g, const phrase* p) {
  if (!p || !p->head || feapos(&p->fea) != a_noun || !Hasffea(g, &p->fea, a_propn)) return 0;
  cst s = p->head->sense;
  return s && qx_iswupper(s[0]);
}

// Matches exactly one capital and a period, so "J." passes and "Dr." does not.
int abbrevph(sgh* g, const phrase* p) {
  cst w = p && p->head ? p->head->word : nullptr;
  return w && Lizupper(w[0]) && w[1] == '.' && !w[2];
}

// Readings of the head word of p: the word phrases at its right boundary.
static int headcase(sgh* g, const phrase* p, int pos, int (*test)(int)) {
  if (!p || !p->head) return 0;
  int n = p->head->wid;
  // The word number indexes the chart, so it must be checked against 1..N first.
  if (n < 1 || n > cw_n(g)) return 0;
  for (list* l = *cw_wphs(g, n); l; l = l->next) {
    phrase* r = static_cast<phrase*>(l->p);
    if (feapos(&r->fea) == pos && r->head->cit && test(r->head->cit[0])) return 1;
  }
  return 0;
}

// Case is read from the citation forms of the readings, not from the word as typed. Different
// readings can satisfy Headucpos and Headlcpos, so both may answer 1 for one word.
int Headucpos(sgh* g, const phrase* p, int pos) { return headcase(g, p, pos, Lizupper); }
int Headlcpos(sgh* g, const phrase* p, int pos) { return headcase(g, p, pos, Lizlower); }

int haswpcnoun(sgh* g, int p) {
  list* l = p >= 1 && p <= cw_n(g) ? *cw_wphs(g, p) : nullptr;
  if (!l || !caphead(static_cast<phrase*>(l->p))) return 0;
  int noun = 0, vp = 0;
  for (; l; l = l->next) {
    int c = feapos(&static_cast<phrase*>(l->p)->fea);
    noun |= c == a_noun;
    vp |= c == a_verb || c == a_prep;
  }
  // A noun reading is enough even beside a verb or preposition reading; without one, the word
  // fails only if it can be a verb or preposition.
  return noun || !vp;
}

// The word is stored in out as soon as a token exists, so it is set even when a later test answers
// 0.
int okcapel(sgh* g, int p, st* out) {
  token* t = cw_tok(g, p);
  if (!t) return 0;
  *out = t->word;
  if (!t->word || !Lizupper(t->word[0])) return 0;
  if (weqs(t->word, "Mr.") || weqs(t->word, "Mrs.") || weqs(t->word, "Ms.")) return 0;
  return !Wordpf(g, p, a_noun, a_tm);
}

int okmidcaps(sgh* g, int q, cst* sep) {
  *sep = L" ";
  list* after = cw_after(g, q);
  if (!after) return 1;
  if (after->next) return 0;
  token* t = static_cast<token*>(after->p);
  token* next = cw_tok(g, q + 1);
  // The hyphen joins only when no space stands on either side: "Smith-Jones" passes, "Smith -
  // Jones" falls through to 0.
  if (t->id == stok::hyphen && t->spword && t->word && std::wcscmp(t->spword, t->word) == 0 && next &&
      !(next->spword && qx_iswspace(next->spword[0]))) {
    *sep = L"-";
    return 1;
  }
  if (t->id == stok::comma) {
    *sep = L" , ";
    return 1;
  }
  return 0;
}

int okmidlcaps(sgh* g, int q, cst little, cst* sep) {
  *sep = L" ";
  return !cw_after(g, q) && !cw_after(g, q + 1);
}

int okprecaps(sgh* g, int p, int* out) {
  *out = 0;
  list* after = cw_after(g, p);
  if (!after) return 1;
  while (after->next) after = after->next;
  // Only the last token counts, the one next to the word that follows p.
  token* t = static_cast<token*>(after->p);
  if (t->type == lhili) return 1;
  if (t->type != quotetok) return 0;
  // After a word, the quote must have a space before it; one attached to word p would be closing,
  // not opening.
  if (p > 0 && !(t->spword && qx_iswspace(t->spword[0]))) return 0;
  static const int kQuotes[] = {stok::squote,   stok::dquote,   stok::quot,     stok::ocsquote,
                                stok::locdquote, stok::ocdquote, stok::oadquote, -1};
  return memintar(t->id, kQuotes);
}

int capwf(sgh* g, const wordframe* w) {
  int n = cw_n(g);
  if (w->wid > n) return 0;
  // The first word of the input may owe its capital to its position alone, so these parts of
  // speech are no evidence of a name there.
  if (w->lb == 0 && !cw_after(g, 0)) {
    int c = pos_of(w);
    if (c == a_adv || c == a_det || c == a_prep || (c == a_noun && Hasffea(g, &w->fea, a_pron))) return 0;
  }
  for (int k = w->lb + 1; k <= w->rb; ++k) {
    token* t = cw_tok(g, k);
    if (!t) return 0;
    if ((t->word && Lizupper(t->word[0])) || ltcapped(t->spword)) continue;
    // A little word may lack a capital only strictly inside the frame. With lb 0 and rb 3, "Bank
    // of America" passes at k = 2, but a frame ending in "of" fails.
    if (k == w->lb + 1 || k == w->rb || !t->word || !memstar(t->word, kNameLittle)) return 0;
  }
  return 1;
}

int iscapped(sgh* g, const phrase* x) {
  const wordframe* w = x->head;
  if (capword(w->word)) return 1;
  if (w->wid > cw_n(g) || w->rb - w->lb > 1) return 0;
  token* t = cw_tok(g, w->wid);
  if (!t) return 0;
  // A non-empty spword decides alone; the previous token is consulted only when this one has none.
  if (t->spword && t->spword[0]) return ltcapped(t->spword);
  token* prev = w->wid > 1 ? cw_tok(g, w->wid - 1) : nullptr;
  return prev ? ltcapped(prev->spword) : 0;
}

namespace {

// Shared by the whole recursion of one capph call: top supplies the right edge for the last-word
// test, and the counters grow in surface order.
struct CapRun {
  const phrase* top;
  int quoted;
  int words = 0;
  int caps = 0;
};

int capph1(sgh* g, const phrase* x, CapRun* r);

int capmods(sgh* g, const list* mods, CapRun* r, int leftwards) {
  // The left list holds the leftmost modifier first, the right list the
  // rightmost: visit both in surface order.
  if (!mods) return 1;
  // Recursing before the visit reverses the right list. The order matters because capph1 holds the
  // first word it counts to a stricter rule.
  if (!leftwards && mods->next && !capmods(g, mods->next, r, leftwards)) return 0;
  if (!capph1(g, static_cast<const mod*>(mods->p)->ph, r)) return 0;
  if (leftwards && mods->next) return capmods(g, mods->next, r, leftwards);
  return 1;
}

// A word that need not be capitalised inside a title: function words, or
// a number that is no letter word.
int capword_ok(sgh* g, const phrase* x, const wordframe* w, int numeric, CapRun* r) {
  int c = pos_of(w);
  int content = !(c == a_det || c == a_prep || c == a_thatconj || c == a_infto || c == a_conj) ||
                (c == a_det && Hasffea(g, &w->fea, a_wh));
  if (content && !numeric) {
    if (Hasffea(g, &w->fea, a_pron) && x->lb == 0) return 0;
    if (iscapped(g, x)) {
      ++r->caps;
      return 1;
    }
    token* t = cw_tok(g, w->rb);
    // An uncapitalised content word is still accepted unless its token has text and the word
    // starts in lower case; it does not add to caps.
    return !(t && t->spword && t->spword[0] && w->word && Lizlower(w->word[0]));
  }
  if (x->lb == 0) return 0;
  // Outside quotes, a function word or number may not end the title.
  if (w->rb == r->top->rb && !r->quoted) return 0;
  return !weqs(w->cit, "this");
}

int capph1(sgh* g, const phrase* x, CapRun* r) {
  const wordframe* w = x->head;
  if (w->wid > 99 && !r->quoted) return 0;
  if (pos_of(w) == a_conj && Npuncid(g, w->wid - 1, stok::comma) && !r->quoted) return 0;
  // Left modifiers go before the head is counted, so words reaches 1 at the leftmost word, which
  // must be capitalised or be a number in a quoted phrase.
  if (!capmods(g, x->lmods, r, /*leftwards=*/1)) return 0;
  int k = capwf(g, w);
  int numeric = !k && pos_of(w) == a_noun && Hasffea(g, &w->fea, a_num) && !(w->cit && Lizalpha(w->cit[0]));
  if (++r->words == 1) {
    if (k) ++r->caps;
    else if (!(numeric && r->quoted)) return 0;
  } else if (k) {
    ++r->caps;
  }
  if (!k && !capword_ok(g, x, w, numeric, r)) return 0;
  return capmods(g, x->rmods, r, /*leftwards=*/0);
}

}  // namespace

int capph(sgh* g, const phrase* p, int* words, int* caps) {
  *words = *caps = 0;
  // A numeral phrase needs a capitalised head word or a_ri1, which setfill adds when a head takes
  // a filler on its right.
  if (Hasffea(g, &p->fea, a_num) && !capword(p->head->word) && !Hasffea(g, &p->fea, a_ri1)) return 0;
  CapRun r{p, Quoted(g, p)};
  int ok = capph1(g, p, &r);
  *words = r.words;
  *caps = r.caps;
  // A quoted run of numbers can pass capph1 without any capital, so the count is tested too. Both
  // counts are stored even on failure and then cover only the part visited.
  return ok && r.caps > 0;
}

}  // namespace qx
