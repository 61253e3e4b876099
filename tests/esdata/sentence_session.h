// A Spanish-English session that reads the data folder's transformations,
// for the tests that put whole sentences through the pipeline; `options`
// are the session's start options (null for the defaults).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "base/sgh.h"
#include "session/hook.h"
#include "session/qx.h"
#include "transfer/trn.h"
#include "tests/latin1.h"

namespace qx::test {

class SentenceSession : public ::testing::Test {
 protected:
  explicit SentenceSession(const char* options = nullptr) : options_(options) {}

  void SetUp() override {
    s = qxBeginTranslation(options_);
    ASSERT_NE(s, nullptr) << "run from the build's data directory";
    g = static_cast<sgh*>(s);
    if (!trantable(g)) {
      ASSERT_TRUE(inita_tran(g) && init_trop(g));
    }
    trantable(g)->count = 0;
    std::string trn = std::string(QX_TEST_DATA) + "/../../data/esen/esen.trn";
    ASSERT_TRUE(read_tran(g, 0, std::wstring(trn.begin(), trn.end()).c_str(), nullptr));
    set_tranops(g, transfer_table());
  }
  void TearDown() override { qxEndTranslation(s); }

  // The translation of one UTF-8 sentence, in UTF-8, without the final
  // line break.
  std::string translate(const std::string& es) {
    std::string in = latin1(es);
    char* r = nullptr;
    int n = 0;
    if (qxTranslate(s, in.data(), static_cast<int>(in.size()), &r, &n) != 0) return "(no translation)";
    std::string out = utf8(std::string(r, static_cast<size_t>(n)));
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
  }

  void* s = nullptr;
  sgh* g = nullptr;

 private:
  const char* options_;
};

}  // namespace qx::test
