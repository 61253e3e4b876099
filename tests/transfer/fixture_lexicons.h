// A session's own lexicons set aside for a fixture's main and transfer
// lexicons, and put back at the end, so that a test runs the real
// pipeline over words it chose.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "base/list.h"
#include "base/sgh.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"

namespace qx::test {

class FixtureLexicons {
 public:
  // Paths under the test data directory.
  void load(sgh* g, const std::string& main, const std::string& transfer) {
    g_ = g;
    ASSERT_EQ(filetolex(g, path(main).c_str(), &main_), 1);
    ASSERT_EQ(filetolex(g, path(transfer).c_str(), &tlex_), 1);
    LexSession* ls = lexsession(g);
    keepm_ = ls->mlexes;
    keepa_ = ls->alexes;
    keept_ = ls->tlexes;
    mnode_.p = main_;
    tnode_.p = tlex_;
    ls->mlexes = &mnode_;
    ls->alexes = nullptr;
    ls->tlexes = &tnode_;
    swapped_ = true;
  }
  void restore() {
    if (swapped_) {
      LexSession* ls = lexsession(g_);
      ls->mlexes = keepm_;
      ls->alexes = keepa_;
      ls->tlexes = keept_;
      swapped_ = false;
    }
    freelex(main_);
    freelex(tlex_);
    main_ = tlex_ = nullptr;
  }

 private:
  static std::wstring path(const std::string& rel) {
    std::string p = std::string(QX_TEST_DATA) + "/" + rel;
    return std::wstring(p.begin(), p.end());
  }
  sgh* g_ = nullptr;
  lexicon *main_ = nullptr, *tlex_ = nullptr;
  list mnode_{}, tnode_{};
  list *keepm_ = nullptr, *keepa_ = nullptr, *keept_ = nullptr;
  bool swapped_ = false;
};

}  // namespace qx::test
