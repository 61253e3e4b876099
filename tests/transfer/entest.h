// Harness of the English module tests: the target-feature handle with the
// module's tmorph block, the "british" switch, and the form names of the
// console's mortest command.
#pragma once

#include <string>

#include "morph/semtype.h"
#include "tests/transfer/tftest.h"
#include "transfer/english/english.h"

namespace qx::entest {

struct EnHandle : tftest::TfHandle {
  EnHandle() { EXPECT_EQ(init_tmorph(g), 1); }
  void british(bool on) { setsa(g, on ? L"british" : L""); }
};

struct Form {
  int pos;
  unsigned mask;
};
// mortest's form names.
inline Form form(const std::string& f) {
  if (f == "vs") return {1, 2145};
  if (f == "ved") return {1, 160};
  if (f == "ven") return {1, 16};
  if (f == "ving") return {1, 8};
  if (f == "npl") return {0, 6};
  if (f == "ajer") return {2, 4};
  if (f == "aver") return {3, 4};
  if (f == "ajest") return {2, 8};
  if (f == "avest") return {3, 8};
  ADD_FAILURE() << "no form " << f;
  return {0, 0};
}

}  // namespace qx::entest
