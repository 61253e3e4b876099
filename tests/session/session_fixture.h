// Fixtures shared by the session tests: a session with storage and the
// special-token table, and exact-size string copies for ASan.
#pragma once

#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <string>

#include "base/sgh.h"
#include "base/storage.h"
#include "session/textin.h"
#include "session/token.h"

namespace qxtest {

using namespace qx;

// A copy of s in a heap block of exactly its size, so that ASan sees any
// read past the terminator.
inline std::unique_ptr<wchar_t[]> exact(cst s) {
  size_t n = std::wcslen(s) + 1;
  auto p = std::make_unique<wchar_t[]>(n);
  std::wmemcpy(p.get(), s, n);
  return p;
}

struct TokSession : ::testing::Test {
  sgh* g = nullptr;
  void SetUp() override {
    g = getsgh();
    ASSERT_TRUE(tallocate_storage(g));
    ASSERT_TRUE(pallocate_storage(g));
    ASSERT_TRUE(init_stoks(g));
  }
  void TearDown() override {
    tokst_free(g);
    if (text_input) textin_free(g);
    sghfree(g);
  }

 protected:
  bool text_input = false;
};

// Running text: output to the result string (rsmode), the text input the
// drivers make freed at the end, tokens made by hand and the output taken.
struct TextSession : TokSession {
  TextSession() { text_input = true; }
  void SetUp() override {
    TokSession::SetUp();
    g->rsmode = 1;
  }
  token* tok(int type, int id, cst word, cst tagname = nullptr, span* sp = nullptr) {
    st w = const_cast<st>(word);
    return Mktoken(PR(g), type, id, w, w, w, const_cast<st>(tagname ? tagname : word), sp);
  }
  // The result string so far, which is then emptied.
  std::wstring out() {
    std::wstring s(g->rsbase ? g->rsbase : L"", g->rsbase ? g->rsfree - g->rsbase : 0);
    g->rsfree = g->rsbase;
    return s;
  }
};

}  // namespace qxtest
