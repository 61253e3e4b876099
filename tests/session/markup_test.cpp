// Markup: tag classes under each dialect, tag starts, skip strings and
// entities, index terms, quote and bracket pairing and the tag stack.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "base/list.h"
#include "base/output.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "session/markup.h"
#include "session/segment.h"
#include "session/textin.h"
#include "session/token.h"
#include "session_fixture.h"

namespace qx {
namespace {

using qxtest::exact;

// Drives the markup layer from single tag names up to whole strings run through Tokenize. The
// dialect flags set by dialect() decide which tags and entities are recognised, and they hold
// until they are set again. Pairing and the tag stack keep their state in tokst(g), which carries
// over from call to call, so loops over unrelated tokens clear it first. Text that is set aside
// goes either to the output, read back with out(), or to the session's string storage, and the
// tests check that a refused string leaves both of them and the caller's pointer alone.
struct Markup : qxtest::TextSession {
  // Sets exactly the dialect flags named ("sgml html" ...).
  void dialect(const std::string& on) {
    // Clearing all five flags first keeps one row's dialect from leaking into the next. Names are
    // then found as substrings, so their order in the string doesn't matter and an empty string
    // leaves all five off.
    for (SgFlag f : {SG_sgml, SG_html, SG_bookie, SG_orqiddoc, SG_wiki}) sgflag(g, f) = 0;
    if (on.find("sgml") != std::string::npos) sgflag(g, SG_sgml) = 1;
    if (on.find("html") != std::string::npos) sgflag(g, SG_html) = 1;
    if (on.find("bookie") != std::string::npos) sgflag(g, SG_bookie) = 1;
    if (on.find("orqiddoc") != std::string::npos) sgflag(g, SG_orqiddoc) = 1;
    if (on.find("wiki") != std::string::npos) sgflag(g, SG_wiki) = 1;
  }
};

// A name can change class when html joins sgml: "table" is an isdtag tag under sgml alone but not
// with html, and "pre" is the other way round. Rows that want kSpanishSource expect 1 in the
// Spanish-source library and 0 elsewhere; !kSpanishSource is the reverse.
TEST_F(Markup, TagClassesUnderEachDialect) {
  using Test = int (*)(sgh*, cst);
  struct Case {
    const char* name;
    // The predicates in this table share one signature, so a single loop can call them all; the
    // name beside each serves the failure message.
    Test test;
    cst tag;
    const char* flags;
    int want;
  } cases[] = {
      {"isdtag", isdtag, L"pre", "sgml html", 1},
      {"isdtag", isdtag, L"table", "sgml html", 0},
      {"isdtag", isdtag, L"table", "sgml", 1},
      {"isdtag", isdtag, L"pre", "sgml", 0},
      {"ispntag", ispntag, L"code", "sgml html", 1},
      {"ispntag", ispntag, L"[[", "sgml html", kSpanishSource},
      {"ispntag", ispntag, L"[[", "orqiddoc", kSpanishSource},
      {"ispntag", ispntag, L"samp", "orqiddoc", 0},
      {"ispntag", ispntag, L"samp", "sgml", 1},
      {"ispntag", ispntag, L"code", "sgml", 0},
      {"isnoptag", isnoptag, L"cgraphic", "sgml bookie html", 1},
      {"isnoptag", isnoptag, L"cgraphic", "sgml html", 0},
      {"isnoptag", isnoptag, L"annot", "sgml", 1},
      {"isnoptag", isnoptag, L"annot", "sgml html", 0},
      {"isnoptag", isnoptag, L"style", "sgml html", 1},
      {"isplstag", isplstag, L"isplstag", "sgml", 1},
      {"isplstag", isplstag, L"isplstag", "bookie", 0},
      {"isplstag", isplstag, L"address", "bookie", 1},
      {"isplstag", isplstag, L"address", "sgml", 0},
      {"isplstag", isplstag, L"tle", "sgml", 1},
      {"ishili", ishili, L"b", "sgml html", 1},
      {"ishili", ishili, L"xqa:w", "", 1},
      {"ishili", ishili, L"hp7", "bookie", 1},
      {"ishili", ishili, L"title", "sgml html wiki", kSpanishSource},
      {"ishili", ishili, L"title", "sgml html", 0},
      {"ishili", ishili, L"tm", "sgml", 1},
      {"ishili", ishili, L"tm", "sgml html", 0},
      {"ishili", ishili, L"head", "sgml html", !kSpanishSource},
      {"ishili", ishili, L"p", "sgml html", 0},
      {"islittag", islittag, L"lit", "", 1},
      {"isstickl", isstickl, L"sp", "sgml", 1},
      {"isstickr", isstickr, L"sp", "sgml", 0},
  };
  for (const Case& c : cases) {
    // The predicates read the dialect from g, so the flags must be set before the call.
    dialect(c.flags);
    EXPECT_EQ(c.test(g, c.tag), c.want) << c.name << "(" << std::string(c.tag, c.tag + std::wcslen(c.tag))
                                        << ") under \"" << c.flags << "\"";
  }
}

// These predicates take no session, so no dialect has to be chosen. Each row pairs a name on the
// list with one that is not.
TEST_F(Markup, FixedTagLists) {
  using Test = int (*)(cst);
  struct Case {
    Test test;
    cst yes, no;
  } cases[] = {
      {isnountag, L"tce6", L"p"}, {isnountag, L"li", L"ul"}, {isd2tag, L"notloc", L"loc"},
      {isskiptag, L"comment", L"b"}, {isskiptag, L"script", L"style"},
      {isalttag, L"img", L"a"}, {isindtag, L"idxterm", L"cmt"},
      {isnomtag, L"isnomtag", L"li"}, {isnomtag, L"tcap", L"cap"},
      {isreftag, L"xref", L"ref"}, {isdhrstag, L"td", L"b"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.test(c.yes), 1) << std::string(c.yes, c.yes + std::wcslen(c.yes));
    EXPECT_EQ(c.test(c.no), 0) << std::string(c.no, c.no + std::wcslen(c.no));
  }
  EXPECT_EQ(issptag(L"sp"), 0);  // the sp-tag list is empty
}

TEST_F(Markup, FontyTagAndEndTags) {
  st end = nullptr;
  // On success the caller gets the name of the matching end tag through the last argument.
  EXPECT_EQ(fontytag(g, L"strong", &end), 1);
  EXPECT_STREQ(end, L"/strong");
  EXPECT_EQ(fontytag(g, L"p", &end), 0);
  dialect("sgml html");
  // The end tag has a leading slash in sgml html and a leading e in bookie, and each dialect
  // refuses the other's spelling.
  EXPECT_EQ(isetag(g, L"/b"), 1);
  EXPECT_EQ(isetag(g, L"eb"), 0);
  dialect("bookie");
  EXPECT_EQ(isetag(g, L"eb"), 1);
  EXPECT_EQ(isetag(g, L"/b"), 0);
}

TEST_F(Markup, TagInitReadsNameAndEndWithoutOverrun) {
  // The name comes back in lower case, and after points past the tag's closing character. In "<P
  // class=x>rest" the tag takes 11 characters, so after is at 11, on the r; in ":HP1.text" the
  // closing dot is the fifth character, so after is at 5.
  struct Case {
    const char* flags;
    cst text;
    int want;
    cst name;
    int after;  // offset of out after
  } cases[] = {
      {"sgml", L"<P class=x>rest", 1, L"p", 11},
      {"sgml", L"<br/>x", 1, L"br", 5},
      {"sgml", L"<Img\nsrc=a>", 1, L"img", 11},
      {"sgml", L"<abc", 1, L"abc", 4},            // unterminated: ends at the text's end
      {"sgml", L"<abc def", 1, L"abc", 8},
      {"sgml", L"</b>", 0, nullptr, 0},           // no end tags
      {"sgml", L"<", 0, nullptr, 0},
      {"sgml", L"<1>", 0, nullptr, 0},
      {"sgml", L":hp1.x", 0, nullptr, 0},
      {"bookie", L":HP1.text", 1, L"hp1", 5},
      {"bookie", L":p", 1, L"p", 2},
      {"bookie", L"<b>", 0, nullptr, 0},
      {"", L"", 0, nullptr, 0},
  };
  for (const Case& c : cases) {
    dialect(c.flags);
    auto t = exact(c.text);
    cst name = nullptr, after = nullptr;
    ASSERT_EQ(taginit(g, t.get(), &name, &after), c.want) << c.flags << " " << c.text;
    // Refused rows have no name or offset to compare, so the pointers must not be used for them.
    if (!c.want) continue;
    EXPECT_STREQ(name, c.name);
    EXPECT_EQ(after - t.get(), c.after);
  }
  // Long names are cut to 29 characters; the tag text stays whole.
  dialect("sgml");
  std::wstring longtag = L"<" + std::wstring(40, L'A') + L">tail";
  cst name = nullptr, after = nullptr;
  ASSERT_EQ(taginit(g, longtag.c_str(), &name, &after), 1);
  EXPECT_EQ(std::wstring(name), std::wstring(29, L'a'));
  EXPECT_STREQ(after, L"tail");
}

TEST_F(Markup, SkipStrings) {
  // The string handed back is in lower case and holds just what was matched: "&NBSP x" gives
  // "&nbsp" without a semicolon, and "&#9x" stops before the x. A further digit makes it another
  // number, which is why "&#97;" is refused.
  struct Case {
    const char* flags;
    cst text;
    cst want;  // null: no skip string
  } cases[] = {
      {"sgml", L"&nbsp;x", L"&nbsp;"}, {"sgml", L"&NBSP x", L"&nbsp"},
      {"sgml", L"&#9;", L"&#9;"}, {"sgml", L"&#9", L"&#9"},
      {"sgml", L"&#97;", nullptr},  // the letter a, not a tab
      {"sgml", L"&#9x", L"&#9"}, {"sgml", L"&nbs", nullptr}, {"sgml", L"&rbl.", nullptr},
      {"bookie", L"&RBL.x", L"&rbl."}, {"bookie", L"&nbsp;", nullptr}, {"sgml", L"", nullptr},
  };
  for (const Case& c : cases) {
    dialect(c.flags);
    auto t = exact(c.text);
    cst o = nullptr;
    EXPECT_EQ(skipstr(g, t.get(), &o), c.want != nullptr) << c.flags;
    if (c.want) {
      EXPECT_STREQ(o, c.want);
    }
  }
  dialect("sgml");
  auto t = exact(L"&gt;&GT;x");
  cst p = t.get();
  // One call steps over the whole run of skip strings, here both "&gt;" and "&GT;", and stops at
  // the x. With 1 as the second argument the run is echoed in its original case.
  EXPECT_EQ(bskipstr(g, 1, &p), 1);
  EXPECT_STREQ(p, L"x");
  EXPECT_EQ(out(), L"&gt;&GT;");
  p = t.get();
  EXPECT_EQ(bskipstr(g, 0, &p), 1);
  // out() returns what was written since it was last called, so an empty string here shows that 0
  // skips without echoing.
  EXPECT_EQ(out(), L"");
  auto u = exact(L"&gt");
  p = u.get();
  // Unlike "&nbsp" in skipstr, "&gt" without its semicolon is not taken, and the pointer stays
  // where it was.
  EXPECT_EQ(bskipstr(g, 1, &p), 0);
  EXPECT_EQ(p, u.get());
  dialect("bookie");
  p = t.get();
  EXPECT_EQ(bskipstr(g, 1, &p), 0);
}

TEST_F(Markup, CharacterEntities) {
  // The codes accepted here lie between 192 and 255, leaving out the signs 215 and 247. The
  // semicolon is required and names are case-sensitive, so "&EACUTE;" fails. One leading zero is
  // allowed but not two: "&#0201;" has length 7 and gives 201, which is 0xC9, while "&#00201;" is
  // refused.
  struct Case {
    cst text;
    int len;  // 0: no entity
    wchar_t c;
  } cases[] = {
      {L"&Eacute;", 8, 0xC9}, {L"&#201;", 6, 0xC9}, {L"&#0201;", 7, 0xC9},
      {L"&eacute;s", 8, 0xE9}, {L"&szlig;", 7, 0xDF}, {L"&THORN;", 7, 0xDE},
      {L"&yuml;", 6, 0xFF}, {L"&#192;", 6, 0xC0}, {L"&#255;", 6, 0xFF},
      {L"&eacute", 0, 0}, {L"&eacutex;", 0, 0}, {L"&times;", 0, 0}, {L"&#215;", 0, 0},
      {L"&#247;", 0, 0}, {L"&#191;", 0, 0}, {L"&#00201;", 0, 0}, {L"&#2011;", 0, 0},
      {L"&EACUTE;", 0, 0}, {L"&", 0, 0}, {L"&#", 0, 0}, {L"&#20", 0, 0}, {L"&#0", 0, 0},
  };
  dialect("sgml html");
  for (const Case& c : cases) {
    auto t = exact(c.text);
    // Starting at -1 makes a length that was never set show up as a mismatch.
    int len = -1;
    wchar_t ch = 0;
    EXPECT_EQ(ischarentity(g, t.get(), &len, &ch), c.len != 0) << c.text + 1;
    if (c.len) {
      EXPECT_EQ(len, c.len);
      EXPECT_EQ(ch, c.c);
    }
  }
  dialect("bookie");
  int len = 0;
  wchar_t ch = 0;
  // The same entity that is accepted under sgml html is refused under bookie.
  EXPECT_EQ(ischarentity(g, L"&Eacute;", &len, &ch), 0);
}

TEST_F(Markup, IndexTermsAreSetAsideWholeOrNotAtAll) {
  dialect("sgml orqiddoc");
  auto t = exact(L"<IDXTERM id=3>bank</idxterm> rest");
  cst p = t.get();
  // Collected text is appended at the free pointer, so the old value has to be saved to find where
  // it begins.
  wchar_t* start = g->stStorage.free;
  // The third argument picks the destination: 1 collects the term into string storage, 0 echoes
  // it. Both move p past the end tag, and the start and end tags match although their case
  // differs.
  ASSERT_EQ(adindex(g, &p, 1, 1), 1);
  EXPECT_STREQ(p, L" rest");
  EXPECT_EQ(std::wstring(start, g->stStorage.free), L"<IDXTERM id=3>bank</idxterm>");
  EXPECT_EQ(out(), L"");  // collected, not echoed
  p = t.get();
  ASSERT_EQ(adindex(g, &p, 0, 1), 1);
  EXPECT_EQ(out(), L"<IDXTERM id=3>bank</idxterm>");
  // The refused forms are a line break inside the start tag, a wrong end tag, a missing or cut-off
  // end tag, an unfinished start tag and a longer name that merely begins with idxterm.
  for (cst bad : {L"<idxterm\nid=3>bank</idxterm>", L"<idxterm>bank</b>", L"<idxterm>bank",
                  L"<idxterm id=3", L"<idxtermx>bank</idxterm>", L"<idxterm>bank</idxter"}) {
    auto b = exact(bad);
    cst q = b.get();
    wchar_t* before = g->stStorage.free;
    EXPECT_EQ(adindex(g, &q, 1, 1), 0) << bad + 1;
    // A refusal must have no side effects, so that the caller can still treat the text in another
    // way.
    EXPECT_EQ(q, b.get());
    EXPECT_EQ(g->stStorage.free, before);
    EXPECT_EQ(out(), L"");
  }
  dialect("sgml");
  p = t.get();
  // The same text was accepted above; without orqiddoc it is not an index term.
  EXPECT_EQ(adindex(g, &p, 0, 1), 0);
}

TEST_F(Markup, QuotesPairWithinASegment) {
  // The same character opens and closes, so only the state in tokst(g) tells which one a token is.
  token* dq = tok(quotetok, stok::dquote, L"\"");
  cst o = nullptr;
  EXPECT_EQ(begmarkup(g, dq), 1);
  EXPECT_EQ(begmarkup(g, dq), 0);  // already open: it closes instead
  // With 0 as the last argument endmarkup merely answers whether the token would close something;
  // with 1 it also marks the quote as closed, so asking again fails.
  EXPECT_EQ(endmarkup(g, dq, &o, 0), 1);
  EXPECT_STREQ(o, L"\"");
  EXPECT_EQ(tokst(g)->dqopen, 1);  // not cleared without the clear flag
  EXPECT_EQ(endmarkup(g, dq, &o, 1), 1);
  EXPECT_EQ(endmarkup(g, dq, &o, 1), 0);
  EXPECT_EQ(begmarkup(g, dq), 1);  // a third opens again

  token* sq = tok(quotetok, stok::squote, L"'");
  token* bq = tok(quotetok, stok::bquote, L"`");
  // A back quote pairs with a plain single quote, so while one is open the single quote closes it.
  // Once neither is open, the single quote can open by itself.
  EXPECT_EQ(begmarkup(g, bq), 1);
  EXPECT_EQ(begmarkup(g, sq), 0);  // a back quote is open
  EXPECT_EQ(endmarkup(g, sq, &o, 1), 1);
  EXPECT_EQ(tokst(g)->sqopen + tokst(g)->bqopen, 0);
  EXPECT_EQ(begmarkup(g, sq), 1);
  // Both kinds are open at this point, the double quote since its third use, so the two failures
  // that follow show that the reset covers each of them.
  clear_markup_state(g);
  EXPECT_EQ(endmarkup(g, sq, &o, 1), 0);
  EXPECT_EQ(endmarkup(g, dq, &o, 1), 0);
}

TEST_F(Markup, OpenersAndClosers) {
  dialect("sgml html");
  // These tokens show their direction by themselves, so a closer names its opener even when
  // nothing was opened. The opener is given in the spelling of the tag: "#0187" gives "#0171" with
  // its leading zero, and "rbrc" gives "lbrc".
  struct Case {
    int type, id;
    cst word, tag;
    int opens;
    cst opener;  // from endmarkup; null: closes nothing
  } cases[] = {
      {rhili, 0, L"</b>", L"/b", 0, L"b"},
      {rbrktok, stok::rparen, L")", nullptr, 0, L"("},
      {rbrktok, stok::rbrc, L"&rbrc;", L"rbrc", 0, L"lbrc"},
      {lbrktok, stok::lparen, L"(", nullptr, 1, nullptr},
      {lhili, 0, L"<i>", L"i", 1, nullptr},
      {quotetok, stok::dsquote, L"''", nullptr, 0, L"``"},
      {quotetok, stok::dbquote, L"``", nullptr, 1, nullptr},
      {quotetok, stok::ccsquote, L"\u0092", nullptr, 0, L"\u0091"},
      {quotetok, stok::ocsquote, L"\u0091", nullptr, 1, nullptr},
      {quotetok, stok::ccdquote, L"\u0094", nullptr, 0, L"\u0093"},
      {quotetok, stok::locdquote, L"\u0084", nullptr, 1, nullptr},
      {quotetok, stok::cadquote, L"\u00BB", nullptr, 0, L"\u00AB"},
      {quotetok, stok::oadquote, L"\u00AB", nullptr, 1, nullptr},
      {quotetok, stok::uccsquote, L"\u2019", nullptr, 0, L"\u2018"},
      {quotetok, stok::uccdquote, L"\u201D", nullptr, 0, nullptr},
      {quotetok, stok::csq, L"&csq;", L"csq", 0, L"osq"},
      {quotetok, stok::cdq, L"&cdq;", L"cdq", 0, L"odq"},
      {quotetok, stok::cr8217, L"&#8217;", L"#8217", 0, L"#8216"},
      {quotetok, 0, L"&#0187;", L"#0187", 0, L"#0171"},
      {quotetok, stok::cr148, L"&#148;", L"#148", 0, L"#147"},
      {symtok, 0, L"]]", nullptr, 0, kSpanishSource ? L"[[" : nullptr},
      {symtok, 0, L"{{", nullptr, kSpanishSource, nullptr},
      {wordtok, 0, L"casa", nullptr, 0, nullptr},
  };
  for (const Case& c : cases) {
    clear_markup_state(g);
    token* t = tok(c.type, c.id, c.word, c.tag);
    EXPECT_EQ(begmarkup(g, t), c.opens) << "begmarkup " << int(c.word[0]);
    // An opener may just have been marked open; clearing again lets endmarkup be judged on the
    // token alone.
    clear_markup_state(g);
    cst o = nullptr;
    EXPECT_EQ(endmarkup(g, t, &o, 1), c.opener != nullptr) << "endmarkup " << int(c.word[0]);
    // A failed EXPECT doesn't end the test, so o may still be null here.
    if (c.opener && o) {
      EXPECT_STREQ(o, c.opener);
    }
  }
}

TEST_F(Markup, EndTagOf) {
  // The tag, not the id, picks the result: two rows have the id dquote, yet "#147" gives "#148"
  // and a plain double quote gives itself. The low quote 132 and the high quote 147 share the
  // closer 148, and a leading zero is kept, so "#0132" gives "#0148". Without a known closer the
  // result may be empty, as for "<", or the tag unchanged, as for "{{" outside the Spanish-source
  // library.
  struct Case {
    const char* flags;
    int type, id;
    cst word, tag, want;
  } cases[] = {
      {"sgml html", lhili, 0, L"<b>", L"b", L"/b"},
      {"bookie", lhili, 0, L":b.", L"b", L"eb"},
      {"sgml", symtok, 0, L"{{", L"{{", kSpanishSource ? L"}}" : L"{{"},
      {"sgml", symtok, 0, L"[[", L"[[", kSpanishSource ? L"]]" : L"[["},
      {"sgml", lbrktok, stok::lparen, L"(", L"(", L")"},
      {"sgml", lbrktok, stok::lbracket, L"&lbracket;", L"lbracket", L"rbracket"},
      {"sgml", lbrktok, 0, L"<", L"<", L""},
      {"sgml", quotetok, stok::bquote, L"`", L"`", L"'"},
      {"sgml", quotetok, stok::dbquote, L"``", L"``", L"''"},
      {"sgml", quotetok, stok::ocsquote, L"\u0091", L"\u0091", L"\u0092"},
      {"sgml", quotetok, stok::locdquote, L"\u0084", L"\u0084", L"\u0094"},
      {"sgml", quotetok, stok::ocdquote, L"\u0093", L"\u0093", L"\u0094"},
      {"sgml", quotetok, stok::uocsquote, L"\u2018", L"\u2018", L"\u2019"},
      {"sgml", quotetok, stok::uocdquote, L"\u201C", L"\u201C", L"\u201D"},
      {"sgml", quotetok, stok::oadquote, L"\u00AB", L"\u00AB", L"\u00BB"},
      {"sgml", quotetok, stok::osq, L"&osq;", L"osq", L"csq"},
      {"sgml", quotetok, stok::odq, L"&odq;", L"odq", L"cdq"},
      {"sgml", quotetok, stok::dquote, L"&#147;", L"#147", L"#148"},
      {"sgml", quotetok, 0, L"&#0132;", L"#0132", L"#0148"},
      {"sgml", quotetok, 0, L"&#171;", L"#171", L"#187"},
      {"sgml", quotetok, stok::dquote, L"\"", L"\"", L"\""},  // closes with itself
  };
  for (const Case& c : cases) {
    dialect(c.flags);
    EXPECT_STREQ(endtagof(g, tok(c.type, c.id, c.word, c.tag)), c.want) << int(c.word[0]);
  }
}

TEST_F(Markup, TagStackBounds) {
  cst name = nullptr;
  int flag = -1;
  EXPECT_EQ(tagpop(g, &name, &flag), 0);
  EXPECT_EQ(istagon(g), 0);
  // The last argument is a flag kept with the entry and returned by tagpop. Here istagon gives 1
  // while span, pushed with 1, is on the stack and markupon is set; with only div left, pushed
  // with 0, it gives 0.
  ASSERT_EQ(tagpush(g, L"div", 0), 1);
  ASSERT_EQ(tagpush(g, L"span", 1), 1);
  EXPECT_EQ(istagon(g), 1);
  tokst(g)->markupon = 0;
  EXPECT_EQ(istagon(g), 0);
  tokst(g)->markupon = 1;
  ASSERT_EQ(tagpop(g, &name, &flag), 1);
  EXPECT_STREQ(name, L"span");
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(istagon(g), 0);
  ASSERT_EQ(tagpop(g, &name, &flag), 1);
  EXPECT_STREQ(name, L"div");
  EXPECT_EQ(tokst(g)->storeused, 0);  // popping gives the store back

  // The name store must have room for a full stack of one-letter names, or this loop would fail
  // before the stack limit is reached.
  for (int i = 0; i < kTagStack; ++i) ASSERT_EQ(tagpush(g, L"p", 0), 1) << i;
  EXPECT_EQ(tagpush(g, L"p", 0), 0);  // entry 1001
  // Both out-parameters may be null. The stack has to be emptied here, because the pushes below
  // would otherwise fail on its depth and not on the name store.
  while (tagpop(g, nullptr, nullptr)) {
  }

  // The name store never overflows: long names are cut, then pushes fail.
  std::wstring big(1000, L'x');
  int pushed = 0;
  while (tagpush(g, big.c_str(), 0)) ++pushed;
  // Each full name takes 1001 places with its terminator, so two take 2002. The third is cut to
  // fit the rest, and the fourth finds no room. The count of 3 depends on kTagStore and may change
  // with it.
  EXPECT_EQ(pushed, 3);
  EXPECT_LE(tokst(g)->storeused, kTagStore);
  ASSERT_EQ(tagpop(g, &name, nullptr), 1);
  // The third name gets what the first two leave, less one place for its own terminator.
  EXPECT_EQ(std::wcslen(name), size_t(kTagStore - 2 * 1001 - 1));
}

TEST_F(Markup, BlockTagsFlushHeldOutput) {
  // With holdrs on, hPrst keeps its text back, so nothing reaches the output until a block tag
  // comes through cdumphrs.
  sgflag(g, SG_holdrs) = 1;
  hPrst(g, L"held");
  EXPECT_EQ(out(), L"");
  struct Case {
    cst s;
    bool flushes;
  } cases[] = {
      {L"<b>", false}, {L"text only", false}, {L"<" , false},
      {L"<" L"abcdefghijklmnopqrstuvwxyzabcdefghij>", false},
      {L"  </TD >", true},
  };
  // The text is held once, before the loop, so the flushing row has to stay last. It also shows
  // that leading blanks, a slash, capitals and a blank before the closing bracket don't hide a
  // block tag.
  for (const Case& c : cases) {
    // The result is 1 whether or not anything is flushed, so only the output tells the cases
    // apart.
    EXPECT_EQ(cdumphrs(g, exact(c.s).get()), 1);
    EXPECT_EQ(out().find(L"held") != std::wstring::npos, c.flushes) << int(c.s[0]);
  }
  hPrst(g, L"held");
  // The text is held while the flag is still on; turning the flag off afterwards must not let the
  // tag write it out.
  sgflag(g, SG_holdrs) = 0;
  EXPECT_EQ(cdumphrs(g, L"<p>"), 1);  // without holdrs nothing is flushed
  EXPECT_EQ(out(), L"");
}

// Comments, processing instructions and script elements never become
// tokens; unterminated ones end with the string, nothing read past it.
TEST_F(Markup, SetAsideMarkupThroughTheTokenizer) {
  // A < inside a script is not a tag, and the end tag is found in any case and with a blank before
  // its bracket, so "</Script >" closes "<SCRIPT type=x>". An element that is never closed takes
  // the rest of the text with it, leaving just "a".
  struct Case {
    cst text;
    const char* words;  // the tokens' words, blank-separated
  } cases[] = {
      {L"a <!-- note --> b <script>x<y</script> c <?pi x?> d", "a b c d"},
      {L"a <SCRIPT type=x>if (a<b) x();</Script > b", "a b"},
      {L"a <!-- never closed", "a"},
      {L"a <script>never closed", "a"},
      {L"a <?pi never closed", "a"},
  };
  for (const Case& c : cases) {
    auto t = exact(c.text);
    std::string got;
    for (list* l = Tokenize(g, t.get()); l; l = l->next) {
      cst w = static_cast<token*>(l->p)->word;
      got += (got.empty() ? "" : " ") + std::string(w, w + std::wcslen(w));
    }
    EXPECT_EQ(got, c.words) << c.text;
    // The words were copied into got, so the tokens are no longer needed when the storage is
    // cleared for the next row.
    clear_storage(g);
  }
  // An unterminated tag is one tag token running to the end of the text.
  auto t = exact(L"a <b class=\"x");
  list* l = Tokenize(g, t.get());
  // This must be an ASSERT, because the next check follows l->next and would crash on a shorter
  // list.
  ASSERT_EQ(length(l), 2);
  EXPECT_STREQ(static_cast<token*>(l->next->p)->spword, L"<b class=\"x");
}

}  // namespace
}  // namespace qx
