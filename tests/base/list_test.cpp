// Plain lists, string lists and the static arrays.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "base/list.h"
#include "base/storage.h"

using namespace qx;

namespace {

// Each test makes its own session. The nodes and strings built from r() and sr() are never freed
// one by one; they are left to the sghfree call in the destructor, so a list must not be used
// after its session has gone.
struct ListSession {
  sgh* g = getsgh();
  ListSession() {
    EXPECT_EQ(tallocate_storage(g), 1);
    EXPECT_EQ(pallocate_storage(g), 1);
  }
  ~ListSession() { sghfree(g); }
  BRegion* r() { return PR(g); }
  WRegion* sr() { return SR(g); }
  // A string list of the given words, in order.
  list* strs(std::vector<const wchar_t*> w) {
    // Walks the words backwards because Mklist puts the new node in front of l: for {a, b} it
    // makes b first, then a pointing to b. No words leave l null, which is the empty list.
    list* l = nullptr;
    for (auto it = w.rbegin(); it != w.rend(); ++it) l = Mklist(r(), const_cast<wchar_t*>(*it), l);
    return l;
  }
  // What a printer wrote to the session's output stream.
  template <class F>
  std::string printed(F f) {
    // Swaps a temporary file in for the session's stream while f runs. The old stream goes back
    // before the file is closed, so g->out does not keep pointing to a closed stream.
    FILE* tmp = std::tmpfile();
    FILE* old = g->out;
    g->out = tmp;
    f();
    std::fflush(tmp);
    std::rewind(tmp);
    std::string s;
    // The int holds EOF apart from every byte value, so a 0xff byte would not end the loop early.
    for (int c; (c = std::fgetc(tmp)) != EOF;) s += char(c);
    g->out = old;
    std::fclose(tmp);
    return s;
  }
};

// Puts ";" after every word, not between words, so a list with one empty word gives ";" while the
// empty list gives "". Every node must hold a string.
std::wstring joined(const list* l) {
  std::wstring s;
  for (; l; l = l->next) s += std::wstring(l->s) + L";";
  return s;
}

// Reads the integer member of each node, so it fits only lists made with integers, such as those
// from vintlist.
std::vector<intptr_t> ints(const list* l) {
  std::vector<intptr_t> v;
  for (; l; l = l->next) v.push_back(l->i);
  return v;
}

}  // namespace

TEST(List, MakersKeepArgumentOrder) {
  ListSession s;
  // The first number is the count of values that follow; a count of zero or less gives the empty
  // list.
  EXPECT_EQ(ints(vintlist(s.r(), 3, 7, 8, 9)), (std::vector<intptr_t>{7, 8, 9}));
  EXPECT_EQ(vintlist(s.r(), 0), nullptr);
  EXPECT_EQ(vlist(s.r(), -1), nullptr);
  wchar_t a[] = L"a", b[] = L"b";
  EXPECT_EQ(joined(vlist(s.r(), 2, a, b)), L"a;b;");
  // star_list gets no count, so the null entry marks the end.
  void* arr[] = {a, b, nullptr};
  list* l = star_list(s.g, arr);
  EXPECT_EQ(joined(l), L"a;b;");
  EXPECT_EQ(Mkdbllist(s.r(), 2.5, nullptr)->d, 2.5);
  list* h = newlist(nullptr, a, nullptr);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->s, a);
  // This node was made with a null region, so it is freed by hand and not left to the session.
  std::free(h);
}

TEST(List, ConcSharesBAndCopiesA) {
  ListSession s;
  list* a = s.strs({L"x", L"y"});
  list* b = s.strs({L"z"});
  EXPECT_EQ(Conc(s.r(), nullptr, b), b);  // b itself, not a copy
  list* c = Conc(s.r(), a, nullptr);
  EXPECT_NE(c, a);
  // The second node is checked too, as a new head in front of a's old tail would pass the check
  // above.
  EXPECT_NE(c->next, a->next);
  EXPECT_EQ(joined(c), L"x;y;");
  list* ab = Conc(s.r(), a, b);
  EXPECT_EQ(joined(ab), L"x;y;z;");
  EXPECT_EQ(ab->next->next, b);
  EXPECT_EQ(joined(a), L"x;y;");  // a untouched
  EXPECT_EQ(Nconc(nullptr, nullptr, b), b);
  // Nconc joins in place: it returns a itself and hangs b on a's last node. It has to run after
  // the check that Conc left a untouched.
  EXPECT_EQ(Nconc(nullptr, a, b), a);
  EXPECT_EQ(a->next->next, b);
}

