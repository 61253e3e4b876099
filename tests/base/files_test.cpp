// Files: the data search path over the lexicon path and ZJOPATH, whole-file
// readers and writers, name helpers, the line tools, running a command
// without a shell, and the exported helpers loaded from the shared library.
#include "base/files.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/atom.h"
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

// A session working in a fresh temporary directory; ZJOPATH is cleared and
// restored, the working directory too.
struct FileSession {
  sgh* g = getsgh();
  std::string dir, oldcwd;
  std::string oldpath;
  bool hadpath = false;
  FileSession() {
    // Both storages are set up before the atom table. These are EXPECT checks because a fatal
    // ASSERT returns from its function, which a constructor or destructor does not allow.
    EXPECT_EQ(tallocate_storage(g), 1);
    EXPECT_EQ(pallocate_storage(g), 1);
    EXPECT_EQ(init_atomtab(g), 1);
    g->nopath = 0;
    char buf[] = "/tmp/qxfilesXXXXXX";
    // mkdtemp replaces the trailing X's in place, so the template has to be a writable array and
    // not a string literal.
    dir = mkdtemp(buf);
    char cwd[PATH_MAX];
    oldcwd = getcwd(cwd, sizeof cwd);
    // Relative names in the tests, and fixed names such as sg.out and par.1.1, now land in the
    // temporary directory. The old directory was saved first because the destructor must return to
    // it.
    EXPECT_EQ(chdir(dir.c_str()), 0);
    // The value is copied before unsetenv, since the pointer from getenv need not survive a change
    // to the environment. hadpath tells an unset variable from one set to the empty string, so an
    // unset one is left unset at the end.
    if (const char* p = std::getenv("ZJOPATH")) {
      hadpath = true;
      oldpath = p;
    }
    unsetenv("ZJOPATH");
  }
  ~FileSession() {
    // The process leaves the temporary directory before it is deleted, so later tests do not start
    // in a directory that no longer exists.
    EXPECT_EQ(chdir(oldcwd.c_str()), 0);
    std::error_code ec;
    // The error_code overload reports failure without throwing, which matters because an exception
    // leaving a destructor ends the program.
    std::filesystem::remove_all(dir, ec);
    if (hadpath) setenv("ZJOPATH", oldpath.c_str(), 1);
    sghfree(g);
  }
  // Creates the parent directories first, so a test can write "esen/toks.lx" directly. The ASSERT
  // below leaves this helper but not the calling test, which goes on. An existing file is
  // replaced.
  static void write(const std::string& name, const std::string& bytes) {
    size_t slash = name.rfind('/');
    std::error_code ec;
    if (slash != std::string::npos) std::filesystem::create_directories(name.substr(0, slash), ec);
    FILE* f = std::fopen(name.c_str(), "wb");
    ASSERT_NE(f, nullptr) << name;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  static std::string read(const std::string& name) {
    std::string s;
    // A file that cannot be opened gives the empty string, the same as an empty file; tests that
    // care about existence use access instead.
    if (FILE* f = std::fopen(name.c_str(), "rb")) {
      int c;
      while ((c = std::getc(f)) != EOF) s.push_back(static_cast<char>(c));
      std::fclose(f);
    }
    return s;
  }
  // What sgopen finds for a name: the file's contents, or "(none)".
  std::string found(const wchar_t* name) {
    FILE* f = sgopen(g, name, "r");
    if (!f) return "(none)";
    std::string s;
    // An int holds the result so that a byte of 0xFF stays distinct from EOF.
    int c;
    while ((c = std::getc(f)) != EOF) s.push_back(static_cast<char>(c));
    std::fclose(f);
    return s;
  }
};

// Meant for ASCII text: each char is converted by value, and where char is signed a byte of 0x80
// or more would not become its code point.
std::wstring W(const std::string& s) { return std::wstring(s.begin(), s.end()); }

}  // namespace

// The two copies differ in content, so the text returned tells which one was opened. With the flag
// set, the copy under ZJOPATH stays hidden even when no plain file exists.
TEST(Files, NoPathFlagOpensPlainNamesOnly) {
  FileSession s;
  s.write("data/lexicons/es.lx", "far");
  setenv("ZJOPATH", (s.dir + "/data").c_str(), 1);
  s.g->nopath = 1;
  EXPECT_EQ(s.found(L"lexicons/es.lx"), "(none)");
  s.write("lexicons/es.lx", "near");
  EXPECT_EQ(s.found(L"lexicons/es.lx"), "near");
  s.g->nopath = 0;
  EXPECT_EQ(s.found(L"lexicons/es.lx"), "far");  // now the path is searched first
}

