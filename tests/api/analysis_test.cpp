// The information request "analysis": a word entered with its definition
// into the session's own lexicon, which the analysis reads before the main
// lexicons; a malformed request answers the error, and no part of a
// request ever names a file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "base/sgh.h"
#include "lexicon/lexset.h"
#include "session/qx.h"
#include "tests/api/translate.h"
#include "tests/tmpdir.h"

namespace {

std::wstring entry(void* s, const wchar_t* word) {
  qx::list* v = qx::lookset(static_cast<qx::sgh*>(s), word);
  return v ? std::wstring(v->s) : L"";
}

TEST(Analysis, EntersAWordWithItsDefinition) {
  void* s = qxBeginTranslation(nullptr);
  ASSERT_NE(s, nullptr);
  const char* bad[] = {"w=casa", "w=*d=n", "w=zorp*d=", "w=zorp*d", "zorp*d=n", "w=  *d=n"};
  for (const char* b : bad) EXPECT_STREQ(qxInformation(s, "analysis", b), "Error getting analysis.") << b;
#ifdef QX_SRC_ES
  // Unknown, the word is passed through; entered as a regular verb, its
  // forms are analysed and the sentence parses around it.
  EXPECT_EQ(translate(s, "Ella zorpa la casa.\n"), "Ella zorpa the house.\n");
  EXPECT_EQ(qxInformation(s, "analysis", "word= zorpar *def= < v (mor_code 1) (sn zorpar1) (subj n) (obj n) "),
            nullptr);
  EXPECT_EQ(entry(s, L"zorpar"), L"v (mor_code 1) (sn zorpar1) (subj n) (obj n)");
  EXPECT_EQ(translate(s, "Ella zorpa la casa.\n"), "She zorpa the house.\n");
  // A later definition replaces the earlier; the main lexicons are read
  // after the entered words.
  EXPECT_EQ(qxInformation(s, "analysis", "w=zorpar*d=n (mor_code 952)"), nullptr);
  EXPECT_EQ(entry(s, L"zorpar"), L"n (mor_code 952)");
  EXPECT_EQ(entry(s, L"perro"), L"n (mor_code 952) (sn perro1)");
#endif
  // A definition that reads like a file name stays a definition.
  std::string name = qx_tmpdir() + "analysis_def.lx";
  EXPECT_EQ(qxInformation(s, "analysis", ("w=zorq*d=" + name).c_str()), nullptr);
  EXPECT_NE(access(name.c_str(), F_OK), 0) << name;
  EXPECT_EQ(entry(s, L"zorq"), std::wstring(name.begin(), name.end()));
  qxEndTranslation(s);
  // Another session knows nothing of them.
  void* t = qxBeginTranslation(nullptr);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(entry(t, L"zorq"), L"");
  qxEndTranslation(t);
}

}  // namespace
