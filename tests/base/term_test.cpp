// Term cells: accessors on nil and wrong tags, equality, environments,
// term lists and deep copy.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/atname.h"
#include "base/atom.h"
#include "base/storage.h"
#include "base/term.h"

using namespace qx;

namespace {

// Cells and strings made through the helpers live in regions reached from the handle, so the tests
// free no term themselves. The setup checks are EXPECTs: a failed step is reported, but the test
// body still runs.
struct TermSession {
  sgh* g = getsgh();
  TermSession() {
    EXPECT_EQ(tallocate_storage(g), 1);
    EXPECT_EQ(pallocate_storage(g), 1);
    EXPECT_EQ(init_atomtab(g), 1);
  }
  ~TermSession() { sghfree(g); }
  BRegion* r() { return PR(g); }
  WRegion* sr() { return SR(g); }
  term* A(int a) { return A_t(r(), a); }
  term* S(const wchar_t* s) { return S_t(r(), sr(), s); }
  // Builds from the last element backwards, so that each new pair can point at the finished rest;
  // an empty list gives nil.
  term* L(std::initializer_list<term*> xs) {
    term* l = nullptr;
    for (auto it = std::rbegin(xs); it != std::rend(xs); ++it) l = Cons(r(), *it, l);
    return l;
  }
};

// A short written form for messages: atoms by number, strings quoted.
std::string show(const term* t) {
  if (!t) return "nil";
  if (isatom(t)) return "a" + std::to_string(t->n);
  if (isint(t)) return std::to_string(t->n);
  if (isstring(t)) {
    std::string s = "\"";
    // Each wide character is cut down to a char, which is enough for the ASCII strings used in
    // these tests.
    for (const wchar_t* p = t->s; *p; ++p) s += char(*p);
    return s + "\"";
  }
  if (ispair(t)) {
    std::string s = "(";
    // Walks the pairs along cdr, with a blank only when another pair follows. What is left in t
    // afterwards is the end of the list: nil for a proper list, otherwise a dotted end, as in "(a1
    // a2 . a3)".
    for (; ispair(t); t = t->cdr) s += show(t->car) + (ispair(t->cdr) ? " " : "");
    if (t) s += " . " + show(t);
    return s + ")";
  }
  return "?";
}

}  // namespace

// Accessors given nil or a cell of another kind answer a neutral value instead of failing: nil for
// terms, -1 for keys and atom numbers, the empty string, or zero. Chains of accessors can
// therefore be written without a test at each step.
TEST(Term, AccessorsOnNilAndWrongTags) {
  TermSession s;
  term* atom = s.A(a_noun);
  term* str = s.S(L"hi");
  term* ip = iCons(s.r(), 3, atom);
  term* pair = Cons(s.r(), atom, nullptr);
  term* cases[] = {nullptr, atom, ip, str};
  for (term* t : cases) EXPECT_EQ(car(t), nullptr) << show(t);
  EXPECT_EQ(icar(pair), -1);
  EXPECT_EQ(icar(ip), 3);
  EXPECT_EQ(icdr(ip), atom);
  EXPECT_EQ(t_a(str), -1);
  EXPECT_EQ(t_a(nullptr), -1);
  // This compares pointers: the answer is the shared empty string itself, not merely some text of
  // length zero.
  EXPECT_EQ(t_s(atom), emptyst());
  EXPECT_EQ(t_s(nullptr), emptyst());
  EXPECT_EQ(cdr(nullptr), nullptr);
  EXPECT_EQ(ecar(pair), nullptr);
  // A list of one element has nil as its cdr, and car of nil is nil again.
  EXPECT_EQ(cadr(pair), nullptr);
  EXPECT_EQ(term_int(str), 0);
  EXPECT_EQ(term_double(atom), 0.0);
  EXPECT_EQ(t_u(atom), nullptr);
  int v = 99;
  EXPECT_EQ(getint(atom, &v), 0);
  EXPECT_EQ(v, 99);  // nothing stored
  EXPECT_EQ(getatom(atom, &v), 1);
  EXPECT_EQ(v, a_noun);
  // Replacing a part of a cell of the wrong kind hands the same cell back and changes nothing; the
  // last check of this test confirms that the pair still holds its atom.
  EXPECT_EQ(rplaca(atom, str), atom);  // unchanged
  EXPECT_EQ(irplacd(pair, str), pair);
  EXPECT_EQ(car(pair), atom);
}