TEST(Files, LexiconPathBeforePlainName) {
  FileSession s;
  // The field borrows a string literal, so each test that sets it puts it back to null before the
  // session is freed.
  s.g->lexpath = const_cast<wchar_t*>(L"esen;");
  s.write("toks.lx", "plain");
  EXPECT_EQ(s.found(L"toks.lx"), "plain");  // the search fails, the plain name opens
  s.write("esen/toks.lx", "pair");
  EXPECT_EQ(s.found(L"toks.lx"), "pair");
  // The lexicon path wins over ZJOPATH.
  s.write("z/toks.lx", "zjo");
  setenv("ZJOPATH", "z", 1);
  EXPECT_EQ(s.found(L"toks.lx"), "pair");
  // The plain toks.lx still exists here, so getting "zjo" also shows that ZJOPATH comes before the
  // plain name.
  s.g->lexpath = nullptr;
  EXPECT_EQ(s.found(L"toks.lx"), "zjo");
  s.g->lexpath = nullptr;
}

TEST(Files, PathElementsInOrder) {
  FileSession s;
  // The empty element between the colons does not stand for the current directory: once b/x exists
  // it is found ahead of the plain x, which would otherwise have matched first.
  setenv("ZJOPATH", "a::b", 1);
  s.write("x", "plain");
  EXPECT_EQ(s.found(L"x"), "plain");
  s.write("b/x", "b");
  EXPECT_EQ(s.found(L"x"), "b");
  s.write("a/x", "a");
  EXPECT_EQ(s.found(L"x"), "a");
  setenv("ZJOPATH", "b;a", 1);  // either separator
  EXPECT_EQ(s.found(L"x"), "b");
  s.write("a/sub/y", "a-sub");  // a name with a directory is still searched
  EXPECT_EQ(s.found(L"sub/y"), "a-sub");
}

TEST(Files, WriteModeNeverSearches) {
  FileSession s;
  s.g->lexpath = const_cast<wchar_t*>(L"esen;");
  s.write("esen/out.txt", "keep");
  // Had the lexicon path been searched, mode "w" would have truncated esen/out.txt. Its unchanged
  // content shows that the plain name was opened.
  FILE* f = sgopen(s.g, L"out.txt", "w");
  ASSERT_NE(f, nullptr);
  std::fputs("new", f);
  std::fclose(f);
  EXPECT_EQ(s.read("esen/out.txt"), "keep");
  EXPECT_EQ(s.read("out.txt"), "new");
  EXPECT_EQ(sgopenable(s.g, L"out.txt", "r"), 1);
  EXPECT_EQ(sgopenable(s.g, L"missing", "r"), 0);
  s.g->lexpath = nullptr;
}