TEST(List, LtruncAnswersTheListItselfWhenShortEnough) {
  ListSession s;
  list* l = s.strs({L"a", L"b", L"c"});
  // The list has three words, so limits 4 and 3 must return the very same pointer, while 2, 1 and
  // 0 must not.
  struct {
    int n;
    bool same;
    std::wstring words;
  } cases[] = {{4, true, L"a;b;c;"}, {3, true, L"a;b;c;"}, {2, false, L"a;b;"}, {1, false, L"a;"}, {0, false, L""}};
  for (auto& c : cases) {
    list* t = Ltrunc(s.r(), l, c.n);
    EXPECT_EQ(t == l, c.same) << "n=" << c.n;
    EXPECT_EQ(joined(t), c.words) << "n=" << c.n;
  }
  EXPECT_EQ(Ltrunc(s.r(), l, 0), nullptr);
  // The shorter results may not come from cutting l itself, which still has its three words.
  EXPECT_EQ(joined(l), L"a;b;c;");
}

TEST(List, RemovitCopiesInFrontAndSharesBehind) {
  ListSession s;
  list* l = s.strs({L"a", L"b", L"c"});
  list* r = Removit(s.r(), l->next, l);
  EXPECT_EQ(joined(r), L"a;c;");
  EXPECT_NE(r, l);
  EXPECT_EQ(r->next, l->next->next);  // shared behind the removed node
  // With the head removed there is nothing in front to copy, so the answer is the second node
  // itself.
  EXPECT_EQ(Removit(s.r(), l, l), l->next);
  // Nodes are matched by address, not by word: this node also says "b", yet Removit drops nothing
  // from l.
  list* other = s.strs({L"b"});
  list* full = Removit(s.r(), other, l);  // not in the list: full copy
  EXPECT_EQ(joined(full), L"a;b;c;");
  for (list *p = full, *q = l; p; p = p->next, q = q->next) EXPECT_NE(p, q);
  EXPECT_EQ(Removit(s.r(), other, nullptr), nullptr);
  EXPECT_EQ(joined(Reverse(s.r(), l)), L"c;b;a;");
  EXPECT_EQ(Reverse(s.r(), nullptr), nullptr);
}

TEST(List, CopiesOfStringLists) {
  ListSession s;
  list* l = s.strs({L"a", L"bc"});
  list* c = Mkstl(s.r(), l);
  EXPECT_EQ(c->s, l->s);  // values shared
  // Needs the string region as well, because it copies the characters and not just the nodes.
  list* d = Mkstlist(s.r(), s.sr(), l);
  EXPECT_EQ(joined(d), L"a;bc;");
  EXPECT_NE(d->next->s, l->next->s);  // strings copied
  EXPECT_EQ(Mkstlist(s.r(), s.sr(), nullptr), nullptr);
}

TEST(List, ReadingTests) {
  ListSession s;
  EXPECT_EQ(length(nullptr), 0);
  EXPECT_EQ(ilength(s.strs({L"a", L"b"})), 2);
  list* il = vintlist(s.r(), 2, 4, 5);
  EXPECT_EQ(imember(5, il), 1);
  EXPECT_EQ(imember(6, il), 0);
  EXPECT_EQ(stmember(L"b", s.strs({L"a", L"b"})), 1);
  EXPECT_EQ(stmember(L"c", s.strs({L"a", L"b"})), 0);

  struct {
    std::vector<const wchar_t*> a, b;
    int eq;
  } eqs[] = {{{}, {}, 1}, {{L"a"}, {L"a", L"b"}, 0}, {{L"a", L"b"}, {L"a"}, 0},
             {{L"a", L"b"}, {L"a", L"b"}, 1}, {{L"a", L"b"}, {L"b", L"a"}, 0}};
  for (auto& c : eqs) EXPECT_EQ(stlisteq(s.strs(c.a), s.strs(c.b)), c.eq) << c.a.size() << "/" << c.b.size();

  // The list is read as pairs from its start. In x a b the words a and b are neighbours but fall
  // in different pairs, so there is no hit; in x y a b they form the second pair. An odd last word
  // matches nothing.
  struct {
    std::vector<const wchar_t*> l;
    int hit;
  } pairs[] = {{{L"x", L"a", L"b"}, 0}, {{L"a", L"b", L"x"}, 1}, {{L"x", L"y", L"a", L"b"}, 1}, {{L"a"}, 0}, {{}, 0}};
  for (auto& c : pairs) EXPECT_EQ(st2member(L"a", L"b", s.strs(c.l)), c.hit) << c.l.size();

  const wchar_t* arr[] = {L"q", L"b", L""};
  EXPECT_EQ(stlmeet(arr, s.strs({L"a", L"b"})), 1);
  EXPECT_EQ(stlmeet(arr, s.strs({L"a"})), 0);
}

