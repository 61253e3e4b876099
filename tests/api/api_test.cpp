// The C API as a host sees it: whole texts, continued texts, UTF-16, return
// codes and the bounds of every caller buffer.
#include <gtest/gtest.h>

#include "tests/tmpdir.h"
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "base/sgh.h"
#include "lexicon/lexset.h"
#include "session/qx.h"
#include "tests/api/translate.h"
#include "tests/api/passthru.h"
#include "session/start.h"

namespace {

const char* const kHtml =
    "<!DOCTYPE html>\n<html><head><title>Prueba</title>\n"
    "<meta charset=\"iso-8859-1\"></head>\n<body>\n"
    "<p>El ni\xf1o come <b>pan</b>.  La casa es <i>grande</i>!</p>\n"
    "<p class=\"x\">\xbf" "D\xf3nde est\xe1 el tren? Aqu\xed, se\xf1or.</p>\n"
    "<table><tr><td>1.5 kg</td><td>&amp; &eacute; &#233;</td></tr></table>\n"
    "<!-- un comentario. Con puntos. -->\n</body></html>\n";
const char* const kPlain =
    "Hoy es lunes. Ma\xf1" "ana ser\xe1 martes.\n\n"
    "  Tres espacios antes.\tUn tabulador!  Y \"comillas\"?\r\n"
    "Sin punto final";

struct Session {
  void* s;
  explicit Session(const char* opts = nullptr) : s(qx::test::begin_passthrough(opts)) {}
  ~Session() { qxEndTranslation(s); }
};

// Feeds the text in chunks of random sizes, then flushes; the joined results.
std::string chunked(void* s, const std::string& text, unsigned seed, size_t maxchunk) {
  std::mt19937 rng(seed);
  std::string out;
  for (size_t at = 0; at < text.size();) {
    size_t n = 1 + rng() % maxchunk;
    if (n > text.size() - at) n = text.size() - at;
    char* r = nullptr;
    int len = 0;
    EXPECT_EQ(qxExtTranslate(s, text.data() + at, static_cast<int>(n), &r, &len), 0);
    if (r) out.append(r, static_cast<size_t>(len));
    at += n;
  }
  char* r = nullptr;
  int len = 0;
  EXPECT_EQ(qxExtTranslate(s, nullptr, 0, &r, &len), 0);
  if (r) out.append(r, static_cast<size_t>(len));
  return out;
}

std::string utf16(const std::u16string& u) {
  std::string b;
  for (char16_t c : u) {
    b += static_cast<char>(c >> 8);
    b += static_cast<char>(c & 0xFF);
  }
  return b;
}

}  // namespace

TEST(Api, TextsComeBackWholeWithTheirMarkup) {
  Session s;
  ASSERT_NE(s.s, nullptr);
  for (const char* t : {kHtml, kPlain, "x", ".", "<", "   ", "a. b. c."}) {
    EXPECT_EQ(translate(s.s, t), t) << "input: " << t;
  }
  // Twice through the same session: nothing of the first call lingers.
  EXPECT_EQ(translate(s.s, kHtml), kHtml);
}

TEST(Api, TemporaryStorageCanBeRenewed) {
  Session s;
  EXPECT_EQ(tfree_storage(s.s), 1);
  EXPECT_EQ(tallocate_storage(s.s), 1);
  EXPECT_EQ(translate(s.s, kPlain), kPlain);
  EXPECT_EQ(tallocate_storage(nullptr), 0);
}

TEST(Api, EmptyTextGivesNoResult) {
  Session s;
  char* r = reinterpret_cast<char*>(1);
  int n = 7;
  EXPECT_EQ(qxTranslate(s.s, "abc", 0, &r, &n), 0);
  EXPECT_EQ(r, nullptr);
  EXPECT_EQ(n, 0);
}

