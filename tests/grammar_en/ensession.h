// A real English session over a small lexicon for whole-sentence tests:
// the session's word analysis, the chart and the English grammar, and the
// best parse with the slot each word fills.
#pragma once

#include <cstdio>
#include <string>

#include "base/sgh.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"
#include "morph/morph.h"
#include "parser/access.h"
#include "parser/parser.h"
#include "parser/ptree.h"
#include "session/qx.h"
#include "tests/grammar_en/entest.h"

namespace qx::entest {

// A session whose main lexicon list is the small lexicon alone.
class EnSession : public ::testing::Test {
 protected:
  void* s = nullptr;
  sgh* g = nullptr;
  lexicon* mini = nullptr;
  list node{};
  list *keepm = nullptr, *keepa = nullptr;
  // The fixture lexicon, in the test data's grammar_en folder.
  virtual const char* lexname() const { return "mini.lx"; }
  void SetUp() override {
    ::testing::internal::CaptureStderr();
    s = qxBeginTranslation(nullptr);
    std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_NE(s, nullptr) << err;
    g = static_cast<sgh*>(s);
    std::string path = std::string(QX_TEST_DATA) + "/grammar_en/" + lexname();
    std::wstring wpath(path.begin(), path.end());
    ASSERT_EQ(filetolex(g, wpath.c_str(), &mini), 1);
    LexSession* ls = lexsession(g);
    keepm = ls->mlexes;
    keepa = ls->alexes;
    node.p = mini;
    ls->mlexes = &node;
    ls->alexes = nullptr;
    setflag("colparses", 1);
    sgflag(g, SG_xout) = 0;  // no translation on the standard output
  }
  void TearDown() override {
    if (!g) return;
    LexSession* ls = lexsession(g);
    ls->mlexes = keepm;
    ls->alexes = keepa;
    freelex(mini);
    qxEndTranslation(s);
  }
  void setflag(const std::string& name, int v) {
    for (int i = 0; i < kSgFlags; ++i)
      if (name == sgflagdefs[i].name) g->flags[i] = v;
  }
  // The best parse of text, null when the parser found none.
  phrase* best(cst text) {
    // Stems the morphology met live in segment storage: start each parse
    // without them.
    if (MorphSt* m = morphst(g)) m->suplex = nullptr;
    list* l = sgparse(g, text);
    return l ? static_cast<phrase*>(l->p) : nullptr;
  }
  bool complete() { return pchart(g)->nparses > 0; }
  // The bracketed display of p, its lines joined by a blank.
  std::string bracketed(phrase* p) {
    if (!p) return "<no parse>";
    mknet(g, p);
    setflag("deptree", 4);
    setdisp(g, L"ascii");
    FILE* out = std::tmpfile();
    FILE* keep = g->out;
    g->out = out;
    showphrase(g, p, 0);
    g->out = keep;
    std::string bytes;
    std::rewind(out);
    for (int c; (c = std::fgetc(out)) != EOF;) bytes += c == '\n' ? ' ' : static_cast<char>(c);
    std::fclose(out);
    while (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
    return bytes;
  }
};

// The slots from the top down to the phrase headed by the word at
// position wid ("obj/ndet"); false when the word is not in the parse.
inline bool slotpath(sgh* g, const phrase* p, int wid, std::string* out) {
  if (p->head && p->head->wid == wid) return true;
  for (const list* side : {p->lmods, p->rmods})
    for (const list* l = side; l; l = l->next) {
      auto* m = static_cast<const mod*>(l->p);
      std::string below;
      if (m->ph && slotpath(g, m->ph, wid, &below)) {
        *out = N(atint_st(g, m->slotat)) + (below.empty() ? "" : "/" + below);
        return true;
      }
    }
  return false;
}

}  // namespace qx::entest
