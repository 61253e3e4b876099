// The semantic types the Spanish grammar tests and the words that carry
// them: data/esen/semtypes.txt names every type a rule of grammar_es asks
// about, where it comes from and a word that carries it. A rule on a type
// no word carries can never apply.
#ifdef QX_SRC_ES
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "base/atom.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "base/term.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"
#include "morph/morph.h"
#include "morph/semtype.h"
#include "session/qx.h"

namespace {

using namespace qx;

std::wstring fromu8(const std::string& s) {
  std::wstring w;
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = s[i];
    if (c >= 0xc0 && i + 1 < s.size())
      w.push_back(((c & 0x1f) << 6) | (s[++i] & 0x3f));
    else
      w.push_back(c);
  }
  return w;
}

struct Row {
  std::string source, example;
};

std::map<std::string, Row> read_table() {
  std::ifstream f(std::string(QX_TEST_DATA) + "/../../data/esen/semtypes.txt");
  EXPECT_TRUE(f.good());
  std::map<std::string, Row> rows;
  std::string line;
  while (std::getline(f, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream in(line);
    std::string type;
    Row r;
    in >> type >> r.source >> r.example;
    EXPECT_FALSE(r.example.empty()) << line;
    EXPECT_TRUE(rows.emplace(type, r).second) << "twice: " << type;
  }
  return rows;
}

// The type names of the grammar's type tests: the string arguments of
// every call of isa, Isa, Isa0 and formmix (the marks of a form read as
// two or three parts of speech) in the grammar's sources.
std::set<std::string> grammar_types() {
  static const char* const tests[] = {"isa(", "Isa(", "Isa0(", "formmix("};
  std::set<std::string> out;
  for (auto& e : std::filesystem::directory_iterator(std::string(QX_TEST_DATA) + "/../../grammar_es")) {
    std::ifstream f(e.path());
    std::stringstream ss;
    ss << f.rdbuf();
    const std::string s = ss.str();
    for (const char* name : tests)
      for (size_t at = 0; (at = s.find(name, at)) != std::string::npos; ++at) {
        if (at > 0 && (std::isalnum(static_cast<unsigned char>(s[at - 1])) || s[at - 1] == '_')) continue;
        int depth = 1;
        for (size_t i = at + std::strlen(name); i < s.size() && depth; ++i) {
          if (s[i] == '(') ++depth;
          if (s[i] == ')') --depth;
          if (s.compare(i, 2, "L\"") == 0) {
            size_t q = s.find('"', i + 2);
            out.insert(s.substr(i + 2, q - i - 2));
            i = q;
          }
        }
      }
  }
  return out;
}

class SemTypes : public ::testing::Test {
 public:
  void* s = nullptr;
  sgh* g = nullptr;
  void SetUp() override {
    s = qxBeginTranslation(nullptr);
    ASSERT_NE(s, nullptr) << "run from the build's data directory";
    g = static_cast<sgh*>(s);
  }
  void TearDown() override { qxEndTranslation(s); }

  // An atom or string of the sense, or a list of strings (the markers the
  // analysis adds), is the type or below it in the ontology.
  bool is(cst t, const std::wstring& type) {
    std::wstring w = t ? t : L"";
    if (w.size() >= 2 && w.front() == L'"' && w.back() == L'"') w = w.substr(1, w.size() - 2);
    return !w.empty() && esubtype(g, w.c_str(), type.c_str());
  }
  bool holds(const term* sense, const std::wstring& type) {
    for (const term* e = sense; ispair(e); e = cdr(e)) {
      const term* x = car(e);
      if (is(isatom(x) ? atint_st(g, x->n) : isstring(x) ? x->s : nullptr, type)) return true;
      for (const term* m = x; ispair(m) && isstring(car(m)); m = cdr(m))
        if (is(car(m)->s, type)) return true;
    }
    return false;
  }
  // The word carries the type: the word itself is below it in the
  // ontology, or a sense of its lexicon entry or of a reading holds it.
  bool carries(const std::wstring& word, const std::wstring& type) {
    clear_storage(g);
    if (esubtype(g, word.c_str(), type.c_str())) return true;
    for (list* l = lexsession(g)->mlexes; l; l = l->next)
      if (term* ss = slooklex(g, word.c_str(), static_cast<lexicon*>(l->p))) {
        for (const term* x = ss; ispair(x); x = cdr(x))
          if (holds(car(x), type)) return true;
        break;
      }
    for (list* l = cmorph(g, 1, word.c_str()); l && l->next; l = l->next->next)
      if ((l->s && esubtype(g, l->s, type.c_str())) || holds(static_cast<term*>(l->next->p), type)) return true;
    return false;
  }
};

TEST_F(SemTypes, EveryTypeTheGrammarTestsIsInTheTable) {
  auto rows = read_table();
  auto types = grammar_types();
  EXPECT_GT(types.size(), 50u) << "the scan of grammar_es found too few type tests";
  for (auto& t : types) EXPECT_TRUE(rows.count(t)) << t << " is tested by the grammar and not in semtypes.txt";
  for (auto& [t, r] : rows) EXPECT_TRUE(types.count(t)) << t << " is in semtypes.txt and tested by no rule";
}

// Each type is carried by its example word: every type the grammar tests
// names a word, from the core, the ontology or the bulk, or a reading the
// analysis marks; only notfnd, which the multiword builder gives to words
// no lexicon has, names none.
TEST_F(SemTypes, EveryTypeIsCarriedByAWord) {
  for (auto& [t, r] : read_table()) {
    EXPECT_NE(r.source, "none") << t << " is carried by no word";
    if (r.example == "-") {
      EXPECT_EQ(t, "notfnd") << t << " names no word";
      continue;
    }
    EXPECT_TRUE(carries(fromu8(r.example), fromu8(t))) << t << " is not carried by " << r.example;
  }
}

}  // namespace
#endif
