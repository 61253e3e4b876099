// Verb classes at work: the forms of a model verb of each class lead back
// to its infinitive through the class's endings and stem changes (or the
// regular endings the class admits), and the stem-change examples.
#ifdef QX_SRC_ES
#include <gtest/gtest.h>

#include <cwchar>
#include <map>
#include <string>
#include <vector>

#include "base/list.h"
#include "base/wstr.h"
#include "morph/esmorph.h"
#include "morphtest.h"

namespace {

using namespace qx;
using namespace qx::es;
using qx::test::U8;

// Turns a form name into the bits used by verb_ends. For pa6 that is 0x20400 for the tense, 4 for
// the third person and 16 for the plural, together 0x20414.
uint32_t bits_of(const std::string& f) {
  // The commands and the gerund are whole names with a bit each and no person bits. They must be
  // looked up first, because their third character is not a digit and would be misread as a person
  // below.
  static const std::map<std::string, uint32_t> imp = {{"i2s", 0x200000}, {"i3s", 0x400000}, {"i1p", 0x800000},
                                                      {"i2p", 0x1000000}, {"i3p", 0x2000000}, {"ger", 0x20}};
  if (auto it = imp.find(f); it != imp.end()) return it->second;
  static const std::map<std::string, uint32_t> tense = {{"pr", 0x20200}, {"pa", 0x20400}, {"im", 0x20800},
                                                        {"su", 0x40200}, {"is", 0xc0000}, {"se", 0x140000},
                                                        {"fu", 0x21000}, {"co", 0x28000}};
  // Persons 1 to 3 are singular and 4 to 6 plural, so 1 and 4 share a person bit and differ in the
  // number bit. An unknown tense makes at() throw instead of passing as zero bits.
  int p = f[2] - '0';
  return tense.at(f.substr(0, 2)) | ((p == 1 || p == 4) ? 1u : (p == 2 || p == 5) ? 2u : 4u) | (p <= 3 ? 8u : 16u);
}

// The stem is copied out of the session's storage, so a candidate stays valid after a test has
// rewound that storage.
struct Cand {
  std::wstring stem;
  int code;
};

class VerbTest : public qx::test::MorphTest {
 protected:
  // The verb candidates of a word from one class and the regular range of
  // its conjugation.
  std::vector<Cand> cands(cst word, int cls) {
    // The endings are stored backwards, so the builders match them against the start of the
    // reversed word: hablo is read as olbah.
    st r = Streverse(SR(g), word);
    list* head = nullptr;
    // The builders append through tail and move it on, so one list collects the results of all the
    // calls below in call order.
    list** tail = &head;
    const CodeRange& e = vcode_idx[cls];
    const CodeRange& s = vstem_idx[cls];
    if (e.last >= e.first) add_v_suffs(g, &tail, 0, nullptr, r, e.first, e.last);
    if (s.last >= s.first) add_v_stems(g, &tail, 0, nullptr, r, s.first, s.last);
    // The regular ranges are indexed by conjugation, with an empty one for 0. The second and third
    // conjugations overlap in 239 to 272, where the endings are common to both.
    static const CodeRange reg[4] = {{0, -1}, {176, 223}, {224, 272}, {239, 286}};
    const CodeRange& rr = reg[base_vclass[cls]];
    // Regular endings are tried for irregular classes too, since pensamos of class 4 has no
    // change. For classes 1 to 3 this repeats their own range and gives candidates twice, which
    // does no harm to tests that look for one match.
    add_v_suffs(g, &tail, 0, nullptr, r, rr.first, rr.last);
    // The accented infinitive needs a builder of its own, because the regular third-conjugation
    // range leads to ir and not to ír.
    if (std::wstring(verb_classes[cls].inf) == L"ír") add_vi1_suffs(g, &tail, 0, nullptr, r);
    std::vector<Cand> out;
    for (list* l = head; l; l = l->next) {
      auto* w = static_cast<wordstruct*>(l->p);
      // The first affix of the word carries the code of the ending or stem change that made the
      // candidate.
      out.push_back({w->stem, static_cast<affix*>(w->affixes->p)->code});
    }
    return out;
  }
};

// Model verbs, one or more forms of every kind the class changes.
struct Form {
  int cls;
  const wchar_t* inf;
  const wchar_t* form;
  const char* names;  // form names the reading must carry
};
// A row names the class to try, which need not be the single class of that verb: decir stands
// under both 38 and 99. Unchanged forms such as pensamos are listed beside changed ones such as
// pienso, so that both the class's own codes and the regular endings it admits are exercised.
const Form kForms[] = {
    {1, L"hablar", L"hablo", "pr1"},      {1, L"hablar", L"hablas", "pr2"},       {1, L"hablar", L"habláis", "pr5"},
    {1, L"hablar", L"habló", "pa3"},      {1, L"hablar", L"hablaron", "pa6"},     {1, L"hablar", L"hablábamos", "im4"},
    {1, L"hablar", L"hablemos", "su4"},   {1, L"hablar", L"hablara", "is1"},      {1, L"hablar", L"hablase", "se3"},
    {1, L"hablar", L"hablaré", "fu1"},    {1, L"hablar", L"hablarían", "co6"},    {1, L"hablar", L"hablad", "i2p"},
    {2, L"comer", L"como", "pr1"},        {2, L"comer", L"coméis", "pr5"},        {2, L"comer", L"comí", "pa1"},
    {2, L"comer", L"comieron", "pa6"},    {2, L"comer", L"comíamos", "im4"},      {2, L"comer", L"coma", "su3"},
    {2, L"comer", L"comiera", "is1"},     {2, L"comer", L"comeré", "fu1"},        {2, L"comer", L"comed", "i2p"},
    {3, L"vivir", L"vivimos", "pr4"},     {3, L"vivir", L"vivís", "pr5"},         {3, L"vivir", L"vivió", "pa3"},
    {3, L"vivir", L"viviría", "co1"},     {3, L"vivir", L"vivid", "i2p"},         {3, L"vivir", L"vivan", "su6"},
    {4, L"pensar", L"pienso", "pr1"},     {4, L"pensar", L"piensas", "pr2"},      {4, L"pensar", L"pensamos", "pr4"},
    {4, L"pensar", L"pienses", "su2"},    {4, L"pensar", L"pensé", "pa1"},        {8, L"contar", L"cuento", "pr1"},
    {8, L"contar", L"contamos", "pr4"},   {8, L"contar", L"cuenten", "su6"},      {5, L"entender", L"entiendo", "pr1"},
    {6, L"perder", L"pierde", "pr3"},     {9, L"mover", L"mueven", "pr6"},        {25, L"volver", L"vuelvo", "pr1"},
    {7, L"discernir", L"discierno", "pr1"}, {10, L"adquirir", L"adquiero", "pr1"}, {11, L"pedir", L"pido", "pr1"},
    {11, L"pedir", L"pedimos", "pr4"},    {11, L"pedir", L"pidió", "pa3"},        {11, L"pedir", L"pidiendo", "ger"},
    {11, L"pedir", L"pidamos", "su4"},    {12, L"sentir", L"siente", "pr3"},      {12, L"sentir", L"sintieron", "pa6"},
    {13, L"dormir", L"duermo", "pr1"},    {13, L"dormir", L"durmió", "pa3"},      {26, L"morir", L"murieron", "pa6"},
    {14, L"conocer", L"conozco", "pr1"},  {14, L"conocer", L"conoces", "pr2"},    {14, L"conocer", L"conozca", "su3"},
    {15, L"lucir", L"luzco", "pr1"},      {16, L"asir", L"asgo", "pr1"},          {17, L"huir", L"huyo", "pr1"},
    {17, L"huir", L"huyó", "pa3"},        {17, L"huir", L"huimos", "pr4"},        {18, L"leer", L"leyó", "pa3"},
    {18, L"leer", L"leíste", "pa2"},      {18, L"leer", L"leyera", "is1"},
    {20, L"caer", L"caigo", "pr1"},       {20, L"caer", L"cayeron", "pa6"},       {20, L"caer", L"cae", "pr3"},
    {28, L"conducir", L"conduzco", "pr1"}, {28, L"conducir", L"condujo", "pa3"},  {28, L"conducir", L"conduces", "pr2"},
    {29, L"traer", L"traigo", "pr1"},     {29, L"traer", L"trajeron", "pa6"},     {32, L"erguir", L"irguió", "pa3"},
    {33, L"errar", L"yerro", "pr1"},      {36, L"reír", L"río", "pr1"},           {36, L"reír", L"reímos", "pr4"},
    {36, L"reír", L"rió", "pa3"},         {36, L"reír", L"riendo", "ger"},        {39, L"bendecir", L"bendigo", "pr1"},
    {39, L"bendecir", L"bendijeron", "pa6"}, {52, L"averiguar", L"averigüé", "pa1"}, {53, L"buscar", L"busqué", "pa1"},
    {53, L"buscar", L"busque", "su3"},    {54, L"esparcir", L"esparzo", "pr1"},  {55, L"vencer", L"venza", "su1"},
    {56, L"pagar", L"pagué", "pa1"},      {57, L"coger", L"cojo", "pr1"},         {58, L"dirigir", L"dirija", "su1"},
    {59, L"distinguir", L"distingo", "pr1"}, {60, L"cazar", L"cacé", "pa1"},    {61, L"agorar", L"agüero", "pr1"},
    {62, L"avergonzar", L"avergüenzo", "pr1"}, {62, L"avergonzar", L"avergüence", "su1"},
    {62, L"avergonzar", L"avergoncé", "pa1"}, {63, L"cocer", L"cuezo", "pr1"},  {63, L"cocer", L"cueces", "pr2"},
    {64, L"empezar", L"empiezo", "pr1"},  {64, L"empezar", L"empiece", "su1"},   {64, L"empezar", L"empecé", "pa1"},
    {65, L"negar", L"niego", "pr1"},      {65, L"negar", L"negué", "pa1"},        {66, L"forzar", L"fuerce", "su3"},
    {67, L"rogar", L"ruegue", "su1"},     {68, L"colgar", L"cuelgue", "su1"},     {69, L"volcar", L"vuelque", "su1"},
    {70, L"jugar", L"juego", "pr1"},      {70, L"jugar", L"jugué", "pa1"},        {70, L"jugar", L"juegue", "su1"},
    {70, L"jugar", L"jugamos", "pr4"},    {71, L"oler", L"huelo", "pr1"},         {72, L"elegir", L"elijo", "pr1"},
    {72, L"elegir", L"eligió", "pa3"},    {73, L"seguir", L"sigo", "pr1"},        {73, L"seguir", L"sigues", "pr2"},
    {73, L"seguir", L"siguió", "pa3"},    {73, L"seguir", L"seguimos", "pr4"},    {74, L"tañer", L"tañó", "pa3"},
    {76, L"reñir", L"riñó", "pa3"},       {77, L"argüir", L"arguyo", "pr1"},      {92, L"actuar", L"actúo", "pr1"},
    {93, L"enviar", L"envío", "pr1"},     {96, L"enraizar", L"enraíce", "su1"},   {97, L"reunir", L"reúno", "pr1"},
    {98, L"prohibir", L"prohíbo", "pr1"}, {99, L"decir", L"digo", "pr1"},         {99, L"decir", L"dices", "pr2"},
    {99, L"decir", L"dijeron", "pa6"},    {99, L"decir", L"diré", "fu1"},         {99, L"decir", L"decimos", "pr4"},
    {100, L"venir", L"vengo", "pr1"},     {100, L"venir", L"vienes", "pr2"},      {100, L"venir", L"vino", "pa3"},
    {100, L"venir", L"vendré", "fu1"},    {100, L"venir", L"viniendo", "ger"},    {100, L"venir", L"venimos", "pr4"},
    {101, L"prever", L"preveo", "pr1"},   {101, L"prever", L"prevés", "pr2"},     {102, L"componer", L"compongo", "pr1"},
    {102, L"componer", L"compuso", "pa3"}, {102, L"componer", L"compondré", "fu1"}, {103, L"obtener", L"obtuvieron", "pa6"},
    {103, L"obtener", L"obtengo", "pr1"}, {103, L"obtener", L"obtienes", "pr2"}, {103, L"obtener", L"obtendría", "co1"},
    {104, L"rehacer", L"rehago", "pr1"},  {104, L"rehacer", L"rehizo", "pa3"},    {104, L"rehacer", L"rehice", "pa1"},
    {104, L"rehacer", L"reharé", "fu1"},  {106, L"delinquir", L"delinco", "pr1"},
    {27, L"andar", L"anduvo", "pa3"},     {34, L"caber", L"quepo", "pr1"},        {34, L"caber", L"cupieron", "pa6"},
    {34, L"caber", L"cabrá", "fu3"},      {37, L"hacer", L"hizo", "pa3"},         {38, L"decir", L"dijo", "pa3"},
    {41, L"poner", L"pon", "i2s"},        {42, L"tener", L"tuvo", "pa3"},         {44, L"valer", L"valgo", "pr1"},
    {45, L"salir", L"sal", "i2s"},        {45, L"salir", L"saldrá", "fu3"},       {46, L"querer", L"quiso", "pa3"},
    {46, L"querer", L"quieres", "pr2"},   {47, L"poder", L"pudiendo", "ger"},     {47, L"poder", L"podrían", "co6"},
    {48, L"saber", L"sé", "pr1"},         {48, L"saber", L"sepamos", "su4"},      {49, L"haber", L"he", "pr1"},
    {49, L"haber", L"hubo", "pa3"},       {75, L"gruñir", L"gruñó", "pa3"},       {107, L"yacer", L"yazgo", "pr1"},
    // The lexicon lists the forms of ser, ir and estar; the classes hold
    // the commands it does not list, and the regular forms.
    {30, L"ser", L"sed", "i2p"},          {30, L"ser", L"seré", "fu1"},           {30, L"ser", L"sería", "co3"},
    {31, L"ir", L"id", "i2p"},            {31, L"ir", L"iré", "fu1"},             {35, L"estar", L"estad", "i2p"},
    {35, L"estar", L"estamos", "pr4"},    {35, L"estar", L"estaba", "im1"},
};

TEST_F(VerbTest, ModelVerbsComeBackToTheirInfinitive) {
  for (const Form& f : kForms) {
    uint32_t want = 0;
    std::string names = f.names;
    // Names are three characters long and parted by one, hence the step of 4. With several names
    // their bits are joined, and one candidate must carry them all.
    for (size_t i = 0; i < names.size(); i += 4) want |= bits_of(names.substr(i, 3));
    bool ok = false;
    for (const Cand& c : cands(f.form, f.cls)) {
      uint32_t b = verb_ends[c.code - 176].bits;
      // Extra bits are allowed, since an ending often serves several forms: a is the third person
      // present and also the command i2s. The infinitive must match exactly, which drops piensar,
      // the reading of pienso by the regular o.
      if (c.stem != f.inf || (b & want) != want) continue;
      // A regular ending counts only when the class admits it.
      bool regular = c.code < 287;
      // Codes below 287 are the regular endings, and they count unless is_semi says the class
      // makes that person its own way. Other codes count when semi_vcode gives back their full
      // bits, which shows that the class owns them. So pienso passes by code 1267 of class 4.
      if (regular ? !is_semi(c.code, f.cls, b) : semi_vcode(f.cls, c.code) == b) ok = true;
    }
    EXPECT_TRUE(ok) << U8(f.form) << " (class " << f.cls << ") should read as " << U8(f.inf) << " " << f.names;
    // Both storage regions are rewound after each form, so the long table does not pile up words.
    // This has to wait until the candidates are done with, which is simple here because they hold
    // copies.
    g->stStorage.free = g->stStorage.base;
    g->ptStorage.free = g->ptStorage.base;
  }
}

// The regular form of a person the class makes its own way is refused.
TEST_F(VerbTest, RegularFormsOfChangedPersonsAreRefused) {
  // Each form is the one a fully regular verb would have, in a person where the class changes the
  // stem or the ending: pensas instead of piensas, conoco instead of conozco, pedo instead of
  // pido, veno instead of vengo.
  struct R { int cls; const wchar_t* form; const wchar_t* inf; } cases[] = {
      {4, L"pensas", L"pensar"}, {14, L"conoco", L"conocer"}, {11, L"pedo", L"pedir"}, {100, L"veno", L"venir"}};
  for (auto& r : cases) {
    // Without this count the test would pass if the builders made no regular reading at all, and
    // is_semi would go untested.
    int seen = 0;
    for (const Cand& c : cands(r.form, r.cls)) {
      // A form can have other readings, so just those by a regular ending that lead to the
      // expected infinitive are judged.
      if (c.stem != r.inf || c.code >= 287) continue;
      ++seen;
      EXPECT_TRUE(is_semi(c.code, r.cls, verb_ends[c.code - 176].bits)) << U8(r.form) << " code " << c.code;
    }
    EXPECT_GT(seen, 0) << U8(r.form);
  }
  // Index 1 of verb_ends is code 177. The regular classes 1 and 3 have no persons of their own to
  // protect, so nothing is refused there, and code 0 is not refused for class 4 either.
  EXPECT_EQ(is_semi(177, 1, verb_ends[1].bits), 0);
  EXPECT_EQ(is_semi(177, 3, verb_ends[1].bits), 0);
  EXPECT_EQ(is_semi(0, 4, 0x200000), 0);
  // "penso" is the unaccented "pensó": its reading survives.
  EXPECT_EQ(is_semi(176, 4, verb_ends[0].bits), 0);
  // For a code the class owns the result is that code's bits. Regular codes give 0, even for class
  // 1, whose range holds 176, so a caller must ask is_semi about those.
  EXPECT_EQ(semi_vcode(4, 1267), verb_ends[1267 - 176].bits);
  EXPECT_EQ(semi_vcode(4, 176), 0u);
  EXPECT_EQ(semi_vcode(1, 176), 0u);
}

// The stem-change examples, through add_v_stems on the class's stem range.
TEST_F(VerbTest, StemChangesAreUndone) {
  // The class need not be that of the infinitive's own model: hizo is read through class 104 of
  // rehacer and gives hacer, because the change works on whatever stem is left. In pienso, o is
  // stripped, ie becomes e and ar is added. In avergüence, ce is stripped, üe becomes o and zar is
  // added.
  struct S { const wchar_t* word; int cls; const wchar_t* inf; int code; } cases[] = {
      {L"pienso", 4, L"pensar", 1267},   {L"vino", 100, L"venir", 1091},
      {L"conduzco", 28, L"conducir", 954}, {L"avergüence", 62, L"avergonzar", 1299},
      {L"puedo", 9, L"poder", 1124},     {L"hizo", 104, L"hacer", 1235 + 15},
      {L"tuvieron", 103, L"tener", 1199 + 11}, {L"huele", 71, L"oler", 1147}};
  for (auto& s : cases) {
    st r = Streverse(SR(g), s.word);
    list* head = nullptr;
    list** tail = &head;
    // Only the stem range is searched, so a regular ending cannot supply the expected infinitive
    // by another way.
    add_v_stems(g, &tail, 0, nullptr, r, vstem_idx[s.cls].first, vstem_idx[s.cls].last);
    bool found = false;
    for (list* l = head; l; l = l->next) {
      auto* w = static_cast<wordstruct*>(l->p);
      int code = static_cast<affix*>(w->affixes->p)->code;
      if (std::wstring(w->stem) == s.inf && code == s.code) found = true;
      // The state is checked on all candidates, including those with another stem or code.
      EXPECT_EQ(w->state, 1);
    }
    EXPECT_TRUE(found) << U8(s.word) << " should give " << U8(s.inf) << " with code " << s.code;
  }
}

TEST_F(VerbTest, BuildersRefuseWhatDoesNotFit) {
  // The last argument chooses the builder, and the count is the length of the list it made, so 0
  // means that the word was refused.
  auto count = [&](cst word, int first, int last, bool stems) {
    st r = Streverse(SR(g), word);
    list* head = nullptr;
    list** tail = &head;
    if (stems) add_v_stems(g, &tail, 0, nullptr, r, first, last);
    else add_v_suffs(g, &tail, 0, nullptr, r, first, last);
    return length(head);
  };
  // No stem change in the stem: no candidate.
  EXPECT_EQ(count(L"canto", 1267, 1273, true), 0);
  // The borrowed ending is not an ending of its own class.
  st r = Streverse(SR(g), L"avergonce");
  list* head = nullptr;
  list** tail = &head;
  // The word avergonce does end in ce, but code 521 is there to be borrowed by stem code 1299.
  // Taken as a plain ending it would read a form without the stem change, so the range call has to
  // leave it out.
  add_v_suffs(g, &tail, 0, nullptr, r, 520, 525);
  for (list* l = head; l; l = l->next)
    EXPECT_NE(static_cast<affix*>(static_cast<wordstruct*>(l->p)->affixes->p)->code, 521);
  // These short words end in a, as, o and os like verb forms, yet would leave a bare l as the
  // stem. Both regular ranges must refuse them.
  for (cst w : {L"la", L"las", L"lo", L"los"}) {
    EXPECT_EQ(count(w, 176, 223, false), 0) << U8(w);
    EXPECT_EQ(count(w, 239, 286, false), 0) << U8(w);
  }
  // A stem longer than 99 characters is cut before the infinitive ending.
  std::wstring longw(150, L'p');
  longw += L"ienso";
  st lr = Streverse(SR(g), longw.c_str());
  head = nullptr;
  tail = &head;
  add_v_stems(g, &tail, 0, nullptr, lr, 1267, 1273);
  // This must be an ASSERT, since the next line reads head->p and would crash on an empty list.
  ASSERT_EQ(length(head), 1);
  std::wstring stem = static_cast<wordstruct*>(head->p)->stem;
  EXPECT_EQ(stem.size(), 99u + 2u);
  EXPECT_EQ(stem.substr(stem.size() - 2), L"ar");
}

// The verb step's one pass over its codes makes what its range calls and
// the -ír endings make, in their order: for the model forms, every ending
// on a stem and alone, and words the builders refuse or that end in a
// letter no ending begins with.
TEST_F(VerbTest, OnePassMakesWhatTheRangeCallsMake) {
  std::vector<std::wstring> words = {L"la", L"los", L"xy", L"ba\u0101", L"\u0101a", L"luz", L"preví", L"cabrá"};
  for (const Form& f : kForms) words.push_back(f.form);
  // Row 0 is the empty ending, so it adds the stems by themselves. The empty stem does the reverse
  // and gives the endings alone.
  for (int row = 0; row < kFinstRows; ++row) {
    std::wstring e(finst[row].rev, static_cast<size_t>(finst[row].len));
    std::wstring fwd(e.rbegin(), e.rend());
    for (cst stem : {L"", L"cant", L"ad", L"qu"}) words.push_back(stem + fwd);
  }
  // Stem and code are copied in list order, so the comparison below also notices a candidate that
  // is doubled, lost or moved.
  auto made = [&](list* head) {
    std::vector<std::pair<std::wstring, int>> out;
    for (list* l = head; l; l = l->next) {
      auto* w = static_cast<wordstruct*>(l->p);
      out.push_back({w->stem, static_cast<affix*>(w->affixes->p)->code});
      EXPECT_EQ(w->state, 1);
    }
    return out;
  };
  for (const std::wstring& word : words) {
    // One-letter endings on the empty stem and the empty word are left out; back() may not be
    // called on an empty string.
    if (word.size() < 2) continue;
    st r = Streverse(SR(g), word.c_str());
    wchar_t L = word.back();
    list* head = nullptr;
    list** tail = &head;
    // This is the reference result: the range calls in the order verb_calls lists them, followed
    // by the -ír endings. A change of order in either place shows up as a difference.
    for (const VerbCall& c : verb_calls(L, r[0])) {
      if (c.stem) add_v_stems(g, &tail, 0, nullptr, r, c.first, c.last);
      else add_v_suffs(g, &tail, 0, nullptr, r, c.first, c.last);
    }
    add_vi1_suffs(g, &tail, 0, nullptr, r);
    // The first list is copied before head is reused for the second.
    auto want = made(head);
    // Both pointers start over, since the old tail would append the second pass to the first list.
    head = nullptr;
    tail = &head;
    add_v_items(g, &tail, nullptr, r, verb_items(L, r[0]));
    EXPECT_EQ(made(head), want) << U8(word.c_str());
    // The rewind comes after both lists have been compared, because made() reads words that lie in
    // this storage.
    g->stStorage.free = g->stStorage.base;
    g->ptStorage.free = g->ptStorage.base;
  }
}

}  // namespace
#endif  // QX_SRC_ES
