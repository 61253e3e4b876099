// Shared fixture of the morphology tests: a handle with its storage
// regions, and narrow/wide helpers for messages.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "morph/morph.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "tests/latin1.h"

namespace qx::test {

inline std::string U8(cst s) { return utf8(std::wstring(s ? s : L"")); }

class MorphTest : public ::testing::Test {
 protected:
  sgh* g = nullptr;
  void SetUp() override {
    g = getsgh();
    ASSERT_TRUE(g && tallocate_storage(g) && pallocate_storage(g));
  }
  void TearDown() override { sghfree(g); }
};

}  // namespace qx::test
