// Binary lexicon file sets: golden bytes (plain and enciphered), loading
// keys-only and whole, and the refusal of damaged files.
#include "tests/lexicon/lextest.h"

namespace qx::test {

class BinLex : public LexTest {
 protected:
  // The entries (a, n), (bc, v<x), (d, "") written into the scratch dir.
  std::string write_small(int flags, int keyoffs = 0) {
    lexicon* lex = nullptr;
    std::wstring name = text("g.lx", "a < n\nbc < v < x\nd\n");
    EXPECT_EQ(filetolex(g, name.c_str(), &lex), 1);
    // mklexfiles writes to standard output; capturing it keeps the test log readable.
    testing::internal::CaptureStdout();
    EXPECT_EQ(mklexfiles(g, flags, 0, keyoffs, lex, nullptr, W(dir).c_str()), 1);
    testing::internal::GetCapturedStdout();
    // The lexicon in memory goes away here, so a later load can only get its data from the files.
    freelex(lex);
    // Returns the common stem of the set. Tests add the letter w, v, i or h to reach one file.
    return dir + "g.lx";
  }
  // With whole 0 only the keys are held and values are fetched from the open value file; with 1
  // the values are read in as well. The last argument is the bit that a failed load sets in
  // g->err.
  int load(const std::string& name, lexicon** lex, int whole) {
    return lexload(g, W(name).c_str(), lex, 1, whole, ERR_LEXMEMORY);
  }
};

using Bytes = std::vector<unsigned char>;

TEST_F(BinLex, GoldenBytesPlain) {
  std::string n = write_small(0, 1);
  // The header is 13 bytes. Bytes 5 to 8 hold the count, high byte first, and bytes 9 to 12 the
  // length of the key area: "a", "bc" and "d" with their 0 bytes take 2 + 3 + 2 = 7.
  EXPECT_EQ(slurp(n + "w"), (Bytes{0x00, 0, 0, 0, 0x3c, 0, 0, 0, 3, 0, 0, 0, 7,  //
                                   'a', 0, 'b', 'c', 0, 'd', 0}));
  // Here the header is 8 bytes, count then length. The values take 2 + 4 + 1 = 7 bytes, the empty
  // one being a lone 0.
  EXPECT_EQ(slurp(n + "v"), (Bytes{0, 0, 0, 3, 0, 0, 0, 7, 'n', 0, 'v', '<', 'x', 0, 0}));
  // Offsets are counted from the start of the value file, header included: 8, then 8 + 2 = 10,
  // then 10 + 4 = 14.
  EXPECT_EQ(slurp(n + "i"), (Bytes{0, 0, 0, 8, 0, 0, 0, 10, 0, 0, 0, 14}));
  // The steps between entries match the key lengths with their 0 bytes: 2 for "a" and 3 for "bc".
  EXPECT_EQ(slurp(n + "h"), (Bytes{0, 0, 0, 9, 0, 0, 0, 11, 0, 0, 0, 14}));
}

TEST_F(BinLex, GoldenBytesEnciphered) {
  ASSERT_EQ(setlexkey(g, 2, "K7x"), 1);
  // Bit 0 asks for enciphering and the key slot sits four bits up, so slot 2 gives 0x21, the first
  // byte of the key file.
  std::string n = write_small(1 | (2 << 4));
  // Headers and index plain; each area one stream from key position 0.
  EXPECT_EQ(slurp(n + "w"), (Bytes{0x21, 0, 0, 0, 0x3c, 0, 0, 0, 3, 0, 0, 0, 7,  //
                                   0x2a, 0x37, 0x1a, 0x28, 0x37, 0x1c, 0x4b}));
  EXPECT_EQ(slurp(n + "v"), (Bytes{0, 0, 0, 3, 0, 0, 0, 7, 0x25, 0x37, 0x0e, 0x77, 0x4f, 0x78, 0x4b}));
  EXPECT_EQ(slurp(n + "i"), (Bytes{0, 0, 0, 8, 0, 0, 0, 10, 0, 0, 0, 14}));
  lexicon* lex = nullptr;
  ASSERT_EQ(load(n, &lex, 0), 1);
  // A keys-only load starts reading in the middle of the value area, so the key position has to be
  // worked out from the offset.
  EXPECT_EQ(value(lex, "bc"), "v<x");  // key position (10 - 8) mod 3
  EXPECT_EQ(value(lex, "d"), "");
  freelex(lex);
}

TEST_F(BinLex, EncipheredNeedsItsKey) {
  ASSERT_EQ(setlexkey(g, 2, "K7x"), 1);
  std::string n = write_small(1 | (2 << 4));
  sgh* other = getsgh();
  // A second session needs its own storage before it can load anything. No key is set in it, and
  // keys belong to a session, so slot 2 is empty here.
  ASSERT_TRUE(other && tallocate_storage(other) && pallocate_storage(other));
  lexicon* lex = nullptr;
  testing::internal::CaptureStderr();
  EXPECT_EQ(lexload(other, W(n).c_str(), &lex, 1, 1, ERR_LEXMEMORY), 0);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("key slot 2"), std::string::npos) << err;
  end_lexsession(other);
  sghfree(other);
}

