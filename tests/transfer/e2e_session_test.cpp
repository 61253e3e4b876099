// Whole sentences through sessions started as a user starts them: the
// pair's own lexicons and transformations, loaded by session start.
#ifdef QX_SRC_ES
#include <gtest/gtest.h>

#include <cwchar>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "base/list.h"
#include "base/region.h"
#include "base/sgh.h"
#include "session/hook.h"
#include "session/qx.h"
#include "transfer/tnode.h"
#include "transfer/tout.h"
#include "transfer/transfer.h"
#include "transfer/trn.h"

namespace qx {
namespace {

bool has_entry(const TranTable* t, const wchar_t* name) {
  for (int i = 0; i < t->count; ++i)
    if (std::wcscmp(t->names[i], name) == 0) return true;
  return false;
}

std::string translate(void* s, const std::string& in) {
  char* r = nullptr;
  int n = 0;
  EXPECT_EQ(qxTranslate(s, in.c_str(), static_cast<int>(in.size()), &r, &n), 0);
  return r ? std::string(r, static_cast<size_t>(n)) : std::string();
}

// Every session, the first (which loads them) and a later one (which
// attaches to them), holds the pair's transformations; without them
// "casa blanca" came out "house white".
TEST(E2eSession, SessionsHoldThePairsTransformations) {
  void* a = qxBeginTranslation(nullptr);
  void* b = qxBeginTranslation(nullptr);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  for (void* s : {a, b}) {
    TranTable* t = trantable(static_cast<sgh*>(s));
    ASSERT_NE(t, nullptr);
    EXPECT_GT(t->count, 0);
    EXPECT_TRUE(has_entry(t, L"AdjectiveFirst"));
  }
  EXPECT_EQ(trantable(static_cast<sgh*>(a))->count, trantable(static_cast<sgh*>(b))->count);
  qxEndTranslation(a);
  // The shared table outlives a session that ends.
  EXPECT_TRUE(has_entry(trantable(static_cast<sgh*>(b)), L"AdjectiveFirst"));
  qxEndTranslation(b);
}

struct Case {
  const char* in;
  const char* out;
};

// Each sentence through a session of its own with the written transfer side.
void expect_english(std::initializer_list<Case> cases) {
  void* s = qxBeginTranslation(nullptr);
  ASSERT_NE(s, nullptr);
  set_tranops(static_cast<sgh*>(s), transfer_table());
  for (const Case& c : cases) EXPECT_EQ(translate(s, c.in), c.out) << c.in;
  qxEndTranslation(s);
}

TEST(E2eSession, SentencesComeOutInEnglishOrder) {
  expect_english({
      {"La casa blanca es muy grande.", "The white house is very big."},
      {"Los perros ladran.", "Dogs bark."},
      {"No tengo dinero.", "I do not have money."},
  });
}

// A dash that joins two clauses is the conjunction's own word, written once.
TEST(E2eSession, DashBetweenClausesIsWrittenOnce) {
  expect_english({
      {"Fue destruido antes de su destrucci\xc3\xb3n - el reactor es peque\xc3\xb1o.",
       "It was destroyed before his destruction - the reactor is small."},
  });
}

// Tense, aspect and mood: each periphrasis, and each reading a rule keeps
// apart from its neighbour (the preterite of ir a, the present of -amos
// forms a condition or a language makes present, a subject of its own).
TEST(E2eSession, VerbFormsTakeTheirEnglishTenseAndAspect) {
  expect_english({
      {"Iba a llamar.", "He was going to call."},
      {"Fue a comprar pan.", "He went to buy bread."},
      {"No voy a estudiar.", "I am not going to study."},
      {"Acab\xc3\xb3 de comer.", "He finished eating."},
      {"Volvi\xc3\xb3 a llamarme.", "He called me again."},
      {"No suele llegar tarde.", "He does not usually arrive late."},
      {"Hablamos espa\xc3\xb1ol.", "We speak Spanish."},
      {"Si trabajamos mucho, ganamos dinero.", "If we work a lot, we earn money."},
      {"Quiero que Juan venga.", "I want Juan to come."},
      {"Es dif\xc3\xad" "cil encontrar trabajo.", "It is difficult to find work."},
      {"Dijo que estaba cansado.", "He said that he was tired."},
      {"Podr\xc3\xa1 venir.", "He will be able to come."},
      // with "se" the perfect of "poder" is a passive (esdata phrases test)
      {"No han podido encontrar los cad\xc3\xa1veres.", "They have not been able to find the corpses."},
      {"Al llegar, vio el coche.", "On arriving, he saw the car."},
      {"Se neg\xc3\xb3 a hablar.", "He refused to speak."},
      {"El KMT suele evitar dar publicidad.", "The KMT usually avoids giving advertising."},
  });
}

// The per-parse hook as after a parse that filled the pointer storage past
// its limit, as the longest development sentences do.
int hook_after_full_parse(sgh* g, int parseno, phrase* top) {
  long over = g->ptStorage.lim - static_cast<long>(g->ptStorage.used()) + 1;
  if (over > 0) balloc(&g->ptStorage, static_cast<size_t>(over), 8);
  return rvkhook(g, parseno, top);
}

TEST(E2eSession, ParseThatFilledTheStorageIsStillTranslated) {
  void* s = qxBeginTranslation(nullptr);
  ASSERT_NE(s, nullptr);
  sgh* g = static_cast<sgh*>(s);
  g->hooks.per_parse = hook_after_full_parse;
  long lim = g->ptStorage.lim;
  EXPECT_EQ(translate(s, "La casa blanca es muy grande."), "The white house is very big.");
  // The limit the parse works under is back after the segment.
  EXPECT_EQ(g->ptStorage.lim, lim);
  qxEndTranslation(s);
}

// Sentences whose words come back again and again: a session keeps its
// readings of lexicon entries and later sessions take the transformations
// the first one read, and neither may change a translation. The storage
// limit is low enough that the long sentence's parse stops on it, so a
// reading that cost the segment less storage than a fresh one would show.
const char* const kRepeated[] = {
    "La casa de la mujer que vive en la ciudad es grande y la casa de su hermano es muy pequeña.",
    "El presidente de la comisión dijo ayer que los trabajadores de la empresa no quieren pagar el precio "
    "de la vivienda que el gobierno de la ciudad les ofrece desde hace diez años en el centro de la capital.",
    "La mujer dijo que la casa es pequeña.",
};
constexpr double kTightStorage = 0.02;  // of the segment storage's size

std::vector<std::string> translate_all(void* s) {
  sgh* g = static_cast<sgh*>(s);
  g->ptStorage.lim = static_cast<long>(kTightStorage * static_cast<double>(g->ptStorage.size));
  std::vector<std::string> out;
  for (const char* t : kRepeated) out.push_back(translate(s, t));
  return out;
}

TEST(E2eSession, RepeatedWordsAndLaterSessionsTranslateAsAFreshSession) {
  void* keep = qxBeginTranslation(nullptr);  // the shared data stays loaded
  ASSERT_NE(keep, nullptr);
  std::vector<std::string> fresh;
  for (const char* t : kRepeated) {
    void* s = qxBeginTranslation(nullptr);
    ASSERT_NE(s, nullptr);
    sgh* g = static_cast<sgh*>(s);
    g->ptStorage.lim = static_cast<long>(kTightStorage * static_cast<double>(g->ptStorage.size));
    fresh.push_back(translate(s, t));
    qxEndTranslation(s);
  }
  for (int round = 0; round < 3; ++round) EXPECT_EQ(translate_all(keep), fresh) << "round " << round;
  std::vector<std::vector<std::string>> got(4);
  std::vector<std::thread> ts;
  for (auto& o : got)
    ts.emplace_back([&o] {
      void* s = qxBeginTranslation(nullptr);
      if (!s) return;
      for (int round = 0; round < 2; ++round) o = translate_all(s);
      qxEndTranslation(s);
    });
  for (auto& t : ts) t.join();
  for (const auto& o : got) EXPECT_EQ(o, fresh);
  qxEndTranslation(keep);
}

}  // namespace
}  // namespace qx
#endif
