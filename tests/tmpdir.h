// A temporary directory of this test program's own, so that the two library
// variants' tests can run side by side without clobbering each other's files.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

inline std::string qx_tmpdir() {
  return testing::TempDir() + "qx" + std::to_string(getpid()) + "_";
}

// The whole of a file, as bytes; empty when it cannot be read.
inline std::string qx_slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}
