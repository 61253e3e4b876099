// Harness of the English grammar tests: a handle with its regions, atoms,
// token block and parser block, so that the English grammar is installed
// as at session start.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "base/atname.h"
#include "base/atom.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/records.h"
#include "base/region.h"
#include "base/wstr.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "grammar_en/engram.h"
#include "parser/parser.h"
#include "session/token.h"

namespace qx::entest {

inline std::string N(cst s) {
  std::string n;
  for (; s && *s; ++s) n.push_back(static_cast<char>(*s & 0xff));
  return n;
}

struct EnHandle {
  sgh* g = nullptr;
  std::string errors;  // what the set-up wrote to stderr
  EnHandle() {
    ::testing::internal::CaptureStderr();
    g = getsgh();
    bool ok = g && tallocate_storage(g) && pallocate_storage(g) && init_atomtab(g) && tokst(g) && init_parser(g);
    if (ok && !grammar_present(g)) init_feature_codes(g);
    errors = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(ok);
  }
  ~EnHandle() {
    free_parser(g);
    free_gramtabs(g);
    tokst_free(g);
    sghfree(g);
  }
  EnHandle(const EnHandle&) = delete;
  EnHandle& operator=(const EnHandle&) = delete;

  int atom(const wchar_t* name) {
    int a = -1;
    return lookat(g, name, &a) ? a : -1;
  }
  // A set of a part of speech with the features added in order.
  feaset F(int pos, std::initializer_list<int> atoms) {
    feaset f{};
    f.w[0] = static_cast<uint32_t>(pos);
    for (int a : atoms) Addffea(g, &f, a);
    return f;
  }
  st S(cst s) { return Mkst(SR(g), s); }
  // A one-word phrase of word id wid with that citation form.
  phrase* P(int wid, cst cit, const feaset& f) {
    wordframe* w = mkwordframe(g, wid, 0, 0, S(cit), S(cit), S(cit), nullptr, S(cit), S(cit), nullptr, &f, nullptr,
                               nullptr, nullptr, wid - 1, wid, nullptr, nullptr, nullptr);
    return mkphrase(g, w, &f, nullptr, nullptr, nullptr, nullptr, 0.0, 0.0, 0.0, wid - 1, wid);
  }
  mod* M(int slotat, int optat, phrase* f) { return mkmod(g, slotat, nullptr, optat, &f->fea, f); }
  // Adds m as the rightmost right / leftmost left modifier of h.
  void right(phrase* h, mod* m) { h->rmods = Mklist(PR(g), m, h->rmods); }
  void left(phrase* h, mod* m) { h->lmods = Mklist(PR(g), m, h->lmods); }
};

}  // namespace qx::entest
