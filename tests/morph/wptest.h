// Fixture of the semantic-type, slot-frame and word-phrase tests: a session
// with its regions, atoms and grammar tables, a dozen-type ontology, a
// domains lexicon, and helpers that read terms from text.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/atom.h"
#include "base/feas.h"
#include "base/sexpr.h"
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
  term* T(cst text) { return St_term(g, PR(g), SR(g), text); }
  int atom(cst name) { return adatom(g, name); }
};

}  // namespace qx::wptest