// In this table everything except nil and the plain pair is atomic. Base terms are the narrower
// set of atom, string, int and double, without the hex integer, and the five variable constructors
// are the ones isvar accepts.
TEST(Term, TestsByTag) {
  TermSession s;
  struct {
    term* t;
    int atomic, basetm, var;
  } cases[] = {{nullptr, 0, 0, 0},
               {s.A(1), 1, 1, 0},
               {s.S(L"x"), 1, 1, 0},
               {Int_t(s.r(), 3), 1, 1, 0},
               {Dbl_t(s.r(), 1.5), 1, 1, 0},
               {Xint_t(s.r(), 7), 1, 0, 0},
               {Cons(s.r(), nullptr, nullptr), 0, 0, 0},
               {iCons(s.r(), 1, nullptr), 1, 0, 0},
               {U_t(s.r(), 1, nullptr), 1, 0, 0},
               {eCons(s.r(), nullptr, nullptr), 1, 0, 0},
               {Sv_t(s.r(), 1), 1, 0, 1},
               {Pv_t(s.r(), 1), 1, 0, 1},
               {Gv_t(s.r(), 1), 1, 0, 1},
               {Slv_t(s.r(), 1), 1, 0, 1},
               {Pslv_t(s.r(), 1), 1, 0, 1}};
  for (auto& c : cases) {
    // Nil has no tag to read, so the failure message shows all ones in its place.
    uint32_t tag = c.t ? c.t->tag : 0xFFFFFFFFu;
    EXPECT_EQ(isatomic(c.t), c.atomic) << std::hex << tag;
    EXPECT_EQ(isbasetm(c.t), c.basetm) << std::hex << tag;
    EXPECT_EQ(isvar(c.t), c.var) << std::hex << tag;
  }
  term* pv = Pv_t(s.r(), 4);
  int v = 0;
  EXPECT_EQ(getpvar(pv, &v), 1);
  // The constructor takes 4, but the number read back is 10004. Code that compares or looks up
  // variables must use the raised number, as the environment keys below do.
  EXPECT_EQ(v, 10004);
  EXPECT_EQ(getsvar(pv, &v), 0);
  EXPECT_EQ(svareq(Sv_t(s.r(), 4), 10004), 1);
  // Both kinds of variable carry 10004 here, so it is the tag that tells them apart, not the
  // number.
  EXPECT_EQ(svareq(pv, 10004), 0);
  int dummy = 0;
  term* u = U_t(s.r(), 1, &dummy);
  EXPECT_EQ(isuterm(u, 1), 1);
  // The number given at construction is part of the test: a cell made with 1 is not accepted as 2.
  EXPECT_EQ(isuterm(u, 2), 0);
  void* p = nullptr;
  EXPECT_EQ(getuterm(u, &v, &p), 1);
  EXPECT_EQ(p, &dummy);
}

TEST(Term, NumbersAndStrings) {
  TermSession s;
  double d = 0;
  // An int is accepted and widened to a double, while an atom is refused although it also carries
  // a number.
  EXPECT_EQ(getdblint(Int_t(s.r(), -3), &d), 1);
  EXPECT_EQ(d, -3.0);
  EXPECT_EQ(getdblint(s.A(1), &d), 0);
  // All 32 bits set read as -1, so a hex integer with its top bit set turns negative as a number.
  EXPECT_EQ(term_num(Xint_t(s.r(), int(0xFFFFFFFFu))), -1.0);  // read as signed
  EXPECT_EQ(term_num(Dbl_t(s.r(), 0.25)), 0.25);
  EXPECT_EQ(term_xint(Xint_t(s.r(), 0x1F)), 0x1F);

  // A backslash is dropped and the character after it is kept as it is. The first input is the
  // four characters a, backslash, x, b and gives "axb", not a hex escape. A null pointer gives an
  // empty string.
  struct {
    const wchar_t* in;
    std::wstring text;
  } esc[] = {{L"a\\xb", L"axb"}, {L"\\\\", L"\\"}, {L"", L""}, {nullptr, L""}, {L"a\\(b\\)", L"a(b)"}};
  for (auto& c : esc) EXPECT_EQ(std::wstring(t_s(s.S(c.in))), c.text) << (c.in ? "text" : "null");

  term* str = s.S(L"own");
  // With 1 the result is the term's own string, so it shares the term's lifetime and must not be
  // changed freely; with 0 it is a separate copy made in the region passed.
  EXPECT_EQ(Sterm_st(1, s.sr(), str), t_s(str));
  st copy = Sterm_st(0, s.sr(), str);
  EXPECT_NE(copy, t_s(str));
  EXPECT_EQ(std::wstring(copy), L"own");
  EXPECT_EQ(std::wstring(Sterm_st(1, s.sr(), s.A(1))), L"???");
  // The number of elements comes first and has to match the terms that follow; 0 gives nil.
  EXPECT_EQ(tlength(tlist(s.g, 3, s.A(1), s.A(2), s.A(3))), 3);
  EXPECT_EQ(tlist(s.g, 0), nullptr);
}

