// Lookups: exact, longest-match, case-insensitive; value splitters; values
// read on demand and deciphered at any offset.
#include <algorithm>
#include <cwchar>
#include <list>

#include "lexicon/lexpriv.h"
#include "tests/lexicon/lextest.h"

namespace qx::test {

class LexRec : public LexTest {
 protected:
  lexicon* mem(const std::string& body) {
    lexicon* lex = nullptr;
    std::wstring name = text("m.lx", body);
    EXPECT_EQ(filetolex(g, name.c_str(), &lex), 1);
    return lex;
  }
};

TEST_F(LexRec, EmptyLexiconFindsNothing) {
  lexicon* lex = mem("");
  EXPECT_EQ(lex->count, 0);
  EXPECT_EQ(looklex(g, L"a", lex), nullptr);
  EXPECT_EQ(llooklex(g, L"a", lex), nullptr);
  int idx = 7;
  EXPECT_EQ(looklexi(g, L"a", lex, &idx), nullptr);
  EXPECT_EQ(idx, 0);
  freelex(lex);
}

TEST_F(LexRec, ExactLookupIsCaseSensitive) {
  // Code-point and folded order agree here, as cilooklex needs.
  lexicon* lex = mem("Casa < n\npato < v < adj\nperro < n\n");
  EXPECT_EQ(value(lex, "casa"), "<null>");
  EXPECT_EQ(value(lex, "Casa"), "n");
  int idx = -1;
  ASSERT_NE(looklexi(g, L"perro", lex, &idx), nullptr);
  EXPECT_EQ(idx, 2);
  EXPECT_EQ(strings(llooklex(g, L"pato", lex)), (std::vector<std::string>{"v", "adj"}));
  EXPECT_EQ(strings(tllooklex(g, L"pato", lex)), (std::vector<std::string>{"v", "adj"}));
  list* ci = cilooklex(g, L"casa", lex, 0);
  EXPECT_EQ(strings(ci), (std::vector<std::string>{"Casa", "n"}));
  freelex(lex);
}

// The search skips the letters a probe's bounds share with the word: every
// word over a small alphabet (with a letter above Latin-1 and one no key
// has) is found where a scan finds it, in key sets that share long
// beginnings, differ in length only, or hold one key.
TEST(LexSearch, FindsWhatAScanFinds) {
  const std::wstring letters = L"ab\u00e1\u0101";
  std::vector<std::wstring> all = {L""};
  for (size_t n = 0; n < all.size() && all[n].size() < 4; ++n)
    for (wchar_t c : letters) all.push_back(all[n] + c);
  std::vector<std::vector<std::wstring>> sets;
  for (int step : {1, 2, 3, 5, 7, 11, 64, 1000}) {
    std::vector<std::wstring> keys;
    for (size_t i = 1; i < all.size(); i += static_cast<size_t>(step))
      if (all[i].find(L'\u0101') == std::wstring::npos) keys.push_back(all[i]);
    sets.push_back(keys);
  }
  sets.push_back({L"a", L"aa", L"aaa", L"aaaa"});
  sets.push_back({L"b"});
  for (auto& keys : sets) {
    std::sort(keys.begin(), keys.end(), [](const auto& x, const auto& y) { return std::wcscmp(x.c_str(), y.c_str()) < 0; });
    std::vector<const wchar_t*> k;
    for (auto& s : keys) k.push_back(s.c_str());
    for (const auto& w : all) {
      auto at = std::find(keys.begin(), keys.end(), w);
      int want = at == keys.end() ? -1 : static_cast<int>(at - keys.begin());
      EXPECT_EQ(lx_bsearch(w.c_str(), k.data(), static_cast<int>(k.size())), want) << std::string(w.begin(), w.end());
    }
  }
}

// The session's hash table of the keys finds what a scan finds: in key
// sets of one-letter keys, shared beginnings and letters above Latin-1,
// and again once the keys changed in place, or the lexicon has other keys
// and another count.
TEST_F(LexRec, IndexedSearchFindsWhatAScanFinds) {
  ASSERT_NE(lexsession(g), nullptr);
  const std::wstring letters = L"ab\u00e1\u0101";
  std::vector<std::wstring> all = {L""};
  for (size_t n = 0; n < all.size() && all[n].size() < 3; ++n)
    for (wchar_t c : letters) all.push_back(all[n] + c);
  auto sorted = [](std::vector<std::wstring> keys) {
    std::sort(keys.begin(), keys.end(), [](const auto& x, const auto& y) { return std::wcscmp(x.c_str(), y.c_str()) < 0; });
    return keys;
  };
  std::vector<std::vector<std::wstring>> sets;
  for (int step : {1, 3, 7}) {
    std::vector<std::wstring> latin, any;
    for (size_t i = 1; i < all.size(); i += static_cast<size_t>(step)) {
      any.push_back(all[i]);
      if (all[i].find(L'\u0101') == std::wstring::npos) latin.push_back(all[i]);
    }
    sets.push_back(sorted(latin));
    sets.push_back(sorted(any));
  }
  sets.push_back({L"a", L"b"});
  lexicon lex{};
  std::list<std::vector<const wchar_t*>> arrays;  // each set's own, alive to the end
  auto check = [&](const std::vector<std::wstring>& keys, const char* when) {
    for (const auto& w : all) {
      auto at = std::find(keys.begin(), keys.end(), w);
      int want = at == keys.end() ? -1 : static_cast<int>(at - keys.begin());
      EXPECT_EQ(ixlexfind(g, w.c_str(), &lex), want) << when << ": " << std::string(w.begin(), w.end());
    }
  };
  for (auto& keys : sets) {
    std::vector<const wchar_t*>& own = arrays.emplace_back();  // a new array: the index must follow
    for (auto& s : keys) own.push_back(s.c_str());
    lex.keys = const_cast<st*>(own.data());
    lex.count = static_cast<int>(own.size());
    check(keys, "first");
    check(keys, "again");
    if (keys.size() < 2) continue;
    std::vector<std::wstring> changed = keys;  // same array and count, other keys
    changed.back() = changed.back() + L"b";
    own.back() = changed.back().c_str();
    lexedit_note();
    check(changed, "changed");
  }
}

TEST_F(LexRec, Splitters) {
  using V = std::vector<std::string>;
  struct {
    const wchar_t* value;
    V parts;
  } split[] = {{L"a<<b", {"a", "", "b"}}, {L"a<", {"a", ""}}, {L"", {""}}, {L"abc", {"abc"}}};
  for (auto& c : split) EXPECT_EQ(strings(splitlexval(g, c.value, '<')), c.parts) << N(c.value);
  EXPECT_EQ(splitlexval(g, nullptr, '<'), nullptr);
  list *lt, *gt;
  ASSERT_EQ(lsplitlexval(g, L"n sg<v>go>went", &lt, &gt), 1);
  EXPECT_EQ(strings(lt), (V{"n sg", "v"}));
  EXPECT_EQ(strings(gt), (V{"go", "went"}));
  ASSERT_EQ(lsplitlexval(g, L"<a", &lt, &gt), 1);
  EXPECT_EQ(strings(lt), (V{"", "a"}));
  ASSERT_EQ(bsplitlexval(g, L"a<", &lt, &gt), 1);
  EXPECT_EQ(strings(lt), (V{"a"}));
  EXPECT_EQ(gt, nullptr);
  ASSERT_EQ(bsplitlexval(g, L"", &lt, &gt), 1);
  EXPECT_EQ(lt, nullptr);
  EXPECT_EQ(bsplitlexval(g, nullptr, &lt, &gt), 0);
}

TEST_F(LexRec, LongestKeyThatBeginsTheText) {
  lexicon* lex = mem("nev < x\nnew < a\nnew\\ york < b\nnewark < c\nzoo < z\n");
  st key = nullptr, val = nullptr;
  int len = 0;
  ASSERT_EQ(inlooklex(g, L"new   york city", lex, &key, &len, &val), 1);
  EXPECT_EQ(N(key), "new york");
  EXPECT_EQ(len, 10);
  EXPECT_EQ(N(val), "b");
  ASSERT_EQ(inlooklex(g, L"new jersey", lex, &key, &len, &val), 1);
  EXPECT_EQ(N(key), "new");
  EXPECT_EQ(len, 3);
  EXPECT_EQ(inlooklex(g, L"old", lex, &key, &len, &val), 0);
  list one{{lex}, nullptr};
  ASSERT_EQ(inlookllex(g, L"zoology", &one, &key, &len, &val), 1);
  EXPECT_EQ(N(key), "zoo");
  freelex(lex);
}

TEST_F(LexRec, CaseInsensitiveModes) {
  lexicon* lex = mem("Abc < 1\nabd < 2\nxabq < 3\n");
  ASSERT_EQ(cilexsort(g, lex), 1);
  using V = std::vector<std::string>;
  EXPECT_EQ(strings(cilooklex(g, L"ABC", lex, 0)), (V{"Abc", "1"}));
  EXPECT_EQ(strings(cilooklex(g, L"ab", lex, 1)), (V{"Abc", "1", "abd", "2"}));
  EXPECT_EQ(strings(cilooklex(g, L"AB", lex, 2)), (V{"Abc", "1", "abd", "2", "xabq", "3"}));
  EXPECT_EQ(cilooklex(g, L"q", lex, 0), nullptr);
  freelex(lex);
}

// Values read on demand from an enciphered value file agree with the whole
// load for offsets on both sides of key-length boundaries.
TEST_F(LexRec, EncipheredOnDemandMatchesWhole) {
  ASSERT_EQ(setlexkey(g, 5, "abcde"), 1);
  std::string body;
  for (int i = 0; i < 40; ++i) body += "k" + std::to_string(100 + i) + " < " + std::string(i % 7, 'v') + "\n";
  lexicon* lex = mem(body);
  testing::internal::CaptureStdout();
  ASSERT_EQ(mklexfiles(g, 1 | (5 << 4), 0, 0, lex, nullptr, W(dir).c_str()), 1);
  testing::internal::GetCapturedStdout();
  lexicon *disk = nullptr, *whole = nullptr;
  ASSERT_EQ(lexload(g, W(dir + "m.lx").c_str(), &disk, 1, 0, 2), 1);
  ASSERT_EQ(lexload(g, W(dir + "m.lx").c_str(), &whole, 1, 1, 2), 1);
  for (int i = 0; i < lex->count; ++i) {
    EXPECT_EQ(N(looklex(g, lex->keys[i], disk)), N(lex->values[i])) << N(lex->keys[i]);
    EXPECT_EQ(N(looklex(g, lex->keys[i], whole)), N(lex->values[i]));
  }
  freelex(disk);
  freelex(whole);
  freelex(lex);
}

}  // namespace qx::test
