// Binary term images: golden bytes, round trips into fresh cells, entry
// mode, the cipher stream, and refusal of short or corrupt images.
#include "base/termimage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/atname.h"
#include "base/atom.h"
#include "base/region.h"
#include "base/sexpr.h"
#include "base/storage.h"
#include "base/term.h"

using namespace qx;

namespace {

using Bytes = std::vector<unsigned char>;

// Each test builds one session with fresh string, cell and atom storage, and the destructor frees
// it. The checks are EXPECT because a constructor cannot hold ASSERT, which returns from a void
// function.
struct ImgSession {
  sgh* g = getsgh();
  ImgSession() {
    EXPECT_EQ(tallocate_storage(g), 1);
    EXPECT_EQ(pallocate_storage(g), 1);
    EXPECT_EQ(init_atomtab(g), 1);
  }
  ~ImgSession() { sghfree(g); }
  BRegion* r() { return PR(g); }
  WRegion* sr() { return SR(g); }
  term* read(const wchar_t* s) { return St_term(g, r(), sr(), s); }
  std::wstring text(const term* t) { return Term_st(g, sr(), t); }

  // The normal-mode image of t.
  Bytes image(const term* t, int flags = 0, cst key = nullptr, const wchar_t** cursor = nullptr) {
    FILE* f = std::tmpfile();
    long total = -1, S = 0, D = 0, C = 0;
    const wchar_t* cur = nullptr;
    EXPECT_EQ(bprintk(g, t, flags, key, cursor ? cursor : &cur, &total, f, &S, &D, &C, nullptr, nullptr), 1);
    EXPECT_EQ(total, 12 + S + D + C);
    Bytes b = contents(f);
    std::fclose(f);
    EXPECT_EQ(static_cast<long>(b.size()), total);
    return b;
  }
  static Bytes contents(FILE* f) {
    std::fflush(f);
    std::rewind(f);
    Bytes b;
    // An int, so that a 0xFF byte, four of which make up each NIL word, stays distinct from EOF.
    int c;
    while ((c = std::getc(f)) != EOF) b.push_back(static_cast<unsigned char>(c));
    return b;
  }
  // Reads an image from bytes; answers the reader's result.
  // Readers of both sources: a file at its position, or bytes in memory
  // (the lexicons' mapped value files), which must read alike.
  bool from_memory = false;
  int load(const Bytes& b, term** out, int flags = 0, cst key = nullptr) {
    if (from_memory) {
      Bytes copy = b;  // exactly the image's bytes, so a cut image ends there
      return breadkm(g, flags, key, nullptr, copy.data(), static_cast<long>(copy.size()), out);
    }
    FILE* f = std::tmpfile();
    std::fwrite(b.data(), 1, b.size(), f);
    // The write left the position at the end of the file, and breadk reads from wherever the file
    // stands.
    std::rewind(f);
    int ok = breadk(g, flags, key, nullptr, f, out);
    std::fclose(f);
    return ok;
  }
};

// Appends v with its lowest byte first on any host, so the expected images do not depend on the
// byte order of the machine that runs the test.
void w32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

Bytes words(std::initializer_list<uint32_t> ws) {
  Bytes b;
  for (uint32_t w : ws) w32(b, w);
  return b;
}

// Ends a chain in word 2 of a cell. Zero could not serve, since it is the offset of the first
// cell.
constexpr uint32_t NIL = 0xFFFFFFFFu;

}  // namespace