TEST(Term, Equality) {
  TermSession s;
  // These cells are compared with themselves further down and still count as unequal. term_eq has
  // no shortcut for identical pointers, so it cannot serve as an identity test for hex integers,
  // variables, uterms or epairs.
  term* x = Xint_t(s.r(), 5);
  term* v = Sv_t(s.r(), 1);
  term* u = U_t(s.r(), 1, nullptr);
  term* e = eCons(s.r(), nullptr, nullptr);
  term* nan = Dbl_t(s.r(), std::nan(""));
  struct {
    const char* what;
    term *a, *b;
    int eq;
  } cases[] = {
      {"ints 5", Int_t(s.r(), 5), Int_t(s.r(), 5), 1},
      {"ints 5/6", Int_t(s.r(), 5), Int_t(s.r(), 6), 0},
      {"int/double", Int_t(s.r(), 5), Dbl_t(s.r(), 5.0), 0},
      {"xint self", x, x, 0},
      {"var self", v, v, 0},
      {"uterm self", u, u, 0},
      {"epair self", e, e, 0},
      {"nan self", nan, nan, 0},
      {"nil nil", nullptr, nullptr, 1},
      {"nil empty string", nullptr, s.S(L""), 0},
      {"strings", s.S(L"ab"), s.S(L"ab"), 1},
      {"atoms", s.A(4), s.A(4), 1},
      {"atom/string", s.A(4), s.S(L"det"), 0},
      {"lists", s.L({s.A(1), s.S(L"b")}), s.L({s.A(1), s.S(L"b")}), 1},
      {"lists of different length", s.L({s.A(1)}), s.L({s.A(1), s.A(2)}), 0},
      {"itpairs", iCons(s.r(), 3, s.A(1)), iCons(s.r(), 3, s.A(1)), 1},
      {"itpairs keys", iCons(s.r(), 3, s.A(1)), iCons(s.r(), 4, s.A(1)), 0},
      {"list holding a var", s.L({v}), s.L({v}), 0},
  };
  // Tags must agree before values count: the int 5 differs from the double 5.0, and an atom from a
  // string. Lists compare element by element, so one variable inside makes a list unequal even to
  // a list holding the very same cell.
  for (auto& c : cases) EXPECT_EQ(term_eq(c.a, c.b), c.eq) << c.what;
}

// An environment is a list of itpairs, each with a variable's number as key and its value behind
// it. Lookups take the first match from the front, so a newer binding hides an older one.
TEST(Term, EnvironmentBindings) {
  TermSession s;
  term* env = nullptr;
  term* one = Int_t(s.r(), 1);
  Setva(s.r(), 10001, s.A(a_noun), &env);
  Setva(s.r(), 10002, one, &env);
  term* holder = env;  // a second holder of the same environment
  // The odd start value shows whether valvat stored anything. It reports success for a variable
  // bound to an atom; one bound to an int fails just like an unbound one and leaves the output
  // alone.
  int a = -5;
  EXPECT_EQ(valvat(10001, env, &a), 1);
  EXPECT_EQ(a, a_noun);
  a = -5;
  EXPECT_EQ(valvat(10002, env, &a), 0);  // bound to an int
  EXPECT_EQ(valvat(10003, env, &a), 0);  // unbound
  EXPECT_EQ(a, -5);
  EXPECT_EQ(valveq(10001, env, a_noun), 1);
  EXPECT_EQ(valveq(10001, env, a_verb), 0);
  // setv works on bindings that exist: for an unbound variable it answers nil and adds nothing, so
  // the length stays 2.
  EXPECT_EQ(setv(10003, one, env), nullptr);
  EXPECT_EQ(tlength(env), 2);

  // Setvn changes an existing binding in place: every holder sees it.
  term* verb = s.A(a_verb);
  EXPECT_EQ(Setvn(s.r(), 10001, verb, &env), verb);
  // The list head has not moved, which proves that the binding was changed inside the shared cells
  // and not in a copy.
  EXPECT_EQ(env, holder);
  EXPECT_EQ(valveq(10001, holder, a_verb), 1);
  // Setvn of a new key and Setva of a bound one add at the front.
  Setvn(s.r(), 10003, one, &env);
  EXPECT_EQ(icar(car(env)), 10003);
  Setva(s.r(), 10001, s.A(a_adj), &env);
  EXPECT_EQ(valveq(10001, env, a_adj), 1);      // shadowed
  EXPECT_EQ(valveq(10001, holder, a_verb), 1);  // old holder unchanged
  // Two first bindings, the new 10003 and the second 10001 make four; the shadowed binding is
  // still in the list.
  EXPECT_EQ(tlength(env), 4);
}