TEST_F(BinLex, LinesWithoutSeparatorGiveEmptySet) {
  std::wstring t = text("e.lx", "no separator here\n/* comment < x\n");
  testing::internal::CaptureStdout();
  // No lexicon is passed, so the entries come from the text file. The first line has no separator
  // and the second is a comment, although it contains one; neither gives an entry.
  ASSERT_EQ(mklexfiles(g, 0, 0, 0, nullptr, t.c_str(), W(dir).c_str()), 1);
  testing::internal::GetCapturedStdout();
  // An empty set still gets its full headers, 13 and 8 bytes, so the loader can read it like any
  // other.
  EXPECT_EQ(slurp(dir + "e.lxw"), (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(slurp(dir + "e.lxv"), (Bytes{0, 0, 0, 0, 0, 0, 0, 0}));
  lexicon* lex = nullptr;
  ASSERT_EQ(load(dir + "e.lx", &lex, 0), 1);
  EXPECT_EQ(lex->ifile, nullptr);  // 0 entries: no index or value file opened
  EXPECT_EQ(lex->vfile, nullptr);
  EXPECT_EQ(value(lex, "x"), "<null>");
}

TEST_F(BinLex, SimpleTextFileSource) {
  std::wstring t = text("s.lx", "  casa <  n sg f  \nperro<n\n.* skipped < x\n");
  testing::internal::CaptureStdout();
  // Passing '<' as the separator selects the simple reading of the text file.
  ASSERT_EQ(mklexfiles(g, 0, '<', 0, nullptr, t.c_str(), W(dir).c_str()), 1);
  testing::internal::GetCapturedStdout();
  lexicon* lex = nullptr;
  ASSERT_EQ(load(dir + "s.lx", &lex, 1), 1);
  EXPECT_EQ(lex->count, 2);
  // Blanks before the key are part of it, while those before the separator are dropped. The value
  // loses its blanks at both ends.
  EXPECT_EQ(value(lex, "  casa"), "n sg f");
  EXPECT_EQ(value(lex, "perro"), "n");
  freelex(lex);
}

TEST_F(BinLex, HighCharactersKeepTheirLowByte) {
  lexicon* lex = nullptr;
  ASSERT_EQ(mkzerolex(g, L"hi", 4, &lex), 1);
  // dir and ext are filled in by hand because this lexicon was not read from a file; ext gives the
  // set its name "hi.lx".
  lex->dir = const_cast<st>(L"");
  lex->ext = const_cast<st>(L"lx");
  std::wstring key = L"a\x0141";  // 0x141 -> 0x41 'A'
  ASSERT_EQ(addentry(g, key.c_str(), L"v\x00e9", lex, 0), 1);
  testing::internal::CaptureStdout();
  ASSERT_EQ(mklexfiles(g, 0, 0, 0, lex, nullptr, W(dir).c_str()), 1);
  testing::internal::GetCapturedStdout();
  lexicon* b = nullptr;
  ASSERT_EQ(load(dir + "hi.lx", &b, 1), 1);
  // One byte is stored per character, so the key written with 0x141 is found as "aA", while 0xe9
  // fits in a byte and survives.
  EXPECT_EQ(value(b, "aA"), "v\xe9");
  freelex(b);
  freelex(lex);
}

TEST_F(BinLex, LexconsultModes) {
  std::string n = write_small(0);
  lexicon* lex = nullptr;
  testing::internal::CaptureStderr();
  EXPECT_EQ(lexconsult(g, W(n).c_str(), &lex, 3), 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Third argument must be 0, 1, or 2"), std::string::npos);
  EXPECT_TRUE(g->err & ERR_LEXICON);
  lexicon* none = nullptr;
  testing::internal::CaptureStderr();
  // Mode 1 works on a lexicon that is already there, so a null one is refused.
  EXPECT_EQ(lexconsult(g, W(n).c_str(), &none, 1), 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("*lex == nil"), std::string::npos);
  // Mode 0 loads the keys and leaves values null; mode 1 then reads the values into the same
  // lexicon.
  ASSERT_EQ(lexconsult(g, W(n).c_str(), &lex, 0), 1);
  EXPECT_EQ(lex->values, nullptr);
  ASSERT_EQ(lexconsult(g, W(n).c_str(), &lex, 1), 1);
  EXPECT_EQ(value(lex, "bc"), "v<x");
  freelex(lex);
}

// Damaged file sets are refused, naming the file; nothing reads past the
// file's end (run under ASan).
TEST_F(BinLex, DamagedFilesAreRefused) {
  // Each row names the file to damage by its letter, the edit to its bytes, and a text the error
  // must contain.
  struct Damage {
    const char* what;
    char letter;
    std::function<void(Bytes&)> edit;
    const char* message;
  };
  // The edits follow the golden layout. Byte 8 of the key file is the low byte of the count.
  // Setting byte 11 to 1 raises the key area from 7 to 263 bytes, far past the end. In the index,
  // byte 6 turns the second offset from 10 into 266. Cutting the index to 8 bytes leaves two
  // offsets for three entries.
  const Damage cases[] = {
      {"key file cut short", 'w', [](Bytes& b) { b.resize(16); }, "g.lxw is truncated"},
      {"key header cut short", 'w', [](Bytes& b) { b.resize(9); }, "g.lxw is truncated"},
      {"more keys than held", 'w', [](Bytes& b) { b[8] = 9; }, "g.lxw counts 9 entries"},
      {"fewer keys than counted", 'w', [](Bytes& b) { b[8] = 4; }, "g.lxw counts 4 entries but holds 3"},
      {"key area past end", 'w', [](Bytes& b) { b[11] = 1; }, "g.lxw is truncated"},
      {"value file cut short", 'v', [](Bytes& b) { b.resize(12); }, "g.lxv"},
      {"value count differs", 'v', [](Bytes& b) { b[3] = 2; }, "g.lxv"},
      {"index offset past end", 'i', [](Bytes& b) { b[6] = 1; }, "g.lxi: offset"},
      {"index cut short", 'i', [](Bytes& b) { b.resize(8); }, "g.lxi holds 2 offsets"},
  };
  for (const Damage& d : cases) {
    for (int whole : {0, 1}) {
      if (d.letter == 'i' && whole) continue;  // whole loads never read the index
      // The set is written anew each round, because the previous round left one of its files
      // damaged.
      std::string n = write_small(0);
      Bytes b = slurp(n + d.letter);
      d.edit(b);
      spit(n + d.letter, b);
      lexicon* lex = nullptr;
      // Error bits stay set until cleared, so without this a bit from an earlier round could
      // satisfy the check below.
      g->err = 0;
      testing::internal::CaptureStderr();
      EXPECT_EQ(load(n, &lex, whole), 0) << d.what;
      std::string err = testing::internal::GetCapturedStderr();
      EXPECT_NE(err.find(d.message), std::string::npos) << d.what << " whole " << whole << ": " << err;
      EXPECT_TRUE(g->err & ERR_LEXMEMORY) << d.what;
      // A refused load may still leave a partly filled lexicon behind, and the caller has to free
      // it.
      if (lex) freelex(lex);
    }
  }
}

TEST_F(BinLex, ValueWithoutEndMarkEndsAtEndOfFile) {
  std::wstring t = text("t.lx", "a<n\nbc<v<x\n");
  testing::internal::CaptureStdout();
  ASSERT_EQ(mklexfiles(g, 0, '<', 0, nullptr, t.c_str(), W(dir).c_str()), 1);
  testing::internal::GetCapturedStdout();
  Bytes b = slurp(dir + "t.lxv");
  // 8 header bytes, 2 for "n" and 4 for "v<x", each with its 0 byte.
  ASSERT_EQ(b.size(), 14u);
  b.pop_back();  // the last value loses its 0 byte
  // Lowers the stored length from 6 to 5 so that the header agrees with the shortened file;
  // otherwise the load would be refused as damaged.
  b[7] = 5;
  spit(dir + "t.lxv", b);
  lexicon* lex = nullptr;
  // A keys-only load is needed, since it makes each lookup read the value file.
  ASSERT_EQ(load(dir + "t.lx", &lex, 0), 1);
  EXPECT_EQ(value(lex, "bc"), "v<x");
  // Asked after "bc" on purpose: having run into the end of the file must not spoil later reads.
  EXPECT_EQ(value(lex, "a"), "n");
  freelex(lex);
}

TEST_F(BinLex, CryptlexAndDecryptlexRestoreTheText) {
  ASSERT_EQ(setlexkey(g, 0, "slot0-test-key"), 1);
  // The uneven blanks and the line with an empty key are there because the round trip has to give
  // back the text byte for byte.
  std::string body = "casa < n sg\n   < v\nperro<n\n";
  std::wstring t = text("c.lx", body);
  testing::internal::CaptureStdout();
  ASSERT_EQ(cryptlex(g, 0, t.c_str(), nullptr, W(dir).c_str()), 1);
  testing::internal::GetCapturedStdout();
  // The result is named "csv.lx", not after the source. The first byte is 1: enciphered, with slot
  // 0 adding nothing in the upper bits.
  EXPECT_EQ(slurp(dir + "csv.lxw")[0], 1);
  std::wstring out = W(dir + "back.lx");
  ASSERT_EQ(decryptlex(g, W(dir + "csv.lx").c_str(), out.c_str()), 1);
  auto b = slurp(dir + "back.lx");
  EXPECT_EQ(std::string(b.begin(), b.end()), body);
}

TEST_F(BinLex, FcopylexGivesOwnHandlesSharingKeys) {
  std::string n = write_small(0);
  lexicon* lex = nullptr;
  ASSERT_EQ(load(n, &lex, 0), 1);
  lexicon* c = nullptr;
  ASSERT_EQ(fcopylex(g, lex, &c), 1);
  EXPECT_NE(c, lex);
  EXPECT_EQ(c->keys, lex->keys);
  // Each lexicon has its own handle on the value file, so that one's reads do not move the other's
  // position. The keys are shared and belong to the original.
  EXPECT_NE(c->vfile, lex->vfile);
  EXPECT_EQ(value(c, "bc"), "v<x");
  // ffreelex gives up only what the copy owns. The lookup after it shows that the original still
  // works, and the original is then freed with freelex.
  EXPECT_EQ(ffreelex(c), 1);
  EXPECT_EQ(value(lex, "a"), "n");
  freelex(lex);
  lexicon* whole = nullptr;
  ASSERT_EQ(load(n, &whole, 1), 1);
  ASSERT_EQ(fcopylex(g, whole, &c), 1);
  // With the values in memory there is no file to open again, so the same pointer comes back. It
  // must be freed once only.
  EXPECT_EQ(c, whole);
  freelex(whole);
}

}  // namespace qx::test
