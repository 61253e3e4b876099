// The build compiles the repository's text lexicons; a default session
// starts on them and looks words up through the C API.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "base/qxconfig.h"
#include "session/qx.h"
#include "tests/tmpdir.h"

TEST(BuiltData, DefaultSessionStartsOnTheCompiledLexicons) {
  void* s = qxBeginTranslation(nullptr);
  ASSERT_NE(s, nullptr) << "run from the build's data directory";
  struct Case {
    const char* word;
    const char* entry;  // "" when the word has no transfer entry
  };
#ifdef QX_SRC_ES
  const Case cases[] = {{"casa", "casa < n (mor_code 910) (sn casa1) locn<(adv (en)) (sn en_casa1) > casa1 house<en_casa1 (at _ home)"},
                        {"perro", "perro < n (mor_code 952) (sn perro1) > perro1 dog"},
                        {"zzz", ""}};
#else
  const Case cases[] = {{"house", "house < n (sn house1)<v (sn house2) (obj n) > house1 casa<house2 alojar"},
                        {"dog", "dog < n (sn dog1) > dog1 perro"},
                        {"zzz", ""}};
#endif
  for (const Case& c : cases) {
    char buf[128];
    char* p = buf;
    int n = -1;
    qxLookup(s, c.word, sizeof buf, &p, &n);
    EXPECT_EQ(std::string(buf, static_cast<size_t>(n > 0 ? n : 0)), c.entry) << c.word;
  }
  qxEndTranslation(s);
}

// User dictionaries named by the first session are compiled into a user
// lexicon pair that every session reads before the system lexicons, and
// that each session releases at its end.
TEST(BuiltData, UserDictionaryEntriesComeFirst) {
  const std::string dir = qx_tmpdir() + "udf/";
  ASSERT_EQ(std::system(("mkdir -p " + dir).c_str()), 0);
  {
    std::ofstream f(dir + "mine.udf");
    f << (qx::kSpanishSource ? "esen\n" : "enes\n");
    f << (qx::kSpanishSource ? "casa < n (gender f) > home\n" : "house < n > hogar\n");
  }
  closemtlexes();  // the next start loads again and takes its names as the base
  const std::string opt = "*path=" + dir + "*lexicons=mine.udf";
  void* a = qxBeginTranslation(opt.c_str());
  void* b = qxBeginTranslation(nullptr);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  const char* word = qx::kSpanishSource ? "casa" : "house";
  const char* target = qx::kSpanishSource ? "home" : "hogar";
  for (void* s : {a, b}) {
    char buf[512];
    char* p = buf;
    int n = 0;
    qxLookup(s, word, sizeof buf, &p, &n);
    std::string got(buf, static_cast<size_t>(n > 0 ? n : 0));
    EXPECT_NE(got.find(target), std::string::npos) << got;
  }
  qxEndTranslation(a);
  qxEndTranslation(b);
  closemtlexes();
}

// A pair folder with one file taken away or damaged: the start fails and
// names the file; a folder built without the bulk vocabulary starts.
TEST(BuiltData, MissingOrDamagedFilesFailTheStartByName) {
  const std::string pair = qx::kSpanishSource ? "esen" : "enes";
  const std::string bulk = pair + "sb.lxw";
  const bool hasbulk = std::ifstream(pair + "/" + bulk).good();
  struct Case {
    const char* what;
    std::string change;  // shell commands run in the copy's pair folder
    std::string named;   // "" when the start must succeed
    bool needsbulk;
  };
  const std::string toks = qx::kSpanishSource ? "estoks.lx" : "entoks.lx";
  const Case cases[] = {
      {"special-word list missing", "rm " + toks, toks, false},
      {"bulk word file missing", "rm " + pair + "sb.lxw", pair + "sb.lxw", true},
      {"bulk transfer values missing", "rm " + pair + "tb.lxv", pair + "tb.lxv", true},
      {"bulk values truncated", "head -c 100 " + pair + "sb.lxv > x && mv x " + pair + "sb.lxv", pair + "sb.lxv", true},
      {"no bulk vocabulary at all", "rm -f " + pair + "sb.* " + pair + "tb.*", "", false},
  };
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  const std::string root = qx_tmpdir() + "pairfiles";
  for (const Case& c : cases) {
    if (c.needsbulk && !hasbulk) continue;
    const std::string cmd = "rm -rf " + root + " && mkdir -p " + root + " && cp -r " + pair + " " + root +
                            "/ && cd " + root + "/" + pair + " && " + c.change;
    ASSERT_EQ(std::system(cmd.c_str()), 0) << c.what;
    ASSERT_EQ(chdir(root.c_str()), 0);
    closemtlexes();
    testing::internal::CaptureStderr();
    void* s = qxBeginTranslation(nullptr);
    std::string msg = testing::internal::GetCapturedStderr();
    if (c.named.empty()) {
      EXPECT_NE(s, nullptr) << c.what << ": " << msg;
    } else {
      EXPECT_EQ(s, nullptr) << c.what;
      EXPECT_NE(msg.find(c.named), std::string::npos) << c.what << ": " << msg;
    }
    if (s) qxEndTranslation(s);
    ASSERT_EQ(chdir(here), 0);
  }
  closemtlexes();
}