TEST(Api, ContinuedPiecesJoinToTheWholeTranslation) {
  Session s;
  const std::string whole = translate(s.s, kHtml) + translate(s.s, kPlain);
  const std::string text = std::string(kHtml) + kPlain;
  for (unsigned seed = 1; seed <= 20; ++seed) {
    for (size_t maxchunk : {1u, 3u, 17u, 200u}) {
      EXPECT_EQ(chunked(s.s, text, seed, maxchunk), whole) << "seed " << seed << " chunk " << maxchunk;
    }
  }
}

TEST(Api, ContinuationKeepsAnUnfinishedSentenceAndASplitTag) {
  Session s;
  char* r = nullptr;
  int n = 0;
  const std::string a = "Primera frase. Segunda <b", b = "r>mitad. ";
  ASSERT_EQ(qxExtTranslate(s.s, a.data(), static_cast<int>(a.size()), &r, &n), 0);
  std::string first = r ? std::string(r, static_cast<size_t>(n)) : "";
  EXPECT_EQ(first, "Primera frase.");  // the half sentence and the open tag wait
  EXPECT_EQ(first.find('<'), std::string::npos);
  ASSERT_EQ(qxExtTranslate(s.s, b.data(), static_cast<int>(b.size()), &r, &n), 0);
  std::string second = r ? std::string(r, static_cast<size_t>(n)) : "";
  ASSERT_EQ(qxExtTranslate(s.s, nullptr, 0, &r, &n), 0);
  std::string third = r ? std::string(r, static_cast<size_t>(n)) : "";
  EXPECT_EQ(first + second + third, a + b);
  EXPECT_NE((second + third).find(" Segunda <br>mitad."), std::string::npos);
}

// Each continued call decodes UTF-8 only in text no earlier call decoded:
// a decoded letter carried to the next call is never read as a lead byte,
// while a sequence split across two calls is still joined.
TEST(Api, ContinuedCallsDecodeUtf8Once) {
  const std::vector<std::vector<std::string>> cases = {
      {"caf\xc3\xa9", "\x80\x80"},   // é, then two stray continuation bytes
      {"caf\xc3", "\xa9 y m\xe1s"},  // é split across the calls
      {"x\xe2\x82", "\xac y"},        // the euro sign split after two bytes
      {"ma\xf1", "ana"},               // ISO-8859-1 text stays as it is
  };
  for (const auto& parts : cases) {
    std::string all;
    for (const auto& p : parts) all += p;
    Session one, ext;
    const std::string whole = translate(one.s, all);
    std::string got;
    for (const auto& p : parts) {
      char* r = nullptr;
      int n = 0;
      EXPECT_EQ(qxExtTranslate(ext.s, p.data(), static_cast<int>(p.size()), &r, &n), 0);
      if (r) got.append(r, static_cast<size_t>(n));
    }
    char* r = nullptr;
    int n = 0;
    EXPECT_EQ(qxExtTranslate(ext.s, nullptr, 0, &r, &n), 0);
    if (r) got.append(r, static_cast<size_t>(n));
    EXPECT_EQ(got, whole) << "parts: " << parts[0] << " | " << parts[1];
  }
}

TEST(Api, TranslateDropsWhatAContinuationKept) {
  Session s;
  char* r = nullptr;
  int n = 0;
  const std::string a = "Una frase sin terminar";
  ASSERT_EQ(qxExtTranslate(s.s, a.data(), static_cast<int>(a.size()), &r, &n), 0);
  EXPECT_EQ(r, nullptr);
  EXPECT_EQ(translate(s.s, "Otra."), "Otra.");
  ASSERT_EQ(qxExtTranslate(s.s, nullptr, 0, &r, &n), 0);
  EXPECT_EQ(r, nullptr);  // nothing was left to flush
}

