// Shared fixture of the morphology tests: a handle with its storage
// regions, and narrow/wide helpers for messages.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "morph/morph.h"
#include "base/sgh.h"
#include "base/storage.h"

namespace qx::test {

inline std::string U8(cst s) {
  std::string o;
  for (; s && *s; ++s) {
    unsigned c = static_cast<unsigned>(*s);
    if (c < 0x80) {
      o.push_back(static_cast<char>(c));
    } else {
      o.push_back(static_cast<char>(0xc0 | (c >> 6)));
      o.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    }
  }
  return o;
}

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
