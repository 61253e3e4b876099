// A whole text through one call, its answer checked: the translation.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "session/qx.h"

inline std::string translate(void* s, const std::string& in) {
  char* r = nullptr;
  int n = -1;
  EXPECT_EQ(qxTranslate(s, in.data(), static_cast<int>(in.size()), &r, &n), 0);
  return r ? std::string(r, static_cast<size_t>(n)) : std::string();
}