TEST(Files, OpenFailureMessages) {
  FileSession s;
  // A non-null start value makes the null check below meaningful: the failed open itself must
  // store null.
  FILE* f = reinterpret_cast<FILE*>(1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(msgopen(s.g, L"no/such/file", "r", &f, "tester"), 0);
  EXPECT_EQ(f, nullptr);
  // One capture spans both calls, so their messages are compared together and in order. A null
  // name is reported as the word NULL.
  EXPECT_EQ(smsgopen(s.g, nullptr, "r", &f, "tester", 1), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "*** tester: Cannot open file no/such/file.\n*** tester: Cannot open file NULL.\n");
  EXPECT_EQ(sfopen(s.g, nullptr, "r"), nullptr);
}

TEST(Files, WholeFileReaders) {
  FileSession s;
  // An unterminated last line is counted by filebylns as if it had its newline: "ab\ncd" is 5
  // bytes on disk but counts as 6 bytes in 2 lines. By the same rule an empty file counts as one
  // empty line of 1 byte, while sg_filebytes reports the plain size, 0.
  struct {
    const char* bytes;
    long size, bylns_bytes, bylns_lines;
    std::vector<std::wstring> lines;
  } cases[] = {
      {"", 0, 1, 1, {L""}},
      {"ab\ncd", 5, 6, 2, {L"ab", L"cd"}},
      {"ab\n", 3, 3, 1, {L"ab"}},
      {"\n\n", 2, 2, 2, {L"", L""}},
  };
  for (auto& c : cases) {
    s.write("f", c.bytes);
    std::string what = testing::PrintToString(std::string(c.bytes));
    EXPECT_EQ(sg_filebytes(s.g, L"f"), c.size) << what;
    // Starting from -1 exposes a call that returns 1 without setting its outputs.
    long b = -1, l = -1;
    ASSERT_EQ(filebylns(s.g, L"f", &b, &l), 1);
    EXPECT_EQ(b, c.bylns_bytes) << what;
    EXPECT_EQ(l, c.bylns_lines) << what;
    wchar_t* text = nullptr;
    ASSERT_EQ(sg_file_st(s.g, L"f", &text), 1);
    EXPECT_EQ(std::wstring(text), W(c.bytes)) << what;
    safefree(text);
    wchar_t** ar = nullptr;
    int n = -1;
    ASSERT_EQ(sg_file_ar(s.g, L"f", &ar, &n), 1);
    ASSERT_EQ(n, static_cast<int>(c.lines.size())) << what;
    for (int i = 0; i < n; ++i) EXPECT_EQ(std::wstring(ar[i]), c.lines[static_cast<size_t>(i)]) << what;
    EXPECT_STREQ(ar[n], L"") << what;  // the closing empty line
    // The line texts are released through the first element, which must be read before the array
    // that holds it is freed.
    safefree(ar[0]);
    safefree(ar);
  }
  wchar_t* text = reinterpret_cast<wchar_t*>(1);
  EXPECT_EQ(sg_file_st(s.g, L"missing", &text), 0);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(sg_filebytes(s.g, nullptr), 0);
  long b, l;
  EXPECT_EQ(filebylns(s.g, nullptr, &b, &l), 0);
}

// The whole text of t written as st_file writes it.
int text_file(sgh* g, cst t, cst name) { return sg_stn_file(g, t, static_cast<long>(std::wcslen(t)), name); }

TEST(Files, BytesAreCodePoints) {
  FileSession s;
  std::string all;
  // Zero is left out because it would end the text early. Byte c therefore stands at index c - 1,
  // and 0xFF has to arrive as a character, neither taken for the end of the file nor
  // sign-extended.
  for (int c = 1; c < 256; ++c) all.push_back(static_cast<char>(c));
  s.write("bytes", all);
  wchar_t* text;
  ASSERT_EQ(sg_file_st(s.g, L"bytes", &text), 1);
  for (int c = 1; c < 256; ++c) EXPECT_EQ(text[c - 1], static_cast<wchar_t>(c));
  safefree(text);
  // Text is written as ISO-8859-1: the euro sign as 0x80, a right single
  // quote as its mapped code or "?", never as its low byte 0x19.
  ASSERT_EQ(text_file(s.g, L"\u20ac\u00e9x\u2019\u0141", L"out"), 1);
  // Five characters give five bytes: 0x80, 0xE9, x, the quote's byte, and "?" for U+0141, which
  // has no code here. The escape \xe9 ends before the x because x is not a hexadecimal digit.
  EXPECT_EQ(s.read("out"), std::string("\x80\xe9x") + kIsoQuote + "?");
  ASSERT_EQ(sg_stn_file(s.g, L"abcdef", 3, L"out3"), 1);
  EXPECT_EQ(s.read("out3"), "abc");
  testing::internal::CaptureStdout();
  // A null name and an empty name both select standard output. Nothing is added between or after
  // the texts, hence "abc!".
  sg_stn_file(s.g, L"abcdef", 3, nullptr);
  text_file(s.g, L"!", L"");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "abc!");
  EXPECT_EQ(text_file(s.g, L"x", L"no/such/dir/f"), 0);
}

