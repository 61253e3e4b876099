// The parse tests behind the conditions: list tests on a filler,
// preposition objects, objects of verbs, paths through the net, parts of
// speech and features, subject areas and semantic types.
#include <cwchar>

#include "base/atname.h"
#include "base/atom.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/records.h"
#include "base/sgh.h"
#include "base/term.h"
#include "base/wstr.h"
#include "parser/access.h"
#include "parser/filltest.h"
#include "parser/parser.h"
#include "transfer/tcondpriv.h"
#include "transfer/tlex.h"
#include "transfer/tlexpriv.h"
#include "transfer/tnode.h"

namespace qx {

namespace {

Net* net(sgh* g) { return pnet(g); }

// Node 0 counts as no node, so a word whose mother number is 0 yields null here, as does a number
// outside the net or a session without a net.
phrase* node_phrase(sgh* g, int k) {
  Net* n = net(g);
  return n && k >= 1 && k < kNetNodes ? n->ph[k] : nullptr;
}

// The -1 stands for a phrase without a head; callers must test for it before they index the net
// arrays.
int wid(const phrase* p) { return p && p->head ? p->head->wid : -1; }

int is_prep(const phrase* p) { return phpos(p) == a_prep; }

// The first filled entry of a phrase's frame: filler, slot, option.
phrase* first_entry(sgh* g, phrase* p, int* s, int* o) {
  // Only the first frame cell is looked at. If it is empty the result is null, whatever the later
  // entries hold, and s and o keep the values the caller gave them.
  list* l = phframe(p);
  auto* e = l ? static_cast<slotph*>(l->p) : nullptr;
  if (!e || !e->ph) return nullptr;
  *s = e->sl ? e->sl->slotat : -1;
  *o = slotph_opt(g, e);
  return e->ph;
}

// The match is exact, including case. A missing phrase, head or citation form simply fails.
int cit_is(sgh* g, const phrase* p, const term* arg) {
  return p && p->head && p->head->cit && !std::wcscmp(p->head->cit, tname(g, arg));
}

// (sf ARG): the head word fills slot ARG (climbing from conjuncts first
// unless ARG names a conjunct slot); ARG (S O) also asks the option.
int sf_holds(sgh* g, phrase* f, term* arg) {
  Net* n = net(g);
  // A headless phrase gives -1 and fails here, before w indexes the slot, mother and option
  // arrays.
  int w = wid(f);
  if (!n || w < 0 || w >= kNetNodes) return 0;
  term* s = ispair(arg) ? arg->car : arg;
  int conj = isname(g, s, L"lconj") || isname(g, s, L"rconj");
  // With a noun in slot lconj under a coordination that fills obj, w moves from the noun to the
  // coordination, so (sf obj) holds for the noun. The count k ends the climb even if the mother
  // links form a loop, and a mother outside the net leaves w where it was.
  for (int k = 0; !conj && k < kNetNodes && (n->slot[w] == a_lconj || n->slot[w] == a_rconj); ++k) {
    int m = n->mother[w];
    if (m < 1 || m >= kNetNodes) break;
    w = m;
  }
  if (!isname(g, s, atint_st(g, n->slot[w]))) return 0;
  // The option is read at the node the climb ended on, not at the original conjunct. An ARG list
  // without a second element asks for the slot alone.
  return !ispair(arg) || !cadr(arg) || isname(g, cadr(arg), atint_st(g, n->opt[w]));
}

int phr_holds(sgh* g, phrase* f, term* arg) {
  int w = wid(f);
  // The argument must be a single atom or string; a list fails rather than being compared by name.
  if (w < 0 || (!isatom(arg) && !isstring(arg))) return 0;
  return !std::wcscmp(Nlcphrasestring(g, w), tname(g, arg));
}

// (pt ARG): the particle of f, else f's own head, has citation form ARG.
int pt_holds(sgh* g, phrase* f, term* arg, transres* r) {
  if (!hasf(g, f, a_partf)) return 0;
  // The first left modifier that is an adverb with partf decides the result. If its citation form
  // differs, the test fails without trying further modifiers or f itself.
  for (list* l = f->lmods; l; l = l->next) {
    auto* m = static_cast<mod*>(l->p);
    if (!m || !m->ph || phpos(m->ph) != a_adv || !hasf(g, m->ph, a_partf)) continue;
    if (!cit_is(g, m->ph, arg)) return 0;
    // The matched particle is marked for deletion, by its own word position and not by that of f.
    push_del(g, r, L"del", wid(m->ph));
    return 1;
  }
  // Reached when no left modifier is a particle: f, which has partf itself, must then match, and
  // its own head word is deleted.
  if (!cit_is(g, f, arg)) return 0;
  push_del(g, r, L"del", wid(f));
  return 1;
}

// P (or a coordination with P as conjunct) fills obj in q's frame.
int obj_of(sgh* g, phrase* p, phrase* q) {
  for (list* l = phframe(q); l; l = l->next) {
    auto* e = static_cast<slotph*>(l->p);
    if (!e || !e->ph || !e->sl || e->sl->slotat != a_obj) continue;
    if (e->ph == p) return 1;
    // In "see A and B" the obj entry holds the coordination, with A and B as its lconj and rconj
    // modifiers, so either conjunct counts as the object. Only the direct modifiers are compared,
    // not conjuncts nested deeper.
    if (net_slot(g, p) == a_lconj || net_slot(g, p) == a_rconj)
      for (int m = 0; m < 2; ++m)
        for (list* c = m ? e->ph->lmods : e->ph->rmods; c; c = c->next)
          if (static_cast<mod*>(c->p)->ph == p) return 1;
  }
  return 0;
}

// 1 found and holds, -1 found and its test failed, 0 not found.
int vobj_search(sgh* g, phrase* p, phrase* q, term* t, transres* r, int depth) {
  // The depth limit bounds the recursion through the modifiers. A null root, as top_phrase gives
  // without a net, counts as not found.
  if (!q || depth > 100) return 0;
  if (obj_of(g, p, q)) {
    // A bare vobj asks only whether such a verb exists. In (vobj T), T is tested on the governing
    // phrase q, not on the object p.
    if (!ispair(t)) return 1;
    return slot_match(g, q, q, net_slot(g, q), net_opt(g, q), cadr(t), r) ? 1 : -1;
  }
  // Depth first, left modifiers before right. A result of -1 is nonzero too, so a governing phrase
  // whose test failed ends the search, and no other one is tried.
  for (int side = 0; side < 2; ++side)
    for (list* l = side ? q->rmods : q->lmods; l; l = l->next)
      if (int k = vobj_search(g, p, static_cast<mod*>(l->p)->ph, t, r, depth + 1)) return k;
  return 0;
}

// The relative clause's pronoun filling slot s.
phrase* rel_pronoun(sgh* g, phrase* rel, int s) {
  phrase* f = find_filler(g, rel, s);
  return f && phpos(f) == a_noun && hasf(g, f, a_pron) ? f : nullptr;
}

// path steps from x; steps is the rest of the (pth ...) list.
int path_steps(sgh* g, phrase* x, term* steps, transres* r, int depth) {
  // This check precedes the null check on x, so a path that ends in --d needs no more than that a
  // modifier exists. For (pth --u (pos verb) --d (sf obj)), x moves to the mother, which must be a
  // verb, then to each modifier in turn until one fills obj.
  if (!ispair(steps)) return 1;
  if (!x || depth > 200) return 0;
  term* st = steps->car;
  term* next = steps->cdr;
  int up = isname(g, st, L"--u") || (ispair(st) && isname(g, st->car, L"--u"));
  if (up) {
    // In (--u S) the slot is that of x itself, checked before the move up.
    if (ispair(st) && !isname(g, cadr(st), atint_st(g, net_slot(g, x)))) return 0;
    term* n1 = car(next);
    // A following (sf lconj) or (sf rconj) asks for a conjunct slot on the mother, so this step
    // goes to the immediate net mother instead of the one get_noncoord_mom picks.
    int direct = ispair(n1) && isname(g, n1->car, L"sf") && (isname(g, cadr(n1), L"lconj") || isname(g, cadr(n1), L"rconj"));
    phrase* m = direct ? net_mother(g, x) : get_noncoord_mom(g, x);
    return m && path_steps(g, m, next, r, depth + 1);
  }
  int dl = isname(g, st, L"--d") || isname(g, st, L"--dl");
  int dr = isname(g, st, L"--d") || isname(g, st, L"--dr");
  if (dl || dr) {
    // --d goes through both sides, --dl through the left modifiers and --dr through the right
    // ones. Each modifier is tried with the whole rest of the path, so a failure further along
    // falls back to the next modifier.
    for (int side = 0; side < 2; ++side) {
      if ((side == 0 && !dl) || (side == 1 && !dr)) continue;
      for (list* l = side ? x->rmods : x->lmods; l; l = l->next)
        if (path_steps(g, static_cast<mod*>(l->p)->ph, next, r, depth + 1)) return 1;
    }
    return 0;
  }
  // A step that is no move tests x in place, as both tested word and filler; the next step starts
  // from the same x.
  return slot_match(g, x, x, net_slot(g, x), net_opt(g, x), st, r) && path_steps(g, x, next, r, depth + 1);
}

#ifndef QX_SRC_ES
// Features that count only for the parts of speech of their group.
struct FeaGroup {
  // These are two separate parts of speech, not the ends of a range; a group for a single one
  // repeats it.
  int pos1, pos2;  // -1: any
  const wchar_t* const* names;
};
// Each name list must end in nullptr, because in_names has no other way to find its end.
const wchar_t* const kVerbFeas[] = {L"npl", L"vsg", L"vpl", L"vpers1", L"ed", L"ved", L"ving", L"ven", L"veden",
    L"infven", L"infveden", L"vinf", L"vfin", L"vpres", L"vpast", L"vpass", L"vsubj", L"vimpr", L"q", L"vthat",
    L"passen", L"gerund", L"ingprep", L"vrelv", L"noadj", L"vpref", L"npref", L"sayv", L"invertv", L"sta",
    L"transalt", L"thatcpref", L"objpref", L"badvenadj", L"vlast", nullptr};
const wchar_t* const kNounFeas[] = {L"cn", L"propn", L"num", L"pron", L"pers1", L"nom", L"acc", L"gen", L"glom",
    L"advnoun", L"locnoun", L"tm", L"tma", L"loc", L"meas", L"lmeas", L"h", L"percent", L"way", L"posit", L"detr",
    L"tmdetr", L"mo", L"dy", L"title", L"nonn", L"notnnoun", L"solonoun", L"npremod", L"propid", L"propcn",
    L"tonoun", L"hplmod", L"tmrel", L"plmod", L"poss", L"perspron", L"goodap", L"quantn", L"reflprn", nullptr};
const wchar_t* const kAdvFeas[] = {L"invertadv", L"ppadv", L"nounadv", L"badadjmod", L"partf", L"detadv",
    L"noadvpre", L"nopadv", L"notleftmod", L"notrightmod", L"initialmod", L"npost", L"vpost", L"badmedialadv",
    L"thereprep", L"nperadv", L"tmadv", L"motion", L"notnadv", L"loadv", L"notinitialmod", nullptr};
const wchar_t* const kPrepFeas[] = {L"pprefn", L"pprefv", L"nonlocp", L"locmp", L"staticp", L"motionp",
    L"timep", L"badcoord", L"badobjping", L"notwhpp", L"asprep", nullptr};
const wchar_t* const kWhFeas[] = {L"wh", L"whnom", nullptr};
const wchar_t* const kDefFeas[] = {L"def", L"indef", nullptr};
const wchar_t* const kComparFeas[] = {L"compar", L"superl", nullptr};
const wchar_t* const kDetFeas[] = {L"the", L"all", L"possdet", L"ingdet", L"prefdet", nullptr};
const wchar_t* const kQualFeas[] = {L"pre", L"c", L"badattrib", L"soqual", nullptr};
// fea_counts stops at the first group that holds a name, so if a name is put in two groups the
// earlier row decides.
const FeaGroup kGroups[] = {
    {a_verb, a_verb, kVerbFeas}, {a_qual, a_noun, kWhFeas},  {a_noun, a_noun, kNounFeas},
    {a_det, a_noun, kDefFeas},   {a_adj, a_adv, kComparFeas}, {a_adv, a_adv, kAdvFeas},
    {a_det, a_det, kDetFeas},    {a_qual, a_qual, kQualFeas}, {a_prep, a_prep, kPrepFeas},
};

int in_names(cst n, const wchar_t* const* names) {
  for (; *names; ++names)
    if (!std::wcscmp(n, *names)) return 1;
  return 0;
}

// Whether a set feature may count for this part of speech: le .. sgpl
// for any, nocompare .. lmeasadj for adjectives, the group features for
// their parts of speech, any other never.
int fea_counts(sgh* g, int atom, int pos) {
  cst n = atint_st(g, atom);
  // Membership in a group is final. The name wh counts for a_qual and a_noun, and for another part
  // of speech the answer is 0 even if its atom number lies in one of the ranges tested below.
  for (const FeaGroup& gr : kGroups)
    if (in_names(n, gr.names)) return pos == gr.pos1 || pos == gr.pos2;
  if (atom >= a_le && atom <= a_sgpl) return 1;
  return atom >= a_nocompare && atom <= a_lmeasadj && pos == a_adj;
}
#endif

// has_opt: the feature is present.
int has_opt(sgh* g, phrase* f, term* fea) {
  int a = -1;
  cst n = tname(g, fea);
#ifndef QX_SRC_ES
  // The option of the slot that f fills counts as a feature, without a look at the feature set.
  if (isname(g, fea, atint_st(g, net_opt(g, f)))) return 1;
  // The order matters: lookat supplies the atom number that the later calls use, and a name it
  // does not find ends the test.
  return lookat(g, n, &a) && Isdeffea(g, a) && fea_counts(g, a, phpos(f)) && Hasffea(g, &f->fea, a);
#else
  // With QX_SRC_ES the feature set alone decides: neither the slot option nor the part of speech
  // is consulted.
  return lookat(g, n, &a) && Isdeffea(g, a) && Hasffea(g, &f->fea, a);
#endif
}

int pos_is(sgh* g, const phrase* f, const term* pos) { return f && isname(g, pos, atint_st(g, phpos(f))); }

// Names of a condition read as tests: strings lose their quotes.
term* names_as_tests(sgh* g, term* e) {
  // The structure is rebuilt in new cells, so the condition passed in keeps its strings.
  if (isstring(e)) return A_t(PR(g), tatom(g, tname(g, e)));
  if (!ispair(e)) return e;
  return Cons(PR(g), names_as_tests(g, e->car), names_as_tests(g, e->cdr));
}

// An or-list: the operator bar first, or bars between the alternatives.
int is_orlist(sgh* g, const term* e) {
  // Accepts both (| A B) and (A | B). Callers that walk the list from its start must skip the
  // bars.
  return ispair(e) && (isname(g, e->car, L"|") || isname(g, cadr(e), L"|"));
}

}  // namespace

// A null phrase has no features, so callers may pass a filler without checking it first.
int hasf(sgh* g, const phrase* p, int fea) { return p && Hasffea(g, &p->fea, fea); }

phrase* top_phrase(sgh* g) {
  Net* n = net(g);
  return n ? node_phrase(g, n->top) : nullptr;
}

phrase* net_mother(sgh* g, const phrase* p) {
  Net* n = net(g);
  int w = wid(p);
  return n && w >= 0 && w < kNetNodes ? node_phrase(g, n->mother[w]) : nullptr;
}

phrase* find_filler(sgh*, phrase* p, int s) {
  // Empty entries are skipped, so a filled entry for s is found even when an earlier entry for the
  // same slot is empty.
  for (list* l = phframe(p); l; l = l->next) {
    auto* e = static_cast<slotph*>(l->p);
    if (e && e->ph && e->sl && e->sl->slotat == s) return e->ph;
  }
  return nullptr;
}

phrase* hidden_or_self(sgh* g, phrase* p, term* t) {
  // Only adjectives are redirected, and attrib and pred ask about the adjective's own place, so
  // they stay with it.
  if (phpos(p) != a_adj || isname(g, t, L"attrib") || isname(g, t, L"pred")) return p;
  phrase* m = get_noncoord_mom(g, p);
  if (!m) return p;
  // Under a mother that is no verb, the test is about that mother. A predicate adjective hands it
  // to the verb's subject: in "the house is red" a test on red is asked of house. An adjective in
  // another slot of a verb, or one without a subject to turn to, keeps the test.
  if (phpos(m) != a_verb) return m;
  if (net_slot(g, p) != a_pred) return p;
  phrase* s = find_filler(g, m, a_subj);
  return s ? s : p;
}

phrase* mod_filler(const phrase* p, int s) {
  for (int side = 0; p && side < 2; ++side)
    for (list* l = side ? p->rmods : p->lmods; l; l = l->next) {
      auto* m = static_cast<mod*>(l->p);
      // The first modifier in slot s ends the search, even if its phrase is null.
      if (m && m->slotat == s) return m->ph;
    }
  return nullptr;
}

void push_del(sgh* g, transres* r, cst name, int w) {
  term* d = Cons(PR(g), A_t(PR(g), tatom(g, name)), Cons(PR(g), A_t(PR(g), w), nullptr));
  // The newest deletion stands first: pushing del for word 5 onto (A) gives ((del 5) A). r must
  // not be null.
  r->actions = Cons(PR(g), d, r->actions);
}

int list_test(sgh* g, phrase* h, phrase* f, int s, int o, term* t, transres* r) {
  term* k = t->car;
  term* arg = cadr(t);
  if (isname(g, k, L"p")) return is_prep(f) && cit_is(g, f, arg);
  if (isname(g, k, L"pt")) return pt_holds(g, f, arg, r);
  // slot_match settles a null filler before it comes here, so (^ A) on an empty slot fails there
  // instead of holding.
  if (isname(g, k, L"^")) return !slot_match(g, h, f, s, o, arg, r);
  if (isname(g, k, L"sa")) return sa_test(g, arg);
  // For a preposition the whole (st ARG) goes on to its object, so a preposition inside a
  // preposition is followed further down.
  if (isname(g, k, L"st")) return is_prep(f) ? obj_match(g, h, f, t, r) : strong_isa(g, f, tname(g, arg));
  if (isname(g, k, L"vobj")) return vobj_tst(g, h, top_phrase(g), t, r);
  // The object is tested with the bare atom ving, which atom_test answers only for a verb that has
  // that feature.
  if (isname(g, k, L"ping"))
    return is_prep(f) && cit_is(g, f, arg) && obj_match(g, h, f, A_t(PR(g), a_ving), r);
  if (isname(g, k, L"fea")) {
    // t->cdr drops the word fea and leaves the (POS FEA ...) list that fea_match reads. A
    // preposition that does not match passes the test to its object.
    if (fea_match(g, f, t->cdr)) return 1;
    return (is_prep(f) || pos_is(g, h, arg)) && obj_match(g, h, f, t, r);
  }
  // verb also accepts a_infto. The object of a preposition is tried only when h itself has the
  // part of speech asked for.
  if (isname(g, k, L"pos"))
    return (isname(g, arg, L"verb") && phpos(f) == a_infto) || pos_is(g, f, arg) ||
           (pos_is(g, h, arg) && obj_match(g, h, f, t, r));
  // spth starts its walk at the filler f, pth at the word h whose condition is being tested.
  if (isname(g, k, L"spth")) return path_tst(g, f, t, r);
  if (isname(g, k, L"pth")) return path_tst(g, h, t, r);
  if (isname(g, k, L"sf")) return sf_holds(g, f, arg);
  if (isname(g, k, L"phr")) return phr_holds(g, f, arg);
  return 0;
}

int obj_match(sgh* g, phrase* h, phrase* f, term* t, transres* r) {
  // Fails for everything but prepositions, so callers can use it as a last resort after testing
  // the filler itself.
  if (!is_prep(f)) return 0;
  int s = -1, o = a_nop;
  if (phrase* x = first_entry(g, f, &s, &o)) return slot_match(g, h, x, s, o, t, r);
#ifdef QX_SRC_ES
  // A coordinated preposition without an object of its own, as in "con A o sin B", is judged by
  // its conjuncts: the first left and the first right modifier must both be prepositions, and both
  // objects must pass.
  if (!hasf(g, f, a_cord) || !f->lmods || !f->rmods) return 0;
  phrase* a = static_cast<mod*>(f->lmods->p)->ph;
  phrase* b = static_cast<mod*>(f->rmods->p)->ph;
  int sa = -1, oa = a_nop, sb = -1, ob = a_nop;
  phrase* xa = is_prep(a) ? first_entry(g, a, &sa, &oa) : nullptr;
  phrase* xb = is_prep(b) ? first_entry(g, b, &sb, &ob) : nullptr;
  return xa && xb && slot_match(g, h, xa, sa, oa, t, r) && slot_match(g, h, xb, sb, ob, t, r);
#else
  return 0;
#endif
}

int vobj_tst(sgh* g, phrase* p, phrase* q, term* t, transres* r) {
  // A result of -1 does not settle the matter; the relative clauses of p still get their chance.
  if (vobj_search(g, p, q, t, r, 0) == 1) return 1;
  for (int side = 0; p && side < 2; ++side)
    for (list* l = side ? p->rmods : p->lmods; l; l = l->next) {
      auto* m = static_cast<mod*>(l->p);
      if (!m || m->slotat != a_nrel || !m->ph) continue;
      // In "the book that she read" the pronoun, not book, fills obj of read, so the search is
      // repeated with the pronoun in place of p. The object pronoun is preferred to the subject
      // pronoun.
      phrase* pr = rel_pronoun(g, m->ph, a_obj);
      if (!pr) pr = rel_pronoun(g, m->ph, a_subj);
      if (pr && vobj_search(g, pr, q, t, r, 0) == 1) return 1;
    }
  return 0;
}

int path_tst(sgh* g, phrase* ph, term* t, transres* r) {
  // Removes one extra layer, so ((pth ...)) reads like (pth ...); cdr then drops the head word,
  // which plays no part in the walk.
  if (ispair(t) && ispair(t->car) && !t->cdr) t = t->car;
  return path_steps(g, ph, cdr(t), r, 0);
}

int fea_match(sgh* g, phrase* f, term* l) {
  if (!f || !ispair(l)) return 0;
  term* first = l->car;
  // With ((| noun (verb ving))) a noun passes as it is, while a verb also needs ving.
  if (is_orlist(g, first)) {
    for (term* a = first; ispair(a); a = a->cdr) {
      if (isname(g, a->car, L"|")) continue;
      // A bare part of speech is wrapped in a list, since the recursive call expects (POS FEA
      // ...).
      term* alt = ispair(a->car) ? a->car : Cons(PR(g), a->car, nullptr);
      if (fea_match(g, f, alt)) return 1;
    }
    return 0;
  }
  // A finite object clause also counts as thatconj, whatever its part of speech.
  if (isname(g, first, L"thatconj"))
    return phpos(f) == a_thatconj || (net_slot(g, f) == a_obj && net_opt(g, f) == a_fin);
  if (!pos_is(g, f, first)) return 0;
  // Every listed feature must be present and every (^ FEA) absent; a part of speech with no
  // features after it is enough by itself.
  for (term* x = l->cdr; ispair(x); x = x->cdr) {
    term* e = x->car;
    if (ispair(e) && isname(g, e->car, L"^")) {
      if (has_opt(g, f, cadr(e))) return 0;
    } else if (!has_opt(g, f, e)) {
      return 0;
    }
  }
  return 1;
}

int sa_test(sgh* g, term* e) {
  if (!ispair(e)) {
    st n = tname(g, e);
    for (list* l = g->subjareas; l; l = l->next)
      if (l->s && !std::wcscmp(l->s, n)) return 1;
    return 0;
  }
  if (isname(g, e->car, L"^")) return !sa_test(g, cadr(e));
  term* rest = cddr(e);
  // Everything after the first operator is the right operand: (A & B | C) reads as A & (B | C). A
  // single remaining element is taken out of its list first.
  term* r = ispair(rest) && !rest->cdr ? rest->car : rest;
  if (isname(g, cadr(e), L"&")) return sa_test(g, e->car) && sa_test(g, r);
  if (isname(g, cadr(e), L"|")) return sa_test(g, e->car) || sa_test(g, r);
  // Without an operator in second place, the first element alone decides.
  return sa_test(g, e->car);
}

int ulx_sa_test(sgh* g, term* e) {
  if (!ispair(e)) return sa_test(g, e);
  if (isname(g, e->car, L"^")) return !ulx_sa_test(g, cadr(e));
  // Lists here have the operator in front, (^ A) or (| A B ...); other lists fail, unlike in
  // sa_test, which reads the operator between its operands.
  if (!isname(g, e->car, L"|")) return 0;
  for (term* a = e->cdr; ispair(a); a = a->cdr)
    if (ulx_sa_test(g, a->car)) return 1;
  return 0;
}

int ulx_isa_test(sgh* g, phrase* f, term* e) {
  // The null check comes before the negation, so a missing phrase fails (^ A) as well as A.
  if (!f) return 0;
  if (!ispair(e)) return strong_isa(g, f, tname(g, e));
  if (isname(g, e->car, L"^")) return !ulx_isa_test(g, f, cadr(e));
  if (!is_orlist(g, e)) return 0;
  for (term* a = e; ispair(a); a = a->cdr)
    if (!isname(g, a->car, L"|") && ulx_isa_test(g, f, a->car)) return 1;
  return 0;
}

int ulx_obj_test(sgh* g, phrase* h, phrase* f, term* e, transres* r) {
  return obj_match(g, h, f, names_as_tests(g, e), r);
}

int strong_isa(sgh* g, phrase* f, cst name) {
  if (!f || !name || !*name) return 0;
  // Besides the Isa test, the head's word as it stands in the text may equal the name exactly.
  return Isa(g, f, name) || (f->head && f->head->word && !std::wcscmp(f->head->word, name));
}

term* bind_not(sgh* g, term* t) {
  if (!ispair(t)) return t;
  term* head = nullptr;
  term** tail = &head;
  for (term* l = t; ispair(l); l = l->cdr) {
    term* e = bind_not(g, l->car);
    // Binds ^ to the one element after it: (^ A & B) becomes ((^ A) & B). A ^ at the end of the
    // list, with nothing to negate, stays as it is.
    if (isname(g, e, L"^") && ispair(l->cdr)) {
      l = l->cdr;
      e = Cons(PR(g), e, Cons(PR(g), bind_not(g, l->car), nullptr));
    }
    *tail = Cons(PR(g), e, nullptr);
    tail = &(*tail)->cdr;
  }
  return head;
}

term* bind_and(sgh* g, term* t) {
  if (!ispair(t)) return t;
  // A leading ^ is kept as the operator of the whole rest, so input should have been through
  // bind_not, which puts each negation in a list of its own.
  if (isname(g, t->car, L"^")) return Cons(PR(g), t->car, bind_and(g, t->cdr));
  term* items = nullptr;
  term** tail = &items;
  for (term* l = t; ispair(l); l = l->cdr) {
    *tail = Cons(PR(g), bind_and(g, l->car), nullptr);
    tail = &(*tail)->cdr;
  }
  // A & B & C ... binds from the left into nested (A & B) lists.
  term* acc = items->car;
  term* l = items->cdr;
  int bound = 0;
  // For (A & B & C | D), acc grows from A to (A & B) to ((A & B) & C) and l ends at (| D), giving
  // (((A & B) & C) | D). Only a leading run of & is bound: (A | B & C) comes back with the same
  // shape, as sltst already takes all after the bar as the right operand.
  while (ispair(l) && isname(g, l->car, L"&") && ispair(l->cdr)) {
    acc = Cons(PR(g), acc, Cons(PR(g), l->car, Cons(PR(g), l->cdr->car, nullptr)));
    l = l->cdr->cdr;
    bound = 1;
  }
  if (!bound) return items;
  // When the run used up the whole list, acc is returned without another layer of parentheses.
  if (!l) return acc;
  return Cons(PR(g), acc, l);
}

}  // namespace qx