TEST(TermImage, GoldenBytes) {
  ImgSession s;
  // Nil has no cell of its own: its image is the header alone, three zero sizes.
  EXPECT_EQ(s.image(nullptr), Bytes(12, 0));
  EXPECT_EQ(s.image(A_t(s.r(), 5)), words({0, 0, 12, T_ATOM, 5, NIL}));

  int a = adatom(s.g, L"a");
  term* l = Cons(s.r(), A_t(s.r(), a), Cons(s.r(), S_t(s.r(), s.sr(), L"xy"), Cons(s.r(), Dbl_t(s.r(), 2.5), nullptr)));
  // The header gives the area sizes in bytes, in file order: "xy" and its terminator take 3 units
  // of 4 bytes, the double takes 8, and six cells of 12 bytes make 72.
  Bytes want = words({12, 8, 72, 'x', 'y', 0});
  for (unsigned char c : {0, 0, 0, 0, 0, 0, 4, 64}) want.push_back(c);  // 2.5, little-endian
  // Each cell is a tag, a value and the offset of the next cell. The first pair sits at 0, its
  // element at 12 and the next pair at 24, so it reads T_PAIR, 12, 24. String and double cells
  // hold offsets into their own areas, both 0 here.
  Bytes cells = words({T_PAIR, 12, 24, T_ATOM, static_cast<uint32_t>(a), NIL, T_PAIR, 36, 48, T_STRING, 0, NIL, T_PAIR,
                       60, NIL, T_DOUBLE, 0, NIL});
  want.insert(want.end(), cells.begin(), cells.end());
  EXPECT_EQ(s.image(l), want);

  // Ints, xints and variables keep word 1 as it is.
  EXPECT_EQ(s.image(Int_t(s.r(), -2)), words({0, 0, 12, T_INT, 0xFFFFFFFEu, NIL}));
  EXPECT_EQ(s.image(Sv_t(s.r(), 3)), words({0, 0, 12, T_SVAR, 10003, NIL}));
}

TEST(TermImage, ReadsBackIntoFreshCells) {
  ImgSession s;
  for (bool memory : {false, true}) {
    SCOPED_TRACE(memory ? "from memory" : "from a file");
    s.from_memory = memory;
    adatom(s.g, L"a");
    const wchar_t* texts[] = {L"()", L"a", L"(a \"q r\" 2.5 -7 (v3 >*v4) (a . 8) ())", L"((((x)))) y",
                              L"(det noun 0x7fffffff)"};
    // Starts out non-null, so the check below passes only if the reader itself stores null.
    term* nil_out = reinterpret_cast<term*>(1);
    ASSERT_EQ(s.load(s.image(nullptr), &nil_out), 1);
    EXPECT_EQ(nil_out, nullptr);
    for (const wchar_t* txt : texts) {
      term* t = s.read(txt);
      Bytes img = s.image(t);
      term* back = nullptr;
      ASSERT_EQ(s.load(img, &back), 1) << testing::PrintToString(std::wstring(txt));
      EXPECT_EQ(s.text(back), s.text(t));
      // A nil result has no cells to compare, hence the guard.
      if (t) EXPECT_NE(back, t);  // new cells, not the written ones
    }
    // A long list: the writer and the reader walk it without recursion.
    term* l = nullptr;
    // Each number takes a pair and an int cell, so the image holds 200000 cells, or 2400000 bytes.
    // Recursion along the list would go 100000 calls deep.
    for (int i = 0; i < 100000; ++i) l = Cons(s.r(), Int_t(s.r(), i), l);
    term* lb = nullptr;
    ASSERT_EQ(s.load(s.image(l), &lb), 1);
    EXPECT_TRUE(term_eq(l, lb));
    // Terms built so far are not used past this point; the next round reads its texts and enters
    // its atom again.
    clear_storage(s.g);
    // A double is stored bit for bit.
    term* back = nullptr;
    ASSERT_EQ(s.load(s.image(Dbl_t(s.r(), 0.1)), &back), 1);
    // 0.1 has no exact binary form, so exact equality would fail if the value passed through a
    // shortened decimal text.
    EXPECT_EQ(term_double(back), 0.1);
  }
}

