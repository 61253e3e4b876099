// Complement slot frames: slot elements to slot records, option atoms to
// default option table entries, and the frame completion by part of speech.
#include "morph/slotframe.h"

#include <cwchar>
#include <initializer_list>

#include "base/atname.h"
#include "base/atom.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/defopt.h"
#include "base/slotopt.h"
#include "base/term.h"
#include "base/tokrec.h"
#include "base/wordlists.h"
#include "base/wstr.h"

namespace qx {

namespace {

// Source language codes the frames test.
constexpr int kLangBr = 1, kLangEn = 5, kLangFr = 7, kLangIt = 13, kLangEs = 21;

// How a selected entry takes the option's words and test.
enum Use { U_OPT, U_BARE, U_DI };

// Entries selected by one option, in order.
struct Sel {
  // Only the first n places of idx and use hold data; the rest stay uninitialised. The two arrays
  // run in parallel.
  int n = 0;
  int idx[16];
  Use use[16];
  void add(int i, Use u = U_OPT) {
    // A 17th entry is dropped without notice. Grammar rows carry up to 8 entries each, so three
    // full rows selected by one option would keep 16 of their 24.
    if (n < 16) {
      idx[n] = i;
      use[n++] = u;
    }
  }
  // Entries added as a list take the default use U_OPT; one that needs U_BARE or U_DI has to go
  // through the two-argument form.
  void add(std::initializer_list<int> l) {
    for (int i : l) add(i);
  }
};

// The reading whose slot is being built.
struct Ctx {
  sgh* g;
  // This is the slot after slotelem has mapped the element by part of speech: an obj element of a
  // noun arrives here as a_nobj, which is why sel_n has cases for nobj, aobj and avobj.
  int slotat;  // the slot made
  cst stem;
  const FrameMarks* m;
};

bool stem_is(cst stem, cst w) { return stem && std::wcscmp(stem, w) == 0; }
bool quepreps(sgh* g, cst stem) { return g->srclang == kLangEs && stem && memstar(stem, es_quepreps); }

// Entries of the option `n` by slot.
void sel_n(const Ctx& c, Sel* s) {
  sgh* g = c.g;
  switch (c.slotat) {
    case a_subj:
      // The mark is right even when subj stands before auxcomp in the sense, because initmarks
      // scans the whole sense before any element is built.
      if (c.m->aux)
        s->add({dopt::auxsubj_n, dopt::auxsubj_na, dopt::auxsubj_nen, dopt::auxsubj_whnom});
      else
        s->add({dopt::subj_n, dopt::subj_na, dopt::subj_nen, dopt::subj_whnom});
      break;
    case a_obj:
      s->add({dopt::obj_n, dopt::obj_na, dopt::obj_nen});
      // Selection order becomes the order of the slot's options, so obj_a has to be added here to
      // stand before obj_whnom.
      if (g->srclang == kLangEs) s->add(dopt::obj_a);
      s->add(dopt::obj_whnom);
      if (g->chart.lastpunct == stok::qmark) s->add(dopt::comp_whpron);
      break;
    case a_iobj: s->add(dopt::iobj_n); break;
    case a_comp: s->add({dopt::comp_n, dopt::comp_whnom}); break;
    case a_pred: s->add(dopt::pred_n); break;
    case a_nobj: s->add(dopt::nobj_n); break;
    case a_nid: s->add(dopt::nid_n); break;
    case a_aobj: s->add(dopt::aobj_n); break;
    case a_avobj: s->add(dopt::avobj_n); break;
    case a_objprep:
      s->add({dopt::objprep_n, dopt::objprep_na, dopt::objprep_nen, dopt::objprep_wh, dopt::objprep_whadv,
              dopt::objprep_binf});
      if (quepreps(g, c.stem)) s->add(dopt::objprep_thatc);
      if (g->srclang == kLangIt && stem_is(c.stem, L"di")) s->add(dopt::objprep_av);
      break;
    default: s->add(dopt::other_n);
  }
}

// Entries of the option `v`: subject clauses only.
void sel_v(const Ctx& c, Sel* s) {
  if (c.slotat != a_subj) return;
  // Outside Italian all six clause entries take the words and tests written in the option. In
  // Italian just the first two do: subj_pinf gets the word "di" instead, and the last four are
  // used as they stand.
  if (c.g->srclang != kLangIt) {
    s->add({dopt::subj_inf, dopt::subj_binf, dopt::subj_thatc, dopt::subj_wh, dopt::subj_whadv, dopt::subj_ft});
    return;
  }
  s->add({dopt::subj_inf, dopt::subj_binf});
  s->add(dopt::subj_pinf, U_DI);
  for (int i : {dopt::subj_thatc, dopt::subj_wh, dopt::subj_whadv, dopt::subj_ft}) s->add(i, U_BARE);
}

const FrameMap* framemap(sgh* g) {
  // Null, from missing tables or an unset framemap, sends select, add_option and compframe to
  // their built-in choices.
  GramTabs* t = gramtabs(g);
  return t ? t->framemap : nullptr;
}

bool cond_holds(const Ctx& c, int cond) {
  // FC_ANY has no case of its own and holds through the default.
  switch (cond) {
    case FC_AUX: return c.m->aux;
    case FC_NOTAUX: return !c.m->aux;
    case FC_VERB: return c.m->pos == a_verb;
    case FC_NOTVERB: return c.m->pos != a_verb;
    case FC_QMARK: return c.g->chart.lastpunct == stok::qmark;
    default: return true;
  }
}

// Entries of an option atom by the grammar's table; false when no row
// names the atom.
bool map_select(const Ctx& c, const FrameMap* fm, int opt, Sel* s) {
  // Two passes are needed because a kFrameOther row depends on whether any row of this option
  // names the slot, even a later one. Conditions are not looked at in this pass: if the obj row
  // asks for FC_QMARK and there is no question mark, the kFrameOther row still stays out and the
  // option may select nothing.
  bool named = false, ownslot = false;
  for (const FrameSel* r = fm->sels; r->optat >= 0; ++r)
    if (r->optat == opt) {
      named = true;
      ownslot = ownslot || r->slotat == c.slotat;
    }
  for (const FrameSel* r = fm->sels; r->optat >= 0; ++r) {
    if (r->optat != opt || !cond_holds(c, r->cond)) continue;
    bool applies = r->slotat == c.slotat || r->slotat == kFrameAny || (r->slotat == kFrameOther && !ownslot);
    if (!applies) continue;
    // A row ends at its first negative entry or after kFrameIdx entries, so a full row needs no
    // end mark.
    for (int i = 0; i < kFrameIdx && r->idx[i] >= 0; ++i) s->add(r->idx[i], r->bare ? U_BARE : U_OPT);
  }
  // The answer says that the atom is known, not that an entry was selected. A known atom with no
  // fitting row adds nothing and is not taken for a preposition.
  return named;
}

// Entries of an option atom; false when the atom has no row.
// One dispatch over the option atoms, kept whole so it reads as the table.
bool select(const Ctx& c, int opt, Sel* s) {
  // An installed table replaces the switch below completely; an atom it does not name is not
  // looked up here.
  if (const FrameMap* fm = framemap(c.g)) return map_select(c, fm, opt, s);
  int slot = c.slotat;
  bool verb = c.m->pos == a_verb;
  switch (opt) {
    case a_n: sel_n(c, s); break;
    case a_v: sel_v(c, s); break;
    case a_wh:
      s->add({dopt::comp_wh, dopt::comp_whinf});
      // For a subject the option wh gives, in order, comp_wh, comp_whinf, subj_wh, subj_whadv,
      // comp_whadv, comp_whsc. For an object the third is obj_whn and subj_whadv is left out.
      s->add(slot == a_obj ? dopt::obj_whn : slot == a_subj ? dopt::subj_wh : dopt::comp_whpron);
      if (slot == a_subj) s->add(dopt::subj_whadv);
      s->add({dopt::comp_whadv, dopt::comp_whsc});
      break;
    case a_whsc: s->add(slot == a_subj ? dopt::subj_whsc : dopt::comp_whsc); break;
    case a_meas: s->add(dopt::comp_meas); break;
    case a_p: s->add(dopt::comp_p); break;
    case a_pt: s->add(dopt::comp_pt); break;
    case a_lo:
      if (slot == a_pred)
        s->add({dopt::pred_lo, dopt::comp_loadv});
      else
        s->add({dopt::comp_loprep, dopt::comp_lonoun, dopt::comp_loadv});
      break;
    case a_fin:
    case a_thatc:
      if (slot == a_subj) {
        s->add(dopt::subj_thatc);
        break;
      }
      s->add(verb ? dopt::comp_thatc : dopt::ncomp_thatc);
      // On a verb's comp, fin gives comp_thatc and then comp_fin, while thatc gives comp_thatc
      // alone.
      if (opt == a_fin && slot == a_comp) s->add(dopt::comp_fin);
      break;
    case a_bfin: s->add(dopt::comp_bfin); break;
    case a_finv:
      if (verb)
        s->add({dopt::comp_fin, dopt::comp_thatc});
      else
        s->add({dopt::ncomp_fin, dopt::ncomp_thatc});
      break;
    case a_finq: s->add(slot == a_obj ? dopt::obj_finq : dopt::comp_finq); break;
    case a_inf: s->add(dopt::comp_inf); break;
    case a_binf:
      s->add(slot == a_auxcomp ? dopt::auxcomp_binf : slot == a_subj ? dopt::subj_binf : dopt::comp_binf);
      break;
    case a_ing: s->add(slot == a_obj ? dopt::obj_ing : dopt::comp_ing); break;
    case a_en: s->add(slot == a_pred ? dopt::pred_en : dopt::comp_en); break;
    case a_ena: s->add(dopt::comp_ena); break;
    case a_a:
      if (slot == a_pred)
        s->add(dopt::pred_a);
      else if (slot == a_objprep)
        s->add({dopt::comp_a, dopt::comp_en, dopt::comp_ing});
      else
        s->add(dopt::comp_a);
      break;
    case a_na: s->add(dopt::comp_na); break;
    // The empty case matters: without it the atom would reach the default and be read as a
    // preposition of that name. The slot-bound options below, such as ger and it, likewise select
    // nothing in other slots yet count as known.
    case a_nmeas: break;
    case a_nummeas: s->add(dopt::comp_nummeas); break;
    case a_ger:
      if (slot == a_obj) s->add(dopt::obj_ger);
      break;
    case a_ft: s->add(dopt::comp_ft); break;
    case a_io: s->add(dopt::comp_io); break;
    case a_prop: s->add({dopt::comp_inf, dopt::comp_thatc, dopt::comp_ft}); break;
    case a_qt: s->add(dopt::comp_qt); break;
    case a_it:
      if (slot == a_obj) s->add(dopt::obj_it);
      if (slot == a_subj) s->add(dopt::subj_it);
      break;
    case a_so:
      if (slot == a_obj) s->add(dopt::obj_so);
      if (slot == a_comp) s->add(dopt::comp_so);
      break;
    case a_rflx:
      if (slot == a_obj) s->add(dopt::obj_rflx);
      if (slot == a_iobj) s->add(dopt::iobj_rflx);
      break;
    case a_prflx: s->add(dopt::comp_prflx); break;
    case a_pinf: s->add(dopt::comp_pinf); break;
    case a_pinfd: s->add(dopt::comp_pinfd); break;
    case a_pthatc: s->add(dopt::comp_pthatc); break;
    // An adverb after a comparative "que" or "como" ("peor que antes").
    case a_av: s->add(slot == a_sccomp ? dopt::sccomp_av : dopt::comp_av); break;
    // U_BARE drops any words or tests written inside an sc option.
    case a_sc: s->add(dopt::comp_sc, U_BARE); break;
    default: return false;
  }
  return true;
}

// A growing plain list of options in ptStorage.
struct OptList {
  list* head = nullptr;
  // tail points into the struct itself while the list is empty, so an OptList has to be passed by
  // pointer; a copy would append through the original's head.
  list** tail = &head;
  void push(sgh* g, slotopt* o) {
    *tail = Mklist(PR(g), o, nullptr);
    tail = &(*tail)->next;
  }
};

slotopt* copyopt(sgh* g, const slotopt* o, list* words, term* test) {
#ifdef QX_SRC_ES
  return tempopt(g, o, words, test, 0);
#else
  return tempopt(g, o, words, test);
#endif
}

// Appends entry i as itself, or as a copy carrying the words and test. An
// entry the grammar left empty adds nothing.
void add_entry(sgh* g, OptList* out, int i, list* words, term* test, Use use) {
  slotopt* o = defopt(g, i);
  if (!o) return;
  // This must come before the test for a plain entry: the new word makes the entry a copy even
  // when the option had no words, and the option's own words and test are discarded.
  if (use == U_DI) {
    words = Mklist(PR(g), Mkst(SR(g), L"di"), nullptr);
    test = nullptr;
  }
  // The list then holds the very record defopt returned, not a copy, so a change made through this
  // slot would reach that record too.
  if (use == U_BARE || (!words && !test))
    out->push(g, o);
  else
    out->push(g, copyopt(g, o, words, test));
}

// A filler test written (t1 ... tk) with a non-atom head reads as
// (ph tk (tk-1 ... t1)).
term* rewrite_test(sgh* g, term* t) {
  // The argument must be a pair, which option_args checks before the call.
  if (isatom(car(t))) return t;
  term* rev = nullptr;
  // Reversing puts the last element in front: for (t1 t2 t3) with a list as t1, rev is (t3 t2 t1)
  // and the result is (ph t3 (t2 t1)).
  for (term* l = t; ispair(l); l = cdr(l)) rev = Cons(PR(g), car(l), rev);
  return tlist(g, 3, A_t(PR(g), a_ph), car(rev), cdr(rev));
}

// Words and tests of a list option's arguments.
void option_args(sgh* g, const term* args, list** words, term** test) {
  // Words are appended through this pointer in the order written. The caller must preset both
  // outputs to null, since each is left alone when the option has nothing for it.
  list** wt = words;
  term* tests = nullptr;
  int ntests = 0;
  for (const term* l = args; ispair(l); l = cdr(l)) {
    term* a = car(l);
    // A list among the arguments is a test on the filler; an atom, string or number is a word.
    // Other terms are passed over.
    if (ispair(a)) {
      tests = Adterm(PR(g), tests, rewrite_test(g, a));
      ++ntests;
    } else if (isatom(a) || isstring(a) || isint(a) || isdouble(a) || isxint(a)) {
      st w = isstring(a) ? a->s : isatom(a) ? atint_st(g, a->n) : Term_st(g, SR(g), a);
      *wt = Mklist(PR(g), w, nullptr);
      wt = &(*wt)->next;
    }
  }
  // A single test is used as it is; several become one (| t1 t2 ...), so a filler needs to meet
  // just one of them.
  if (ntests == 1) *test = car(tests);
  if (ntests > 1) *test = aCons(PR(g), a_op_or, tests);
}

// One option of a slot element: its entries appended to out.
void add_option(const Ctx& c, const term* o, OptList* out) {
  sgh* g = c.g;
  const FrameMap* fm = framemap(g);
  if (isstring(o)) {
    list* w = Mklist(PR(g), o->s, nullptr);
    if (fm) {
      add_entry(g, out, fm->prep, w, nullptr, U_OPT);
      return;
    }
    bool iobj = c.slotat == a_iobj && g->srclang != kLangFr;
    add_entry(g, out, iobj ? dopt::iobj_p : dopt::comp_p, w, nullptr, U_OPT);
    add_entry(g, out, dopt::comp_p, w, nullptr, U_OPT);
    return;
  }
  int opt = -1;
  list* words = nullptr;
  term* test = nullptr;
  if (isatom(o)) {
    opt = o->n;
  } else if (ispair(o) && isatom(car(o))) {
    opt = car(o)->n;
    option_args(g, cdr(o), &words, &test);
  } else {
    // An option that is neither a string, an atom nor a list headed by an atom adds nothing, and
    // the remaining options of the element still count.
    return;
  }
  Sel s;
  // On failure the words gathered from the arguments are replaced by the atom's name, but the test
  // is kept: an unknown atom w in (w (x y)) gives the word w with the test (x y).
  if (!select(c, opt, &s)) {
    // An atom without a row is the preposition of that name.
    words = Mklist(PR(g), atint_st(g, opt), nullptr);
    s.add(fm ? fm->prep : dopt::comp_p);
  }
  for (int i = 0; i < s.n; ++i) add_entry(g, out, s.idx[i], words, test, s.use[i]);
}

// The slot for a part of speech: verb, noun, adjective, adverb,
// preposition, any other.
int by_pos(int pos, int v, int n, int a, int av, int p, int other) {
  switch (pos) {
    case a_verb: return v;
    case a_noun: return n;
    case a_adj: return a;
    case a_adv: return av;
    case a_prep: return p;
    default: return other;
  }
}

bool holds_atom(const term* args, int a1, int a2) {
  for (const term* l = args; ispair(l); l = cdr(l)) {
    // An option counts whether written bare or with arguments, so both fin and (fin ...) match.
    const term* a = ispair(car(l)) ? caar(l) : car(l);
    if (ateq(a, a1) || ateq(a, a2)) return true;
  }
  return false;
}

term* atoms(sgh* g, std::initializer_list<int> l) {
  term* t = nullptr;
  for (int a : l) t = Adterm(PR(g), t, A_t(PR(g), a));
  return t;
}

// The element rewritten as one option (head args ...), or the bare head.
term* one_option(sgh* g, int head, const term* args) {
  // The result is a list of options, as slotelem walks it: lo without arguments gives (lo), and
  // with x y it gives ((lo x y)). The argument cells are shared, not copied.
  if (!args) return atoms(g, {head});
  return Cons(PR(g), aCons(PR(g), head, const_cast<term*>(args)), nullptr);
}

// A slot of fixed entries (frame completion); null when all are empty.
slot* fixed_slot(sgh* g, int slotat, int wid, int oblig, std::initializer_list<int> entries,
                 const Sel* more = nullptr) {
  OptList out;
  for (int i : entries) add_entry(g, &out, i, nullptr, nullptr, U_BARE);
  // The entries in more follow the fixed ones, which lets the caller add conditional entries at
  // the end of the order.
  for (int i = 0; more && i < more->n; ++i) add_entry(g, &out, more->idx[i], nullptr, nullptr, U_BARE);
  return out.head ? mkslot(g, slotat, wid, nullptr, oblig, out.head, nullptr) : nullptr;
}

bool has_slot(const list* slots, int slotat) {
  for (; slots; slots = slots->next)
    if (static_cast<slot*>(slots->p)->slotat == slotat) return true;
  return false;
}

// A null slot leaves the list as it was, so callers can pass on the result of fixed_slot or
// table_slot unchecked.
list* front(sgh* g, slot* s, list* l) { return s ? Mklist(PR(g), s, l) : l; }
list* only(sgh* g, slot* s) { return s ? Mklist(PR(g), s, nullptr) : nullptr; }

// A slot of the grammar's entry lists (each ended by -1, null for none);
// null when all are empty.
slot* table_slot(sgh* g, int slotat, int wid, int oblig, std::initializer_list<const int*> lists) {
  OptList out;
  for (const int* l : lists)
    for (; l && *l >= 0; ++l) add_entry(g, &out, *l, nullptr, nullptr, U_BARE);
  return out.head ? mkslot(g, slotat, wid, nullptr, oblig, out.head, nullptr) : nullptr;
}

// compframe by the grammar's table.
list* map_compframe(sgh* g, const FrameMap* fm, list* slots, const feaset* fea, int wid, const FrameMarks* m) {
  // Wraps the single agent entry as a list ended by -1, the form table_slot reads. It lives on the
  // stack, which is enough because table_slot is done with it before this function returns.
  const int agent[] = {fm->agent, -1};
  // Modals are settled before the part of speech is looked at, so the verb case below never sees
  // one.
  if (m->modal) {
    if (!slots) slots = only(g, table_slot(g, a_auxcomp, wid, 0, {fm->modalaux}));
    return front(g, table_slot(g, a_subj, wid, 0, {fm->modalsubj}), slots);
  }
  switch (m->pos) {
    case a_verb: {
      if (m->subjgiven) return slots;
      // A null list is skipped by table_slot, so the agent entry joins the end of the subject's
      // options just for an a_ven form whose sense gave an object.
      bool passive = m->objgiven && Hasffea(g, fea, a_ven);
      return front(g, table_slot(g, a_subj, wid, 0, {m->aux ? fm->auxsubj : fm->subj, passive ? agent : nullptr}),
                   slots);
    }
    case a_prep:
      if (has_slot(slots, a_objprep)) return slots;
      return only(g, table_slot(g, a_objprep, wid, 1, {fm->objprep, Hasffea(g, fea, a_pobjp) ? fm->pobjp : nullptr}));
    case a_subconj:
      if (has_slot(slots, a_sccomp)) return slots;
      return only(g, table_slot(g, a_sccomp, wid, 1, {fm->sccomp, Hasffea(g, fea, a_thansc) ? fm->thansc : nullptr}));
    case a_subinf:
      if (has_slot(slots, a_subinfcomp)) return slots;
      return only(g, table_slot(g, a_subinfcomp, wid, 1, {fm->subinfcomp}));
    default: return slots;
  }
}

}  // namespace

void set_framemap(sgh* g, const FrameMap* m) {
  // The pointer is stored, not the table, so the table must outlive its use by the session. When
  // init_gramtabs fails nothing is installed.
  if (init_gramtabs(g)) gramtabs(g)->framemap = m;
}

// Relies on the slot atoms being numbered without gaps; an atom inserted between a_subj and
// a_thatcomp would count as a slot too.
int isslotatom(int atom) { return atom >= a_subj && atom <= a_thatcomp; }

// Call this before the first slotelem, which reads aux when choosing subject entries and records
// the given subject and object in the same marks.
FrameMarks initmarks(sgh* g, int pos, int modal, cst stem, const term* sense) {
  FrameMarks m{};
  m.pos = pos;
  m.modal = modal;
  m.aux = stem_is(stem, L"be");
  for (const term* l = sense; ispair(l) && !m.aux; l = cdr(l))
    m.aux = ateq(caar(l), a_auxcomp) || ateq(caar(l), a_auxcomp1);
  return m;
}

// One dispatch over the slot atoms, kept whole so it reads as the table.
slot* slotelem(sgh* g, int S, const term* args, cst stem, int wid, FrameMarks* m) {
  int slotat = S;
  int oblig = 0;
  // The cast does not lead to writes into the sense: the cases below put new cells in front of
  // args or replace opts altogether.
  term* opts = const_cast<term*>(args);
  int pos = m->pos;
  switch (S) {
    // compframe reads this mark to decide whether a verb still needs a subject, so it has to run
    // after all elements of the sense.
    case a_subj: m->subjgiven = 1; break;
    case a_obj:
    case a_obj1:
      slotat = by_pos(pos, a_obj, a_nobj, a_aobj, a_avobj, a_pobj, a_avobj);
      oblig = S == a_obj1;
      if (pos == a_verb) m->objgiven = 1;
      // Outside English, an object that takes a finite clause also takes an infinitive with a
      // preposition. From (obj n fin) the options become ((pinf "de") n fin), with "di" in
      // Italian; under kLangBr a binf goes in front of that as well.
      if (g->srclang != kLangEn && holds_atom(args, a_fin, a_finv)) {
        cst de = g->srclang == kLangIt ? L"di" : L"de";
        term* pinf = tlist(g, 2, A_t(PR(g), a_pinf), S_t(PR(g), SR(g), de));
        opts = Cons(PR(g), pinf, opts);
        if (g->srclang == kLangBr) opts = aCons(PR(g), a_binf, opts);
      }
      break;
    case a_iobj:
    case a_iobj1:
      slotat = a_iobj;
      oblig = S == a_iobj1;
      if (!args && g->srclang != kLangEn) opts = Adterm(PR(g), atoms(g, {a_n}), S_t(PR(g), SR(g), g->srclang == kLangFr ? L"\u00e0" : L"a"));
      break;
    case a_comp: break;
    case a_comp1:
      slotat = a_comp;
      oblig = 1;
      break;
    case a_pred:
    case a_pred1:
      slotat = a_pred;
      oblig = S == a_pred1;
      if (!args) opts = atoms(g, {a_n, a_a, a_ing, a_en, a_binf, a_inf, a_thatc, a_wh, a_lo, a_sc});
      break;
    case a_auxcomp:
    case a_auxcomp1:
      slotat = a_auxcomp;
      oblig = S == a_auxcomp1;
      m->aux = 1;
      break;
    case a_p:
    case a_p1:
    case a_pt:
    case a_pt1:
    case a_ppt:
    case a_ppt1: {
      int head = (S == a_p || S == a_p1) ? a_p : (S == a_pt || S == a_pt1) ? a_pt : a_ppt;
      slotat = by_pos(pos, a_comp, a_nobj, a_aobj, a_avobj, a_pobj, a_avobj);
      oblig = S == a_p1 || S == a_pt1 || S == a_ppt1;
      // The whole argument list becomes one option. For a verb, (p de) gives the slot comp with
      // the options ((p de)); in the built-in choice add_option then selects comp_p and copies it
      // with the word "de".
      opts = (head == a_pt) ? one_option(g, a_pt, args) : Cons(PR(g), aCons(PR(g), head, opts), nullptr);
      break;
    }
    case a_lo:
    case a_lo1:
      // A part of speech outside the five named ones keeps a_lo itself as the slot.
      slotat = by_pos(pos, a_comp, a_nobj, a_aobj, a_avobj, a_pobj, a_lo);
      oblig = S == a_lo1;
      opts = one_option(g, a_lo, args);
      break;
    case a_nid1:
      slotat = a_nid;
      oblig = 1;
      break;
    case a_objprep:
    case a_objprep1:
      slotat = a_objprep;
      oblig = S == a_objprep1;
      if (!args) opts = atoms(g, {a_n});
      break;
    // These slots have no separate obligatory spelling, so they are obligatory whenever they
    // appear.
    case a_sccomp:
    case a_tocomp:
    case a_subinfcomp:
    case a_forsubj:
    case a_forcomp:
    case a_thatcomp: oblig = 1; break;
    default: break;
  }
  // Must follow the switch, since several cases supply their own default for an element without
  // arguments.
  if (!opts) opts = atoms(g, {a_n});
  // Built after the switch so that option selection sees the mapped slot, not the element's atom,
  // and the marks this element has just set.
  Ctx c{g, slotat, stem, m};
  OptList out;
  for (const term* l = opts; ispair(l); l = cdr(l)) add_option(c, car(l), &out);
  // Null is an ordinary result: a comp whose one option is nmeas selects no entry in the built-in
  // choice, and the caller gets no slot.
  return out.head ? mkslot(g, slotat, wid, nullptr, oblig, out.head, nullptr) : nullptr;
}

list* compframe(sgh* g, list* slots, cst stem, const feaset* fea, int wid, const FrameMarks* m) {
  if (const FrameMap* fm = framemap(g)) return map_compframe(g, fm, slots, fea, wid, m);
  if (m->modal) {
    bool empty = !slots;
    if (empty) slots = only(g, fixed_slot(g, a_auxcomp, wid, 0, {dopt::auxcomp_binf}));
    slot* subj =
        fixed_slot(g, a_subj, wid, 0, {dopt::modsubj_n, dopt::modsubj_na, dopt::modsubj_nen, dopt::auxsubj_whnom});
    return front(g, subj, slots);
  }
  switch (m->pos) {
    case a_verb: {
      // A sense with its own subject keeps it unchanged, so it gets no agent entry either.
      if (m->subjgiven) return slots;
      Sel agent;
      if (m->objgiven && Hasffea(g, fea, a_ven)) agent.add(dopt::agent);
      slot* s = m->aux ? fixed_slot(g, a_subj, wid, 0,
                                    {dopt::auxsubj_n, dopt::auxsubj_na, dopt::auxsubj_nen, dopt::auxsubj_whnom}, &agent)
                       : fixed_slot(g, a_subj, wid, 0,
                                    {dopt::subj_n, dopt::subj_na, dopt::subj_nen, dopt::subj_whnom, dopt::subj_binf},
                                    &agent);
      return front(g, s, slots);
    }
    case a_prep: {
      if (has_slot(slots, a_objprep)) return slots;
      // These go after the six fixed entries in the order added. Italian "di" with the pobjp
      // feature ends in objprep_av, objprep_pnonloc, objprep_binf, nine entries in all; a Spanish
      // preposition from es_quepreps, without pobjp, ends in objprep_binf, objprep_thatc.
      Sel tail;
      if (g->srclang == kLangIt && stem_is(stem, L"di")) tail.add(dopt::objprep_av);
      if (Hasffea(g, fea, a_pobjp)) tail.add(dopt::objprep_pnonloc);
      tail.add(dopt::objprep_binf);
      if (quepreps(g, stem)) tail.add(dopt::objprep_thatc);
      return only(g, fixed_slot(g, a_objprep, wid, 1,
                                {dopt::objprep_n, dopt::objprep_na, dopt::objprep_nen, dopt::objprep_ing,
                                 dopt::objprep_wh, dopt::objprep_whadv},
                                &tail));
    }
    case a_subconj: {
      if (has_slot(slots, a_sccomp)) return slots;
      Sel tail;
      // The stem compared is "que" for every source language but Italian. The adverb entry is
      // added before sccomp_p so that it precedes it among the options.
      if (stem_is(stem, g->srclang == kLangIt ? L"che" : L"que")) tail.add(dopt::sccomp_av);
      tail.add(dopt::sccomp_p);
      if (Hasffea(g, fea, a_thansc)) tail.add(dopt::comp_whnom);
      return only(g, fixed_slot(g, a_sccomp, wid, 1,
                                {dopt::sccomp_bfin, dopt::sccomp_en, dopt::sccomp_ing, dopt::sccomp_a, dopt::sccomp_n,
                                 dopt::sccomp_inf, dopt::sccomp_binf},
                                &tail));
    }
    case a_subinf:
      if (has_slot(slots, a_subinfcomp)) return slots;
      return only(g, fixed_slot(g, a_subinfcomp, wid, 1, {dopt::subinf_inf}));
    // Nouns, adjectives, adverbs and the remaining parts of speech open no slot of their own and
    // keep just what the sense gave.
    default: return slots;
  }
}

}  // namespace qx
