// The word log: buffering, flushing, the size cap and concurrent writers.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "session/wordlog.h"

namespace qx {
namespace {

// Each test gets a fresh directory and leaves the log switched off.
struct Wordlog : ::testing::Test {
  std::string dir;
  void SetUp() override {
    // mkdtemp fills in the X's in place, so the template is a local array and is then copied to
    // dir.
    char tmpl[] = "/tmp/qx_wordlog_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override {
    // The log's name and buffer outlast a single test, so it is switched off here, before its
    // directory goes; otherwise the next test would start with this one's log.
    WordlogName(nullptr, 0);
    std::string cmd = "rm -rf '" + dir + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
  }
  std::string path(const char* name) const { return dir + "/" + name; }
  // A missing file reads as empty text, so tests that care whether a file was created use exists.
  static std::string read(const std::string& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }
  static bool exists(const std::string& p) {
    struct stat sb;
    return ::stat(p.c_str(), &sb) == 0;
  }
};

TEST_F(Wordlog, BuffersThenAppendsPendingTextBeforeTheNewText) {
  std::string log = path("words.log");
  ASSERT_EQ(WordlogName(log.c_str(), 0), 0);
  std::string a(3000, 'a'), b(3000, 'b');
  WordlogWrite(a.data(), a.size());
  EXPECT_EQ(WordlogPending(), 3000u);
  // 3,000 bytes are below the 4,095 the buffer takes, so the file has not even been created.
  EXPECT_FALSE(exists(log));
  // 3,000 more would make 6,000, over the limit, so the pending text and then the new text go
  // straight to the file and nothing stays behind.
  WordlogWrite(b.data(), b.size());
  EXPECT_EQ(WordlogPending(), 0u);
  EXPECT_EQ(read(log), a + b);
  // Exactly 4,095 pending bytes still fit; a flush writes them.
  std::string c(kWordBufMax, 'c');
  WordlogWrite(c.data(), c.size());
  EXPECT_EQ(WordlogPending(), kWordBufMax);
  // A null pointer with length 0 is the request to flush.
  WordlogWrite(nullptr, 0);
  EXPECT_EQ(WordlogPending(), 0u);
  EXPECT_EQ(read(log), a + b + c);
}

TEST_F(Wordlog, FlushWithNothingPendingWritesNothing) {
  std::string log = path("empty.log");
  WordlogName(log.c_str(), 0);
  WordlogWrite(nullptr, 0);
  EXPECT_FALSE(exists(log));
}

TEST_F(Wordlog, CapDropsPendingTextOnceTheFileWouldPassIt) {
  std::string log = path("capped.log");
  {
    std::ofstream f(log, std::ios::binary);
    f << std::string(1048000, 'x');
  }
  // Under a cap of 1 the file may reach 1,048,500 bytes but not 1,049,000: the 1,000 bytes below
  // are dropped, the later 500 go in.
  WordlogName(log.c_str(), 1);
  std::string p(1000, 'p');
  WordlogWrite(p.data(), p.size());
  WordlogWrite(nullptr, 0);
  // Text refused by the cap is discarded, unlike text whose file cannot be opened, so it cannot
  // turn up in a later flush.
  EXPECT_EQ(WordlogPending(), 0u);
  EXPECT_EQ(read(log).size(), 1048000u);
  // Under the cap the text goes in.
  std::string q(500, 'q');
  WordlogWrite(q.data(), q.size());
  WordlogWrite(nullptr, 0);
  EXPECT_EQ(read(log).size(), 1048500u);
}

TEST_F(Wordlog, NullNameSwitchesTheLogOff) {
  std::string log = path("off.log");
  WordlogName(log.c_str(), 0);
  WordlogName(nullptr, 0);
  std::string w(5000, 'w');  // would be written at once if the log were on
  WordlogWrite(w.data(), w.size());
  WordlogWrite("x", 1);
  EXPECT_EQ(WordlogPending(), 0u);
  EXPECT_FALSE(exists(log));
}

TEST_F(Wordlog, UnopenableFileKeepsThePendingText) {
  std::string bad = path("no/such/dir/words.log");
  WordlogName(bad.c_str(), 0);
  WordlogWrite("abc", 3);
  WordlogWrite(nullptr, 0);
  // A failed flush keeps all three bytes for another try.
  EXPECT_EQ(WordlogPending(), 3u);
  // Renaming writes the pending words to the file they were meant for, or
  // (that one still unopenable) keeps them for the new file.
  std::string good = path("good.log");
  WordlogName(good.c_str(), 0);
  WordlogWrite(nullptr, 0);
  EXPECT_EQ(read(good), "abc");
}

TEST_F(Wordlog, RenamingWritesPendingWordsToTheOldFile) {
  std::string one = path("one.log"), two = path("two.log");
  WordlogName(one.c_str(), 0);
  WordlogWrite("first", 5);
  // Changing the name flushes first, so words stay with the log that was current when they were
  // written.
  WordlogName(two.c_str(), 0);
  WordlogWrite("second", 6);
  WordlogWrite(nullptr, 0);
  EXPECT_EQ(read(one), "first");
  EXPECT_EQ(read(two), "second");
}

TEST_F(Wordlog, OverlongNameIsRefusedNotCut) {
  std::string log = path("kept.log");
  WordlogName(log.c_str(), 0);
  std::string longname = dir + "/" + std::string(300, 'n');
  EXPECT_EQ(WordlogName(longname.c_str(), 0), 1);
  // A negative cap is refused as well, and neither refusal disturbs the name in force.
  EXPECT_EQ(WordlogName(log.c_str(), -1), 1);
  WordlogWrite("w", 1);
  WordlogWrite(nullptr, 0);
  EXPECT_EQ(read(log), "w");  // the earlier name stays in force
  // The name that cutting to 255 characters would give: the directory, one slash, and n's for the
  // rest.
  std::string cut = dir + "/" + std::string(255 - dir.size() - 1, 'n');
  EXPECT_FALSE(exists(cut));
}

TEST_F(Wordlog, ConcurrentWritersLoseNoLine) {
  std::string log = path("threads.log");
  WordlogName(log.c_str(), 0);
  // A constexpr constant can be used inside the lambda without being captured.
  constexpr int kLines = 3000;
  auto writer = [](char tag) {
    for (int i = 0; i < kLines; ++i) {
      std::string line = std::string(1, tag) + std::to_string(i) + "\n";
      // Each line is handed over in one call, so lines of the two writers may alternate but must
      // not mix. Each thread writes 16,890 bytes, so the buffer spills to the file many times
      // during the run.
      WordlogWrite(line.data(), line.size());
    }
  };
  std::thread t1(writer, 'a'), t2(writer, 'b');
  // Both writers must have finished before the flush, or lines written later would be missing from
  // the file.
  t1.join();
  t2.join();
  WordlogWrite(nullptr, 0);
  std::istringstream in(read(log));
  std::vector<int> seen_a(kLines), seen_b(kLines);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ASSERT_GE(line.size(), 2u) << "broken line " << n;
    int i = std::stoi(line.substr(1));
    ASSERT_TRUE(line[0] == 'a' || line[0] == 'b') << line;
    ASSERT_LT(i, kLines);
    // Picks the tally by the line's tag. A count of exactly 1 for each number rules out repeated
    // lines as well as lost ones, which the total of 6,000 alone would not.
    ++(line[0] == 'a' ? seen_a : seen_b)[i];
    ++n;
  }
  EXPECT_EQ(n, 2 * kLines);
  for (int i = 0; i < kLines; ++i) {
    EXPECT_EQ(seen_a[i], 1) << "a" << i;
    EXPECT_EQ(seen_b[i], 1) << "b" << i;
  }
}

}  // namespace
}  // namespace qx