TEST(TermImage, EntryModeSharesAreasAndMarksRoots) {
  ImgSession s;
  adatom(s.g, L"a");
  term* t1 = s.read(L"(a s1 1.5)");
  term* t2 = s.read(L"(s22 2.5 a)");
  FILE* f = std::tmpfile();
  // In entry mode these are running totals that bprintk adds to, so they start at zero and the
  // same variables go into every call.
  long total, S = 0, D = 0, C = 0;
  const wchar_t* cur = nullptr;
  WRegion strs{};
  BRegion dbls{};
  ASSERT_TRUE(region_alloc(&strs, 100));
  ASSERT_TRUE(region_alloc(&dbls, 100));
  ASSERT_EQ(bprintk(s.g, t1, kImgEntry, nullptr, &cur, &total, f, &S, &D, &C, &strs, &dbls), 1);
  // Three pairs and three elements make six cells, 72 bytes. The total counts no header here, and
  // strings and doubles go to the two regions rather than the file.
  EXPECT_EQ(total, 72);
  long S1 = S, C1 = C;
  EXPECT_EQ(S1, 12);
  EXPECT_EQ(D, 8);
  ASSERT_EQ(bprintk(s.g, t2, kImgEntry, nullptr, &cur, &total, f, &S, &D, &C, &strs, &dbls), 1);
  EXPECT_EQ(C, 144);
  EXPECT_EQ(total, 144);
  // "s22" with its terminator is 4 units of 4 bytes, added to the 12 bytes that "s1" took.
  EXPECT_EQ(S, 12 + 16);
  EXPECT_EQ(D, 16);
  ASSERT_EQ(bprintk(s.g, nullptr, kImgEntry, nullptr, &cur, &total, f, &S, &D, &C, &strs, &dbls), 1);
  EXPECT_EQ(C, 144);  // nil writes nothing

  Bytes cells = ImgSession::contents(f);
  std::fclose(f);
  ASSERT_EQ(static_cast<long>(cells.size()), C);
  // Puts word w of a cell together from its bytes, lowest first. The top byte is widened to
  // unsigned before the shift, as shifting a set high bit into a signed int would overflow.
  auto word = [&](long cell, int w) {
    const unsigned char* p = &cells[static_cast<size_t>(12 * cell + 4 * w)];
    return static_cast<uint32_t>(p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24);
  };
  int marked = 0;
  // The mark shows where one term ends and the next begins in the shared cell area. Nil wrote no
  // cell, so three calls leave two marks.
  for (long i = 0; i < C / 12; ++i) marked += (word(i, 0) & kImgRootMark) != 0;
  EXPECT_EQ(marked, 2);
  EXPECT_EQ(word(0, 0), T_PAIR | kImgRootMark);
  EXPECT_EQ(word(C1 / 12, 0), T_PAIR | kImgRootMark);
  // The second term's first pair stands at byte 72 and its element at 84, counted from the start
  // of the block and not of the term.
  EXPECT_EQ(word(C1 / 12, 1), static_cast<uint32_t>(C1 + 12));  // offsets continue from the first term
  EXPECT_EQ(word(C1 / 12 + 1, 1), static_cast<uint32_t>(S1));   // its string after the first's

  // The block: cells, then doubles, then strings.
  Bytes block = cells;
  block.insert(block.end(), dbls.base, dbls.free);
  // Strings go in as 32-bit units whatever the width of wchar_t, matching S, which counts 4 bytes
  // a unit.
  for (wchar_t* p = strs.base; p < strs.free; ++p) w32(block, static_cast<uint32_t>(*p));
  term* roots[4] = {};
  int n = 0;
  ASSERT_EQ(ibreadt(s.g, block.data(), C, D, S, roots, 4, &n), 1);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(s.text(roots[0]), s.text(t1));
  EXPECT_EQ(s.text(roots[1]), s.text(t2));
  EXPECT_EQ(roots[0]->tag, static_cast<uint32_t>(T_PAIR));  // no cell keeps the mark
  testing::internal::CaptureStderr();
  EXPECT_EQ(ibreadt(s.g, block.data(), C, D, S, roots, 1, &n), 0);  // more roots than room
  EXPECT_NE(testing::internal::GetCapturedStderr().find("*** ibreadt:"), std::string::npos);
  // Both regions were allocated here, apart from the session's storage, so the test frees them
  // itself.
  region_free(&strs);
  region_free(&dbls);
}