TEST(List, StememberSearchesUpToTheGivenLink) {
  ListSession s;
  list* l = s.strs({L"a", L"b", L"c"});
  // The bounds are addresses of links, not nodes. The search stops on reaching link t, so the node
  // that t points to is left out.
  list* const* f = &l;
  list* const* t = &l->next;  // range: node a only
  EXPECT_EQ(stemember(L"a", f, t), 1);
  EXPECT_EQ(stemember(L"b", f, t), 0);
  EXPECT_EQ(stemember(L"b", f, &l->next->next), 1);
  // The end is the link inside node c, which holds null, so both b and c are searched.
  EXPECT_EQ(stemember(L"c", &l->next, &l->next->next->next), 1);
  EXPECT_EQ(stemember(L"a", f, f), 0);
}

TEST(List, AddstlPutsEachKnownWordAtTheFront) {
  ListSession s;
  list* m = s.strs({L"x", L"z"});
  list* head = s.strs({L"old"});
  // Words go to the front in text order: x and then z on top of old give z;x;old;. The word y is
  // not in m and is skipped without changing the answer.
  EXPECT_EQ(Addstl(s.r(), s.sr(), L"x y z", m, &head), 1);
  EXPECT_EQ(joined(head), L"z;x;old;");
  EXPECT_EQ(Addstl(s.r(), s.sr(), L"  z\t\tq ", m, &head), 1);  // any white space, repeats skipped
  EXPECT_EQ(joined(head), L"z;z;x;old;");
  EXPECT_EQ(Addstl(s.r(), s.sr(), L"x", m, &head), 1);
  EXPECT_EQ(Addstl(s.r(), s.sr(), L"y", m, &head), 1);  // not in m
  EXPECT_EQ(joined(head), L"x;z;z;x;old;");
  EXPECT_EQ(Addstl(s.r(), s.sr(), nullptr, m, &head), 0);
}

TEST(List, DelstlUnlinksFirstMatchOfEachWord) {
  ListSession s;
  list* head = s.strs({L"a", L"b", L"a", L"c"});
  EXPECT_EQ(delstelem(L"a", &head), 1);
  EXPECT_EQ(joined(head), L"b;a;c;");
  EXPECT_EQ(delstelem(L"q", &head), 0);
  // Takes the words in turn: from b;a;c; it unlinks c, then a.
  EXPECT_EQ(Delstl(s.sr(), L"c  a", &head), 1);
  EXPECT_EQ(joined(head), L"b;");
  // Removing the last node has to store null in head, which is why its address is passed.
  EXPECT_EQ(Delstl(s.sr(), L"b", &head), 1);
  EXPECT_EQ(head, nullptr);
  EXPECT_EQ(Delstl(s.sr(), nullptr, &head), 0);
}

// A long row array is looked up by hash: the answers are a plain scan's,
// case and all, for an array ended by "" or by a null, also for another
// array made later at the same address.
TEST(List, MemstarLongArraysAnswerAsAScan) {
  const wchar_t* words[] = {L"casa", L"árbol", L"perro", L"gato", L"niño", L"mesa", L"silla", L"libro",
                            L"agua", L"fuego", L"tierra", L"aire", L"sol", L"luna", L"mar", L"zorro"};
  const wchar_t* probes[] = {L"casa", L"CASA", L"árbol", L"arbol", L"cas", L"casas", L"", L"zorro",
                             L"Zorro", L"niño", L"sol", L"soles", L"x", L"luna", L"mes"};
  std::vector<const wchar_t*> arr;
  // Room for all the words and the end marker, so the vector never moves and each array starts at
  // the same address.
  arr.reserve(std::size(words) + 1);
  for (const wchar_t* end : {L"", static_cast<const wchar_t*>(nullptr)})
    for (size_t start : {0, 5, 14}) {  // the same buffer each time
      // Starts 0, 5 and 14 leave 16, 11 and 2 words.
      arr.assign(std::begin(words) + static_cast<long>(start), std::end(words));
      arr.push_back(end);
      for (const wchar_t* p : probes) {
        int scan = 0;
        // The plain scan leaves out the last entry, the end marker. So an empty probe expects 0
        // even when the array ends in "", and wcscmp never gets the null.
        for (size_t i = 0; i + 1 < arr.size(); ++i) scan |= std::wcscmp(p, arr[i]) == 0;
        EXPECT_EQ(memstar(p, arr.data()), scan) << "array from row " << start << ", probe " << p;
      }
    }
}

