// Shared fixture of the lexicon tests: a session with its regions, a
// scratch directory for written file sets, small file helpers.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/sgh.h"
#include "base/storage.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"

namespace qx::test {

// Gives each lexicon test a fresh session handle, its storage regions and a scratch directory,
// plus conversions between narrow test strings and the library's wide ones. SetUp allocates the
// regions before anything uses the handle; TearDown ends the lexicon session before freeing that
// handle, then removes the directory. W widens byte by byte without decoding, so it suits
// single-byte text and not UTF-8.
inline std::wstring W(const std::string& s) {
  std::wstring w;
  for (unsigned char c : s) w.push_back(c);
  return w;
}
// Keeps the low byte of each character, so 0x101 becomes 0x01; a null pointer gives an empty
// string.
inline std::string N(cst s) {
  std::string n;
  for (; s && *s; ++s) n.push_back(static_cast<char>(*s & 0xff));
  return n;
}
inline std::string data(const std::string& name) { return std::string(QX_TEST_DATA) + "/lexicon/" + name; }

inline std::vector<unsigned char> slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<unsigned char>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}
inline void spit(const std::string& path, const std::vector<unsigned char>& b) {
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}
inline void spit(const std::string& path, const std::string& s) {
  std::ofstream f(path, std::ios::binary);
  f << s;
}

inline std::vector<std::string> strings(const list* l) {
  std::vector<std::string> v;
  for (; l; l = l->next) v.push_back(N(l->s));
  return v;
}

class LexTest : public ::testing::Test {
 protected:
  sgh* g = nullptr;
  std::string dir;  // ends with '/'
  void SetUp() override {
    g = getsgh();
    ASSERT_TRUE(g && tallocate_storage(g) && pallocate_storage(g));
    // mkdtemp replaces the X's in place, so this must be a writable array, and it holds the real
    // path afterwards.
    char tmpl[] = "/tmp/qxlexXXXXXX";
    ASSERT_TRUE(mkdtemp(tmpl));
    dir = std::string(tmpl) + "/";
  }
  void TearDown() override {
    end_lexsession(g);
    sghfree(g);
    std::string cmd = "rm -rf '" + dir + "'";
    if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << cmd;
  }
  // Writes a text lexicon into the scratch directory; answers its name.
  std::wstring text(const std::string& name, const std::string& body) {
    spit(dir + name, body);
    return W(dir + name);
  }
  // The marker "<null>" keeps a missing key apart from a key with an empty value.
  std::string value(lexicon* lex, const char* key) {
    st v = looklex(g, W(key).c_str(), lex);
    return v ? N(v) : std::string("<null>");
  }
};

}  // namespace qx::test
