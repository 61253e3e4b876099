// Shared fixture of the user dictionary tests: a session with its regions,
// atoms and language block, a scratch directory for dictionaries, small
// system lexicons on the main and transfer lists, and helpers that compile
// one entry or a whole set of dictionaries.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "base/atom.h"
#include "base/list.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "base/wstr.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"
#include "lexicon/userdict.h"
#include "session/start.h"
#include "tests/lexicon/lextest.h"

namespace qx::test {

inline std::string udfdata(const std::string& name) { return std::string(QX_TEST_DATA) + "/lexicon/udf/" + name; }

// The library's header line of a user dictionary.
inline std::string pairhdr() { return kSpanishSource ? "esen" : "enes"; }

class UlxTest : public ::testing::Test {
 protected:
  sgh* g = nullptr;
  LangBlock* lang = nullptr;  // present, so the information query answers
  LexSession* lb = nullptr;   // the lexicon block: transfer list, names, answer
  std::string dir;
  std::vector<lexicon*> owned;

  void SetUp() override {
    g = getsgh();
    ASSERT_TRUE(g && tallocate_storage(g) && pallocate_storage(g) && init_atomtab(g));
    lang = static_cast<LangBlock*>(safemalloc(sizeof(LangBlock)));
    ASSERT_TRUE(lang);
    g->lang = lang;
    lb = lexsession(g);
    ASSERT_TRUE(lb);
    lb->answer = static_cast<wchar_t*>(safemalloc(kAnswerBytes));
    char tmpl[] = "/tmp/qxulxXXXXXX";
    ASSERT_TRUE(mkdtemp(tmpl));
    dir = std::string(tmpl) + "/";
  }
  void TearDown() override {
    free_userlex(g);
    for (lexicon* l : owned) freelex(l);
    free_base_ulx(g);  // set by the "udf" request through the information query
    end_lexsession(g);  // with the names and the answer buffer
    safefree(lang);
    g->lang = nullptr;
    sghfree(g);
    std::string cmd = "rm -rf '" + dir + "'";
    if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << cmd;
  }
  LexSession* ls() { return g->lexset; }

  // Writes a file into the scratch directory; answers its path.
  std::string file(const std::string& name, const std::string& body) {
    std::ofstream f(dir + name, std::ios::binary);
    f << body;
    return dir + name;
  }
  // A user dictionary of this library with the given entry lines.
  std::string udf(const std::string& name, const std::string& entries) {
    return file(name, pairhdr() + "\n" + entries);
  }
  // Copies a fixture into the scratch directory, with this library's
  // header in place of "esen"; answers the copy's path.
  std::string fixture(const std::string& name) {
    std::ifstream in(udfdata(name), std::ios::binary);
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(body.empty()) << udfdata(name);
    if (body.compare(0, 4, "esen") == 0) body.replace(0, 4, pairhdr());
    return file(name, body);
  }
  // The fixture system lexicons on the main and transfer lists.
  void system_lexicons() {
    std::ifstream m(udfdata("sys_main.lx")), t(udfdata("sys_trans.lx"));
    system_lex(0, "sys_main.lx", std::string((std::istreambuf_iterator<char>(m)), std::istreambuf_iterator<char>()));
    system_lex(1, "sys_trans.lx", std::string((std::istreambuf_iterator<char>(t)), std::istreambuf_iterator<char>()));
  }
  // Puts a text lexicon at the end of the main (0) or transfer (1) list.
  void system_lex(int which, const std::string& name, const std::string& body) {
    std::string p = file(name, body);
    lexicon* lex = nullptr;
    ASSERT_EQ(filetolex(g, W(p).c_str(), &lex), 1) << p;
    owned.push_back(lex);
    list** head = which == 0 ? &ls()->mlexes : &lb->tlexes;
    while (*head) head = &(*head)->next;
    *head = Mklist(&g->PptStorage, lex, nullptr);
  }
  // Names the session's user dictionaries and compiles them.
  void compile(const std::vector<std::string>& paths) {
    std::wstring names;
    for (auto& p : paths) names += (names.empty() ? L"" : L",") + W(p);
    safefree(lb->ulxnames);
    lb->ulxnames = newstr(names.c_str());
    create_userlex(g);
  }
  std::string src(const char* key) { return lookup(user_srclex(g), key); }
  std::string tgt(const char* key) { return lookup(user_tgtlex(g), key); }
  std::string lookup(lexicon* lex, const char* key) {
    if (!lex) return "<no lexicon>";
    st v = looklex(g, W(key).c_str(), lex);
    return v ? N(v) : std::string("<null>");
  }
};

// Compiles one joined entry as entry 0 of a fresh table with `earlier`
// compiled entries (key, source, target) of dictionary 0 before it.
struct OneEntry {
  std::string key, src, tgt;
  int ok = 0;
};
inline OneEntry compile_entry(sgh* g, const std::string& text, int dict = 0) {
  UlxTables t{};
  t.total = 1;
  t.ndicts = dict + 1;
  for (int i = 0; i <= dict; ++i) t.first[i] = 0, t.last[i] = -1;
  static const wchar_t kName[] = L"test.udf";
  t.names[dict] = kName;
  int scap = kUlxVal, tcap = kUlxVal;
  t.scap = &scap, t.tcap = &tcap;
  OneEntry r;
  if (!get_lex_space(1, &t.skeys, &t.svals, &t.tkeys, &t.tvals)) return r;
  std::vector<wchar_t> key(kUlxKey + 1), tb(kUlxBigVal + 1);
  std::wstring w = W(text);
  r.ok = create_defs(g, &t, 0, w.c_str(), key.data(), tb.data(), dict);
  r.key = N(key.data());
  if (r.ok) r.src = N(t.svals[0]), r.tgt = N(t.tvals[0]);
  for (st* a : {t.skeys, t.svals, t.tkeys, t.tvals}) {
    safefree(a[0]);
    safefree(a);
  }
  return r;
}

}  // namespace qx::test
