// The build compiles the repository's text lexicons; a default session
// starts on them and looks words up through the C API.
#include <gtest/gtest.h>

#include <string>

#include "base/qxconfig.h"
#include "session/qx.h"

TEST(BuiltData, DefaultSessionStartsOnTheCompiledLexicons) {
  void* s = qxBeginTranslation(nullptr);
  ASSERT_NE(s, nullptr) << "run from the build's data directory";
  struct Case {
    const char* word;
    const char* entry;  // "" when the word has no transfer entry
  };
#ifdef QX_SRC_ES
  const Case cases[] = {{"casa", "casa < n sg f<v pres > house"}, {"perro", "perro < n sg m > dog"}, {"zzz", ""}};
#else
  const Case cases[] = {{"house", "house < n sg<v inf > casa"}, {"dog", "dog < n sg > perro"}, {"zzz", ""}};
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
