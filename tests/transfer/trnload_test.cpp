// Transformation files: the reader's line rules, the load check's exact
// messages, the entry limit, oversized entries, and the compiled form
// read back into the same table.
#include <cstdio>
#include <fstream>

#include "base/langblock.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"
#include "tests/tmpdir.h"
#include "tests/transfer/trntest.h"

namespace qx::trntest {
namespace {

std::wstring wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

struct TrnLoad : ::testing::Test, TrnHandle {
  std::string dir = qx_tmpdir();
  std::string write(const std::string& name, const std::string& body) {
    std::string path = dir + name;
    std::ofstream(path, std::ios::binary) << body;
    return path;
  }
  // Loads the file in load mode; the standard error text goes to *err.
  int load(const std::string& path, std::string* err = nullptr) {
    ::testing::internal::CaptureStderr();
    int ok = read_tran(g, 0, wide(path).c_str(), nullptr);
    std::string e = ::testing::internal::GetCapturedStderr();
    if (err) *err = e;
    return ok;
  }
  std::wstring entries() {
    std::wstring s;
    for (int i = 0; i < tab()->count; ++i) s += (i ? L" " : L"") + std::wstring(tab()->names[i]);
    return s;
  }
  // Every entry as NAME=BODY, one per line.
  std::wstring table() {
    std::wstring s;
    for (int i = 0; i < tab()->count; ++i) s += std::wstring(tab()->names[i]) + L"=" + text(tab()->bodies[i]) + L"\n";
    return s;
  }
};

TEST_F(TrnLoad, FixtureGivesTheCheckMessagesInOrder) {
  std::string path = std::string(QX_TEST_DATA) + "/transfer/check.trn";
  std::string err;
  ASSERT_TRUE(load(path, &err));
  EXPECT_EQ(u8(entries()), "R R R S R Unb Left Extra Right Unk NA TraceOn Ok Cont x/* P");
  EXPECT_EQ(tab()->names[tab()->count], std::wstring());
  const std::string expected =
      "*** Load check of transformation file " + path + ":\n"
      "Unknown transformation operation in transformation R.1: foo(But may be SGL predicate.)\n"
      "Unknown transformation operation in transformation R.2: foo(But may be SGL predicate.)\n"
      "Unknown transformation operation in transformation R.3: foo(But may be SGL predicate.)\n"
      "Wrong number of arguments in transformation S.1 for operation: cf   Has 3 arguments, but should have 1 or 2.\n"
      "Unknown transformation operation in transformation R.1: foo(But may be SGL predicate.)\n"
      "Parentheses are unbalanced in transformation: Unb.1\n"
      "Check (left) parentheses in transformation: Left.1\n"
      "Parentheses are unbalanced in transformation: Extra.1\n"
      "Check (right) parentheses in transformation: Right.1\n"
      "Unknown transformation operation in transformation Unk.1: tnd(But may be SGL predicate.)\n"
      "Unknown transformation operation in transformation NA.1: (th a)(But may be SGL predicate.)\n";
  EXPECT_EQ(err, expected);
  // Bodies: continuation lines joined, a marker's forms never read, an
  // unclosed body read as far as it goes, a predicate entry defined.
  std::wstring t = table();
  EXPECT_NE(t.find(L"Cont=((th a) (ts subj))\n"), std::wstring::npos) << u8(t);
  EXPECT_NE(t.find(L"TraceOn=(u)\n"), std::wstring::npos) << u8(t);
  EXPECT_NE(t.find(L"Unb=((th (a)))\n"), std::wstring::npos) << u8(t);
  EXPECT_NE(t.find(L"Right=nil\n"), std::wstring::npos) << u8(t);
  int p = -1;
  ASSERT_TRUE(lookat(g, L"P", &p));
  EXPECT_NE(g->atdefs[p], nullptr);
}

// The language's atoms follow the target features, the operations in one
// range, so every session numbers them alike.
TEST_F(TrnLoad, OperationAtomsFormOneRange) {
  EXPECT_EQ(tab()->firstop, kSpanishSource ? 611 : 589);
  EXPECT_EQ(tab()->lastop, tab()->firstop + kTranOps - 1);
  int a = -1;
  ASSERT_TRUE(lookat(g, L"eval", &a));
  EXPECT_EQ(trn_opindex(tab(), a), OP_eval);
  EXPECT_EQ(trn_numargs(tab(), a), 3);
  EXPECT_EQ(trn_numargs(tab(), a_tm), 2);
}

TEST_F(TrnLoad, NothingButCommentsLoadsNoEntry) {
  ASSERT_TRUE(load(write("c.trn", "/* one */\n   /* two */\n\n   continued before any entry\n\x1a\n")));
  EXPECT_EQ(tab()->count, 0);
  EXPECT_EQ(tab()->names[0], std::wstring());
  list* nodes = L({N(L"a", 1)});
  EXPECT_EQ(restructure(g, &nodes), 1);
}

TEST_F(TrnLoad, MissingFileIsNamed) {
  std::string err;
  EXPECT_FALSE(load(dir + "none.trn", &err));
  EXPECT_EQ(err, "*** Transformation file " + dir + "none.trn not found.\n");
}

// 1500 entries load; a 1501st fails the load with a message naming the
// file and the entry.
TEST_F(TrnLoad, EntryLimit) {
  std::string body;
  for (int i = 0; i < kMaxTransforms; ++i) body += "T" + std::to_string(i) + " (true)\n";
  ASSERT_TRUE(load(write("full.trn", body)));
  EXPECT_EQ(tab()->count, kMaxTransforms);
  EXPECT_EQ(tab()->names[kMaxTransforms], std::wstring());

  tab()->count = 0;
  std::string path = write("over.trn", body + "Extra (true)\n");
  std::string err;
  EXPECT_FALSE(load(path, &err));
  EXPECT_EQ(err, "*** Insufficient memory for transformations.\n*** Transformation file " + path +
                     ": transformation Extra (line 1501) is past the limit of 1500 entries.\n");
}

// A text that reaches 100,000 characters is dropped with a message; the
// entries around it load.
TEST_F(TrnLoad, OversizedEntryIsSkipped) {
  std::string big = "Big (th a)\n";
  while (big.size() < 100500) big += "  (th " + std::string(400, 'x') + ")\n";
  std::string path = write("big.trn", "A (true)\n" + big + "B (true)\n");
  std::string err;
  ASSERT_TRUE(load(path, &err));
  EXPECT_EQ(u8(entries()), "A B");
  EXPECT_EQ(err, "*** Transformation file " + path +
                     ": transformation Big (line 2) reaches 100000 characters and is skipped.\n");
}

// A 700-character line is read as a 499-character line and the rest; the
// rest opens a new transformation when it does not begin with white space.
TEST_F(TrnLoad, LongLineComesInPieces) {
  std::string line = "Long (th " + std::string(700 - 10, 'y') + ")";
  ASSERT_TRUE(load(write("long.trn", line + "\n")));
  ASSERT_EQ(tab()->count, 2);
  EXPECT_EQ(std::wstring(tab()->names[0]), L"Long");
  EXPECT_EQ(std::wstring(tab()->names[1]), std::wstring(700 - 499 - 1, L'y') + L")");

  tab()->count = 0;
  std::string spaced = "Long (th a)" + std::string(499 - 11, ' ') + " (th b)";
  ASSERT_TRUE(load(write("long2.trn", spaced + "\n")));
  ASSERT_EQ(tab()->count, 1);
  EXPECT_EQ(text(tab()->bodies[0]), L"((th a) (th b))");
}

// The compiled form, as text values and as term images, gives back the
// table the text file gives.
TEST_F(TrnLoad, CompileThenReloadGivesTheSameTable) {
  std::string src = "R (th (>v1)) (cf ((Number . sg) (Gender v1)))\nR (tm (head *v2)) (eval (+ 2 3.5) >v3)\n"
                    "TraceOn (x\nQ (ccat abc \"d e\" v4) (ti >v5)\nP predicate (v1) (true)\n";
  std::string path = write("rt.trn", src);
  ASSERT_TRUE(load(path));
  std::wstring want = table();
  for (int mode : {1, 2}) {
    std::string out = dir + "out" + std::to_string(mode) + "/";
    std::string cmd = "mkdir -p " + out;
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    int ok = trncompile(g, mode, wide(path).c_str(), wide(out).c_str());
    ::testing::internal::GetCapturedStdout();
    std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(ok) << err;
    lexicon* lex = nullptr;
    ::testing::internal::CaptureStderr();
    // The file set is named by the file's base name (the part after the last '/').
    std::string base = path.substr(path.rfind('/') + 1);
    ok = lexconsult(g, wide(out + base.substr(0, base.size() - 4) + ".tr").c_str(), &lex, 2);
    err = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(ok) << err;
    tab()->count = 0;
    tab()->lex = lex;
    ASSERT_TRUE(trnconsult(g));
    EXPECT_EQ(u8(table()), u8(want)) << "mode " << mode;
    tab()->lex = nullptr;
    freelex(lex);
  }
}

// Text mode of the language block: the first session leaves the load to
// initb_tran, which reads the text file; without it the compiled files
// must be there.
TEST_F(TrnLoad, TextFlagReadsTheTextFile) {
  std::string path = write("tx.trn", "A (true)\n");
  LangBlock lbk{};
  lbk.textlex = 1;
  g->lang = &lbk;
  lexicon* lex = nullptr;
  EXPECT_TRUE(inittrnlex(g, wide(path).c_str(), &lex));
  EXPECT_EQ(lex, nullptr);
  EXPECT_TRUE(initb_tran(g, wide(path).c_str()));
  EXPECT_EQ(u8(entries()), "A");
  lbk.textlex = 0;
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(inittrnlex(g, wide(path).c_str(), &lex));
  ::testing::internal::GetCapturedStderr();
  freelex(lex);
  g->lang = nullptr;
}

}  // namespace
}  // namespace qx::trntest

namespace qx::trntest {
namespace {

// The build compiles the pair's transformation file; a session finds the
// compiled set along its lexicon path and loads it through the shared load.
TEST_F(TrnLoad, BuiltTransformationsLoadThroughTheSharedLoad) {
  g->srclang = kSpanishSource ? 21 : 5;
  g->tgtlang = kSpanishSource ? 5 : 21;
  wchar_t path[16];
  std::swprintf(path, 16, L"%ls;", kSpanishSource ? L"esen" : L"enes");
  wchar_t* keep = g->lexpath;
  g->lexpath = path;
  g->nopath = 0;
  std::string err;
  ::testing::internal::CaptureStderr();
  int loaded = trn_shared_load(g);
  err = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(loaded) << err;
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(trn_shared_attach(g));
  EXPECT_NE(tab()->lex, nullptr);
  EXPECT_TRUE(trn_session_load(g));
  err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "");
  EXPECT_EQ(tab()->count, tab()->lex ? tab()->lex->count : -1);
  tab()->lex = nullptr;
  trn_shared_release();
  g->lexpath = keep;
}

}  // namespace
}  // namespace qx::trntest
