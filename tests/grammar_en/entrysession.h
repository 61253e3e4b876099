// A real English session over a lexicon of the entries a test gives, for
// whole-sentence tests: the session's word analysis, the chart and the
// English grammar, and the best parse in the slot display.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "base/sgh.h"
#include "grammar_en/engram.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"
#include "morph/morph.h"
#include "parser/access.h"
#include "parser/parser.h"
#include "parser/ptree.h"
#include "session/qx.h"
#include "tests/grammar_en/entest.h"

namespace qx::entest {

using Entry = std::pair<cst, cst>;  // key, senses as the lexicon writes them

// A session whose main lexicon list is the fixture lexicon alone.
class EntrySession {
 public:
  void* s = nullptr;
  sgh* g = nullptr;

  explicit EntrySession(const std::vector<Entry>& entries) {
    s = qxBeginTranslation(nullptr);
    EXPECT_NE(s, nullptr);
    if (!s) return;
    g = static_cast<sgh*>(s);
    EXPECT_TRUE(grammar_present(g));
    mkzerolex(g, L"enfix", 64, &lx);
    for (const Entry& e : entries) addentry(g, e.first, e.second, lx, 0);
    lexsort(g, lx);
    node.p = lx;
    LexSession* ls = lexsession(g);
    keepm = ls->mlexes;
    keepa = ls->alexes;
    ls->mlexes = &node;
    ls->alexes = nullptr;
    setflag("colparses", 1);
  }
  ~EntrySession() {
    if (!g) return;
    LexSession* ls = lexsession(g);
    ls->mlexes = keepm;
    ls->alexes = keepa;
    freelex(lx);
    qxEndTranslation(s);
  }
  EntrySession(const EntrySession&) = delete;
  EntrySession& operator=(const EntrySession&) = delete;

  void setflag(const std::string& name, int v) {
    for (int i = 0; i < kSgFlags; ++i)
      if (name == sgflagdefs[i].name) g->flags[i] = v;
  }
  // The best parse of text, null when the parser found none. What the
  // session writes of each segment (its text and translation) is dropped.
  phrase* best(cst text) {
    FILE* sink = std::tmpfile();
    FILE* keep = g->out;
    if (sink) g->out = sink;
    list* l = sgparse(g, text);
    g->out = keep;
    if (sink) std::fclose(sink);
    return l ? static_cast<phrase*>(l->p) : nullptr;
  }
  // Whether the segment just parsed had a complete parse.
  bool complete() { return pchart(g)->nparses > 0; }
  // The slot display of p, one line per word, each line cut after the
  // slot and the word with its arguments (the features follow there).
  std::vector<std::string> slots(phrase* p) {
    std::vector<std::string> lines;
    if (!p) return lines;
    mknet(g, p);
    setflag("deptree", 1);
    setdisp(g, L"ascii");
    FILE* out = std::tmpfile();
    if (!out) return lines;
    FILE* keep = g->out;
    g->out = out;
    showphrase(g, p, 0);
    g->out = keep;
    std::rewind(out);
    std::string line;
    for (int c; (c = std::fgetc(out)) != EOF;) {
      if (c != '\n') {
        line += static_cast<char>(c);
        continue;
      }
      if (line.find_first_not_of("-") != std::string::npos && !line.empty()) lines.push_back(cut(line));
      line.clear();
    }
    std::fclose(out);
    return lines;
  }

 private:
  // The tree drawing, the slot and the word of a display line.
  static std::string cut(const std::string& line) {
    size_t slot = line.find("- ");
    if (slot == std::string::npos) return line;
    slot += 2;
    size_t slot_end = line.find(' ', slot);
    size_t word = slot_end == std::string::npos ? slot_end : line.find_first_not_of(' ', slot_end);
    if (word == std::string::npos) return line;
    return line.substr(0, slot_end) + " " + line.substr(word, line.find(' ', word) - word);
  }

  lexicon* lx = nullptr;
  list node{};
  list *keepm = nullptr, *keepa = nullptr;
};

}  // namespace qx::entest
