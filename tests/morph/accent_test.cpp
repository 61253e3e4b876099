// Accent-restoration lexicons: session start needs both, loads each
// session's own copy, and the lookups answer the restored form.
#ifdef QX_SRC_ES
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "lexicon/lexicon.h"
#include "morph/esmorph.h"
#include "morphtest.h"
#include "session/qx.h"

namespace {

namespace fs = std::filesystem;
using namespace qx;

// A data directory like the build's, with the accent lexicons replaced by
// what the test writes; sessions start in it (the lexicon path is relative).
class AccentDir : public ::testing::Test {
 protected:
  fs::path home, dir;
  void SetUp() override {
    home = fs::current_path();
    // The first session of the process loads the shared data from the
    // build's own directory.
    void* s = qxBeginTranslation(nullptr);
    ASSERT_NE(s, nullptr);
    qxEndTranslation(s);
    char tmpl[] = "/tmp/qxaccXXXXXX";
    ASSERT_TRUE(mkdtemp(tmpl));
    dir = tmpl;
    fs::create_directory(dir / "esen");
    for (auto& e : fs::directory_iterator(home / "esen")) {
      std::string n = e.path().filename().string();
      if (n.rfind("accrestore", 0) == 0) continue;
      fs::create_symlink(e.path(), dir / "esen" / n);
    }
  }
  void TearDown() override {
    fs::current_path(home);
    fs::remove_all(dir);
  }
  // Compiles a text lexicon (ISO-8859-1 body) into the directory's esen/.
  void lexicon(const std::string& name, const std::string& body) {
    std::string txt = (dir / name).string();
    std::ofstream(txt, std::ios::binary) << "%% test\n" << body;
    sgh* g = getsgh();
    ASSERT_TRUE(g && tallocate_storage(g) && pallocate_storage(g));
    std::wstring wt(txt.begin(), txt.end()), wo = (dir / "esen/").wstring();
    EXPECT_TRUE(mkbinlex(g, 0, 0, wt.c_str(), wo.c_str())) << name;
    sghfree(g);
  }
  // Starts a session in the directory; answers it (null on failure) and
  // what it wrote to the error stream.
  void* start(std::string* err) {
    fs::current_path(dir);
    testing::internal::CaptureStderr();
    void* s = qxBeginTranslation(nullptr);
    *err = testing::internal::GetCapturedStderr();
    fs::current_path(home);
    return s;
  }
};

TEST_F(AccentDir, SessionStartNeedsBothLexicons) {
  std::string err;
  EXPECT_EQ(start(&err), nullptr);
  EXPECT_NE(err.find("accrestorea.lx"), std::string::npos) << err;
  // Without the first file the second is not even looked for.
  EXPECT_EQ(err.find("accrestore.lx"), std::string::npos) << err;

  lexicon("accrestorea.lx", "musica < m\xfasica\n");
  EXPECT_EQ(start(&err), nullptr);
  EXPECT_NE(err.find("accrestore.lx"), std::string::npos) << err;

  lexicon("accrestore.lx", "");
  void* s = start(&err);
  ASSERT_NE(s, nullptr) << err;
  int found = 0;
  st v = es::checkacca(static_cast<sgh*>(s), L"musica", &found);
  EXPECT_EQ(found, 1);
  ASSERT_NE(v, nullptr);
  EXPECT_STREQ(v, L"música");
  found = 0;
  EXPECT_EQ(es::checkacc(static_cast<sgh*>(s), L"musica", &found), nullptr);
  EXPECT_EQ(found, 0);
  qxEndTranslation(s);
}

TEST_F(AccentDir, LookupsAnswerTheRestoredForm) {
  lexicon("accrestorea.lx", "esta < est\xe1\nnumero < n\xfamero\n");
  lexicon("accrestore.lx", "esta < \xe9sta\nnacion < naci\xf3n\n");
  std::string err;
  void* s = start(&err);
  ASSERT_NE(s, nullptr) << err;
  sgh* g = static_cast<sgh*>(s);
  struct C { const wchar_t* word; const wchar_t* a; const wchar_t* b; } cases[] = {
      {L"esta", L"está", L"ésta"}, {L"numero", L"número", nullptr}, {L"nacion", nullptr, L"nación"},
      {L"Nacion", nullptr, nullptr}, {L"casa", nullptr, nullptr}};
  for (auto& c : cases) {
    int fa = 0, fb = 0;
    st a = es::checkacca(g, c.word, &fa);
    st b = es::checkacc(g, c.word, &fb);
    EXPECT_EQ(fa, c.a != nullptr) << qx::test::U8(c.word);
    EXPECT_EQ(fb, c.b != nullptr) << qx::test::U8(c.word);
    EXPECT_EQ(std::wstring(a ? a : L"-"), std::wstring(c.a ? c.a : L"-"));
    EXPECT_EQ(std::wstring(b ? b : L"-"), std::wstring(c.b ? c.b : L"-"));
  }
  // Each session holds its own copies, freed at its end.
  void* t = start(&err);
  ASSERT_NE(t, nullptr) << err;
  EXPECT_NE(morphst(static_cast<sgh*>(t))->acc[0], morphst(g)->acc[0]);
  qxEndTranslation(t);
  qxEndTranslation(s);
}

}  // namespace
#endif  // QX_SRC_ES