TEST(Files, LinesAndExtracts) {
  FileSession s;
  s.write("five", "l1\nl2\nl3\nl4\nl5\n");
  st* ar;
  // The 15 bytes allowed cover the whole file, so here the limit of 2 lines ends the reading, and
  // the slot after them is an empty string.
  ASSERT_EQ(readstar(s.g, L"five", 2, 15, &ar), 1);
  EXPECT_STREQ(ar[0], L"l1");
  EXPECT_STREQ(ar[1], L"l2");
  EXPECT_STREQ(ar[2], L"");
  safefree(ar[0]);
  safefree(ar);
  // Nine bytes hold three lines of three bytes each, "l1\n" to "l3\n". The last of the eight slots
  // still reads as an empty string, not a null pointer.
  ASSERT_EQ(readstar(s.g, L"five", 8, 9, &ar), 1);  // more lines wanted than read
  EXPECT_STREQ(ar[2], L"l3");
  EXPECT_STREQ(ar[7], L"");
  safefree(ar[0]);
  safefree(ar);

  // Lines are numbered from 1 and both ends are included, so 2 to 3 copies two lines.
  ASSERT_EQ(flextract(s.g, 2, 3, L"five", L"part"), 1);
  EXPECT_EQ(s.read("part"), "l2\nl3\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(flextract(s.g, 1, 1, L"nothere", L"part"), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "*** flextract: Cannot open file nothere.\n");

  FILE* f = std::fopen("five", "r");
  // Four elements are just enough for "l1\n" and its terminator. With n = 2 the next read has room
  // for one character and stops in the middle of a line.
  wchar_t buf[4];
  EXPECT_STREQ(f_getws(buf, 4, f), L"l1\n");
  EXPECT_STREQ(f_getws(buf, 2, f), L"l");  // at most n - 1 bytes
  std::fclose(f);
  f = std::fopen("five", "r");
  wchar_t big[100];
  int n = 0;
  while (f_getws(big, 100, f)) ++n;
  EXPECT_EQ(n, 5);
  EXPECT_EQ(f_getws(big, 100, f), nullptr);
  std::fclose(f);
}

TEST(Files, NameHelpers) {
  FileSession s;
  struct {
    // The directory keeps its closing separator, slash or backslash. The base ends at the first
    // dot after it, so "name.tar.gz" has extension "tar.gz", while the dot in "d.x/file" belongs
    // to the directory and leaves the extension empty.
    const wchar_t *name, *dir, *base, *ext;
  } split[] = {
      {L"dir/sub/name.tar.gz", L"dir/sub/", L"name", L"tar.gz"},
      {L"name", L"", L"name", L""},
      {L"C:\\x\\a.b", L"C:\\x\\", L"a", L"b"},
      {L"d.x/file", L"d.x/", L"file", L""},
      {L"", L"", L"", L""},
  };
  for (auto& c : split) {
    st d, b, e;
    ASSERT_EQ(flnmsplit(s.g, c.name, &d, &b, &e), 1);
    EXPECT_STREQ(d, c.dir);
    EXPECT_STREQ(b, c.base);
    EXPECT_STREQ(e, c.ext);
  }
  struct {
    // Dots become blanks and missing parts are filled in: a lone name gets "fl" and "a", a name
    // with one extension gets just the "a".
    const char *in, *out;
  } vm[] = {{"prof.lx", "prof lx a"}, {"prof", "prof fl a"}, {"a.b.c", "a b c"}};
  for (auto& c : vm) EXPECT_STREQ(mkvmfile(&s.g->scratch, c.in), c.out);
  EXPECT_STREQ(mkpfile(s.g, 3, 12), L"par.3.12");
}

TEST(Files, LexiconSizing) {
  FileSession s;
  struct {
    const char* text;
    long key, val, entries;
  } cases[] = {
      {"ab|cd\n", 505, 507, 201},
      {"/* one\n/* two\n", 500, 501, 200},
      {"", 500, 501, 200},
      {"ab  |x\n", 505, 501 + 3 + 4, 201},  // value counted from two bytes after the key
      {"key\n", 506, 504, 201},
      {"k|v\n more\n", 504, 501 + 3 + 2 + 5 + 2, 201},
      {"k|v\n ~x~\n", 504, 501 + 3 + 2 + 4 + 2 + (kSpanishSource ? 50 : 0), 201},
  };
  for (auto& c : cases) {
    s.write("lex", c.text);
    long k = -1, v = -1, e = -1;
    ASSERT_EQ(lfilebytes(s.g, L"lex", '|', &k, &v, &e), 1);
    std::string what = testing::PrintToString(std::string(c.text));
    EXPECT_EQ(k, c.key) << what;
    EXPECT_EQ(v, c.val) << what;
    EXPECT_EQ(e, c.entries) << what;
  }
  long k, v, e;
  EXPECT_EQ(lfilebytes(s.g, L"missing", '|', &k, &v, &e), 0);
}

TEST(Files, AtomFile) {
  FileSession s;
  // Four words but three new atoms, since zorp occurs twice. Numbers follow the order of first
  // appearance, so quux gets before + 2. Runs of blanks and tabs both separate words.
  s.write("x.atm", "zorp  blip\nzorp\tquux\n");
  int before = s.g->atcount;
  ASSERT_EQ(file_atoms(s.g, L"x.atm"), 1);
  EXPECT_EQ(s.g->atcount, before + 3);
  int n;
  EXPECT_EQ(lookat(s.g, L"quux", &n), 1);
  EXPECT_EQ(n, before + 2);
  EXPECT_EQ(file_atoms(s.g, L"none.atm"), 0);
}

// Names with blanks and shell characters are plain names: nothing is
// handed to a command interpreter.
TEST(Files, CopyAndCommandsTakeNamesLiterally) {
  FileSession s;
  s.write("src file", "payload");
  // A shell would split this name at the semicolon and run the part in parentheses, creating the
  // file pwned, whose absence is checked further down.
  ASSERT_EQ(cpfile(s.g, L"src file", L"a b;$(touch pwned).txt"), 1);
  EXPECT_EQ(s.read("a b;$(touch pwned).txt"), "payload");
  EXPECT_EQ(cpfile(s.g, L"missing", L"t"), 0);
  // A target that cannot be written is a failed copy, not a success.
  EXPECT_EQ(cpfile(s.g, L"src file", L"no such dir/t"), 0);

  EXPECT_EQ(Syscall(s.g, L"true"), 0);
  EXPECT_EQ(Syscall(s.g, L"false"), 1);
  // The command is split at blanks alone, so touch receives four arguments and creates four files
  // with these literal names.
  EXPECT_EQ(Syscall(s.g, L"touch x;touch $HOME `id` |y"), 0);
  for (const char* name : {"x;touch", "$HOME", "`id`", "|y"}) EXPECT_EQ(access(name, F_OK), 0) << name;
  EXPECT_NE(access("pwned", F_OK), 0);
  EXPECT_NE(access("y", F_OK), 0);
  // A program that cannot be started may be reported by the launch itself, as -1, or by the exit
  // status 127 of a child that failed to run it.
  int st = Syscall(s.g, L"no-such-program-qx");
  EXPECT_TRUE(st == -1 || st == 127) << st;
  EXPECT_EQ(Syscall(s.g, L"   "), -1);
}

TEST(Files, ParseOutputSplitByEvaluation) {
  FileSession s;
  const std::string rule(59, '-');
  s.write("par.9.9", "stale");
  // Consecutive analyses with the same evaluation form a group, and par.G.N holds the Nth of group
  // G. The text after 1.5 in the first heading must not set it apart from the next two. The lone
  // analysis with evaluation 2 gets no file and uses up no group number, so evaluation 3 becomes
  // group 2.
  s.write("sg.out",
          "Parse of: x\nsecond header line\n\n"
          "Syntactic analysis no. 1  Evaluation = 1.5... (best)\nA1\n" +
              rule +
              "\n"
              "Syntactic analysis no. 2  Evaluation = 1.5\nA2\n" +
              rule +
              "\n"
              "Syntactic analysis no. 3  Evaluation = 1.5\nA3\n" +
              rule +
              "\n"
              "Syntactic analysis no. 4  Evaluation = 2\nA4\n" +
              rule +
              "\n"
              "Syntactic analysis no. 5  Evaluation = 3\nA5 without a rule\n"
              "Syntactic analysis no. 6  Evaluation = 3\nA6\n" +
              rule + "\ntrailer\n");
  ASSERT_EQ(parsim(s.g), 1);
  EXPECT_NE(access("par.9.9", F_OK), 0);  // left over from an earlier run
  // Each output repeats the header lines, then the evaluation without the analysis number.
  const std::string head = "Parse of: x\nsecond header line\n\nEvaluation = ";
  EXPECT_EQ(s.read("par.1.1"), head + "1.5\nA1\n" + rule + "\n");
  EXPECT_EQ(s.read("par.1.2"), head + "1.5\nA2\n" + rule + "\n");
  EXPECT_EQ(s.read("par.1.3"), head + "1.5\nA3\n" + rule + "\n");
  // With no rule to close it, A5 ends where the next analysis heading begins. In the last file the
  // rule ends the copy, so "trailer" is left out.
  EXPECT_EQ(s.read("par.2.1"), head + "3\nA5 without a rule\n");
  EXPECT_EQ(s.read("par.2.2"), head + "3\nA6\n" + rule + "\n");
  EXPECT_NE(access("par.1.4", F_OK), 0);
  EXPECT_NE(access("par.3.1", F_OK), 0);
  std::remove("sg.out");
  testing::internal::CaptureStderr();
  EXPECT_EQ(parsim(s.g), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "*** parsim: Cannot open file sg.out.\n");
}

// The exported helpers, called the way a host calls them: through the
// shared library of this variant.
TEST(Files, ExportedHelpersFromTheSharedLibrary) {
  FileSession s;
  char exe[PATH_MAX];
  // readlink does not terminate its result, so one byte is kept back for the zero stored below.
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  ASSERT_GT(n, 0);
  exe[n] = 0;
  std::string lib = exe;
  // The library is looked for one directory above the test program, under the name that matches
  // the language pair this test was built for.
  lib = lib.substr(0, lib.rfind('/')) + (kSpanishSource ? "/../libQXesen.so" : "/../libQXenes.so");
  // RTLD_NOW makes an unresolved symbol fail here and not at a later call; RTLD_LOCAL keeps the
  // library's symbols from being used to resolve those of libraries loaded afterwards.
  void* h = dlopen(lib.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(h, nullptr) << dlerror();
  auto fb = reinterpret_cast<long (*)(void*, const wchar_t*)>(dlsym(h, "filebytes"));
  auto fst = reinterpret_cast<int (*)(void*, const wchar_t*, wchar_t**)>(dlsym(h, "file_st"));
  auto far = reinterpret_cast<int (*)(void*, const wchar_t*, wchar_t***, int*)>(dlsym(h, "file_ar"));
  auto stf = reinterpret_cast<int (*)(void*, const wchar_t*, const wchar_t*)>(dlsym(h, "st_file"));
  auto stnf = reinterpret_cast<int (*)(void*, const wchar_t*, long, const wchar_t*)>(dlsym(h, "stn_file"));
  auto sw = reinterpret_cast<wchar_t* (*)(void*, const char*)>(dlsym(h, "str_wst"));
  auto ws = reinterpret_cast<char* (*)(void*, const wchar_t*)>(dlsym(h, "wst_str"));
  ASSERT_TRUE(fb && fst && far && stf && stnf && sw && ws);

  ASSERT_EQ(stf(s.g, L"one\ntwo\u00e9", L"host.txt"), 1);
  // Three letters, a newline, three letters and one byte for U+00E9 make 8; in UTF-8 it would be
  // 9.
  EXPECT_EQ(fb(s.g, L"host.txt"), 8);
  wchar_t* text;
  ASSERT_EQ(fst(s.g, L"host.txt", &text), 1);
  EXPECT_STREQ(text, L"one\ntwo\u00e9");
  // A host has just the C library's free to release what these helpers return, so the test uses it
  // in place of safefree.
  std::free(text);
  wchar_t** lines;
  int count;
  ASSERT_EQ(far(s.g, L"host.txt", &lines, &count), 1);
  EXPECT_EQ(count, 2);
  EXPECT_STREQ(lines[1], L"two\u00e9");
  std::free(lines[0]);
  std::free(lines);
  ASSERT_EQ(stnf(s.g, L"abcdef", 3, L"three"), 1);
  EXPECT_EQ(s.read("three"), "abc");
  EXPECT_EQ(fb(s.g, L"missing"), 0);

  wchar_t* w = sw(s.g, "caf\xe9");
  EXPECT_STREQ(w, L"caf\u00e9");
  // Four characters and the terminator take 5 elements, the last ones handed out. The string
  // belongs to the session and is not freed on its own.
  EXPECT_EQ(w, s.g->stStorage.free - 5);  // in the session's string storage
  EXPECT_EQ(sw(s.g, nullptr), nullptr);
  char* b = ws(s.g, L"\u20acx\u2019");
  EXPECT_EQ(std::string(b), std::string("\x80x") + kIsoQuote);
  EXPECT_EQ(ws(s.g, nullptr), nullptr);
  dlclose(h);
}