TEST(TermImage, CipherStreamRunsAcrossImages) {
  ImgSession s;
  for (bool memory : {false, true}) {
    SCOPED_TRACE(memory ? "from memory" : "from a file");
    s.from_memory = memory;
    const wchar_t key[] = {0x11, 0x22, 0x133, 0};  // only the low byte of a unit counts
    const wchar_t* cur = key;
    Bytes plain = s.image(A_t(s.r(), 5));
    Bytes enc = s.image(A_t(s.r(), 5), kImgCipher, key, &cur);
    ASSERT_EQ(enc.size(), plain.size());
    // The loop starts at byte 0: the header is enciphered along with the cells.
    for (size_t i = 0; i < enc.size(); ++i)
      EXPECT_EQ(enc[i], plain[i] ^ static_cast<unsigned char>(key[i % 3] & 0xFF)) << "byte " << i;
    EXPECT_EQ(enc[3], plain[3] ^ 0x11);  // the fourth byte starts the key again
    // A second image continues the key stream where the first stopped.
    Bytes enc2 = s.image(A_t(s.r(), 5), kImgCipher, key, &cur);
    for (size_t i = 0; i < enc2.size(); ++i)
      EXPECT_EQ(enc2[i], plain[i] ^ static_cast<unsigned char>(key[(i + 24) % 3] & 0xFF)) << "byte " << i;
    term* back = nullptr;
    ASSERT_EQ(s.load(enc, &back, kImgCipher, key), 1);
    EXPECT_TRUE(ateq(back, 5));
    // Without a key for its slot an enciphered image is refused.
    testing::internal::CaptureStderr();
    // The slot number sits in the flags from bit 4 up, so 3 << 4 names slot 3, the number the
    // message must repeat.
    EXPECT_EQ(s.load(enc, &back, kImgCipher | (3 << 4), nullptr), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "*** breadt: No cipher key in slot 3.\n");
  }
}

TEST(TermImage, TruncatedImagesAreRefused) {
  ImgSession s;
  for (bool memory : {false, true}) {
    SCOPED_TRACE(memory ? "from memory" : "from a file");
    s.from_memory = memory;
    Bytes img = s.image(s.read(L"(det \"xy\" 2.5 (noun))"));
    // Cuts fall inside the header, in each area and one byte short of the end. All must report
    // truncation, so a short image may not be taken for a corrupt one, and the output must be
    // reset to null each time.
    for (size_t n = 1; n < img.size(); ++n) {
      Bytes cut(img.begin(), img.begin() + static_cast<long>(n));
      term* t = reinterpret_cast<term*>(1);
      testing::internal::CaptureStderr();
      EXPECT_EQ(s.load(cut, &t), 0) << "cut at " << n;
      std::string msg = testing::internal::GetCapturedStderr();
      EXPECT_EQ(msg, "*** breadt: Truncated term image.\n") << "cut at " << n;
      EXPECT_EQ(t, nullptr);
    }
  }
}

