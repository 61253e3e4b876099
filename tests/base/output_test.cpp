// Session output: result-buffer growth, held text, wrapping, formatting
// limits and long output that must arrive whole.
#include "base/output.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/feas.h"
#include "base/list.h"
#include "base/region.h"
#include "base/storage.h"

using namespace qx;

namespace {

// The byte of U+2019 in ISO-8859-1 output: only the English-to-Spanish
// library maps it (to 0x92).
#ifdef QX_SRC_ES
const char kIsoQuote = '?';
#else
const char kIsoQuote = '\x92';
#endif

// A session whose output is read back as text. Call to_rsbuf or to_stream before printing: rsmode
// 1 collects text between rsbase and rsfree, rsmode 0 writes to g->out. Then rs() or stream()
// returns what has arrived so far.
struct OutSession {
  sgh* g = getsgh();
  OutSession() {
    EXPECT_EQ(tallocate_storage(g), 1);
    EXPECT_EQ(pallocate_storage(g), 1);
  }
  ~OutSession() {
    // Closes the temporary stream but never stdout, then points g->out back at stdout so that
    // sghfree does not meet a closed stream.
    if (g->out && g->out != stdout) std::fclose(g->out);
    g->out = stdout;
    sghfree(g);
  }
  // Output into rsbuf from an empty buffer.
  void to_rsbuf() { g->rsmode = 1; }
  // The length comes from rsfree, so no end character is needed. rsbase may still be null before
  // the first output.
  std::wstring rs() const { return g->rsbase ? std::wstring(g->rsbase, g->rsfree) : std::wstring(); }
  // Output to a temporary stream, read back with stream().
  void to_stream() {
    g->rsmode = 0;
    g->out = std::tmpfile();
  }
  std::string stream() {
    std::fflush(g->out);
    std::rewind(g->out);
    std::string s;
    int c;
    while ((c = std::getc(g->out)) != EOF) s.push_back(static_cast<char>(c));
    // Goes back to the end after reading, so that later printing is appended.
    std::fseek(g->out, 0, SEEK_END);
    return s;
  }
};

// Widens char by char, which is right for ASCII text only.
std::wstring W(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// Takes a plain function pointer, so the lambdas passed in cannot capture anything and must hold
// their own text.
std::string tmpout(void (*write)(FILE*)) {
  FILE* f = std::tmpfile();
  write(f);
  std::rewind(f);
  std::string s;
  int c;
  while ((c = std::getc(f)) != EOF) s.push_back(static_cast<char>(c));
  std::fclose(f);
  return s;
}

}  // namespace

TEST(Output, ResultBufferGrowsBeforeItIsFull) {
  OutSession s;
  s.to_rsbuf();
  s.g->rsbase = static_cast<wchar_t*>(std::calloc(10, sizeof(wchar_t)));
  s.g->rscap = 10;
  std::wmemcpy(s.g->rsbase, L"abcdefghi", 9);
  // Nine of the ten places are used. One more character makes 9 + 1 = 10, which is not below the
  // capacity, so Prc has to grow the buffer first.
  s.g->rsfree = s.g->rsbase + 9;
  Prc(s.g, L'j');
  EXPECT_EQ(s.g->rscap, 21);  // 1 + 2 x 10: used + n must stay below the capacity
  EXPECT_EQ(s.rs(), L"abcdefghij");
}

#ifndef __SANITIZE_ADDRESS__  // the sanitizer aborts on an impossible allocation
TEST(Output, ResultBufferThatCannotGrowDropsTheTextOnly) {
  OutSession s;
  s.to_rsbuf();
  Prs(s.g, "kept");
  testing::internal::CaptureStderr();
  // Asks for room for 2^60 more characters, which no allocation can give. The call must return 0
  // and leave the old buffer in place.
  EXPECT_EQ(chkrs(s.g, 1L << 60), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "*** Insufficient memory for rsbuf.\n");
  EXPECT_TRUE(s.g->err & 1u);
  EXPECT_EQ(s.rs(), L"kept");
  // The buffer still takes text that fits after the failed growth.
  Prs(s.g, "+");
  EXPECT_EQ(s.rs(), L"kept+");
}
#endif

TEST(Output, ResultBufferKeepsEverythingAcrossManyGrowths) {
  OutSession s;
  s.to_rsbuf();
  std::wstring want;
  // The rounds write 16890 characters in all: 10890 digits, and a "w" and a blank for each of the
  // 3000 numbers.
  for (int i = 0; i < 3000; ++i) {
    Prst(s.g, L"w");
    Pri(s.g, i);
    Pb(s.g);
    want += L"w" + std::to_wstring(i) + L" ";
  }
  EXPECT_EQ(s.rs(), want);
  EXPECT_LE(s.g->rsfree - s.g->rsbase, s.g->rscap);
}

// Long strings and huge numbers arrive whole through every printer, in the
// result buffer and on a stream alike.
TEST(Output, LongTextAndHugeNumbersAreNeverCut) {
  std::string big(20000, 'x');
  big[19999] = 'E';
  std::wstring wbig = W(big);
  char want_f[400];
  // 1e300 has 301 digits before the point, so "%f" gives 301 + 7 = 308 characters and the 400
  // places are enough. The "<%.3f>" text below also comes to 308.
  std::snprintf(want_f, sizeof want_f, "%f", 1e300);
  char want_g[400];
  std::snprintf(want_g, sizeof want_g, "<%.3f>", -1e300);
  // Each print function gets the long text in both narrow and wide form and uses the one its
  // printer takes, or neither. The prstwrap row has a width of 25000, more than the 20000
  // characters, so it adds only the final line end.
  struct Case {
    const char* name;
    void (*print)(sgh*, const std::string&, const std::wstring&);
    std::string want;
  } cases[] = {
      {"Prst", [](sgh* g, const std::string&, const std::wstring& w) { Prst(g, w.c_str()); }, big},
      {"Prs", [](sgh* g, const std::string& b, const std::wstring&) { Prs(g, b.c_str()); }, big},
      {"Prfmts", [](sgh* g, const std::string& b, const std::wstring&) { Prfmts(g, "[%s]", b.c_str()); },
       "[" + big + "]"},
      {"Prfmtst", [](sgh* g, const std::string&, const std::wstring& w) { Prfmtst(g, "%s!", w.c_str()); }, big + "!"},
      {"Prf", [](sgh* g, const std::string&, const std::wstring&) { Prf(g, 1e300); }, want_f},
      {"Prfmtf", [](sgh* g, const std::string&, const std::wstring&) { Prfmtf(g, "<%.3f>", -1e300); }, want_g},
      {"Prstdq", [](sgh* g, const std::string&, const std::wstring& w) { Prstdq(g, w.c_str()); }, big},
      {"prstwrap", [](sgh* g, const std::string& b, const std::wstring& w) { prstwrap(g, w.c_str(), 25000); },
       big + "\n"},
  };
  for (const Case& c : cases) {
    OutSession r;
    r.to_rsbuf();
    Prs(r.g, "ab");  // a small buffer first, so the long text must grow it
    c.print(r.g, big, wbig);
    EXPECT_EQ(r.rs(), L"ab" + W(c.want)) << c.name << " into rsbuf";
    // A second session, so the "ab" printed above is not part of the stream's text.
    OutSession o;
    o.to_stream();
    c.print(o.g, big, wbig);
    EXPECT_EQ(o.stream(), c.want) << c.name << " on a stream";
  }
}

TEST(Output, HeldTextAllocatesOnFirstCharacterAndFlushes) {
  OutSession s;
  s.to_rsbuf();
  // While this switch is on, the hP printers write to a buffer of their own instead of the result
  // buffer.
  sgflag(s.g, SG_holdrs) = 1;
  hPrc(s.g, L'T');
  EXPECT_EQ(s.g->hrscap, 5001);
  hPnl(s.g, L"itle");
  sgflag(s.g, SG_holdrs) = 0;
  EXPECT_EQ(s.rs(), L"");  // nothing reached the result buffer yet

  // The last tag picks the form of the held text: after "/title" it comes out as " - " plus the
  // text and a line end, while "p" or null wraps it in a span.
  s.g->lasttag = L"/title";
  EXPECT_EQ(dumphrs(s.g), 1);
  EXPECT_EQ(s.rs(), L" - Title\n");
  EXPECT_EQ(dumphrs(s.g), 0);  // emptied

  sgflag(s.g, SG_holdrs) = 1;
  hPrst(s.g, L"x");
  s.g->lasttag = L"p";
  EXPECT_EQ(dumphrs(s.g), 1);
  EXPECT_EQ(s.rs(), L" - Title\n<span class=\"orq-qvdxltd\" lang=\"\" xml:lang=\"\">\nx</span>\n");

  sgflag(s.g, SG_holdrs) = 1;
  hPrst(s.g, L"y");
  s.g->lasttag = nullptr;  // before any tag: the span form too
  // Moving rsfree back empties the buffer without freeing it, so the next check sees new text
  // only.
  s.g->rsfree = s.g->rsbase;
  EXPECT_EQ(dumphrs(s.g), 1);
  EXPECT_EQ(s.rs(), L"<span class=\"orq-qvdxltd\" lang=\"\" xml:lang=\"\">\ny</span>\n");
}

TEST(Output, HeldPrintersFallThroughWhenHoldingIsOff) {
  OutSession s;
  s.to_rsbuf();
  hPrst(s.g, L"ab");
  hPrc(s.g, L'c');
  EXPECT_EQ(s.rs(), L"abc");
  // With holding off, the held buffer is not even allocated, and dumping it reports 0.
  EXPECT_EQ(s.g->hrsbase, nullptr);
  EXPECT_EQ(dumphrs(s.g), 0);
}

TEST(Output, ListPrinters) {
  OutSession s;
  s.to_rsbuf();
  BRegion* r = PR(s.g);
  // An odd number of words: Pr2stlist prints them as pairs, so c is left with its colon and no
  // second word.
  list* abc = vlist(r, 3, L"a", L"b", L"c");
  Pr2stlist(s.g, abc);
  EXPECT_EQ(s.rs(), L"a: b\nc: ");
  s.g->rsfree = s.g->rsbase;
  Prstlist(s.g, abc);
  SPrstlist(s.g, abc, L"+");
  // Neither printer ends with a separator, so the last c of the first list runs straight into the
  // a of the second.
  EXPECT_EQ(s.rs(), L"a; b; ca+b+c");
  s.g->rsfree = s.g->rsbase;
  list* d = Mkdbllist(r, 0.5, Mkdbllist(r, 2.0, nullptr));
  Pdbllist(s.g, d);
  Pdbllist(s.g, nullptr);
  EXPECT_EQ(s.rs(), L"(0.500000  2.000000)()");
}

TEST(Output, FeatureSetWordsFollowTheLibrary) {
  OutSession s;
  s.to_rsbuf();
  feaset fs{};
  const uint32_t words[3] = {0x1f, 0, 0xabc};
  // Fills just the words this library has. The third value, 0xabc, is stored and expected only
  // where kFeaWords is 3.
  for (int i = 0; i < kFeaWords; ++i) fs.w[i] = words[i];
  Prfeast(s.g, &fs);
  EXPECT_EQ(s.rs(), kFeaWords == 3 ? L"1f 0 abc\n" : L"1f 0\n");
}

TEST(Output, PrstdqEscapesQuotesInBufferAndOnStream) {
  OutSession s;
  s.to_rsbuf();
  Prstdq(s.g, L"say \"hi\"");
  EXPECT_EQ(s.rs(), L"say \\\"hi\\\"");
  OutSession o;
  o.to_stream();
  Prstdq(o.g, L"say \"hi\"");
  EXPECT_EQ(o.stream(), "say \\\"hi\\\"");
  // fputstdq takes the stream directly and needs no session.
  EXPECT_EQ(tmpout([](FILE* f) { fputstdq(L"a\"b", f); }), "a\\\"b");
}

TEST(Output, PaddingAndRepeats) {
  OutSession s;
  s.to_rsbuf();
  // Pads "ab" with three blanks to a width of 5. The width is a minimum: "abcdef" passes whole
  // through a width of 3.
  Prstpad(s.g, L"ab", 5);
  Prstpad(s.g, L"abcdef", 3);
  Prpt(s.g, L"xy", 3);
  Prpt(s.g, L"z", 0);
  EXPECT_EQ(s.rs(), L"ab   abcdefxyxyxy");
}

TEST(Output, WordWrapping) {
  // A word with no blanks is cut in pieces of the width.
  EXPECT_EQ(tmpout([](FILE* f) { nwrtstring(L"abcdefghijklmnopqrstuvwxy", 0, 10, "\n", 1, f); }),
            "abcdefghij\nklmnopqrst\nuvwxy\n");
  // Breaks at white space, runs collapsed, indent on every line.
  EXPECT_EQ(tmpout([](FILE* f) { nwrtstring(L"aa  bb cc\tdd", 2, 6, "|", 0, f); }), "  aa |  bb cc|  dd");
  // The flag before the stream decides about words longer than the width. With 0 the eight b's
  // stay whole beyond column 5; with 1 they are cut into five and three.
  EXPECT_EQ(tmpout([](FILE* f) { wrpstring(L"aaaa bbbbbbbb", 5, 0, f); }), "aaaa\nbbbbbbbb");
  EXPECT_EQ(tmpout([](FILE* f) { wrpstring(L"aaaa bbbbbbbb", 5, 1, f); }), "aaaa\nbbbbb\nbbb");
  OutSession s;
  s.to_rsbuf();
  // "one two" takes 7 of the 8 columns and "three" no longer fits. The first of the two blanks is
  // lost at the break, the second opens the next line.
  prstwrap(s.g, L"one two  three", 8);
  EXPECT_EQ(s.rs(), L"one two\n three\n");  // only the blank at the break is dropped
}

TEST(Output, CommaGroupedIntegers) {
  struct {
    const wchar_t* in;
    int ok;
    int value;
  } cases[] = {
      {L"1.234", 1, 1234}, {L"12..3", 0, 0}, {L".5", 0, 0}, {L"5.", 0, 5},
      {L"", 0, 0},         {L"12", 1, 12},   {L"1a", 0, 0}, {L"1.234.567", 1, 1234567},
  };
  for (auto& c : cases) {
    // Starts at -1 to show that comint writes a value on failure too: "5." is refused but leaves
    // 5, the other refused texts leave 0.
    int v = -1;
    EXPECT_EQ(comint(c.in, &v), c.ok) << "comint of " << testing::PrintToString(std::wstring(c.in));
    EXPECT_EQ(v, c.value) << "comint of " << testing::PrintToString(std::wstring(c.in));
  }
  EXPECT_EQ(allsdigits(""), 1);
  EXPECT_EQ(allsdigits("0912"), 1);
  EXPECT_EQ(allsdigits("09a"), 0);
}

TEST(Output, SPrintfPercentRulesAndLimit) {
  // One place more than the limit, for the end character. The "#" filling would show up if that
  // character were missing.
  std::wstring buf(kSprintfMax + 1, L'#');
  // An unknown letter after the percent sign is dropped and the sign stays, so "a%xb" becomes the
  // three characters "a%b".
  EXPECT_EQ(s_printf(buf.data(), L"a%xb"), 3);
  EXPECT_STREQ(buf.c_str(), L"a%b");
  s_printf(buf.data(), L"50%");
  EXPECT_STREQ(buf.c_str(), L"50%");
  s_printf(buf.data(), L"%d|%s|%f|%c", -7, L"str", 2.5, L'Z');
  EXPECT_STREQ(buf.c_str(), L"-7|str|2.500000|Z");
  std::wstring big(20000, L'q');
  // Text over the limit is cut, and the answer is the length after the cut, not the 20000 asked
  // for.
  EXPECT_EQ(s_printf(buf.data(), L"%s", big.c_str()), kSprintfMax);
  EXPECT_EQ(std::wcslen(buf.c_str()), static_cast<size_t>(kSprintfMax));
  wchar_t d[kDoubleTextMax + 1];
  // 317 is the sign, 309 digits, the point and 6 decimals.
  EXPECT_EQ(fsprintf(d, -1.7976931348623157e308), 317);  // the longest "%f" text fits
}

TEST(Output, WideFprintfAndTellError) {
  // The rules differ from s_printf: here "%x" loses the percent sign and keeps the x. A backslash
  // makes the next percent sign plain, so "\%%d" gives "%12", and a backslash at the very end is
  // printed.
  EXPECT_EQ(tmpout([](FILE* f) { wfprintf(f, L"%x\\%%d:%s %f\\", 12, L"ab", 1.5); }), "x%12:ab 1.500000\\");
  EXPECT_EQ(tmpout([](FILE* f) { wfprintf(f, L"end%"); }), "end%");
  OutSession s;
  testing::internal::CaptureStderr();
  // The message is printed as it stands, with "%s" left in. The number is a bit added to err: 4
  // and 8 make 12, and La_error adds 1 for 13.
  Tell_error(s.g, 4, L"*** no %s here\n");
  Tell_error(s.g, 8, L"");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "*** no %s here\n");
  EXPECT_EQ(s.g->err, 12u);
  La_error(s.g, 1);
  EXPECT_EQ(s.g->err, 13u);
}