TEST(List, StringAndRowArrays) {
  const wchar_t* arr[] = {L"a", L"b", L""};
  int idx = 7;
  EXPECT_EQ(memistar(L"b", arr, &idx), 1);
  EXPECT_EQ(idx, 1);
  EXPECT_EQ(memistar(L"a", arr, &idx), 1);
  EXPECT_EQ(idx, 0);
  // Set to 7 again so that the 0 below must have been written by the failed search.
  idx = 7;
  EXPECT_EQ(memistar(L"z", arr, &idx), 0);
  EXPECT_EQ(idx, 0);  // same index as a hit on the first entry
  EXPECT_EQ(memstar(L"b", arr), 1);
  EXPECT_EQ(memstar(L"", arr), 0);

  // In each of these tables a row with an empty first string is the end. For mem2star both words
  // must stand in one row, so a with d fails.
  St2Row r2[] = {{L"a", L"b"}, {L"c", L"d"}, {L"", nullptr}};
  EXPECT_EQ(mem2star(L"c", L"d", r2), 1);
  EXPECT_EQ(mem2star(L"a", L"d", r2), 0);
  // The word b has two rows; the first one, with value 2, wins.
  StValRow rv[] = {{L"a", 1}, {L"b", 2}, {L"b", 3}, {L"", 0}};
  intptr_t v = 0, w = 0;
  EXPECT_EQ(memst2ar(L"b", rv, &v), 1);
  EXPECT_EQ(v, 2);
  EXPECT_EQ(memst2ar(L"z", rv, &v), 0);
  St3Row r3[] = {{L"a", 1, 2}, {L"", 0, 0}};
  EXPECT_EQ(memst3ar(L"a", r3, &v, &w), 1);
  // Folds both results into one check: 1 + 10 x 2 = 21.
  EXPECT_EQ(v + 10 * w, 21);
  St4Row r4[] = {{L"a", L"x", 1, 2}, {L"a", L"y", 3, 4}, {L"", L"", 0, 0}};
  // The first row matches a but not y, so the search must go on to the second row, giving 3 + 10 x
  // 4 = 43.
  EXPECT_EQ(mem2st4ar(L"a", L"y", r4, &v, &w), 1);
  EXPECT_EQ(v + 10 * w, 43);
  EXPECT_EQ(mem2st4ar(L"b", L"y", r4, &v, &w), 0);
}

TEST(List, IntArraysEndAtFirstNegative) {
  const int a[] = {4, 0, 9, -1, 5};
  int idx = 77;
  EXPECT_EQ(memintar(9, a), 1);
  EXPECT_EQ(memintar(5, a), 0);  // behind the end marker
  EXPECT_EQ(indintar(0, a, &idx), 1);
  EXPECT_EQ(idx, 1);
  idx = 77;
  EXPECT_EQ(indintar(5, a, &idx), 0);
  // Unlike memistar, which writes 0 on a miss.
  EXPECT_EQ(idx, 77);  // untouched
}

TEST(List, Printers) {
  ListSession s;
  EXPECT_EQ(s.printed([&] { EXPECT_EQ(Pintlist(s.g, vintlist(s.r(), 3, 1, 2, 3)), 1); }), "(1  2  3)");
  EXPECT_EQ(s.printed([&] { Pintlist(s.g, nullptr); }), "()");
  EXPECT_EQ(s.printed([&] { Pintlist(s.g, vintlist(s.r(), 1, -4)); }), "(-4)");
  const int a[] = {1, 20, 3, -7};
  // Pintar returns the negative end marker, -7, without printing it, and puts a blank after every
  // number, the last one included.
  EXPECT_EQ(s.printed([&] { EXPECT_EQ(Pintar(s.g, a), -7); }), "1 20 3 ");
}