TEST(Term, ListCopiesAndDottedEnds) {
  TermSession s;
  term *a = s.A(1), *b = s.A(2), *c = s.A(3);
  term* dotted = Cons(s.r(), a, Cons(s.r(), b, c));  // (a b . c)
  // The length counts pairs, so the dotted end c is not included.
  EXPECT_EQ(tlength(dotted), 2);
  EXPECT_EQ(tlastelem(dotted), nullptr);
  term* l = s.L({a, b});
  // The answer is the last pair, not the element in it, so a caller can append behind it. A dotted
  // list gives nil, as the check above shows.
  EXPECT_EQ(tlastelem(l), l->cdr);
  EXPECT_EQ(tlastelem(nullptr), nullptr);
  term* tail = s.L({c});
  EXPECT_EQ(show(Tconc(s.r(), dotted, tail)), "(a1 a2 a3)");  // dotted end dropped
  // The second list is shared and not copied: a later change in tail would also show in the joined
  // list.
  EXPECT_EQ(Tconc(s.r(), l, tail)->cdr->cdr, tail);
  EXPECT_EQ(show(Tapp(s.r(), l, c)), "(a1 a2 a3)");
  // Tconc and Tapp built new pairs for the first list, so l still has its two elements.
  EXPECT_EQ(show(l), "(a1 a2)");
  EXPECT_EQ(show(Treverse(s.r(), l)), "(a2 a1)");
  // The dotted end takes a place of its own in the result, but as nil: it is not a pair, so it has
  // no car to give.
  EXPECT_EQ(show(Treverse(s.r(), dotted)), "(nil a2 a1)");
  // The tail is joined to each inner list, not to the outer one.
  EXPECT_EQ(show(Tconcl(s.r(), s.L({s.L({a}), s.L({b})}), tail)), "((a1 a3) (a2 a3))");

  term* d = Adterm(s.r(), l, c);
  // Adterm differs from Tapp in that it extends the list in place: the same head comes back and l
  // itself now has three elements. Any other holder of l sees the addition.
  EXPECT_EQ(d, l);
  EXPECT_EQ(show(l), "(a1 a2 a3)");
  // A fresh cell for atom 2 is recognised by its value, so nothing is added; atom 9 below is new
  // and is appended.
  EXPECT_EQ(Adterm1(s.r(), l, s.A(2)), l);
  EXPECT_EQ(tlength(l), 3);
  EXPECT_EQ(show(Adterm1(s.r(), l, s.A(9))), "(a1 a2 a3 a9)");
  EXPECT_EQ(show(Adterm(s.r(), s.A(5), a)), "(a1)");  // not a pair: a new list
  EXPECT_EQ(show(Tappc(s.r(), nullptr, a)), "(a1)");
}

TEST(Term, RemoveAndMembership) {
  TermSession s;
  term* l = s.L({s.A(1), s.A(2), s.A(1)});  // (a b a)
  term* r = Tremove(s.r(), s.A(1), l);
  // Just the first match goes; the second a1 stays. Aremove at the end of this block takes one out
  // by atom number.
  EXPECT_EQ(show(r), "(a2 a1)");
  EXPECT_EQ(r->cdr, l->cdr->cdr);  // shares its last pair with the input
  term* n = Aremove(s.r(), 7, l);
  EXPECT_EQ(show(n), "(a1 a2 a1)");
  // Even when nothing matches, the result is a new list, so comparing pointers does not tell
  // whether something was removed.
  EXPECT_NE(n, l);
  term* atom = s.A(1);
  EXPECT_EQ(Aremove(s.r(), 1, atom), atom);  // a non-pair stays
  EXPECT_EQ(show(Aremove(s.r(), 2, l)), "(a1 a1)");

  EXPECT_EQ(amember(2, l), 1);
  EXPECT_EQ(atleq(l, 3), 0);
  EXPECT_EQ(tmember(s.A(2), l), 1);
  // An association list of the form ((a5 "v5") (a6 "v6")): the atom heading each inner list is the
  // key, and acarval hands out the element after it.
  term* al = s.L({s.L({s.A(5), s.S(L"v5")}), s.L({s.A(6), s.S(L"v6")})});
  EXPECT_EQ(acarmember(6, al), 1);
  EXPECT_EQ(acarmember(7, al), 0);
  term* val = nullptr;
  EXPECT_EQ(acarval(6, al, &val), 1);
  EXPECT_EQ(show(val), "\"v6\"");
  // Elements of the first list that also occur in the second are left out, and the second list
  // follows whole. Atom 2 therefore moves to the end.
  EXPECT_EQ(show(Tunion(s.r(), s.L({s.A(1), s.A(2), s.A(3)}), s.L({s.A(2)}))), "(a1 a3 a2)");
}