TEST(Output, NumbersIntoOpenStrings) {
  OutSession s;
  WRegion* r = SR(s.g);
  // Remembers where the open string begins. The calls below each append at the region's free end,
  // and rterm then closes the whole run from start: "-12", "ff", "0.500000" and "2.0".
  wchar_t* start = r->free;
  Staddint(r, -12);
  Staddx(r, 255);
  Stadddouble(r, 0.5);
  StaddFdouble(r, 2.0, "%.1f");
  EXPECT_STREQ(rterm(r, start), L"-12ff0.5000002.0");
  EXPECT_STREQ(Int_st(r, 42), L"42");
  EXPECT_STREQ(Sticat(r, L"n", 7), L"n7");
  EXPECT_EQ(std::wcslen(Doub_st(r, 1e300)), std::strlen("1") + 300 + 7);
}

TEST(Output, StreamPrinters) {
  EXPECT_EQ(tmpout([](FILE* f) { fprptnl(f, L"ab", 2); }), "abab\n");
  // ISO-8859-1 bytes: mapped characters by their code, others "?".
  EXPECT_EQ(tmpout([](FILE* f) { fputststr(L"\u20ac\u00e9\u0141", f); }), "\x80\xe9?");
  // One quote comes from the argument and one from the format itself; both must be mapped to the
  // same byte.
  EXPECT_EQ(tmpout([](FILE* f) { wfprintf(f, L"%s\u2019", L"\u2019"); }), std::string(2, kIsoQuote));
  EXPECT_EQ(tmpout([](FILE* f) { wrpstring(L"\u2019\u2019", 1, 1, f); }),
            std::string(1, kIsoQuote) + "\n" + kIsoQuote);
  EXPECT_EQ(tmpout([](FILE* f) {
              const wchar_t* a[] = {L"x", L"y", L""};
              outstar(nullptr, a, 2, f);
            }),
            "x\ny\n");
}
