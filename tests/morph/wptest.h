// Fixture of the semantic-type, slot-frame and word-phrase tests: a session
// with its regions, atoms and grammar tables, a dozen-type ontology, a
// domains lexicon, and helpers that read terms from text.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/atname.h"
#include "base/atom.h"
#include "base/feas.h"
#include "base/records.h"
#include "base/sexpr.h"
#include "base/slotopt.h"
#include "base/term.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"
#include "base/sgh.h"
#include "base/storage.h"

namespace qx::wptest {

// Each type with all of its supertypes, as the ontology lexicon lists them.
inline const char* const kOntology[][2] = {
    {"dog", "animal being thing"},      {"cat", "animal being thing"},
    {"animal", "being thing"},          {"teacher", "person human being thing"},
    {"person", "human being thing"},    {"human", "being thing"},
    {"city", "place loc thing"},        {"place", "loc thing"},
    {"idea", "abst thing"},             {"love", "feeling abst thing"},
    {"feeling", "abst thing"},          {"car", "vehicle physobj thing"},
    {"", ""},
};

inline std::string N(cst s) {
  std::string n;
  for (; s && *s; ++s) n.push_back(static_cast<char>(*s & 0xff));
  return n;
}

// The entries the Spanish grammar leaves empty.
inline const std::set<int> kEmptyOpts = {8, 27, 33, 38, 41, 43, 44, 45, 55, 56, 57, 58, 86,
                                         92, 93, 94, 95, 96, 105, 107, 113, 119};
// Features whose bits spell an option entry's number on its head side.
inline const int kBitAtoms[] = {a_le1, a_le2, a_le3, a_le4, a_ri, a_ri1, a_ri2, a_ri3};

class WpSession : public ::testing::Test {
 protected:
  sgh* g = nullptr;
  starlex* ont = nullptr;
  lexicon* dom = nullptr;

  void SetUp() override {
    g = getsgh();
    ASSERT_TRUE(g && tallocate_storage(g) && pallocate_storage(g));
    ASSERT_EQ(init_atomtab(g), 1);
    ASSERT_EQ(init_gramtabs(g), 1);
  }
  void TearDown() override {
    if (LexSession* ls = g->lexset) {
      ls->ontology = nullptr;
      ls->domains = nullptr;
    }
    freestarlex(ont);
    freelex(dom);
    end_lexsession(g);
    sghfree(g);
  }

  // The fixture ontology as the session's.
  void with_ontology() {
    ASSERT_EQ(ar_starlex(g, kOntology, &ont), 1);
    lexsession(g)->ontology = ont;
  }
  // A domains lexicon of (area, included areas "<"-separated) rows.
  void with_domains(const std::vector<std::pair<cst, cst>>& rows) {
    ASSERT_EQ(mkzerolex(g, L"dom", 8, &dom), 1);
    for (auto& r : rows) ASSERT_EQ(addentry(g, r.first, r.second, dom, 0), 1);
    ASSERT_EQ(lexsort(g, dom), 1);
    lexsession(g)->domains = dom;
  }
  void code(int atom, int word, uint32_t bits) {
    feaset s{};
    s.w[word] = bits;
    ASSERT_EQ(setfeacode(g, atom, &s, &s), 1);
  }
  // A default option table of our own: entry i is recognisable by its
  // head value (i in feature word 1); the entries the Spanish grammar
  // leaves empty stay empty.
  void with_option_table() {
    for (int b = 0; b < 8; ++b) code(kBitAtoms[b], 1, 1u << b);
    for (int i = 0; i < kDefOpts; ++i) {
      if (kEmptyOpts.count(i)) continue;
      std::wstring t = L"n ==> <";
      for (int b = 0; b < 8; ++b)
        if (i & (1 << b)) t += std::wstring(L" ") + atint_st(g, kBitAtoms[b]);
      ASSERT_NE(Cso(g, i, t.c_str()), nullptr) << i;
    }
  }
  // "slot!: 87[de]{(st h)} 25": slot atom, ! when obligatory, then each
  // option's entry with the words and test of a private copy.
  std::string show(const slot* s) {
    if (!s) return "none";
    std::string r = N(atint_st(g, s->slotat)) + (s->oblig ? "!" : "") + ":";
    for (const list* l = s->opts; l; l = l->next) {
      auto* o = static_cast<const slotopt*>(l->p);
      int i = static_cast<int>(o->hval.w[1]);
      r += " " + std::to_string(i);
      if (o == defopt(g, i)) continue;
      r += "[";
      for (const list* w = o->preps; w; w = w->next) r += N(w->s) + (w->next ? "," : "");
      r += "]";
      if (o->test) r += "{" + N(Term_st(g, SR(g), o->test)) + "}";
    }
    return r;
  }
  term* T(cst text) { return St_term(g, PR(g), SR(g), text); }
  int atom(cst name) { return adatom(g, name); }
};

}  // namespace qx::wptest
