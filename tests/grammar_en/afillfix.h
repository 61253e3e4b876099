// Tables of fills for the adjective and adverb fillers: each row a small
// segment, the filler word and the head word (which may carry its own
// degree words before it), the punctuation and option, and the answer
// and cost expected from the slot's opening cost.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "base/feas.h"
#include "tests/grammar_en/nounfix.h"

namespace qx::entest::afill {

using noun::NSeg;
using noun::Wd;

struct Row {
  const char* name;
  std::vector<Wd> words;
  int punct, optat, ok;
  double cost;
  int f = 1, hd = 0;          // filler and head word; hd 0: the last word
  std::vector<int> hpre = {};  // words standing before the head as its premodifiers
  std::vector<std::vector<int>> more = {};  // more readings of the filler word: pos, features
  std::vector<std::vector<int>> hmore = {};  // and of the head word
  std::vector<int> hfeas = {};               // features added to the head
  // Builds a filler of several words in place of word f.
  std::function<phrase*(NSeg&)> build = nullptr;
};

// Slots with options by atom, for the open slots of a filler.
struct Slots {
  std::deque<slotopt> opts;
  slot* make(sgh* g, int slotat, int owner, int oblig, std::initializer_list<int> os) {
    list* ol = nullptr;
    for (int o : os) {
      opts.push_back(slotopt{});
      opts.back().optat = o;
      ol = Mklist(PR(g), &opts.back(), ol);
    }
    return mkslot(g, slotat, owner, nullptr, oblig, ol, nullptr);
  }
  void open(sgh* g, phrase* p, slot* s) { p->slots = Mklist(PR(g), s, p->slots); }
};

struct Out {
  noun::Fillout o;
  phrase* F;
  phrase* H;
};

// One row's fill. premod: the slot the head's premodifiers stand in.
inline Out fill_row(EnHandle& h, FillFn fn, int premod, double start, const Row& r) {
  NSeg s(h, r.words);
  for (const auto& m : r.more) s.reading(r.f, m[0], std::vector<int>(m.begin() + 1, m.end()));
  int hd = r.hd ? r.hd : static_cast<int>(s.w.size()) - 1;
  for (const auto& m : r.hmore) s.reading(hd, m[0], std::vector<int>(m.begin() + 1, m.end()));
  phrase* H = s.w[hd];
  if (!r.hpre.empty() || !r.hfeas.empty()) {
    list* l = nullptr;
    for (auto it = r.hpre.rbegin(); it != r.hpre.rend(); ++it) l = Mklist(PR(h.g), s.M(premod, a_qual, s.w[*it]), l);
    H = s.over(r.hpre.empty() ? hd - 1 : r.hpre.front() - 1, hd, hd, {}, {}, r.hfeas);
    H->lmods = l;
  }
  phrase* F = r.build ? r.build(s) : s.w[r.f];
  return {noun::fill(h.g, fn, r.punct, r.optat, F, H, start), F, H};
}

inline void run(FillFn fn, int premod, double start, const std::vector<Row>& rows) {
  for (const Row& r : rows) {
    EnHandle h;
    auto out = fill_row(h, fn, premod, start, r);
    EXPECT_EQ(out.o.ok, r.ok) << r.name;
    if (out.o.ok && r.ok) EXPECT_DOUBLE_EQ(out.o.cost, r.cost) << r.name;
  }
}

}  // namespace qx::entest::afill
