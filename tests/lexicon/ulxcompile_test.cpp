// Compiling user dictionaries: sense numbering across dictionaries, the
// merge of a later dictionary's entries into earlier ones, conditional
// alternatives and their order, the system senses kept beside the user's,
// and the refusal of bad entries and files.
#include <algorithm>

#include "tests/lexicon/ulxtest.h"

namespace qx::test {
namespace {

class UlxCompile : public UlxTest {};

// Every value of the compiled pair, in lexicon order.
std::vector<std::string> entries(sgh* g, lexicon* lex) {
  std::vector<std::string> v;
  for (int i = 0; lex && i < lex->count; ++i) v.push_back(N(lex->keys[i]) + " = " + N(lex->values[i]));
  (void)g;
  return v;
}

TEST_F(UlxCompile, TwoDictionariesWithSystemLexicons) {
  system_lexicons();
  compile({fixture("first.udf"), fixture("second.udf")});
  ASSERT_TRUE(user_srclex(g) && user_tgtlex(g));
  // Both lexicons head their lists.
  EXPECT_EQ(ls()->mlexes->p, user_srclex(g));
  EXPECT_EQ(lb->tlexes->p, user_tgtlex(g));
  struct Row {
    const char *key, *src, *tgt;
  };
  const Row rows[] = {
      // Later dictionary's sense renumbered after the earlier ones (302); the
      // system verb sense the user did not redefine follows as 303; the
      // system noun sense with the user's context is hidden.
      {"casa", " n f (sn casa301)< v (sn casa302)<v (obj1 n) (sn casa303)",
       "casa301 if (slts (udf 0)) house<casa302 if (slts (udf 1)) marry\\ off<casa303 marry"},
      // Same sense in the later dictionary: its translation joins the first's.
      {"gato", " n m (sn gato301)< v (sn gato302)",
       " gato301 if (slts (udf 0)) cat if (slts (udf 1)) tomcat < gato302 if (slts (udf 0)) scratch"},
      // Alternatives in score order, (sa ...) first, then the system fallback.
      {"perro", " n m (sn perro301)",
       "perro301 if (slts (udf 0) (sa law)) cur  if (slts (udf 0) subj x) hound else dog"},
      {"zorro", " n m (sn zorro301)", "zorro301 if (slts (udf 1)) fox"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(src(r.key), r.src) << r.key;
    EXPECT_EQ(tgt(r.key), r.tgt) << r.key;
  }
  // The joined entry of the second dictionary is gone; keys agree entry by entry.
  ASSERT_EQ(user_srclex(g)->count, 4);
  ASSERT_EQ(user_tgtlex(g)->count, 4);
  for (int i = 0; i < 4; ++i) EXPECT_STREQ(user_srclex(g)->keys[i], user_tgtlex(g)->keys[i]);
  EXPECT_EQ(src("zzzz1"), "<null>");
}

TEST_F(UlxCompile, RecompilingReplacesThePair) {
  system_lexicons();
  compile({fixture("first.udf")});
  lexicon* first = user_srclex(g);
  ASSERT_TRUE(first);
  EXPECT_EQ(src("zorro"), "<null>");
  compile({fixture("second.udf")});
  ASSERT_TRUE(user_srclex(g));
  EXPECT_EQ(src("zorro"), " n m (sn zorro301)");
  EXPECT_EQ(src("perro"), "<null>");
  // Only one user lexicon on each list.
  EXPECT_EQ(ls()->mlexes->next->p, owned[0]);
  EXPECT_EQ(lb->tlexes->next->p, owned[1]);
  free_userlex(g);
  EXPECT_EQ(ls()->mlexes->p, owned[0]);
  EXPECT_EQ(lb->tlexes->p, owned[1]);
  EXPECT_FALSE(user_srclex(g));
}

TEST_F(UlxCompile, UnsortedEarlierDictionaryMissesARepeatedKey) {
  compile({fixture("unsorted.udf"), fixture("later.udf")});
  std::vector<std::string> want = {
      "abeja =  n (sn abeja301)< v (sn abeja302)",
      "loro =  n (sn loro301)< v (sn loro302)",
      "zorro =  n (sn zorro301)",
      "zorro =  v (sn zorro301)",
  };
  EXPECT_EQ(entries(g, user_srclex(g)), want);
  ASSERT_TRUE(user_tgtlex(g));
  EXPECT_EQ(N(user_tgtlex(g)->values[2]), "zorro301 if (slts (udf 0)) vixen");
  EXPECT_EQ(N(user_tgtlex(g)->values[3]), "zorro301 if (slts (udf 1)) outfox");
}

TEST_F(UlxCompile, KeyAfterTheJoinedEntriesKeepsThemInFront) {
  std::string a = udf("a.udf", "casa < n > house\n");
  std::string b = udf("b.udf", "casa < v > marry\nzzzzz < n > end\n");
  compile({a, b});
  std::vector<std::string> want = {
      "casa =  n (sn casa301)< v (sn casa302)",
      "zzzz1 = zv (sn casa301)",
      "zzzzz =  n (sn zzzzz301)",
  };
  EXPECT_EQ(entries(g, user_srclex(g)), want);
}

TEST_F(UlxCompile, DictionaryNumbersKeepTheirPositions) {
  // A missing and an unusable dictionary keep their places in the list.
  std::string c = udf("c.udf", "casa < n > house\n");
  ::testing::internal::CaptureStderr();
  compile({dir + "missing.udf", fixture("wrongpair.udf"), c});
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(tgt("casa"), "casa301 if (slts (udf 2)) house");
  EXPECT_NE(err.find("missing.udf"), std::string::npos) << err;
  EXPECT_NE(err.find("wrongpair.udf"), std::string::npos) << err;
}

TEST_F(UlxCompile, NamesListIsCutAtTwentyAndAtALongName) {
  std::vector<std::string> paths;
  for (int i = 0; i < 21; ++i)
    paths.push_back(udf("d" + std::to_string(i) + ".udf", "k" + std::to_string(100 + i) + " < n > x\n"));
  compile(paths);
  EXPECT_EQ(tgt("k119"), "k119301 if (slts (udf 19)) x");
  EXPECT_EQ(tgt("k120"), "<null>");
  std::string longname = udf(std::string(130, 'l') + ".udf", "lejos < n > far\n");
  compile({udf("e.udf", "cerca < n > near\n"), longname});
  EXPECT_EQ(tgt("cerca"), "cerca301 if (slts (udf 0)) near");
  EXPECT_EQ(tgt("lejos"), "<null>");
}

TEST_F(UlxCompile, NoUsableDictionaryInstallsNothing) {
  system_lexicons();
  ::testing::internal::CaptureStderr();
  compile({fixture("wrongpair.udf"), fixture("notext.udf"), udf("empty.udf", "\ncasa < n > house\n")});
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(user_srclex(g));
  EXPECT_EQ(ls()->mlexes->p, owned[0]);
  EXPECT_NE(err.find("notext.udf"), std::string::npos) << err;
}

// Bad entries are refused with a message naming the dictionary, the line
// and the entry; the good senses and entries around them still compile.
TEST_F(UlxCompile, BadEntriesAreRefusedByName) {
  std::string huge = "enorme < n > " + std::string(12000, 'x');
  std::string body = "abrir < v > open\n"
                     "bala < n (gender f > bullet\n"
                     "cama < x > bed < n > bed\n"
                     "dedo < n (obj [de) > finger\n" +
                     huge + "\n" +
                     "sin corchete\n"
                     "vaso < n > glass\n";
  ::testing::internal::CaptureStderr();
  compile({udf("bad.udf", body)});
  std::string err = ::testing::internal::GetCapturedStderr();
  struct Case {
    const char* key;
    const char* message;
  } cases[] = {
      {"bala", "line 3: entry \"bala\", sense 1 skipped: unbalanced brackets"},
      {"cama", "line 4: entry \"cama\", sense 1 skipped: unknown part of speech"},
      {"dedo", "line 5: entry \"dedo\", sense 1 skipped: unbalanced brackets"},
      {"enorme", "line 6: entry \"enorme"},
      {"sin corchete", "line 7: entry \"sin corchete\" skipped: no \"<\""},
  };
  for (const Case& c : cases) EXPECT_NE(err.find(c.message), std::string::npos) << c.message << "\n" << err;
  EXPECT_NE(err.find("cut at 12000 characters"), std::string::npos) << err;
  EXPECT_EQ(src("abrir"), " v (sn abrir301)");
  EXPECT_EQ(src("bala"), "<null>");
  EXPECT_EQ(src("cama"), " n (sn cama301)");
  EXPECT_EQ(src("enorme"), "<null>");
  EXPECT_EQ(src("vaso"), " n (sn vaso301)");
}

TEST_F(UlxCompile, BinaryBytesInAnEntryRefuseIt) {
  ::testing::internal::CaptureStderr();
  compile({fixture("binary.udf"), udf("ok.udf", "vaso < n > glass\n")});
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("binary.udf line 2"), std::string::npos) << err;
  EXPECT_NE(err.find("not text"), std::string::npos) << err;
  EXPECT_EQ(tgt("vaso"), "vaso301 if (slts (udf 1)) glass");
}

TEST_F(UlxCompile, LongValuesMoveToLargeArrays) {
  // Forty senses make a value past 1,200 characters.
  std::string e = "mucho";
  for (int i = 0; i < 40; ++i) e += " < n > word" + std::to_string(i);
  compile({udf("long.udf", e + "\n")});
  std::string s = src("mucho"), t = tgt("mucho");
  EXPECT_GT(t.size(), static_cast<size_t>(kUlxVal));
  EXPECT_EQ(std::count(s.begin(), s.end(), '<'), 39);
  const std::string last = "<mucho340 if (slts (udf 0)) word39";
  EXPECT_EQ(t.substr(t.size() - last.size()), last);
  EXPECT_NE(s.find("< n (sn mucho340)"), std::string::npos);
}

TEST_F(UlxCompile, SameSenseCheck) {
  // Two entries of one dictionary with the same key and sense: the second
  // adds its translation to the first and is not compiled itself.
  compile({udf("dup.udf", "casa < n > house\ncasa < n > home < v > dwell\n")});
  EXPECT_EQ(src("casa"), " n (sn casa301)");
  EXPECT_EQ(tgt("casa"), " casa301 if (slts (udf 0)) house if (slts (udf 0)) home");
  ASSERT_TRUE(user_srclex(g));
  EXPECT_EQ(user_srclex(g)->count, 1);
}

TEST(UlxSameSense, Table) {
  struct Case {
    const char *s, *t;
    int want;
  } cases[] = {
      {"n (sn casa1)", "casa1 home", 1},
      {"n (sn casa1)", "  casa1 home", 1},
      {"n (sn casa1)", "casa12 home", 0},
      {"n (sn casa\\ )", "casa\\ home", 0},
      {"v (ving foo bar)", "x (ving foo bar)", 3},
      {"v (ving foo bar)", "x (ving foo baz)", 0},
      {"v (ved x)", "y", 0},
      {"v", "y", 0},
  };
  sgh* g = getsgh();
  for (auto& c : cases) EXPECT_EQ(same_sense(g, W(c.s).c_str(), W(c.t).c_str()), c.want) << c.s << " / " << c.t;
  sghfree(g);
}

TEST_F(UlxCompile, SameContextTable) {
  struct Case {
    const char *a, *b;
    int want;
  } cases[] = {
      {"n f (sn casa301)", "n f (sn casa1)", 1},
      {"n f", "n m", 0},
      {"n f", "n", 1},          // no gender on one side
      {"n f m", "n f", 0},      // m missing on the other side
      {"v (obj1 n)", "v", 0},   // a context slot
      {"v (obj1 n)", "v (obj1 n) x", 1},
      {"v subj", "v", 0},
      {"sup adj x", "sup adj y", 1},
      {"sup adj", "sup adv", 0},
      {"n (sa law)", "n", 0},
      {"n (sa law)", "n (sa law)", 1},
      {"n (sa law)", "n (sa tax)", 0},
      {"n (mor a)", "n", 1},
      {"n (mor a)", "n (mor b)", 0},
  };
  for (auto& c : cases) EXPECT_EQ(samecontext(g, W(c.a).c_str(), W(c.b).c_str()), c.want) << c.a << " / " << c.b;
}

TEST_F(UlxCompile, MergeDefsRenumbersOnlyKeyNames) {
  UlxTables t{};
  int scap = kUlxVal, tcap = kUlxVal;
  t.total = 1, t.scap = &scap, t.tcap = &tcap;
  ASSERT_TRUE(get_lex_space(1, &t.skeys, &t.svals, &t.tkeys, &t.tvals));
  std::wcscpy(t.svals[0], L" n (sn casa301)");
  std::wcscpy(t.tvals[0], L"casa301 house");
  EXPECT_EQ(merge_defs(g, &t, L"casa", 0, L" v (sn casa301)<x (sn other1)<adj<", L"casa301  marry<other1 o<y<z"), 1);
  EXPECT_EQ(N(t.svals[0]), " n (sn casa301)< v (sn casa302)<x (sn other1)");
  EXPECT_EQ(N(t.tvals[0]), "casa301 house<casa302 marry<other1 o");
  EXPECT_EQ(merge_defs(g, &t, L"casa", 0, L"x (sn y1)", L"y1 z"), 0);
  for (st* a : {t.skeys, t.svals, t.tkeys, t.tvals}) safefree(a[0]), safefree(a);
}

}  // namespace
}  // namespace qx::test
