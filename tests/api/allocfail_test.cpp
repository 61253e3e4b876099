// Allocation failure is a path: the nth engine allocation fails, for every n
// over a session start and the translation of a short HTML text. Each run
// ends in a clean error (no session, an error code) or the text whole;
// the sanitizer build's leak check sees every run's memory come back.
#include <gtest/gtest.h>

#include <string>

#include "base/alloc.h"
#include "session/qx.h"
#include "tests/api/passthru.h"

namespace {

// One run with the nth allocation failing; answers 1 when the hook fired.
int run_failing(long n, const std::string& text, std::string* why) {
  qx::fail_nth_alloc(n);
  testing::internal::CaptureStderr();  // the runs report their shortage
  void* s = qx::test::begin_passthrough("*format=html");
  if (s) {
    char* r = nullptr;
    int rlen = 0;
    int rc = qxTranslate(s, text.data(), static_cast<int>(text.size()), &r, &rlen);
    if (rc == 0 && std::string(r ? r : "", static_cast<size_t>(rlen)) != text)
      *why = "n=" + std::to_string(n) + " gave \"" + std::string(r ? r : "", static_cast<size_t>(rlen)) + "\"";
    qxEndTranslation(s);
  }
  int fired = qx::alloc_failed();
  qx::fail_nth_alloc(0);
  closemtlexes();  // every run loads the shared data again
  std::string err = testing::internal::GetCapturedStderr();
  if (!why->empty()) *why += "; messages: " + err;
  return fired;
}

TEST(AllocFail, EveryFailureEndsCleanOrWithTheTextWhole) {
  const std::string text = "<p>La <b>casa</b> es grande.</p>\n<p>El perro &amp; el gato.</p>\n";
  long n = 1;
  for (; n < 100000; ++n) {
    std::string why;
    int fired = run_failing(n, text, &why);
    ASSERT_TRUE(why.empty()) << why;
    if (!fired) break;  // past the last allocation of a whole run
  }
  EXPECT_GT(n, 10) << "the run makes few allocations: is the hook in the path?";
  // And the engine is whole afterwards.
  void* s = qx::test::begin_passthrough("*format=html");
  ASSERT_NE(s, nullptr);
  char* r = nullptr;
  int rlen = 0;
  ASSERT_EQ(qxTranslate(s, text.data(), static_cast<int>(text.size()), &r, &rlen), 0);
  EXPECT_EQ(std::string(r, static_cast<size_t>(rlen)), text);
  qxEndTranslation(s);
}

}  // namespace
