// A real session over the mini lexicon for whole-sentence tests: the
// session's word analysis, the chart and the Spanish grammar, and the best
// parse in the bracketed display.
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
#include "tests/grammar_es/estest.h"

namespace qx::estest {

// A session whose main lexicon list is the mini lexicon alone.
class EsSession : public ::testing::Test {
 protected:
  void* s = nullptr;
  sgh* g = nullptr;
  lexicon* mini = nullptr;
  list node{};
  list *keepm = nullptr, *keepa = nullptr;
  void SetUp() override {
    s = qxBeginTranslation(nullptr);
    ASSERT_NE(s, nullptr);
    g = static_cast<sgh*>(s);
    std::string path = std::string(QX_TEST_DATA) + "/grammar_es/mini.lx";
    std::wstring wpath(path.begin(), path.end());
    ASSERT_EQ(filetolex(g, wpath.c_str(), &mini), 1);
    LexSession* ls = lexsession(g);
    keepm = ls->mlexes;
    keepa = ls->alexes;
    node.p = mini;
    ls->mlexes = &node;
    ls->alexes = nullptr;
    setflag("colparses", 1);
  }
  void setflag(const std::string& name, int v) {
    for (int i = 0; i < kSgFlags; ++i)
      if (name == sgflagdefs[i].name) g->flags[i] = v;
  }
  void TearDown() override {
    LexSession* ls = lexsession(g);
    ls->mlexes = keepm;
    ls->alexes = keepa;
    freelex(mini);
    qxEndTranslation(s);
  }
  // The word phrases of each position after the word and multiword steps.
  int parse_words(cst text) {
    sgparse(g, text);
    return g->chart.nwords;
  }
  // The best parse of text, null when the parser found none.
  phrase* best(cst text) {
    // The morphology keeps the stems of inflected entries it met in a list
    // made in segment storage and never clears it; a later segment would
    // read the freed entries, so each parse here starts without them.
    if (MorphSt* m = morphst(g)) m->suplex = nullptr;
    list* l = sgparse(g, text);
    return l ? static_cast<phrase*>(l->p) : nullptr;
  }
  // Whether the segment just parsed had a complete parse.
  bool complete() { return pchart(g)->nparses > 0; }
  // The bracketed display of p (one line, as the display writes it).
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
    // Latin-1 bytes of the display as UTF-8, lines joined by a blank.
    for (int c; (c = std::fgetc(out)) != EOF;) {
      if (c == '\n') {
        bytes += ' ';
      } else if (c >= 0x80) {
        bytes += static_cast<char>(0xC0 | (c >> 6));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
      } else {
        bytes += static_cast<char>(c);
      }
    }
    std::fclose(out);
    while (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
    return bytes;
  }
};

}  // namespace qx::estest