TEST(TermImage, CorruptImagesAreRefused) {
  ImgSession s;
  for (bool memory : {false, true}) {
    SCOPED_TRACE(memory ? "from memory" : "from a file");
    s.from_memory = memory;
    // The offset cases hold the reader to a few rules: a pair points forward, to a multiple of 12
    // below the cell size, and strings and doubles start inside their areas. Forward offsets rule
    // out cycles. The huge size, 2147483640, is a multiple of 12, so it must fall to a bound
    // instead, and as corrupt rather than truncated.
    struct {
      const char* what;
      Bytes img;
    } cases[] = {
        {"negative size", words({0xFFFFFFF0u, 0, 12, T_ATOM, 1, NIL})},
        {"cell size not a multiple of 12", words({0, 0, 10, T_ATOM, 1, NIL})},
        {"huge size", words({0, 0, 0x7FFFFFF8u, T_ATOM, 1, NIL})},
        {"areas without cells", words({4, 0, 0, 0})},
        {"unknown tag", words({0, 0, 12, 0x50000000u, 1, NIL})},
        {"entry mark in a normal image", words({0, 0, 12, 0x80000000u, 1, NIL})},
        {"pair pointing to itself", words({0, 0, 12, T_PAIR, 0, NIL})},
        {"pair pointing backwards", words({0, 0, 24, T_ATOM, 1, NIL, T_PAIR, 0, NIL})},
        {"pair pointing outside", words({0, 0, 12, T_PAIR, 12, NIL})},
        {"misaligned cell offset", words({0, 0, 24, T_PAIR, 13, NIL, T_ATOM, 1, NIL})},
        {"string outside its area", words({4, 0, 12, 0, T_STRING, 4, NIL})},
        {"unterminated string", words({8, 0, 12, 'a', 'b', T_STRING, 0, NIL})},
        {"double outside its area", words({0, 8, 12, 0, 0, T_DOUBLE, 8, NIL})},
    };
    for (auto& c : cases) {
      term* t = reinterpret_cast<term*>(1);
      testing::internal::CaptureStderr();
      EXPECT_EQ(s.load(c.img, &t), 0) << c.what;
      std::string msg = testing::internal::GetCapturedStderr();
      // Finding the text at position 0 makes this a prefix test, so the rest of the message may
      // differ from case to case.
      EXPECT_EQ(msg.rfind("*** breadt: Corrupt term image", 0), 0u) << c.what << ": " << msg;
      EXPECT_EQ(t, nullptr) << c.what;
    }
  }
}

TEST(TermImage, TermsWithoutAnImageAreNotWritten) {
  ImgSession s;
  // The third term is an ordinary pair with the unwritable term as its element, so looking at the
  // outermost tag is not enough.
  for (term* t :
       {iCons(s.r(), 4, nullptr), U_t(s.r(), 1, nullptr), Cons(s.r(), eCons(s.r(), nullptr, nullptr), nullptr)}) {
    FILE* f = std::tmpfile();
    long total, S, D, C;
    const wchar_t* cur = nullptr;
    testing::internal::CaptureStderr();
    EXPECT_EQ(bprintk(s.g, t, 0, nullptr, &cur, &total, f, &S, &D, &C, nullptr, nullptr), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "*** bprintt: Term has no binary image.\n");
    // The refusal must come before the first byte goes out, header included, or a useless partial
    // image would be left in the file.
    EXPECT_EQ(ImgSession::contents(f).size(), 0u);
    std::fclose(f);
  }
  // An xint's tag carries bit 31, the entry mark: an entry block cannot hold it.
  FILE* f = std::tmpfile();
  long total, S = 0, D = 0, C = 0;
  const wchar_t* cur = nullptr;
  testing::internal::CaptureStderr();
  EXPECT_EQ(
      bprintk(s.g, Cons(s.r(), Xint_t(s.r(), 1), nullptr), kImgEntry, nullptr, &cur, &total, f, &S, &D, &C, SR(s.g),
              PR(s.g)),
      0);
  EXPECT_NE(testing::internal::GetCapturedStderr(), "");
  // A refused term must not move the running cell total, since the offsets of a later term in the
  // same block would start from it.
  EXPECT_EQ(C, 0);
  std::fclose(f);
}

TEST(TermImage, CipherReadWriteHelpers) {
  const wchar_t key[] = {L'k', L'e', 0};
  FILE* f = std::tmpfile();
  const wchar_t* cur = key;
  const char msg[] = "hello";
  ASSERT_EQ(prencn(msg, 5, 1, &cur, key, f), 1);
  EXPECT_EQ(cur, key + 1);  // 5 bytes over a key of 2: one past the first unit
  std::rewind(f);
  char back[6] = {};
  // Reading must start at the same key unit as writing did; the cursor now stands one unit further
  // on.
  cur = key;
  EXPECT_EQ(rdenc(back, 5, 1, &cur, key, f), 1);
  // Only five bytes were read; the sixth, zero from the initialiser, ends the string.
  EXPECT_STREQ(back, "hello");
  EXPECT_EQ(rdenc(back, 1, 1, &cur, key, f), 0);  // at the end
  std::fclose(f);
}
