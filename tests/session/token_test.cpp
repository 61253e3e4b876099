// Tokens and spans: the special-token table, the token tests and the dump.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "base/list.h"
#include "base/output.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "session/segment.h"
#include "session/textin.h"
#include "session/token.h"
#include "session_fixture.h"

namespace qx {
namespace {

// Exercises the token layer on the fixture's session g: ids and names, token lists, character
// tests, the dump and the two file drivers. Tokens are built by hand with tok, Mktoken and Mkspan,
// or cut from a text by Tokenize, and go straight to the function under test. Counters, quote
// flags and the counting mode live in the block that tokst(g) returns, and switches are reached
// through sgflag, so results are read from the session as well as from return values. Printed text
// is collected with out(), which has to be called after each print, since each comparison expects
// only the newest text.
struct Tok : qxtest::TextSession {
  list* toks(std::initializer_list<token*> ts) {
    list* head = nullptr;
    // tail addresses the slot the next node goes into, first head and then each node's next, so
    // the list keeps the argument order and an empty argument list gives nullptr.
    list** tail = &head;
    for (token* t : ts) {
      *tail = Mklist(PR(g), t, nullptr);
      tail = &(*tail)->next;
    }
    return head;
  }
};

// The same sign has a separate id for each spelling: the colon is 9 as a character and 10 as the
// entity name "colon". A result of 0 means not found, which is why the text of id 0 itself,
// "gtok", also gives 0.
TEST_F(Tok, SpecialTokenIdsComeFromTheSessionTexts) {
  struct Case {
    cst text;
    int id;
  } cases[] = {
      {L".", 1}, {L":", 9}, {L"colon", 10}, {L",", 11}, {L";", 12}, {L"-", 13},
      {L"mdash", 24}, {L"\u0097", 25}, {L"\u0096", 26}, {L"(", 41}, {L")", 48},
      {L"\"", 56}, {L"\u0091", 61}, {L"\u0094", 65}, {L"\u2018", 66}, {L"\u2019", 67},
      {L"\u201D", 69}, {L"\u00AB", 70}, {L"#8221", 83}, {L"cdq", 87}, {L"/lines", 90},
      {L"gtok", 0},  // the search starts at id 1
      {L"nothing", 0}, {L"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(stoklook(g, c.text), c.id) << c.text;
  EXPECT_STREQ(stoktext(g, stok::uccsquote), L"\u2019");
  // kStoks used as an id gives an empty string and not null, so the result can be compared as a
  // string without a check.
  EXPECT_STREQ(stoktext(g, kStoks), L"");
}

// Through the tokenizer: an entity's tagname is its name, and the id comes
// from that name.
TEST_F(Tok, EntityTokensTakeTheirIdsFromTheirNames) {
  struct Case {
    cst text;
    cst tagname;
    int id;
  } cases[] = {
      {L"&mdash;", L"mdash", stok::mdash}, {L"&colon;", L"colon", stok::sccolon},
      {L"casa: b", L":", stok::colon}, {L"&#8217;", L"#8217", stok::cr8217},
      {L"&ndash;", L"ndash", stok::ndash}, {L"&foo;", L"foo", 0},
  };
  for (const Case& c : cases) {
    // A text may give several tokens, as "casa: b" does, so the list is searched by tagname and
    // the last match is kept.
    token* hit = nullptr;
    for (list* l = Tokenize(g, c.text); l; l = l->next) {
      token* t = static_cast<token*>(l->p);
      // A token may have no tagname, and wcscmp must not be given a null pointer.
      if (t->tagname && std::wcscmp(t->tagname, c.tagname) == 0) hit = t;
    }
    // Has to be an ASSERT, because the next line dereferences hit.
    ASSERT_NE(hit, nullptr) << c.text;
    EXPECT_EQ(hit->id, c.id) << c.text;
    // Resets the session's segment storage before the next case, once hit is no longer needed.
    clear_storage(g);
  }
}

// Names differ from texts: id 90 has the text "/lines" but the name "selines_". Values just
// outside the tables, 91 for ids, 28 for types and -1 for both, give an empty string, and so does
// a null token.
TEST_F(Tok, IdAndTypeNames) {
  struct Case {
    int id;
    cst name;
  } ids[] = {{0, L"gtok"}, {24, L"mdash"}, {67, L"uccsquote"}, {88, L"lines_"},
             {90, L"selines_"}, {91, L""}, {-1, L""}};
  for (const Case& c : ids) EXPECT_STREQ(tokiidname(g, c.id), c.name) << c.id;
  struct TCase {
    int type;
    cst name;
  } types[] = {{wordtok, L"wordtok"}, {septok, L"septok"}, {rhili, L"rhili"},
               {prdlsstag, L"prdlsstag"}, {lonetag, L"lonetag"}, {28, L""}, {-1, L""}};
  for (const TCase& c : types) EXPECT_STREQ(toktypename(tok(c.type, 0, L"x")), c.name) << c.type;
  EXPECT_STREQ(toktypename(nullptr), L"");
  EXPECT_STREQ(tokidname(g, tok(septok, 24, L"&mdash;", L"mdash")), L"mdash");
  EXPECT_STREQ(tokidname(g, nullptr), L"");
}

TEST_F(Tok, MktokenAndMkspanStoreTheirArguments) {
  span* sp = Mkspan(PR(g), 3, 4, 5, 6);
  // st is a pointer to writable text, so the literals need the cast; nothing may write through
  // these pointers.
  st w = const_cast<st>(L"Casa"), lc = const_cast<st>(L"casa"), spw = const_cast<st>(L" Casa");
  token* t = Mktoken(PR(g), wordtok, 0, w, lc, spw, lc, sp);
  EXPECT_EQ(t->type, wordtok);
  // These checks compare addresses, not characters: Mktoken keeps the pointers it is given, so the
  // strings must live as long as the token. lc is passed twice and comes back as both lcword and
  // tagname.
  EXPECT_EQ(t->word, w);
  EXPECT_EQ(t->lcword, lc);
  EXPECT_EQ(t->spword, spw);
  EXPECT_EQ(t->tagname, lc);
  EXPECT_EQ(t->extra, nullptr);
  ASSERT_EQ(t->sp, sp);
  EXPECT_EQ(sp->sline, 3);
  EXPECT_EQ(sp->scol, 4);
  EXPECT_EQ(sp->eline, 5);
  EXPECT_EQ(sp->ecol, 6);
}

TEST_F(Tok, ListTests) {
  // a and c have the same type, id and text but are separate objects, so the pointer checks below
  // can tell which one was removed.
  token* a = tok(quotetok, 56, L"\"");
  token* b = tok(wordtok, 0, L"x");
  token* c = tok(quotetok, 56, L"\"");
  list* l = toks({a, b, c});
  EXPECT_TRUE(imemtok(56, l));
  EXPECT_FALSE(imemtok(57, l));
  EXPECT_TRUE(memtok(L"x", l));
  EXPECT_FALSE(memtok(L"y", l));
  list* r = remtok(g, L"\"", l);  // only the later one goes
  ASSERT_EQ(length(r), 2);
  EXPECT_EQ(r->p, a);
  EXPECT_EQ(r->next->p, b);
  EXPECT_EQ(length(l), 3);  // the original list is left alone
  // With nothing to remove, the list passed in comes back itself and not a copy, so a caller
  // cannot take the result for a list of its own.
  EXPECT_EQ(remtok(g, L"none", l), l);
  EXPECT_EQ(remtok(g, L"x", nullptr), nullptr);
}

// usctok wants a symtok whose characters are all letters, accented ones included, or joining signs
// such as _ - / . and the apostrophe. A digit or a plus gives 0, an empty word gives 1 because
// nothing in it fails, and a wordtok gives 0 whatever its text.
TEST_F(Tok, UsctokIsapostIsuniquote) {
  struct Case {
    int type;
    cst word;
    int want;
  } cases[] = {
      {wordtok, L"abc", 0}, {symtok, L"a_b-c", 1}, {symtok, L"x/y.z'", 1}, {symtok, L"", 1},
      {symtok, L"a+b", 0}, {symtok, L"a1", 0}, {symtok, L"\u00F1and\u00FA", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(usctok(tok(c.type, 0, c.word)), c.want) << c.word;
  EXPECT_EQ(usctok(nullptr), 0);
  // isapost judges the whole string, so two apostrophes fail. The entity needs its end mark:
  // "&csq;" and "&csq." pass, "&csq" does not.
  for (cst s : {L"'", L"\u0092", L"&#39;", L"&#039;", L"&#146;", L"&#0146;", L"&#8217;", L"&apos;",
                L"&csq;", L"&csq.", L"\u2019"})
    EXPECT_TRUE(isapost(s)) << s;
  for (cst s : {L"", L"''", L"`", L"&#8216;", L"\u2018", L"&csq"}) EXPECT_FALSE(isapost(s)) << s;
  for (wchar_t c : {0x2018, 0x2019, 0x201C, 0x201D}) EXPECT_TRUE(isuniquote(c));
  // 0x92 is an apostrophe for isapost but not a quote for isuniquote, so the two tests cannot
  // stand in for each other.
  for (wchar_t c : {L'\'', L'"', wchar_t(0x92), wchar_t(0x201E)}) EXPECT_FALSE(isuniquote(c));
}

TEST_F(Tok, LoneCharacters) {
  for (wchar_t c : {0xA7, 0xB6, 0xB7}) EXPECT_TRUE(islonechr(g, c));
  EXPECT_FALSE(islonechr(g, L'*'));
  // The bar stands alone only when html is on. With wiki on as well, the answer depends on the
  // source language of the build: 0 for Spanish, 1 otherwise.
  struct Case {
    int html, wiki, want;
  } bars[] = {{1, 0, 1}, {0, 0, 0}, {0, 1, 0}, {1, 1, kSpanishSource ? 0 : 1}};
  for (const Case& c : bars) {
    sgflag(g, SG_html) = c.html;
    sgflag(g, SG_wiki) = c.wiki;
    EXPECT_EQ(islonechr(g, L'|'), c.want) << "html " << c.html << " wiki " << c.wiki;
  }
}

TEST_F(Tok, CountsTokensAndWordTokens) {
  list* l = toks({tok(wordtok, 0, L"a"), tok(symtok, 0, L"+"), tok(wordtok, 0, L"b")});
  // The counts add up over calls: three tokens with two words, counted twice, give 6 and 4, and
  // the null list adds nothing.
  toknuminc(g, l);
  toknuminc(g, l);
  toknuminc(g, nullptr);
  EXPECT_EQ(tokst(g)->ntokens, 6);
  EXPECT_EQ(tokst(g)->nwordtokens, 4);
}

TEST_F(Tok, DumpFormat) {
  struct Case {
    token* t;
    cst want;
  } cases[] = {
      {Mktoken(PR(g), wordtok, 0, const_cast<st>(L"Casa"), const_cast<st>(L"casa"),
               const_cast<st>(L" Casa"), const_cast<st>(L"casa"), Mkspan(PR(g), 1, 0, 1, 5)),
       L"{wordtok, gtok, \"Casa\", \"casa\", \" Casa\", \"casa\", {1, 0, 1, 5}}\n"},
      {tok(septok, 24, L"&mdash;", L"mdash", Mkspan(PR(g), 12, 105, 13, 2)),
       L"{septok, mdash, \"&mdash;\", \"&mdash;\", \"&mdash;\", \"mdash\", {12, 105, 13, 2}}\n"},
      {tok(termtok, 1, L"."), L"{termtok, dot, \".\", \".\", \".\", \".\", nil}\n"},
      {nullptr, L"{...}\n"},
  };
  for (const Case& c : cases) {
    prtoken(g, c.t);
    EXPECT_EQ(out(), c.want);
  }
  // Each number is printed after one blank in a field at least two wide, so 100 widens the line
  // but stays apart from its neighbours. The span inside a token dump is not padded.
  prspan(g, Mkspan(PR(g), 1, 0, 100, 7));
  EXPECT_EQ(out(), L"  1  0 100  7");
  prspan(g, nullptr);
  EXPECT_EQ(out(), L" -- nil --  ");
  prtoks(g, toks({tok(wordtok, 0, L"a")}));
  std::wstring rule(72, L'-');
  EXPECT_EQ(out(), L"tokenlist:\n{type, id, word, lcword, spword, tagname, sp}\n" + rule +
                       L"\n{wordtok, gtok, \"a\", \"a\", \"a\", \"a\", nil}\n" + rule + L"\n");
}

TEST_F(Tok, TokfileRefusesAnUnreadableInput) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(tokfile(g, L"/nonexistent/in.txt", L"/tmp/unused.out"), 0);
  // The whole of stderr is compared, so this message must be the only one.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "*** tokfile:  Cannot open file /nonexistent/in.txt\n");
}

TEST_F(Tok, TokfileCutsWithoutParsing) {
  // mkdtemp writes the final name over the X's, so this must be a writable array.
  char dir[] = "/tmp/qx_tokfile_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  std::string in = std::string(dir) + "/in.txt", outname = std::string(dir) + "/out.txt";
  if (FILE* f = std::fopen(in.c_str(), "w")) {
    std::fputs("La casa es roja. Es grande.\n", f);
    std::fclose(f);
  }
  // The drivers take wide names; copying byte by byte is enough because these paths are plain
  // ASCII.
  std::wstring win(in.begin(), in.end()), wout(outname.begin(), outname.end());
  EXPECT_EQ(tokfile(g, win.c_str(), wout.c_str()), 1);
  // The flag is still set after the call returns.
  EXPECT_EQ(sgflag(g, SG_toksout), 1);
  EXPECT_EQ(g->out, stdout);  // the output file is closed again
  FILE* o = std::fopen(outname.c_str(), "r");
  EXPECT_NE(o, nullptr);
  if (o) std::fclose(o);
  std::remove(in.c_str());
  std::remove(outname.c_str());
  // rmdir removes only an empty directory, so both files have to go first.
  rmdir(dir);
}

// The file driver in counting mode only cuts segments and counts their
// tokens: nothing of the text reaches the output.
TEST_F(Tok, TokcountCountsTheSegmentsOfAFile) {
  char dir[] = "/tmp/qx_tokcount_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  std::string in = std::string(dir) + "/in.txt", outname = std::string(dir) + "/count.out";
  if (FILE* f = std::fopen(in.c_str(), "w")) {
    std::fputs("La casa es roja. Es grande.\n", f);
    std::fclose(f);
  }
  std::wstring win(in.begin(), in.end()), wout(outname.begin(), outname.end());
  // The counts go to standard output as well as to the named file, so the capture starts before
  // the run.
  testing::internal::CaptureStdout();
  EXPECT_EQ(tokcount(g, win.c_str(), wout.c_str()), 1);
  std::string shown = testing::internal::GetCapturedStdout();
  EXPECT_EQ(tokst(g)->tokcounting, 0);
  // "La casa es roja." gives four words and a period, "Es grande." two words and a period: 8
  // tokens, 6 of them words.
  EXPECT_EQ(tokst(g)->ntokens, 8);
  EXPECT_EQ(tokst(g)->nwordtokens, 6);
  EXPECT_NE(shown.find("Number of tokens = 8\nNumber of word tokens = 6\n"), std::string::npos) << shown;
  EXPECT_EQ(out(), L"");
  std::string counted;
  if (FILE* o = std::fopen(outname.c_str(), "r")) {
    for (int c; (c = std::fgetc(o)) != EOF;) counted += static_cast<char>(c);
    std::fclose(o);
  }
  EXPECT_EQ(counted, "Number of tokens = 8\nNumber of word tokens = 6\n");
  std::remove(in.c_str());
  std::remove(outname.c_str());
  rmdir(dir);
}

TEST_F(Tok, TokcountRefusesAnUnopenableOutput) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(tokcount(g, L"*.txt", L"/nonexistent/dir/count.out"), 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("tokcount"), std::string::npos);
  // The refusal leaves counting mode off too, so later work on the session is not taken for a
  // count.
  EXPECT_EQ(tokst(g)->tokcounting, 0);
}

// Per segment quotes pair afresh; the bracket depth is not per segment.
// The segment reset reaches the block through the handle's block slot,
// and the block's release puts the no-op back.
TEST_F(Tok, SegmentResetClearsQuotePairing) {
  TokSt* t = tokst(g);
  ASSERT_NE(t, nullptr);
  t->dqopen = t->sqopen = t->bqopen = t->quotopen = t->emphopen = 1;
  t->brkdepth = 2;
  clear_storage(g);
  EXPECT_EQ(t->dqopen + t->sqopen + t->bqopen + t->quotopen + t->emphopen, 0);
  EXPECT_EQ(t->brkdepth, 2);
  tokst_free(g);
  // After tokst_free the pointer t must not be used, so the check goes through the handle.
  EXPECT_EQ(g->tokst, nullptr);
  clear_storage(g);  // no block: the no-op
}

}  // namespace
}  // namespace qx
