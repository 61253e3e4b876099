// Word phrases: one reading of a word (or of a multiword stretch) read
// element by element into a word frame and its phrase, with the special
// builders, the plain-feature step and the duplicate test.
#include "morph/wordphrase.h"

#include <cwchar>
#include <string>

#include "base/atname.h"
#include "base/atom.h"
#include "base/chart.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/records.h"
#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/term.h"
#include "base/tokrec.h"
#include "base/wordlists.h"
#include "base/wstr.h"
#include "morph/mwreading.h"
#include "morph/semtype.h"
#include "morph/slotframe.h"

namespace qx {

namespace {

// Reads one (stem, sense) pair into a local Build record and turns it into a word frame, its slot
// frame and a phrase. wordphrase drives the steps: category sets the part of speech, walk sends
// list elements to list_element and plain atoms and strings to wplexfea, and make builds the
// records from what was gathered. The order matters, since later steps read the marks, features
// and inflection flags that earlier ones left. A refusal at any step gives a null phrase. The
// entry points at the end feed ready-made senses through the same path without the duplicate test.
constexpr int kLangIt = 13;

// Atoms whose presence marks an inflection element of the sense.
const int kInflElems[] = {a_ved, a_ven, a_veden, a_virreg, a_ving, a_vsg, a_vpl, a_vpers1, a_npl, a_compar, a_superl};

// One reading while it is read.
struct Build {
  sgh* g = nullptr;
  token* tok = nullptr;
  cst stem = nullptr;
  st text = nullptr, lctext = nullptr, cit = nullptr, sname = nullptr;
  term* senseterm = nullptr;
  int n = 0, lb = 0, rb = 0;
  span* sp = nullptr;
  feaset fea{};
  term* terms = nullptr;
  double eval = 0.0, cost = 0.0;
  list* slots = nullptr;
  // Address of the link the next slot goes into, so slots append in sense order without a walk. It
  // starts inside this record, so a copied Build would append to the original's list.
  list** slottail = &slots;
  int infl = 0, inflel = 0, reject = 0;
  FrameMarks marks{};
  term* clitics = nullptr;
  bool multi = false;
  MwReading mw{};
};

cst term_text(sgh* g, const term* t) {
  if (isatom(t)) return atint_st(g, t->n);
  if (isstring(t)) return t->s;
  return Term_st(g, SR(g), t);
}

// Replaces only the position bits of word 0 and leaves its other features alone. pos is not
// masked, so it must fit in kPosMask.
void setpos(feaset* f, int pos) { f->w[0] = (f->w[0] & ~kPosMask) | static_cast<uint32_t>(pos); }

// The category atom: part of speech and first features; false refuses.
bool category(Build& b, int cat) {
  sgh* g = b.g;
  int pos = cat;
  switch (cat) {
    case a_adv:
      if (isadvparticle(b.cit)) Addffea(g, &b.fea, a_partf);
      break;
    case a_prep:
      if (isprepparticle(b.cit)) Addffea(g, &b.fea, a_partf);
      break;
    case a_n:
    case a_propn:
    case a_num:
    case a_pron:
      // These four share one part of speech and differ by a feature: propn gives a_noun with
      // a_propn, n gives a_noun with a_cn.
      pos = a_noun;
      Addffea(g, &b.fea, cat == a_n ? a_cn : cat);
      break;
    case a_v: pos = a_verb; break;
    case a_modal:
      pos = a_verb;
      b.marks.modal = 1;
      break;
    default:
      // The remaining categories are accepted by atom number, so this depends on a_noun to
      // a_incomplete being a contiguous run of parts of speech.
      if (cat < a_noun || cat > a_incomplete) return false;
  }
  setpos(&b.fea, pos);
  b.marks.pos = pos;
  return true;
}

// The features of the sense's plain atoms, for the number parts of a
// multiword reading.
feaset sense_features(sgh* g, const term* elements) {
  feaset f{};
  for (const term* l = elements; ispair(l); l = cdr(l))
    if (isatom(car(l)) && car(l)->n <= a_possmk) Addffea(g, &f, car(l)->n);
  return f;
}

// One list element of the sense; false refuses the reading.
bool list_element(Build& b, term* e, int testsas) {
  sgh* g = b.g;
  int a = t_a(car(e));
  term* x = cadr(e);
  if (a == a_sn) {
    b.sname = const_cast<st>(term_text(g, x));
    // A multiword reading already has its sense term from mwreading; here sn changes only the
    // name.
    if (!b.multi) b.senseterm = x;
  } else if (a == a_ssn) {
    if (ateq(car(x), a_lnum) || ateq(car(x), a_olnum) || ateq(car(x), a_date)) b.senseterm = x;
  } else if (a == a_rwd) {
    b.eval += term_num(x);
  } else if ((a == a_sa && testsas) || a == a_ev) {
    double w = 0.0;
    // A failed test refuses the whole reading, while a passed one adds its weight to the cost. An
    // ev element is tested even when testsas is 0.
    if (!testsa(g, cdr(e), &w)) return false;
    b.cost += w;
  } else if (a == a_proclitic || a == a_enclitic) {
    b.clitics = Adterm(PR(g), b.clitics, e);
  } else if (a == a_op_eq) {
    b.terms = Adterm(PR(g), b.terms, e);
  } else if (isslotatom(a)) {
    // slotelem may give no slot, and the element then leaves the list as it was. It also updates
    // the marks that compframe reads later.
    if (slot* s = slotelem(g, a, cdr(e), b.stem, b.n, &b.marks)) {
      *b.slottail = Mklist(PR(g), s, nullptr);
      b.slottail = &(*b.slottail)->next;
    }
  }
  // tsup and every other list: nothing.
  return true;
}

bool walk(Build& b, const term* elements, int testsas) {
  sgh* g = b.g;
  for (const term* l = elements; ispair(l); l = cdr(l)) {
    term* e = car(l);
    if (ispair(e)) {
      if (!list_element(b, e, testsas)) return false;
    } else if (isxint(e)) {
#ifdef QX_SRC_ES
      b.fea.w[2] = static_cast<uint32_t>(e->n);
#endif
    } else if (ateq(e, a_proclitic) || ateq(e, a_enclitic)) {
      // Caught before the general atom branch, so a bare clitic atom never reaches the feature set
      // or the term list.
      b.clitics = Adterm(PR(g), b.clitics, e);
    } else if (isatom(e) || isstring(e)) {
      // The result is not needed here: a refusal comes back through b.reject, which is looked at
      // after the walk. b.sname is passed as it stands now, so an sn element affects only the
      // atoms after it.
      wplexfea(g, e, b.text, b.lctext, b.stem, b.sname, &b.fea, &b.terms, &b.infl, &b.cost, &b.inflel, &b.reject);
    }
  }
  return true;
}

// Defaults after the walk; false refuses (nocompare with a degree).
bool defaults(Build& b) {
  sgh* g = b.g;
  int pos = b.marks.pos;
  // infl is still 0 when no inflection atom was taken, so a noun sense that names no number
  // becomes singular.
  if (pos == a_noun && !b.infl) Addffea(g, &b.fea, a_sg);
  if (g->srclang == kLangIt && pos == a_verb && !b.infl) Addffea(g, &b.fea, a_vinf);
  if ((pos == a_adj || pos == a_adv) && Hasffea(g, &b.fea, a_nocompare) &&
      (Hasffea(g, &b.fea, a_compar) || Hasffea(g, &b.fea, a_superl)))
    return false;
  return true;
}

bool is_duplicate(const Build& b) {
  // Candidates are the phrases ending at rb, so an rb outside the chart has nothing to compare
  // with.
  if (b.rb < 0 || b.rb >= kChartPos) return false;
  for (list* l = b.g->chart.wphs[b.rb]; l; l = l->next) {
    auto* p = static_cast<phrase*>(l->p);
    if (p->lb == b.lb && dupwphrase(p, &b.fea, b.slots)) return true;
  }
  return false;
}

// Only the number and gender features shared with the matched (aj X)
// parts remain; a reading left without either is refused.
bool agree(Build& b) {
  sgh* g = b.g;
  // Number and gender must each keep a feature. With sg and pl on the reading and only pl in the
  // parts, sg goes and pl stays; with only m against only f both go and the reading is refused.
  for (auto pair : {std::pair{a_sg, a_pl}, std::pair{a_m, a_f}}) {
    bool any = false;
    for (int f : {pair.first, pair.second}) {
      if (Hasffea(g, &b.fea, f) && Hasffea(g, &b.mw.agree, f))
        any = true;
      else
        Delffea(g, &b.fea, f);
    }
    if (!any) return false;
  }
  return true;
}

phrase* make(Build& b) {
  sgh* g = b.g;
  list* frame = nullptr;
  list** ft = &frame;
  for (list* l = b.slots; l; l = l->next) {
    auto* s = static_cast<slot*>(l->p);
    // Each slot gets a one-element datum list holding itself, and the frame receives its slot
    // phrase in the same order as b.slots.
    s->datum = Mklist(PR(g), s, nullptr);
    *ft = Mklist(PR(g), mkslotph(g, s, nullptr), nullptr);
    ft = &(*ft)->next;
  }
  // Without a sense term from an element or a multiword match, the sense name is turned into one.
  if (!b.senseterm) b.senseterm = S_t(PR(g), SR(g), b.sname);
  // Must come before the records are made, because it trims b.fea, which is passed to both the
  // frame and the phrase.
  if (b.mw.agreed && !agree(b)) return nullptr;
  list* omarkup = b.n >= 0 && b.n < kChartPos ? g->chart.omarkup[b.n] : nullptr;
  wordframe* wf = mkwordframe(g, b.n, b.tok->type, b.tok->id, b.text, b.lctext, b.cit, Mklist(PR(g), b.cit, nullptr),
                              const_cast<st>(b.stem), b.sname, b.senseterm, &b.fea, b.terms, nullptr, b.sp, b.lb, b.rb,
                              omarkup, nullptr, frame);
  phrase* p = mkphrase(g, wf, &b.fea, b.terms, b.slots, nullptr, nullptr, b.eval, b.cost, 0.0, b.lb, b.rb);
  // A second pass is needed because the slots are made before the phrase whose address they carry.
  for (list* l = b.slots; l; l = l->next) static_cast<slot*>(l->p)->w3 = reinterpret_cast<intptr_t>(p);
  return p;
}

bool opts_equal(const list* a, const list* b) {
  for (; a && b; a = a->next, b = b->next) {
    auto* x = static_cast<const slotopt*>(a->p);
    auto* y = static_cast<const slotopt*>(b->p);
    const feaset* fx[] = {&x->fmask, &x->fval, &x->fkeep, &x->fadd, &x->hmask, &x->hval, &x->hkeep, &x->hadd};
    const feaset* fy[] = {&y->fmask, &y->fval, &y->fkeep, &y->fadd, &y->hmask, &y->hval, &y->hkeep, &y->hadd};
    if (x->optat != y->optat) return false;
    for (int i = 0; i < 8; ++i)
      if (!feasteq(fx[i], fy[i])) return false;
    if (!stlisteq(x->preps, y->preps) || !term_eq(x->test, y->test)) return false;
  }
  // Both lists must end together; a list that is only a prefix of the other is not equal. Order
  // counts too, since options are compared pair by pair.
  return !a && !b;
}

}  // namespace

// Steps in order: token fields, multiword stretch, sense name, category,
// the element walk, defaults, frame completion, duplicate test, slot frame,
// agreement, records.
phrase* wordphrase(sgh* g, int skipdup, int n, int lb, int rb, int readno, token* tok, cst stem, term* sense,
                   term** clitics, int testsas) {
  // Cleared first, so that the refusals before the clitics are stored leave the caller a nil list.
  if (clitics) *clitics = nullptr;
  if (!tok || !stem) return nullptr;
  Build b;
  b.g = g;
  b.tok = tok;
  b.stem = stem;
  b.text = tok->word ? tok->word : emptyst();
  b.lctext = tok->lcword ? tok->lcword : b.text;
  b.cit = const_cast<st>(stem);
  b.n = n;
  b.lb = lb;
  b.rb = rb;
  b.sp = tok->sp;
  term* head = car(sense);
  int cat = t_a(head);
  // A list as head marks a multiword reading, whose category is the head's first element. The
  // match may widen lb and rb and replaces the text, citation and sense term.
  if (ispair(head)) {
    feaset sf = sense_features(g, cdr(sense));
    if (!mwreading(g, head, stem, tok, lb, rb, &sf, &b.mw)) return nullptr;
    b.multi = true;
    b.text = b.mw.text;
    b.lctext = b.mw.lctext;
    b.cit = b.mw.cit;
    b.senseterm = b.mw.senseterm;
    b.lb = b.mw.lb;
    b.rb = b.mw.rb;
    if (b.mw.sp) b.sp = b.mw.sp;
    cat = t_a(car(head));
  }
  b.sname = b.cit;
  // With numbered senses on, reading 2 of "bank" is named "bank2". An sn element met in the walk
  // still overrides this.
  if (sgflag(g, SG_dosenses) && readno >= 1) b.sname = Stcat(SR(g), b.cit, std::to_wstring(readno).c_str());
  if (cat < 0 || !category(b, cat)) return nullptr;
  if (tok->word && qx_iswlower(tok->word[0])) Addffea(g, &b.fea, a_lcase);
  // Replaces the whole marks record, so category must have run to supply pos and modal, and the
  // walk must come after, since slotelem adds to these marks.
  b.marks = initmarks(g, b.marks.pos, b.marks.modal, stem, sense);
  if (!walk(b, cdr(sense), testsas)) return nullptr;
#ifdef QX_SRC_EN
  if (b.reject) return nullptr;
  // Runs before the defaults, so the filter sees a noun without number as such, with infl 0, and
  // not yet as singular.
  if (!wpbot(g, n, b.lctext, b.cit, b.sname, b.marks.pos, &b.fea, b.infl, b.marks.modal, &b.cost)) return nullptr;
#endif
  if (!defaults(b)) return nullptr;
  b.slots = compframe(g, b.slots, stem, &b.fea, n, &b.marks);
  // Set before the duplicate test, because the phrases compared against carry this bit as well and
  // the feature sets must match exactly.
  b.fea.w[0] |= ftestmask(g, a_unitph)->w[0];
  if (clitics) *clitics = b.clitics;
  // A reading with clitics is not tested, as dupwphrase compares features and slots and would not
  // see that the clitics differ.
  if (!skipdup && !b.clitics && is_duplicate(b)) return nullptr;
  return make(b);
}

#ifdef QX_SRC_EN
namespace {

// The finite past of be: was is singular, were plural.
void past_of_be(sgh* g, feaset* fea, cst stem, cst lctext) {
  auto is = [&](cst w) { return (stem && !std::wcscmp(stem, w)) || (lctext && !std::wcscmp(lctext, w)); };
  // Both number bits may come with a_ved, so the wrong one is taken away after it was added.
  if (is(L"was")) Delffea(g, fea, a_pl);
  else if (is(L"were")) Delffea(g, fea, a_sg);
}

// English verb-form atoms: the feature codes give each its combination of
// finite, tense, participle and number bits; ain't is finite present of
// either number. 1 when the atom was one of them.
bool verb_form(sgh* g, int a, feaset* fea, cst stem, cst lctext) {
  if (a != a_vsg && a != a_ved && a != a_ving && a != a_ven && a != a_veden) return false;
  // This stem takes the same four features whichever of the five atoms is given.
  if (stem && !std::wcscmp(stem, L"aintbe")) {
    for (int f : {a_vfin, a_vpres, a_sg, a_pl}) Addffea(g, fea, f);
    return true;
  }
  Addffea(g, fea, a);
  if (a == a_ved) past_of_be(g, fea, stem, lctext);
  return true;
}

}  // namespace
#endif

int wplexfea(sgh* g, term* e, cst text, cst lctext, cst stem, cst sensename, feaset* fea, term** terms, int* infl,
             double* cost, int* inflel, int* reject) {
  int a = isatom(e) ? e->n : -1;
  // A range test on atom numbers; strings have a = -1 and fall outside it.
  bool inflatom = a >= a_sg && a <= a_vpast;
#ifdef QX_SRC_EN
  // After an inflection element the base's own inflection atoms are
  // ignored; a second inflection of any other sense refuses the reading.
  if (inflatom && *inflel) return 0;
  // Reached when an earlier atom such as a_sg set infl but not inflel. After a_ved, by contrast, a
  // later a_sg is dropped by the test above and the reading lives on.
  if (inflatom && *infl) {
    *reject = 1;
    return 0;
  }
#else
  (void)reject;  // never set in this library
#endif
  if (!inflatom) {
    *terms = Adterm(PR(g), *terms, e);
    if (sgflag(g, SG_rvk) || sgflag(g, SG_zjo)) {
      Chart& c = g->chart;
      c.senfeas = Mklist(PR(g), const_cast<st>(term_text(g, e)), c.senfeas);
      // Pushed after the text, so the list reads sense name, then text, with the newest pair in
      // front.
      c.senfeas = Mklist(PR(g), const_cast<st>(sensename), c.senfeas);
    }
  }
  if (a < 0) return 0;
  if (a == a_pl) {
    Addffea(g, fea, a_pl);
    // A plural replaces the singular, but a pronoun may keep both.
    if (!Hasffea(g, fea, a_pron)) Delffea(g, fea, a_sg);
    // For a capitalised proper-noun stem, "Jones" written "Jones" lowers the cost by 1, while
    // "Joneses" from "Jones" raises it by 1. A lower-case stem costs 1 more only when it differs
    // from the lower-cased word.
    if (feapos(fea) == a_noun && Hasffea(g, fea, a_propn) && stem && *stem) {
      if (qx_iswupper(stem[0]))
        *cost += std::wcscmp(stem, text) == 0 ? -1.0 : 1.0;
      else if (qx_iswlower(stem[0]) && std::wcscmp(stem, lctext) != 0)
        *cost += 1.0;
    }
  } else if (g->srclang == kLangIt && a == a_gerund) {
    Addffea(g, fea, a_ving);
#ifdef QX_SRC_EN
  } else if (verb_form(g, a, fea, stem, lctext)) {
#endif
  } else if (a <= a_possmk) {
    Addffea(g, fea, a);
  } else {
    // Atoms past the feature range were kept as terms above but set no feature and no inflection
    // flag.
    return 0;
  }
  if (inflatom) *infl = 1;
  for (int x : kInflElems)
    if (a == x) *inflel = 1;
  return 1;
}

int dupwphrase(const phrase* p, const feaset* fea, const list* slots) {
  // A phrase that has taken modifiers is no longer a bare reading, so it never counts as a
  // duplicate.
  if (!feasteq(&p->fea, fea) || p->lmods || p->rmods) return 0;
  const list* a = p->slots;
  const list* b = slots;
  for (; a && b; a = a->next, b = b->next) {
    auto* x = static_cast<const slot*>(a->p);
    auto* y = static_cast<const slot*>(b->p);
    if (x->slotat != y->slotat || x->oblig != y->oblig || !opts_equal(x->opts, y->opts)) return 0;
  }
  return !a && !b;
}

phrase* tspecwph(sgh* g, int pos, token* tok, cst sensetext) {
  term* sense = St_term(g, PR(g), SR(g), sensetext);
  term* cl = nullptr;
  if (!tok) return nullptr;
  // The phrase covers the single word from pos - 1 to pos. readno 0 keeps the sense name
  // unnumbered, and the clitics are dropped.
  return wordphrase(g, 1, pos, pos - 1, pos, 0, tok, tok->word, sense, &cl, 1);
}

phrase* specwpht(sgh* g, int pos, term* sense) {
  token* tok = pos >= 0 && pos < kChartPos ? g->chart.wtok[pos] : nullptr;
  term* cl = nullptr;
  if (!tok) return nullptr;
  return wordphrase(g, 1, pos, pos - 1, pos, 0, tok, tok->word, sense, &cl, 1);
}

phrase* specwph(sgh* g, int pos, cst sensetext) { return specwpht(g, pos, St_term(g, PR(g), SR(g), sensetext)); }

phrase* propwph(sgh* g, int pos) {
  list* w = pos >= 0 && pos < kChartPos ? g->chart.wphs[pos] : nullptr;
  if (!w) return specwph(g, pos, L"(propn)");
  auto* p = static_cast<phrase*>(w->p);
  wordframe* f = p->head;
  feaset z{};
  setpos(&z, a_noun);
  Addffea(g, &z, a_propn);
  Addffea(g, &z, a_sg);
  // The frame and the phrase hold separate feature sets and extra lists, so both are changed
  // together. The fresh set discards the earlier reading's features, while its slots stay.
  f->fea = z;
  p->fea = z;
  f->cit = f->word;
  f->extra = nullptr;
  p->extra = nullptr;
  return p;
}

}  // namespace qx
