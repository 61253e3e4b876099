// One console session with its data loaded for a whole test suite, and a
// directory of this program's own for each test to work in: the two
// libraries' tests run side by side and write files of the same names.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "session/consess.h"
#include "session/start.h"
#include "tests/tmpdir.h"
#include "tools/console/console.h"

namespace qx {

class ConsoleDir : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    g_ = initsg(0);
    ASSERT_NE(g_, nullptr);
    ASSERT_EQ(console_ready(g_), 1);  // the data, before leaving its directory
  }
  static void TearDownTestSuite() {
    end_session(g_);
    g_ = nullptr;
  }
  void enter(const char* name) {
    std::string dir = qx_tmpdir() + name;
    mkdir(dir.c_str(), 0755);
    ASSERT_EQ(getcwd(old_, sizeof old_), old_);
    ASSERT_EQ(chdir(dir.c_str()), 0);
  }
  void TearDown() override {
    if (chdir(old_) != 0) ADD_FAILURE() << "cannot return to " << old_;
  }
  static inline sgh* g_ = nullptr;
  char old_[4096] = {};
};

}  // namespace qx
