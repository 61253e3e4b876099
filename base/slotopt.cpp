// Compiling slot-option texts into slotopt records and printing them back.
#include "base/slotopt.h"

#include <cstdarg>
#include <cstdio>
#include <initializer_list>

#include "base/atname.h"
#include "base/atom.h"
#include "base/list.h"
#include "base/output.h"
#include "base/region.h"
#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/term.h"
#include "base/wstr.h"

namespace qx {

namespace {

// One side of an option while it is compiled.
struct Side {
  // mask selects the bits to test and val gives the values they must have. keep and add describe a
  // change of features: bits cleared in keep are removed, bits set in add are added. keep
  // therefore starts with all bits set, meaning that nothing is removed.
  feaset mask{}, val{}, keep{}, add{};
  Side() {
    for (auto& w : keep.w) w = ~0u;
  }
};

void orin(feaset* to, const feaset* m) {
  for (int i = 0; i < kFeaWords; ++i) to->w[i] |= m->w[i];
}

// An element of a (^ ...), (- ...), (+ ...) or other list item: an atom, or
// in the Spanish-source library a hexadecimal integer acting on word 2.
int listelem(sgh* g, const term* e, int op, Side* s) {
  if (isatom(e)) {
    const feaset* tm = ftestmask(g, e->n);
    // Sets the bits in mask but not in val, so they are tested and must be zero: the feature has
    // to be absent.
    if (op == a_op_xor) {
      orin(&s->mask, tm);
    } else if (op == a_op_minus) {
      for (int i = 0; i < kFeaWords; ++i) s->keep.w[i] &= ~tm->w[i];
    } else if (op == a_op_plus) {
      // Adding uses the atom's set mask, whereas the two tests above use its test mask.
      orin(&s->add, fsetmask(g, e->n));
    }
    return 1;
  }
#ifdef QX_SRC_ES
  if (isxint(e)) {
    uint32_t x = static_cast<uint32_t>(e->n);
    if (op == a_op_xor) s->mask.w[2] |= x;
    else if (op == a_op_minus) s->keep.w[2] &= ~x;
    else if (op == a_op_plus) s->add.w[2] |= x;
    return 1;
  }
#endif
  return 0;
}

// Shared by the item functions while one option is read. cur changes from 0 to 1 at "<" and never
// back, so all later items concern the head. preps and test belong to the whole option, and a
// later one replaces an earlier one.
struct Compile {
  sgh* g = nullptr;
  Side side[2];  // 0 filler, 1 head
  int cur = 0;
  list* preps = nullptr;
  term* test = nullptr;
};

// For terms other than atoms and strings the text is built in scratch storage, so a caller that
// keeps it must copy it, as listitem does.
st textof(sgh* g, const term* t) {
  if (isatom(t)) return atint_st(g, t->n);
  if (isstring(t)) return t->s;
  return Term_st(g, SR(g), t);
}

int listitem(Compile* c, term* item) {
  sgh* g = c->g;
  term* h = car(item);
  if (!isatom(h)) return 0;
  Side* s = &c->side[c->cur];
  if (h->n == a_p) {
    // A preposition can be required of the filler only, and the word must be present.
    if (c->cur != 0 || !ispair(cdr(item))) return 0;
    st w = Mkst(&g->PstStorage, textof(g, cadr(item)));
    c->preps = Mklist(&g->PptStorage, w, nullptr);
    // The part of speech is a number in a field of word 0, not a bit of its own, so the mask has
    // to cover the whole field.
    s->mask.w[0] |= kPosMask;
    s->val.w[0] |= a_prep;
    return 1;
  }
  if (h->n == a_st) {
    // The whole item is kept, including its head atom; opt_stadd looks at that head to decide how
    // to print the test.
    c->test = Termcopy(&g->PptStorage, &g->PstStorage, item);
    return 1;
  }
  // Each element after the head is applied to the current side; one that listelem does not accept
  // refuses the whole option.
  for (term* e = cdr(item); ispair(e); e = cdr(e))
    if (!listelem(g, car(e), h->n, s)) return 0;
  return 1;
}

int item(Compile* c, term* t) {
  Side* s = &c->side[c->cur];
  if (isatom(t)) {
    if (t->n == a_op_lt) {
      c->cur = 1;
    } else if (t->n < kNoPos) {
      s->mask.w[0] |= kPosMask;
      s->val.w[0] |= static_cast<uint32_t>(t->n);
    } else {
      // Any other atom is a feature that must be present: its test bits go into both mask and val.
      const feaset* tm = ftestmask(c->g, t->n);
      orin(&s->mask, tm);
      orin(&s->val, tm);
    }
    return 1;
  }
  if (ispair(t)) return listitem(c, t);
#ifdef QX_SRC_ES
  // A bare hexadecimal integer makes word 2 of the filler an exact comparison, since every bit of
  // its mask is set.
  if (isxint(t) && c->cur == 0) {
    s->mask.w[2] = ~0u;
    s->val.w[2] = static_cast<uint32_t>(t->n);
    return 1;
  }
#endif
  return 0;
}

// Returns null so that Slotopt can report and give up in a single statement.
slotopt* refuse(cst text) {
  std::fputs("*** Error in slot option: \"", stderr);
  for (cst p = text; *p; ++p) std::fputc(static_cast<unsigned char>(*p), stderr);
  std::fputs("\"\n", stderr);
  return nullptr;
}

}  // namespace

slotopt* Slotopt(sgh* g, cst text) {
  if (!text) text = emptyst();
  // The terms are scratch: only the prepositions and the test term are
  // copied into permanent storage.
  cst p = text;
  term* t = nullptr;
  // The option's own atom and then the arrow are compulsory; the items after them may be missing,
  // which leaves both sides at their defaults.
  if (!St_to_term(g, PR(g), SR(g), &p, &t) || !isatom(t)) return refuse(text);
  int optat = t->n;
  if (!St_to_term(g, PR(g), SR(g), &p, &t) || !ateq(t, a_op_arrow)) return refuse(text);
  Compile c;
  c.g = g;
  // A read that fails (the end, or a stray ")") ends the items.
  while (St_to_term(g, PR(g), SR(g), &p, &t))
    if (!item(&c, t)) return refuse(text);
  Side& f = c.side[0];
  Side& h = c.side[1];
  return mkpopt(g, optat, &f.mask, &f.val, &f.keep, &f.add, &h.mask, &h.val, &h.keep, &h.add, c.preps, c.test);
}

slotopt* Cso(sgh* g, int index, cst text) {
  slotopt* o = Slotopt(g, text);
  // The text is compiled before the index is checked, so the caller gets the option even when it
  // cannot be registered under that index.
  if (index < 0 || index >= kDefOpts) {
    std::fprintf(stderr, "*** Cso: option index %d out of range.\n", index);
    return o;
  }
  if (init_gramtabs(g)) g->gtabs->defopts[index] = o;
  return o;
}

// n must equal the number of texts that follow, each passed as a cst, because the loop has no
// other way to know where they end. Texts that are refused are left out and the rest keep their
// order.
list* Adslot(sgh* g, int slotat, int n, ...) {
  list* head = nullptr;
  list** tail = &head;
  va_list ap;
  va_start(ap, n);
  for (int i = 0; i < n; ++i) {
    cst text = va_arg(ap, cst);
    if (slotopt* o = Slotopt(g, text)) {
      *tail = Mklist(&g->PptStorage, o, nullptr);
      tail = &(*tail)->next;
    }
  }
  va_end(ap);
  if (slotat < 0 || slotat >= kFeaAtoms) {
    std::fprintf(stderr, "*** Adslot: slot atom %d out of range.\n", slotat);
    return head;
  }
  if (init_gramtabs(g)) {
    // Replaces the slot's whole earlier list; nothing is appended to it. The counter changes with
    // it, so a count remembered from before no longer agrees.
    g->gtabs->adjopts[slotat] = head;
    ++g->gtabs->adjgen;
  }
  return head;
}

slotopt* defopt(sgh* g, int index) {
  // Does not create the tables, so before they exist the answer is null, as it is for an index out
  // of range.
  if (!g->gtabs || index < 0 || index >= kDefOpts) return nullptr;
  return g->gtabs->defopts[index];
}

// ---- printing ----

namespace {

void addname(sgh* g, int atom) {
  radd(SR(g), L' ');
  Stadd(SR(g), atint_st(g, atom));
}

int both(sgh* g, const feaset* x, const feaset* y, int f) { return Hasffea(g, x, f) && Hasffea(g, y, f); }

// The first atom of the list that x and y both have.
void firstboth(sgh* g, const feaset* x, const feaset* y, std::initializer_list<int> atoms) {
  // One atom at most is printed, so the order of the list matters: with both a_le3 and a_le2
  // present, the list in opt_fstadd that starts at a_le4 yields a_le3 alone.
  for (int a : atoms)
    if (both(g, x, y, a)) {
      addname(g, a);
      return;
    }
}

// The first atom of the list that x and y both have, or -1.
int firstof(sgh* g, const feaset* x, const feaset* y, std::initializer_list<int> atoms) {
  for (int a : atoms)
    if (both(g, x, y, a)) return a;
  return -1;
}

// The first atom of the list that x lacks entirely and y has.
int firstlack(sgh* g, const feaset* x, const feaset* y, std::initializer_list<int> atoms) {
  for (int a : atoms)
    if (Haszffea(g, x, a) && Hasffea(g, y, a)) return a;
  return -1;
}

// The print list of p followed by the position-independent marks.
template <class F>
void each_listed(sgh* g, int p, F f) {
  // The session's own lists take precedence over the built-in ones. p indexes them unchecked, and
  // each list ends with a negative number.
  const int* const* lists = g->posf ? g->posf : kFullPosf;
  for (const int* a = lists[p]; *a >= 0; ++a)
    if (Isdeffea(g, *a)) f(*a);
  for (int a : {a_xtra, a_cord, a_comcord, a_unitph, a_lcase})
    if (Isdeffea(g, a)) f(a);
}

// Appends " (op" before its first atom and ")" at the end when opened.
struct Group {
  sgh* g;
  const wchar_t* op;
  bool opened = false;
  void add(int atom) {
    if (!opened) Stadd(SR(g), op);
    opened = true;
    addname(g, atom);
  }
  void close() {
    if (opened) radd(SR(g), L')');
  }
};

}  // namespace

// Writes the groups in the notation that listelem reads: plain names for required features, then
// "^" for absent, "-" for removed and "+" for added ones.
void opt_fstadd(sgh* g, int p, const feaset* v, const feaset* m, const feaset* a, const feaset* k) {
  if (p < 0 || p >= kNoPos) return;
  each_listed(g, p, [&](int f) {
    if (both(g, v, m, f)) addname(g, f);
  });
  firstboth(g, v, m, {a_le4, a_le3, a_le2, a_le1});
  firstboth(g, v, m, {a_ri3, a_ri2, a_ri1, a_ri});

  Group absent{g, L" (^"};
  each_listed(g, p, [&](int f) {
    // Selected by the mask with a zero value, which is how listelem stores a "^" element.
    if (Haszffea(g, v, f) && Hasffea(g, m, f)) absent.add(f);
  });
  int le = firstlack(g, v, m, {a_le1, a_le2, a_le3, a_le4});
  if (le >= 0) absent.add(le);
  int ri = firstlack(g, v, m, {a_ri, a_ri1, a_ri2, a_ri3});
  if (ri >= 0) absent.add(ri);
  absent.close();

  Group removed{g, L" (-"};
  each_listed(g, p, [&](int f) {
    // keep is all ones except where something is removed, so the cleared bits are the ones to
    // list.
    if (Haszffea(g, k, f)) removed.add(f);
  });
  removed.close();

  Group added{g, L" (+"};
  each_listed(g, p, [&](int f) {
    if (both(g, a, k, f)) added.add(f);
  });
  int lm = firstof(g, a, k, {a_le4, a_le3, a_le2, a_le1});
  if (lm >= 0) added.add(lm);
  int rm = firstof(g, a, k, {a_ri3, a_ri2, a_ri1});
  if (rm >= 0) added.add(rm);
  added.close();
}

namespace {

// Compares with the defaults that Side sets up; keep is empty when all its bits are set, not when
// it is 0.
int headempty(const slotopt* o) {
  return Feaeq(&o->hval, 0) && Feaeq(&o->hmask, 0) && Feaeq(&o->hadd, 0) && Feaeq(&o->hkeep, ~0u);
}

}  // namespace

void opt_stadd(sgh* g, const slotopt* o, const feaset* h, int full) {
  Stadd(SR(g), atint_st(g, o->optat));
  int p = feapos(&o->fval);
  // Without a part of speech there is no feature list to print from, so the text ends after the
  // option's name.
  if (p >= kNoPos) return;
  Stadd(SR(g), L" ==> ");
  // The part of speech is printed only when the mask covers its whole field, that is, when the
  // option really tests it.
  if ((o->fmask.w[0] & kPosMask) == kPosMask) Stadd(SR(g), atint_st(g, p));
  if (!full) return;
  opt_fstadd(g, p, &o->fval, &o->fmask, &o->fadd, &o->fkeep);
  if (o->preps) {
    Stadd(SR(g), L" ctest=");
    for (const list* l = o->preps; l; l = l->next) {
      if (l != o->preps) radd(SR(g), L';');
      cpst(SR(g), l->s);
    }
  }
  if (o->test) {
    // A test headed by a_st prints with its own brackets and name, in the form listitem accepts;
    // other tests need the label.
    Stadd(SR(g), ispair(o->test) && ateq(car(o->test), a_st) ? L" " : L" test=");
    Staddterm(g, SR(g), o->test);
  }
  if (!headempty(o)) {
    Stadd(SR(g), L" <");
    // The feature names come from the lists for the part of speech of h, the actual head, and not
    // from the option's own head side.
    opt_fstadd(g, feapos(h), &o->hval, &o->hmask, &o->hadd, &o->hkeep);
  }
}

st opt_st(sgh* g, const slotopt* o, const feaset* h, int full) {
  // The text is built piece by piece at the free end of scratch storage, so its start must be
  // noted before anything is appended.
  st start = SR(g)->free;
  opt_stadd(g, o, h, full);
  return rterm(SR(g), start);
}

int prt_opt(sgh* g, const slotopt* o, const feaset* h, int full) {
  wchar_t* mark = SR(g)->free;
  Prst(g, opt_st(g, o, h, full));
  // Releases the text only after it has been printed.
  SR(g)->free = mark;
  return 1;
}

int propts(sgh* g, const list* opts) {
  for (; opts; opts = opts->next) {
    const auto* o = static_cast<const slotopt*>(opts->p);
    if (!o) continue;
    Prst(g, A_st(g, SR(g), o->optat));
    Prc(g, L' ');
  }
  return 1;
}

}  // namespace qx
