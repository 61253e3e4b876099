// Self-check of the Spanish morphology tables: every ending is a row of
// finst, every range start has its infinitive, every stem code belongs to
// the class whose range holds it, the rows the design fixes are as fixed,
// and each class's endings give the forms of a model verb of the class.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "morph/estables.h"
#include "morphtest.h"

#ifdef QX_SRC_ES
#include "morph/esmorph.h"
#endif

namespace {

using namespace qx;
using namespace qx::es;
using qx::test::U8;

// The tables store their texts backwards, so that an ending can be compared from the end of a
// word; amos is kept as soma. The attribute is there because the callers are compiled for the
// Spanish source grammar alone.
[[maybe_unused]] std::wstring fwd(cst rev) {
  std::wstring s(rev);
  return std::wstring(s.rbegin(), s.rend());
}

// The shared verb-class table is in both libraries: the generator of the
// English-to-Spanish one reads it.
TEST(VerbClasses, ConjugationAgreesWithInfinitive) {
  // Class 0 stands for no class, so the loops over classes begin at 1.
  EXPECT_EQ(verb_classes[0].conj, 0);
  for (int c = 1; c < 108; ++c) {
    std::wstring inf = verb_classes[c].inf;
    // The accented ír counts as third conjugation like ir. An infinitive ending outside these four
    // would ask for 0.
    int want = inf == L"ar" ? 1 : inf == L"er" ? 2 : (inf == L"ir" || inf == L"ír") ? 3 : 0;
    EXPECT_EQ(verb_classes[c].conj, want) << "class " << c;
    // Both tables have to agree, since the verb tests choose the regular endings of a class by
    // base_vclass.
    EXPECT_EQ(base_vclass[c], want) << "class " << c;
    std::wstring model = verb_classes[c].model;
    // A class may have no model verb. The check also protects the substr call, whose start would
    // wrap around on an empty string.
    if (!model.empty()) {
      EXPECT_EQ(model.substr(model.size() - 2), inf) << "class " << c << " model " << U8(model.c_str());
    }
  }
  EXPECT_STREQ(verb_classes[19].inf, L"ír");
  EXPECT_STREQ(verb_classes[36].inf, L"ír");
  EXPECT_STREQ(verb_classes[30].gen, "v1");
  EXPECT_STREQ(verb_classes[41].gen, "s1");
  EXPECT_STREQ(verb_classes[100].gen, "f26");
}

TEST(MorphTables, EveryEndingIsAFinstRow) {
  // Row 0 of finst is the empty ending, so an index of 0 in another table means that an ending is
  // lacking, and it fails here just as an index past the table does.
  auto row_ok = [](int r) { return r > 0 && r < kFinstRows; };
  // The bound leaves out row 140, which has no ending.
  for (int i = 0; i < 140; ++i) EXPECT_TRUE(row_ok(noun_adj_ends[i].end)) << "noun row " << i;
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(row_ok(ppart_ends[i])) << "participle row " << i;
  for (int i = 0; i < 76; ++i) EXPECT_TRUE(row_ok(cl_ends[i].end)) << "clitic row " << i;
  for (int i = 0; i < 63; ++i) EXPECT_TRUE(row_ok(deriv_ends[i])) << "derivational row " << i;
  // A class without endings or stem changes of its own has the range 0 to -1, over which the inner
  // loop does not run. Ending codes and stem codes both index verb_ends, whose first row is code
  // 176.
  for (int c = 1; c < 108; ++c)
    for (const CodeRange& r : {vcode_idx[c], vstem_idx[c]})
      for (int k = r.first; k <= r.last; ++k) {
        EXPECT_TRUE(row_ok(verb_ends[k - 176].end)) << "code " << k;
      }
  // The lengths are stored by hand beside the texts, so a changed ending needs a changed length.
  for (int i = 1; i < kFinstRows; ++i) EXPECT_EQ(static_cast<size_t>(finst[i].len), std::wcslen(finst[i].rev));
  EXPECT_EQ(finst[0].len, 0);
}

#ifdef QX_SRC_ES

TEST(MorphTables, EveryRangeStartHasAnInfinitive) {
  for (int c = 1; c < 108; ++c)
    for (const CodeRange& r : {vcode_idx[c], vstem_idx[c]})
      if (r.last >= r.first) {
        // The infinitive ending is looked up by the first code of a range, so moving a range start
        // in the tables needs a matching entry here. Code 177 lies inside the range of class 1 and
        // gives null.
        EXPECT_NE(get_vend(r.first), nullptr) << "class " << c << " start " << r.first;
      }
  EXPECT_EQ(get_vend(177), nullptr);
  EXPECT_EQ(fwd(get_vend(1267)), L"ar");
  EXPECT_EQ(fwd(get_vend(981)), L"ír");
  EXPECT_EQ(fwd(get_vend(287)), L"cer");
}

TEST(MorphTables, EachStemCodeBelongsToItsClass) {
  for (int c = 1; c < 108; ++c) {
    const CodeRange& s = vstem_idx[c];
    for (int k = s.first; k <= s.last; ++k) {
      // A class may read by the stem codes of another (hacer by those of
      // rehacer): then the two ranges start together.
      int owner = stemv_code[k - 836].cls;
      EXPECT_TRUE(owner == c || vstem_idx[owner].first == s.first) << "stem code " << k << " class " << c;
      // A stem code must name a row of stemv_change; -1 is the value found just past the last stem
      // code.
      EXPECT_GE(stemv_code[k - 836].row, 0) << "stem code " << k;
    }
    const CodeRange& e = vcode_idx[c];
    if (e.last >= e.first) {
      // Ending codes live in two blocks, 176 to 835 and 1514 to 1813. The stem codes 836 to 1371
      // lie between them, so a range crossing a block border would read codes of another kind.
      bool first_block = e.first >= 176 && e.last < 836;
      bool further = e.first >= 1514 && e.last <= 1813;
      EXPECT_TRUE(first_block || further) << "class " << c << ": " << e.first << "-" << e.last;
    }
  }
  // This is the opposite direction: a code that names a class must lie in that class's range. A
  // class of 0 marks a code that belongs to none.
  for (int k = 836; k <= 1371; ++k) {
    int c = stemv_code[k - 836].cls;
    if (c) {
      EXPECT_TRUE(k >= vstem_idx[c].first && k <= vstem_idx[c].last) << "stem code " << k;
    }
  }
  // Index 536 is code 1372, the first clitic code, so the stem codes have ended.
  EXPECT_EQ(stemv_code[536].row, -1);
}

TEST(MorphTables, FixedRowsAreAsFixed) {
  struct F { int row; const wchar_t* text; } finsts[] = {{1, L"a"}, {2, L"ana"}, {7, L"ces"}, {9, L"dora"},
                                                       {12, L"e"}, {47, L"o"}, {56, L"rices"}, {58, L"ría"}};
  for (auto& f : finsts) EXPECT_EQ(fwd(finst[f.row].rev), f.text) << "finst row " << f.row;

  // The columns are the row, the ending to strip, the text to put in its place, and two class
  // numbers. Row 2 strips ces and adds z, which takes luces to luz; row 0 strips s and adds
  // nothing.
  struct N { int code; const wchar_t* end; const wchar_t* repl; int cls, second; } nouns[] = {
      {0, L"s", L"", 909, 910},        {1, L"es", L"", 911, 912},         {2, L"ces", L"z", 913, 914},
      {3, L"anes", L"án", 915, 915},   {13, L"ámenes", L"amen", 935, 935}, {18, L"os", L"o", 952, 1},
      {19, L"as", L"o", 952, 2},       {73, L"rices", L"or", 510, 2},     {77, L"trices", L"dor", 511, 2},
      {96, L"ún", L"uno", 523, 3},     {98, L"írgenes", L"irgen", 525, 3}, {105, L"a", L"o", 952, 2},
      {130, L"riz", L"or", 510, 2},    {138, L"una", L"uno", 523, 2}};
  for (auto& n : nouns) {
    const NounEnd& r = noun_adj_ends[n.code];
    EXPECT_EQ(fwd(finst[r.end].rev), n.end) << "noun row " << n.code;
    EXPECT_EQ(fwd(r.repl), n.repl) << "noun row " << n.code;
    EXPECT_EQ(r.repllen, static_cast<int>(std::wcslen(n.repl)));
    EXPECT_EQ(r.cls, n.cls) << "noun row " << n.code;
    EXPECT_EQ(r.second, n.second) << "noun row " << n.code;
  }
  EXPECT_EQ(noun_adj_ends[140].end, 0);

  // The bits are a union of all the forms an ending can stand for. For o, 0x2060d is present
  // 0x20200 and past 0x20400 with first person 1, third person 4 and singular 8, so it covers
  // hablo and the unaccented form of habló.
  struct V { int code; const wchar_t* end; uint32_t bits; } verbs[] = {
      {176, L"o", 0x2060d}, {178, L"a", 0x22020c}, {179, L"amos", 0x20611}, {197, L"ara", 0xe100d},
      {223, L"ad", 0x1000000}, {287, L"zco", 0x20209}, {521, L"ce", 0x44020d}};
  for (auto& v : verbs) {
    EXPECT_EQ(fwd(finst[verb_ends[v.code - 176].end].rev), v.end) << "code " << v.code;
    EXPECT_EQ(verb_ends[v.code - 176].bits, v.bits) << "code " << v.code;
  }

  // Ranges may overlap: classes 2 and 3 share codes 239 to 272. Class 7 has stem changes but no
  // endings, and class 1 the reverse.
  struct R { int cls; CodeRange e, s; } ranges[] = {{1, {176, 223}, {0, -1}},     {2, {224, 272}, {0, -1}},
                                                   {3, {239, 286}, {0, -1}},     {14, {287, 292}, {0, -1}},
                                                   {7, {0, -1}, {836, 842}},     {100, {757, 774}, {1086, 1109}},
                                                   {62, {520, 525}, {1295, 1301}}};
  for (auto& r : ranges) {
    EXPECT_EQ(vcode_idx[r.cls].first, r.e.first) << "class " << r.cls;
    EXPECT_EQ(vcode_idx[r.cls].last, r.e.last) << "class " << r.cls;
    EXPECT_EQ(vstem_idx[r.cls].first, r.s.first) << "class " << r.cls;
    EXPECT_EQ(vstem_idx[r.cls].last, r.s.last) << "class " << r.cls;
  }
  // The row selects the stem change. Code 1091 has row 23, which removes nothing and inserts en,
  // so the v left from vino becomes ven before ir is added.
  EXPECT_EQ(stemv_code[1267 - 836].row, 0);
  EXPECT_EQ(stemv_code[1091 - 836].row, 23);
  EXPECT_EQ(stemv_code[954 - 836].row, 21);
  EXPECT_EQ(stemv_code[1299 - 836].row, 6);

  // The columns are a stem code, the ending code it borrows, and the range start that supplies the
  // infinitive. Code 1299 takes ce from 521 and its infinitive from 520, so avergüence leads to
  // avergonzar.
  const int borrowed[22][3] = {{1299, 521, 520}, {1300, 522, 520}, {1301, 525, 520}, {1138, 526, 526}, {1142, 527, 526},
                               {1143, 528, 526}, {1144, 531, 526}, {1306, 533, 532}, {1307, 534, 532}, {1308, 537, 532},
                               {1313, 549, 548}, {1314, 550, 548}, {1315, 553, 548}, {1320, 565, 564}, {1321, 566, 564},
                               {1322, 569, 564}, {1327, 571, 570}, {1328, 572, 570}, {1329, 575, 570}, {1369, 711, 710},
                               {1370, 712, 710}, {1371, 715, 710}};
  for (int i = 0; i < 22; ++i) {
    EXPECT_EQ(stem_n_end[i].stem, borrowed[i][0]);
    EXPECT_EQ(stem_n_end[i].end, borrowed[i][1]);
    EXPECT_EQ(stem_n_end[i].inf, borrowed[i][2]);
  }
  // A stem of -1 closes the list after its last row.
  EXPECT_EQ(stem_n_end[22].stem, -1);

  // An empty pattern removes nothing and just inserts the replacement, so its patlen is 0. Row 0
  // undoes the change in piens by turning ie into e, which gives pens.
  struct C { int row; const wchar_t* pat; const wchar_t* repl; } changes[] = {
      {0, L"ie", L"e"}, {1, L"ue", L"o"}, {6, L"üe", L"o"}, {12, L"", L"e"}, {20, L"hue", L"o"}, {23, L"", L"en"}};
  for (auto& c : changes) {
    EXPECT_EQ(fwd(stemv_change[c.row].pat), c.pat) << "change " << c.row;
    EXPECT_EQ(fwd(stemv_change[c.row].repl), c.repl) << "change " << c.row;
    EXPECT_EQ(stemv_change[c.row].patlen, static_cast<int>(std::wcslen(c.pat)));
  }

  // The two numbers follow the order of the pronouns in the form: melo has 11 for me and 2 for lo,
  // teme has 23 for te and then 11. A second value of -1 means a single pronoun. One form may have
  // several codes, as le and se do.
  struct L { int code; const wchar_t* form; int p, q; } clitics[] = {
      {1372, L"melo", 11, 2}, {1396, L"lo", 2, -1}, {1398, L"le", 15, -1}, {1399, L"le", 2, -1},
      {1412, L"teme", 23, 11}, {1446, L"se", 26, -1}, {1447, L"se", 31, -1}};
  for (auto& c : clitics) {
    const ClEnd& r = cl_ends[c.code - 1372];
    EXPECT_EQ(fwd(finst[r.end].rev), c.form) << "clitic " << c.code;
    EXPECT_EQ(r.p, c.p) << "clitic " << c.code;
    EXPECT_EQ(r.q, c.q) << "clitic " << c.code;
  }
  EXPECT_EQ(std::wstring(cl_str[21]).find(L"(enclitic él  (pron"), 0u);
  EXPECT_NE(std::wstring(cl_str[4]).find(L"f m)                 ella (pron"), std::wstring::npos);
  EXPECT_EQ(fwd(finst[deriv_ends[0]].rev), L"ísimo");
  EXPECT_EQ(fwd(finst[deriv_ends[1466 - 1448]].rev), L"anti");
  EXPECT_EQ(fwd(finst[deriv_ends[62]].rev), L"mente");
  EXPECT_STREQ(prefixes[0], L"anti");
  EXPECT_STREQ(prefixes[43], L"ultra");
}

class ModuleTest : public qx::test::MorphTest {};

TEST_F(ModuleTest, AffixDisplayAndTests) {
  // The cases reach into the separate code blocks, since affixspec numbers nouns, participles,
  // verbs, clitics and derivational affixes in one sequence. Code 163 has an affix with an empty
  // text, which is different from having no affix.
  struct A { int code; const wchar_t* text; } cases[] = {{140, L"ando"}, {159, L"ídas"}, {176, L"o"}, {1372, L"melo"},
                                                        {1466, L"anti"}, {1511, L"se"}, {1512, L"vámonos"},
                                                        {163, L""},      {0, L"s"},     {1510, L"mente"}};
  for (auto& c : cases) EXPECT_EQ(std::wstring(affst(g, affixspec(c.code))), c.text) << "code " << c.code;
  EXPECT_EQ(affst(g, nullptr), nullptr);
  EXPECT_EQ(affixspec(1466)->kind, 0);
  EXPECT_EQ(affixspec(1510)->kind, 1);
  EXPECT_EQ(affixspec(1513), nullptr);
  EXPECT_EQ(affixspec(1514)->code, 1514);  // the further verb codes
  // The further noun endings and prefixes: a row with no ending is no code.
  EXPECT_EQ(std::wstring(affst(g, affixspec(kMorePluralFirst + 1))), L"oras");
  EXPECT_EQ(std::wstring(affst(g, affixspec(kMoreGenderFirst))), L"ora");
  EXPECT_EQ(affixspec(kMorePluralLast), nullptr);
  EXPECT_EQ(affixspec(kMoreGenderLast), nullptr);
  EXPECT_EQ(std::wstring(affst(g, affixspec(prefix_code(44)))), L"vice");
  EXPECT_EQ(affixspec(prefix_code(44))->kind, 0);
  EXPECT_TRUE(isderivcode(prefix_code(kPrefixCount - 1)));
  // The count itself is one past the last prefix, so it must give null rather than run on into
  // other codes.
  EXPECT_EQ(affixspec(prefix_code(kPrefixCount)), nullptr);
  EXPECT_EQ(affixspec(kAffixRows), nullptr);

  EXPECT_EQ(allderiv(nullptr), 1);
  EXPECT_EQ(allinfl(nullptr), 1);
  // The cells are built on the stack, with the plural s as the tail of a derivational affix. In
  // that mixed list both tests must fail, whereas on an empty list both hold. The casts are needed
  // because affixspec returns pointers to const.
  list two{{const_cast<affix*>(affixspec(0))}, nullptr};
  list one{{const_cast<affix*>(affixspec(1470))}, &two};
  EXPECT_EQ(allderiv(&one), 0);
  EXPECT_EQ(allinfl(&one), 0);
  // The s of code 0 passes and the es of code 1 does not, though both are plural endings.
  EXPECT_EQ(sgorplnoun(&two), 1);
  list es{{const_cast<affix*>(affixspec(1))}, nullptr};
  EXPECT_EQ(sgorplnoun(&es), 0);
  EXPECT_EQ(sgorplnoun(nullptr), 1);

  // The whole string must be a prefix in lower case: Pre fails by its capital and prefijo because
  // it merely begins with one.
  EXPECT_EQ(isprefix(L"pre"), 1);
  EXPECT_EQ(isprefix(L"vice"), 1);
  EXPECT_EQ(isprefix(L"Pre"), 0);
  EXPECT_EQ(isprefix(L"prefijo"), 0);
  EXPECT_EQ(issuffix(L"mente"), 0);
  // The letter y does not count as a consonant and neither does a digit. The code points 0xf1 and
  // 0xfc are ñ and ü.
  EXPECT_EQ(consonant(L'y'), 0);
  EXPECT_EQ(consonant(0xf1), 1);
  EXPECT_EQ(consonant(L'3'), 0);
  EXPECT_EQ(consonant(L'b'), 1);
  EXPECT_EQ(vowel(0xfc), 1);
}

#endif  // QX_SRC_ES

}  // namespace
