// Spanish coordination: the pre-conjunction and conjunction tables, the
// post-conjunct "a la vez", and the pairing of the conjuncts' open slots.
// The feature checks are in coordfeas.cpp.
#include "grammar_es/coordes.h"

#include <cwchar>

#include "base/atname.h"
#include "base/list.h"
#include "base/storage.h"
#include "base/wstr.h"
#include "grammar_es/eslists.h"
#include "parser/filltest.h"

namespace qx {

// Holds the word tables of Spanish coordination and works out which open slots two conjuncts
// share. The word tests look a citation up in fixed tables. For the slots, each one of the left
// conjunct is matched with the first fitting unused slot of the right one: the atoms must agree or
// convert, and at least one option must be common. An obligatory slot left without a partner
// rejects the pair unless the participle and adjective exception covers it.
const wchar_t* const obligpreconj[] = {L""};

const int verbconjs[] = {stok::comma,  stok::semicolon, stok::hyphen,  stok::sphyphen, stok::dhyphen,
                         stok::dash,   stok::emdash,    stok::mdash,   stok::endash,   stok::ndash,
                         stok::slash,  stok::scslash,   stok::slr,     -1};

namespace {

struct PreRow {
  cst conj, pre;
};
// Each row maps a word to itself, so the conjunction also serves as its own pre-conjunction, as in
// "ni ... ni".
const PreRow kPreconj[] = {{L"y", L"y"}, {L"ambos", L"ambos"}, {L"o", L"o"}, {L"u", L"u"},
                           {L"ó", L"ó"}, {L"ni", L"ni"},       {L"&", L"&"}, {L"&amp;", L"&amp;"}};

const wchar_t* const kConjwords[] = {L"y",     L"u",        L"e",        L"o",       L"ó",     L"ni",
                                     L"pero",  L"sino",     L"sino que", L"no sólo", L"tanto", L"como",
                                     L"así como", L"a la vez", L"&",     L",",       L";",     L"&amp;",
                                     L""};

bool same(cst a, cst b) { return a && b && std::wcscmp(a, b) == 0; }
cst cite(const phrase* p) { return p && p->head ? p->head->cit : nullptr; }

// The atom of the shared slot when B of R matches A of L, else 0.
int pairatom(sgh* g, const slot* a, const slot* b, const phrase* l) {
  // The result depends on the order for a_obj and a_objprep. With a_objprep on the left it is
  // a_obj; with a_obj on the left, an optional object of an a_transalt verb gives 0.
  if (a->slotat == b->slotat) return a->slotat;
  if ((a->slotat == a_obj && b->slotat == a_iobj) || (a->slotat == a_iobj && b->slotat == a_obj)) return a_iobj;
  if (a->slotat == a_obj && b->slotat == a_objprep) {
    bool transverb = feapos(&l->fea) == a_verb && Hasffea(g, &l->fea, a_transalt);
    return a->oblig || !transverb ? a_obj : 0;
  }
  if (a->slotat == a_objprep && b->slotat == a_obj) return a_obj;
  return 0;
}

int optat(const list* n) { return static_cast<const slotopt*>(n->p)->optat; }

// A's options whose atom occurs among B's, once per equal option of B.
list* sharedopts(sgh* g, const slot* a, const slot* b) {
  // The result keeps A's order and points to A's option records. Options n, inf against inf, n, n
  // give n, n, inf; with nothing in common the result is null.
  list* out = nullptr;
  list** tail = &out;
  for (list* x = a->opts; x; x = x->next)
    for (list* y = b->opts; y; y = y->next)
      if (optat(x) == optat(y)) {
        *tail = Mklist(PR(g), x->p, nullptr);
        tail = &(*tail)->next;
      }
  return out;
}

// Copies the nodes of a in front of rest. The rest is linked in, not copied, and is returned
// itself when a is empty.
list* copylist(sgh* g, list* a, list* rest) {
  list* out = rest;
  list** tail = &out;
  for (; a; a = a->next) {
    *tail = Mklist(PR(g), a->p, rest);
    tail = &(*tail)->next;
  }
  return out;
}

}  // namespace

cst preconj(cst word) {
  if (!word) return nullptr;
  for (const PreRow& r : kPreconj)
    if (std::wcscmp(r.conj, word) == 0) return r.pre;
  return nullptr;
}

int isconj(cst word) { return word && memstar(word, kConjwords) ? 1 : 0; }

int ispostconj(sgh* g, phrase* p) {
  cst c = cite(p);
  return same(c, L"a la vez") && Isa(g, p, L"sepmw") && memstar(c, vadjpwds) ? 1 : 0;
}

// "a la vez" can follow when the head of the coordination is "y".
int postcord(sgh*, phrase* l, int, phrase* p) { return same(cite(p), L"a la vez") && same(cite(l), L"y") ? 1 : 0; }

int passcoord(sgh* g, slot* s, phrase* x, phrase* y) {
  return s && s->slotat == a_obj && Hasffea(g, &x->fea, a_ven) && feapos(&y->fea) == a_adj ? 1 : 0;
}

int coordslots(sgh* g, phrase* l, int conjwid, phrase* r, list** slots, int* oblig) {
  *slots = nullptr;
  *oblig = 0;
  list** tail = slots;
  // One bit for each of the first 32 slots of r keeps a slot from being paired twice.
  uint32_t used = 0;
  for (list* x = l->slots; x; x = x->next) {
    slot* a = static_cast<slot*>(x->p);
    bool paired = false;
    int k = 0;
    for (list* y = r->slots; y && !paired; y = y->next) {
      ++k;
      uint32_t bit = k <= 32 ? 1u << (k - 1) : 0;
      if (bit && (used & bit)) continue;
      slot* b = static_cast<slot*>(y->p);
      int at = pairatom(g, a, b, l);
      if (!at) continue;
      list* opts = sharedopts(g, a, b);
      if (!opts) continue;
      // The shared slot is obligatory if either side's slot is. Its data are both lists, the left
      // one first, and its filler test comes from the left slot.
      int ob = a->oblig || b->oblig ? 1 : 0;
      if (ob) *oblig = 1;
      slot* s = mkslot(g, at, conjwid, copylist(g, a->datum, b->datum), ob, opts, a->ftest);
      *tail = Mklist(PR(g), s, nullptr);
      tail = &(*tail)->next;
      used |= bit;
      paired = true;
    }
    // The exception is tried here with l as the participle, and below with the roles exchanged.
    if (!paired && a->oblig && !passcoord(g, a, l, r)) return 0;
  }
  int k = 0;
  for (list* y = r->slots; y; y = y->next) {
    ++k;
    slot* b = static_cast<slot*>(y->p);
    bool marked = k <= 32 && (used & (1u << (k - 1)));
    if (!marked && b->oblig == 1 && !passcoord(g, b, r, l)) return 0;
  }
  return 1;
}

}  // namespace qx