TEST(Api, Utf16RoundTripsWithTheEuroSign) {
  Session s("*charset=unicode");
  ASSERT_NE(s.s, nullptr);
  const std::u16string text = u"Cuesta 5 \u20ac. <b>\u00bfD\u00f3nde?</b> \u0080 \u0100\u2019x";
  const std::string in = utf16(text);
  char* r = nullptr;
  int n = 0;
  ASSERT_EQ(qxTranslate(s.s, in.data(), static_cast<int>(in.size()), &r, &n), 0);
  ASSERT_NE(r, nullptr);
  // The euro sign enters as 0x80 and leaves as U+20AC; a 0x80 of the input
  // therefore also leaves as U+20AC, as the mapping is one code.
  std::u16string expect = text;
  for (auto& c : expect)
    if (c == 0x80) c = 0x20AC;
  EXPECT_EQ(std::string(r, static_cast<size_t>(n)), utf16(expect));
  EXPECT_EQ(r[n], 0);
  EXPECT_EQ(r[n + 1], 0);  // ended by a zero unit
  // Byte-order of the euro sign on the way out: 0x20 0xAC.
  const std::string euro = utf16(u"\u20ac");
  ASSERT_EQ(qxTranslate(s.s, euro.data(), 2, &r, &n), 0);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(static_cast<unsigned char>(r[0]), 0x20);
  EXPECT_EQ(static_cast<unsigned char>(r[1]), 0xAC);
}

// Pieces of any byte length, a unit cut between two pieces included.
TEST(Api, Utf16ContinuedPiecesJoin) {
  Session s("*charset=unicode");
  const std::string in = utf16(u"Primera \u20ac frase. Segunda <i>frase</i>! Fin \u00e9");
  for (unsigned seed = 1; seed <= 10; ++seed) {
    EXPECT_EQ(chunked(s.s, in, seed, 7), in) << "seed " << seed;
  }
}

