// A temporary directory of this test program's own, so that the two library
// variants' tests can run side by side without clobbering each other's files.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

inline std::string qx_tmpdir() {
  return testing::TempDir() + "qx" + std::to_string(getpid()) + "_";
}