TEST(Term, StringAndAtomNameTests) {
  TermSession s;
  int odd = adatom(s.g, L"a b(c)");
  term* l = s.L({s.A(a_noun), s.S(L"text"), s.A(odd)});
  EXPECT_EQ(sterm_eq(s.g, L"noun", l->car), 1);
  EXPECT_EQ(sterm_eq(s.g, L"text", cadr(l)), 1);
  // A number that belongs to no atom simply does not match; the name test copes with it.
  EXPECT_EQ(sterm_eq(s.g, L"noun", s.A(-3)), 0);
  EXPECT_EQ(sterml_eq(s.g, L"text", l), 1);
  EXPECT_EQ(sterml_eq(s.g, L"verb", l), 0);
  EXPECT_EQ(show(sttremove(s.g, L"noun", l)), "(\"text\" a" + std::to_string(odd) + ")");
  // Sttmember compares with the written name: blanks and parentheses escaped.
  EXPECT_EQ(Sttmember(s.g, L"a\\ b\\(c\\)", l), 1);
  EXPECT_EQ(Sttmember(s.g, L"a b(c)", l), 0);
  // Atom number 5000 is matched through a written name made from the number itself.
  EXPECT_EQ(Sttmember(s.g, L"_5000", s.L({s.A(5000)})), 1);
  EXPECT_EQ(stcarmember(s.g, L"noun", s.L({l})), 1);
  // Only the head of each inner list is compared; "text" is the second element of l and so is not
  // found.
  EXPECT_EQ(stcarmember(s.g, L"text", s.L({l})), 0);
}

TEST(Term, TermcopyIsDeepExceptForVariablesAndLinks) {
  TermSession s;
  term* v = Sv_t(s.r(), 2);
  term* u = U_t(s.r(), 1, nullptr);
  term* src = s.L({s.A(1), Int_t(s.r(), 4), Dbl_t(s.r(), 0.5), Xint_t(s.r(), 9), iCons(s.r(), 10001, s.S(L"x")),
                   v, u});
  // The copy goes to the two regions passed, cells to the first and strings to the second, so the
  // destination decides how long it lives.
  term* c = Termcopy(&s.g->PptStorage, &s.g->PstStorage, src);
  EXPECT_EQ(tlength(c), 7);
  for (term *p = src, *q = c; p; p = p->cdr, q = q->cdr) {
    // The pairs of the list are new throughout, including those that hold a shared variable or
    // uterm.
    EXPECT_NE(p, q);
    EXPECT_EQ(p->car->tag, q->car->tag);
  }
  EXPECT_EQ(term_eq(car(c), car(src)), 1);
  EXPECT_NE(car(c), car(src));
  EXPECT_EQ(term_double(car(cddr(c))), 0.5);
  EXPECT_EQ(term_xint(cadr(cddr(c))), 9);
  // Each cddr skips two elements, so this chain reaches index 5, the variable, and the next line
  // index 6, the uterm. Both are the very cells of the source, not equal copies.
  EXPECT_EQ(car(cdr(cddr(cddr(c)))), v);  // variable shared
  EXPECT_EQ(car(cddr(cddr(cddr(c)))), u);  // uterm shared
  term* ip = car(cddr(cddr(c)));
  EXPECT_EQ(icar(ip), 10001);
  EXPECT_EQ(std::wstring(t_s(icdr(ip))), L"x");

  // A backslash left in a string's text is dropped again as an escape.
  term* raw = s.S(L"\\\\x");  // text "\x"
  EXPECT_EQ(std::wstring(t_s(raw)), L"\\x");
  term* out = nullptr;
  htermcopy(&out, s.r(), s.sr(), raw);
  // The copy reads the text through the escape rule once more, so two characters become one. A
  // string that contains a backslash therefore does not keep its text across copies.
  EXPECT_EQ(std::wstring(t_s(out)), L"x");
  EXPECT_EQ(Termcopy(s.r(), s.sr(), nullptr), nullptr);
}