// Return codes of every entry point without a session, and of bad files.
TEST(Api, ReturnCodes) {
  char* r = nullptr;
  int n = 5;
  char buf[16];
  std::memset(buf, 'x', sizeof buf);
  EXPECT_EQ(qxTranslate(nullptr, "a", 1, &r, &n), 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(qxExtTranslate(nullptr, "a", 1, &r, &n), 1);
  EXPECT_EQ(qxFile(nullptr, "a", "b"), 1);
  EXPECT_EQ(qxInformation(nullptr, "charset", nullptr), nullptr);
  EXPECT_EQ(qxRBTranslate(nullptr, "a", 1, buf, 8), 0);
  EXPECT_EQ(std::string(buf, 4), std::string(4, '\0'));
  EXPECT_EQ(buf[4], 'x');
  EXPECT_EQ(qxSInformation(nullptr, "charset", nullptr, 8, buf), 0);
  qxLookup(nullptr, "a", 8, &r, &n);
  qxEndTranslation(nullptr);

  Session s;
  const std::string dir = qx_tmpdir();
  const std::string in = dir + "qx_in.txt", out = dir + "qx_out.txt";
  std::ofstream(in) << kPlain;
  std::remove(out.c_str());
  const std::string missing = dir + "qx_missing.txt", baddir = dir + "no/such/dir/x", longname(300, 'a');
  struct {
    const char* in;
    const char* out;
    int code;
  } cases[] = {
      {nullptr, out.c_str(), 2},
      {in.c_str(), nullptr, 2},
      {"", out.c_str(), 2},
      {in.c_str(), "", 2},
      {missing.c_str(), out.c_str(), 2},
      {in.c_str(), baddir.c_str(), 2},
      {longname.c_str(), out.c_str(), 2},
  };
  testing::internal::CaptureStderr();
  for (auto& c : cases) EXPECT_EQ(qxFile(s.s, c.in, c.out), c.code) << (c.in ? c.in : "null");
  std::string msgs = testing::internal::GetCapturedStderr();
  EXPECT_NE(msgs.find("not found"), std::string::npos);
  EXPECT_NE(msgs.find("cannot be opened"), std::string::npos);
  std::ifstream probe(out);
  EXPECT_FALSE(probe.good());  // no failing call touched the output file
  EXPECT_EQ(qxFile(s.s, in.c_str(), out.c_str()), 0);
  std::ifstream f(out, std::ios::binary);
  std::string got((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_EQ(got, kPlain);
}

TEST(Api, FilePatternRunsEveryMatchingFile) {
  Session s;
  const std::string dir = qx_tmpdir() + "qxpat/";
  std::string mk = "mkdir -p " + dir + "sub.txt";
  ASSERT_EQ(std::system(mk.c_str()), 0);
  std::ofstream(dir + "a.txt") << "Uno.";
  std::ofstream(dir + "b.txt") << "Dos.";
  std::ofstream(dir + "c.dat") << "Tres.";
  const std::string out = qx_tmpdir() + "qxpat.out";
  ASSERT_EQ(qxFile(s.s, (dir + "*.txt").c_str(), out.c_str()), 0);
  std::ifstream f(out, std::ios::binary);
  std::string got((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(got == "Uno.Dos." || got == "Dos.Uno.") << got;
}

// Input read as UTF-8 can hold characters above 0xFF; the output file gets
// their ISO-8859-1 byte (the mapped code, or "?"), never the low byte.
TEST(Api, FileOutputNarrowsAsIso88591) {
  Session s;
  const std::string in = qx_tmpdir() + "quote.txt", out = qx_tmpdir() + "quote.out";
  std::ofstream(in, std::ios::binary) << "Don\xe2\x80\x99t \xe2\x82\xac \xc5\x81";  // U+2019 U+20AC U+0141
  ASSERT_EQ(qxFile(s.s, in.c_str(), out.c_str()), 0);
  std::ifstream f(out, std::ios::binary);
  std::string got((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
#ifdef QX_SRC_ES
  const char* quote = "?";
#else
  const char* quote = "\x92";
#endif
  EXPECT_EQ(got, std::string("Don") + quote + "t \x80 ?");
  EXPECT_EQ(got.find('\x19'), std::string::npos);
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// One qxTranslate of n bytes in a child whose address space may grow by
// `room` bytes only. Its exit status: 0 when the call was refused with
// code 12 and the session then still gave `after` back.
int refused_in_child(void* s, const char* text, size_t n, long room, const std::string& after) {
  pid_t pid = fork();
  if (pid == 0) {
    rlimit rl{};
    getrlimit(RLIMIT_AS, &rl);
    std::ifstream st("/proc/self/statm");
    long pages = 0;
    st >> pages;
    rl.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + static_cast<rlim_t>(room);
    setrlimit(RLIMIT_AS, &rl);
    char* r = nullptr;
    int len = 0;
    int code = qxTranslate(s, text, static_cast<int>(n), &r, &len);
    if (code != 12 || r || len) _exit(10 + code);
    int again = qxTranslate(s, after.data(), static_cast<int>(after.size()), &r, &len);
    _exit(again == 0 && len == static_cast<int>(after.size()) ? 0 : 2);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// No memory for the input copy: code 12, and the session stays usable.
TEST(Api, NoMemoryForTheInputCopy) {
  std::string big(64 << 20, 'a');
  void* s = qx::test::begin_passthrough(nullptr);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(refused_in_child(s, big.data(), big.size(), 96 << 20, "Bien."), 0);
  qxEndTranslation(s);
}

// A text of 2^29 bytes or more, whose wide copy outgrows an int, is
// refused with the memory code when it cannot be taken, never a crash.
TEST(Api, TextTooLargeToTakeIsRefused) {
  size_t n = (size_t{1} << 29) + 2;
  void* big = mmap(nullptr, n, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  ASSERT_NE(big, MAP_FAILED);
  for (const char* opts : {"", "*charset=unicode"}) {
    SCOPED_TRACE(opts);
    void* s = qx::test::begin_passthrough(opts);
    ASSERT_NE(s, nullptr);
    std::string ok = *opts ? utf16(u"Bien.") : "Bien.";
    EXPECT_EQ(refused_in_child(s, static_cast<const char*>(big), n, 256 << 20, ok), 0);
    qxEndTranslation(s);
  }
  munmap(big, n);
}
#endif

// Every caller buffer stays within the size the caller gives.
TEST(Api, RBTranslateStaysWithinTheBuffer) {
  Session s;
  const std::string text = "Veinte bytes justos.";  // 20 bytes
  ASSERT_EQ(text.size(), 20u);
  struct {
    int size;
    int copied;
    int zeros;
  } cases[] = {{10, 6, 4}, {24, 20, 4}, {100, 20, 4}, {5, 1, 4}, {4, 0, 4}, {3, 0, 3}, {1, 0, 1}, {0, 0, 0}};
  for (auto& c : cases) {
    std::vector<char> buf(120, 'x');
    EXPECT_EQ(qxRBTranslate(s.s, text.data(), 20, buf.data(), c.size), 20) << "size " << c.size;
    EXPECT_EQ(std::string(buf.data(), static_cast<size_t>(c.copied)), text.substr(0, static_cast<size_t>(c.copied)));
    for (int i = 0; i < c.zeros; ++i) EXPECT_EQ(buf[static_cast<size_t>(c.copied + i)], 0) << "size " << c.size;
    for (size_t i = static_cast<size_t>(c.copied + c.zeros); i < buf.size(); ++i)
      ASSERT_EQ(buf[i], 'x') << "written past size " << c.size << " at " << i;
  }
}

TEST(Api, SInformationStaysWithinTheBuffer) {
  Session s;
  const std::string answer = "*ISO-8859-1=ISO-8859-1 *UNICODE=UNICODE";
  for (int size : {0, 1, 3, 4, 39, 40, 80}) {
    std::vector<char> buf(100, 'x');
    int got = qxSInformation(s.s, "charset", nullptr, size, buf.data());
    EXPECT_EQ(got, size < 1 ? 0 : 39) << "size " << size;
    if (size >= 1) {
      size_t keep = std::min<size_t>(answer.size(), static_cast<size_t>(size - 1));
      EXPECT_EQ(std::string(buf.data()), answer.substr(0, keep));
    }
    for (size_t i = static_cast<size_t>(size); i < buf.size(); ++i) ASSERT_EQ(buf[i], 'x') << "size " << size;
  }
}

TEST(Api, InformationAnswersInTheSessionEncoding) {
  Session iso, uni("*charset=unicode");
  EXPECT_STREQ(qxInformation(iso.s, "charset", nullptr), "*ISO-8859-1=ISO-8859-1 *UNICODE=UNICODE");
  const char* u = qxInformation(uni.s, "charset", nullptr);
  ASSERT_NE(u, nullptr);
  const std::string expect = utf16(u"*ISO-8859-1=ISO-8859-1 *UNICODE=UNICODE");
  EXPECT_EQ(std::string(u, expect.size() + 2), expect + std::string(2, '\0'));
  // Keys that need an argument give null without one; unknown keys, empty
  // answers and an empty key give null too.
  EXPECT_EQ(qxInformation(iso.s, "getdefinition", nullptr), nullptr);
  EXPECT_EQ(qxInformation(iso.s, "nosuchkey", "x"), nullptr);
  EXPECT_EQ(qxInformation(iso.s, "", "x"), nullptr);
  EXPECT_EQ(qxInformation(iso.s, "subject", "medicine"), nullptr);
  EXPECT_STREQ(qxInformation(iso.s, "analysis", "w=casa"), "Error getting analysis.");
  EXPECT_EQ(qxInformation(iso.s, "format", std::string(300, 'h').c_str()), nullptr);  // too long
}

namespace {
// A one-entry in-memory lexicon.
struct OneLex {
  wchar_t* key;
  wchar_t* val;
  qx::st keys[1];
  qx::st vals[1];
  qx::lexicon lex{};
  qx::list node{};
  OneLex(const wchar_t* k, const wchar_t* v) : key(wcsdup(k)), val(wcsdup(v)) {
    keys[0] = key;
    vals[0] = val;
    lex.sep = L'<';
    lex.count = lex.capacity = 1;
    lex.keys = keys;
    lex.values = vals;
    lex.dir = lex.base = lex.ext = qx::emptyst();
    node.p = &lex;
  }
  ~OneLex() {
    free(key);
    free(val);
  }
};
}  // namespace

TEST(Api, LookupStaysWithinTheBuffer) {
  Session s;
  auto* g = static_cast<qx::sgh*>(s.s);
  OneLex src(L"casa", L"n < f"), tgt(L"casa", L"house");
  auto* ls = qx::lexsession(g);
  qx::list* saved = ls->mlexes;
  ls->mlexes = &src.node;
  qx::list* saved_t = qx::lexsession(g)->tlexes;
  qx::lexsession(g)->tlexes = nullptr;
  // The source entry stops 4 bytes short of the end, so " > " keeps its
  // place; then the target as far as it fits.
  auto want = [](int size) {
    std::string head = "casa < ", src = "n < f";
    size_t room = size - 4 > static_cast<int>(head.size()) ? size - 4 - head.size() : 0;
    std::string s = head + src.substr(0, std::min(room, src.size())) + " > house";
    return s.substr(0, std::min(s.size(), static_cast<size_t>(size - 1)));
  };
  char* r = nullptr;
  int n = 9;
  std::vector<char> buf(64, 'x');
  char* p = buf.data();
  qxLookup(s.s, "casa", 64, &p, &n);
  EXPECT_EQ(n, 0);  // the transfer lexicons do not hold it
  qx::lexsession(g)->tlexes = &tgt.node;
  EXPECT_EQ(want(64), "casa < n < f > house");
  EXPECT_EQ(want(14), "casa < n < > ");  // the marker stays when the source is cut
  for (int size : {1, 5, 8, 12, 14, 20, 21, 22, 64}) {
    std::fill(buf.begin(), buf.end(), 'x');
    qxLookup(s.s, "casa", size, &p, &n);
    EXPECT_EQ(n, static_cast<int>(want(size).size())) << "size " << size;
    EXPECT_EQ(std::string(buf.data()), want(size)) << "size " << size;
    for (size_t i = static_cast<size_t>(size); i < buf.size(); ++i) ASSERT_EQ(buf[i], 'x') << "size " << size;
  }
  qxLookup(s.s, "perro", 64, &p, &n);
  EXPECT_EQ(n, 0);
  qxLookup(s.s, std::string(100, 'a').c_str(), 64, &p, &n);
  EXPECT_EQ(n, 0);
  (void)r;
  ls->mlexes = saved;
  qx::lexsession(g)->tlexes = saved_t;
  qx::lexsession(g)->tlexes = nullptr;
}

// "Está aquí" through the string driver, as ISO-8859-1 and as UTF-8, with
// rvk on and off: every letter comes back. The UTF-8 bytes are decoded
// where rvk (or doUTF8) is on, and pass as bytes otherwise; a final
// ISO-8859-1 "í" is never read as a lead byte.
TEST(Api, EstaAquiReadsBackWholeThroughTheStringDriver) {
  const std::string latin = "Est\xE1 aqu\xED", utf8 = "Est\xC3\xA1 aqu\xC3\xAD";
  struct Case {
    std::string in;
    int rvk;
    std::string want;
  } cases[] = {
      {latin, 1, latin},
      {latin, 0, latin},
      {utf8, 1, latin},
      {utf8, 0, utf8},
  };
  for (const Case& c : cases) {
    Session s;
    ASSERT_NE(s.s, nullptr);
    qx::sgflag(static_cast<qx::sgh*>(s.s), qx::SG_rvk) = c.rvk;
    qx::sgflag(static_cast<qx::sgh*>(s.s), qx::SG_doUTF8) = 0;
    char* r = nullptr;
    int n = 0;
    ASSERT_EQ(qxTranslate(s.s, c.in.data(), static_cast<int>(c.in.size()), &r, &n), 0);
    std::string got(r ? r : "", static_cast<size_t>(n));
    while (!got.empty() && got.back() == '\n') got.pop_back();  // the library may end the text with a break
    EXPECT_EQ(got, c.want) << c.in << " rvk " << c.rvk;
  }
}
