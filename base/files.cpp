// Files and the data search path: opening along the lexicon path or
// ZJOPATH, whole-file readers and writers, line tools, file-name helpers,
// and running a developer command without a shell.
#include "base/files.h"

#include <dirent.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "base/atom.h"
#include "base/latin1.h"
#include "base/region.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "base/wstr.h"

// Turns file names into byte streams and offers whole-file readers, line tools, copies and name
// splitting around them, plus a way to run one child process. Input names mostly pass through
// sgopen, which tries each directory of the search path and then the plain name; sfopen tries just
// the plain name. Readers widen bytes one to one, so text positions equal byte positions. Strings
// made for the caller go either into a region or into safemalloc blocks. parsim reads its input
// twice, first to name the groups and then to write them.
extern char** environ;

namespace qx {

namespace {

inline bool isws(int c) { return c == ' ' || (c >= 9 && c <= 13); }
inline bool issep(wchar_t c) { return c == L';' || c == L':'; }

FILE* open_narrow(const std::wstring& name, cstr mode) { return std::fopen(to_latin1(name.c_str()).c_str(), mode); }

// The search path in force: the lexicon path, else ZJOPATH, else none.
std::wstring search_path(sgh* g) {
  // An empty lexicon path counts as unset, so ZJOPATH still gets its turn.
  if (g->lexpath && *g->lexpath) return g->lexpath;
  std::wstring p;
  // Bytes pass through unsigned char so that one above 127 widens to 128-255 and not to a negative
  // value.
  if (const char* e = std::getenv("ZJOPATH"))
    for (; *e; ++e) p.push_back(static_cast<unsigned char>(*e));
  return p;
}

// Every byte of a stream, or false when memory runs out.
bool read_all(FILE* f, std::vector<unsigned char>& out) {
  unsigned char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
  return true;
}

int write_iso(FILE* f, cst text, size_t n) {
  for (size_t i = 0; i < n; ++i) std::fputc(isobyte(text[i]), f);
  return 1;
}

// A new terminated wide string in a region.
st region_st(WRegion* r, const std::wstring& s) {
  // rterm is given the position where the string began, so it has to be noted before radd adds
  // characters.
  wchar_t* start = r->free;
  for (wchar_t c : s) radd(r, c);
  return rterm(r, start);
}

}  // namespace

// ---- Opening ----

FILE* sfopen(sgh* g, cst name, cstr mode) {
  if (!name) return nullptr;
  return std::fopen(to_latin1(name).c_str(), mode);
}

FILE* sgopen(sgh* g, cst name, cstr mode) {
  if (!name) return nullptr;
  std::wstring path = search_path(g);
  // Just the first mode letter is tested. A file to be written goes where its name says and is not
  // sought along the path; a set nopath or an empty path also leaves just the plain name.
  if (mode[0] == 'w' || g->nopath || path.empty()) return sfopen(g, name, mode);
  size_t i = 0;
  // With the path "a;b:c" and the name "x" this tries "a/x", "b/x" and "c/x" in turn, and the
  // first that opens wins.
  while (i < path.size()) {
    size_t j = i;
    while (j < path.size() && !issep(path[j])) ++j;
    std::wstring cand = path.substr(i, j - i) + L"/" + name;
    if (FILE* f = open_narrow(cand, mode)) return f;
    // Steps over the separator; at the end of the path j is already the size, which ends the loop.
    i = j < path.size() ? j + 1 : j;
  }
  return sfopen(g, name, mode);
}

// The test is a real open, so a mode starting with "w" creates the file or empties an existing
// one.
int sgopenable(sgh* g, cst name, cstr mode) {
  FILE* f = sgopen(g, name, mode);
  if (!f) return 0;
  std::fclose(f);
  return 1;
}

int smsgopen(sgh* g, cst name, cstr mode, FILE** out, cstr caller, int search) {
  *out = search ? sgopen(g, name, mode) : sfopen(g, name, mode);
  if (*out) return 1;
  std::fprintf(stderr, "*** %s: Cannot open file %s.\n", caller, name ? to_latin1(name).c_str() : "NULL");
  return 0;
}

int msgopen(sgh* g, cst name, cstr mode, FILE** out, cstr caller) { return smsgopen(g, name, mode, out, caller, 0); }

// ---- Whole files ----

int filebylns(sgh* g, cst name, long* bytes, long* lines) {
  *bytes = *lines = 0;
  FILE* f = name ? sgopen(g, name, "rb") : nullptr;
  if (!f) return 0;
  int c, last = '\n';
  bool any = false;
  while ((c = std::getc(f)) != EOF) {
    ++*bytes;
    if (c == '\n') ++*lines;
    last = c;
    any = true;
  }
  std::fclose(f);
  // An unfinished last line counts as if its newline were there: "ab\nc" has 4 bytes and 1 newline
  // but gives 5 and 2. An empty file gives 1 and 1, which needs the flag because last starts as a
  // newline. The figures fit readstar's n and k.
  if (!any || last != '\n') {
    ++*lines;
    ++*bytes;
  }
  return 1;
}

int readstar(sgh* g, cst name, int k, long n, st** out) {
  *out = nullptr;
  if (n < 0 || k < 0) return 0;
  FILE* f = name ? sgopen(g, name, "rb") : nullptr;
  if (!f) return 0;
  // Each block gets one unit more than asked for: room for the terminator and the closing pointer,
  // and no request for zero bytes.
  auto* bytes = static_cast<unsigned char*>(safemalloc(static_cast<size_t>(n) + 1));
  auto* buf = static_cast<wchar_t*>(safemalloc((static_cast<size_t>(n) + 1) * sizeof(wchar_t)));
  auto** ar = static_cast<st*>(safemalloc((static_cast<size_t>(k) + 1) * sizeof(st)));
  if (!bytes || !buf || !ar) {
    std::fclose(f);
    safefree(bytes);
    safefree(buf);
    safefree(ar);
    return 0;
  }
  size_t got = std::fread(bytes, 1, static_cast<size_t>(n), f);
  std::fclose(f);
  for (size_t i = 0; i < got; ++i) buf[i] = bytes[i];
  buf[got] = 0;
  safefree(bytes);
  wchar_t* p = buf;
  // Cuts the lines in place. With "ab\nc" and k = 2 the pointers go to "ab" and "c"; when the text
  // has fewer than k lines, p stays on the terminator and the remaining pointers are empty
  // strings.
  for (int i = 0; i < k; ++i) {
    ar[i] = p;
    while (*p && *p != L'\n') ++p;
    if (*p == L'\n') *p++ = 0;
  }
  // The closing empty line; with k = 0 the buffer itself, so that the
  // caller's safefree of the first pointer still frees it.
  if (k == 0) buf[0] = 0;
  ar[k] = k == 0 ? buf : buf + got;
  *out = ar;
  return 1;
}

st f_getws(st buf, int n, FILE* f) {
  if (n < 1) return nullptr;
  int i = 0, c = 0;
  while (i < n - 1 && (c = std::getc(f)) != EOF) {
    buf[i++] = static_cast<unsigned char>(c);
    if (c == '\n') break;
  }
  // End of file gives null only when nothing was read; a last line without newline is still handed
  // out. With n = 1 nothing is read and the result is the empty string.
  if (i == 0 && n > 1 && c == EOF) return nullptr;
  buf[i] = 0;
  return buf;
}

int f_putws(cst s, FILE* f) { return write_iso(f, s, std::wcslen(s)); }

int file_atoms(sgh* g, cst name) {
  FILE* f = sgopen(g, name, "rb");
  if (!f) return 0;
  std::wstring w;
  int c;
  // The end of file runs through the loop body once too, so that a word touching it still becomes
  // an atom.
  do {
    c = std::getc(f);
    if (c != EOF && !isws(c)) {
      w.push_back(static_cast<unsigned char>(c));
    } else if (!w.empty()) {
      adatom(g, w.c_str());
      w.clear();
    }
  } while (c != EOF);
  std::fclose(f);
  return 1;
}

// ---- File names and tools ----

int flnmsplit(sgh* g, cst name, st* dir, st* base, st* ext) {
  std::wstring s = name ? name : L"";
  size_t cut = s.find_last_of(L":\\/");
  size_t b = cut == std::wstring::npos ? 0 : cut + 1;
  // The search starts after the last separator, so dots in directory names do not count.
  // "a.d/b.c.txt" has b = 4 and dot = 5, giving "a.d/", "b" and "c.txt".
  size_t dot = s.find(L'.', b);
  *dir = region_st(&g->PstStorage, s.substr(0, b));
  *base = region_st(&g->PstStorage, s.substr(b, dot == std::wstring::npos ? std::wstring::npos : dot - b));
  *ext = region_st(&g->PstStorage, dot == std::wstring::npos ? std::wstring() : s.substr(dot + 1));
  return 1;
}

// Sizes a text lexicon needs before it is loaded; see the loader for how
// the three figures are used.
int lfilebytes(sgh* g, cst name, char sep, long* keych, long* valch, long* entries) {
  *keych = *valch = *entries = 0;
  FILE* f = sgopen(g, name, "rb");
  if (!f) return 0;
  std::vector<char> line(100000);
  while (std::fgets(line.data(), static_cast<int>(line.size()), f)) {
    const char* l = line.data();
    size_t len = std::strlen(l);
    if (l[0] == 0 || (l[0] == '/' && l[1] == '*')) continue;
    size_t body = len;  // bytes before the newline
    if (body > 0 && l[body - 1] == '\n') --body;
    // A line that starts with neither a blank nor the separator opens a new entry; other lines
    // continue a value.
    if (!isws(static_cast<unsigned char>(l[0])) && l[0] != sep) {
      ++*entries;
      size_t k = 0;
      while (k < body && l[k] != sep) ++k;
      size_t c = k;  // one past the key's last non-blank byte
      while (c > 1 && isws(static_cast<unsigned char>(l[c - 1]))) --c;
      *keych += static_cast<long>(c) + 3;
      // With sep '<' the line "cat < n" and its newline have len = 8, k = 4 and c = 3: the key
      // adds 6 and the value 3 + (8 - 4) = 7. The separator is counted with the value, so the
      // figure errs upward.
      if (c < body) {
        size_t from = c + 1;
        *valch += 3 + static_cast<long>(from < len ? len - from : 0);
      } else {
        *valch += 3;
      }
    } else {
      // Stays 0 unless QX_SRC_ES is defined; then each tilde reserves 25 more characters, so 10
      // bytes with 2 tildes add 10 + 50 + 2 = 62.
      long tildes = 0;
#ifdef QX_SRC_ES
      for (size_t i = 0; i < body; ++i)
        if (l[i] == '~') ++tildes;
#endif
      *valch += static_cast<long>(body) + 25 * tildes + 2;
    }
  }
  std::fclose(f);
  *keych += 500;
  *valch += 501;
  *entries += 200;
  return 1;
}

int flextract(sgh* g, long first, long last, cst in, cst out) {
  FILE *fi, *fo;
  if (!msgopen(g, in, "r", &fi, "flextract")) return 0;
  // The input is opened first, so a missing one does not leave the output emptied.
  if (!msgopen(g, out, "w", &fo, "flextract")) {
    std::fclose(fi);
    return 0;
  }
  std::vector<wchar_t> buf(100001);
  // Reading stops right after line last. A line counts as one up to 99,999 bytes with its newline;
  // a longer one comes in pieces that are counted separately.
  for (long n = 1; n <= last && f_getws(buf.data(), 100000, fi); ++n)
    if (n >= first) f_putws(buf.data(), fo);
  std::fclose(fi);
  std::fclose(fo);
  return 1;
}

int cpfile(sgh* g, cst from, cst to) {
  FILE* fi = sfopen(g, from, "rb");
  if (!fi) return 0;
  FILE* fo = sfopen(g, to, "wb");
  if (!fo) {
    std::fclose(fi);
    return 0;  // a copy that wrote nothing is no copy
  }
  unsigned char buf[65536];
  size_t n;
  bool ok = true;
  while (ok && (n = std::fread(buf, 1, sizeof buf, fi)) > 0) ok = std::fwrite(buf, 1, n, fo) == n;
  // fread returns 0 at the end and on an error alike; ferror tells the two apart.
  ok = !std::ferror(fi) && ok;
  // Closing flushes what is still buffered, so a full disk may show only here.
  if (std::fclose(fo) != 0) ok = false;
  std::fclose(fi);
  return ok ? 1 : 0;
}

int Syscall(sgh* g, cst cmd) {
  if (!cmd) return -1;
  std::vector<std::string> words;
  std::string w;
  // Spaces and tabs split words and nothing else does: quotes have no meaning, so cp "a b" c
  // becomes four words. The terminator takes the same branch, which stores the last word.
  for (const wchar_t* p = cmd;; ++p) {
    if (*p == 0 || *p == L' ' || *p == L'\t') {
      if (!w.empty()) words.push_back(w);
      w.clear();
      if (*p == 0) break;
    } else {
      w.push_back(static_cast<char>(*p & 0xFF));
    }
  }
  if (words.empty()) return -1;
  std::vector<char*> argv;
  // The pointers lead into the strings of words, so the vector has to be complete before they are
  // taken; growing it later could move the strings.
  for (auto& s : words) argv.push_back(s.data());
  argv.push_back(nullptr);
  std::fflush(nullptr);  // keep our buffered output ahead of the child's
  pid_t pid;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  // A signal handled in this process can interrupt the wait; it is then repeated, so the child is
  // still reaped.
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  // A child ended by a signal gives -1, the same as a program that could not be started.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Group 2 and k 3 give "par.2.3", the form of name that parsim writes and remove_old_splits
// deletes.
st mkpfile(sgh* g, int group, int k) {
  std::wstring s = L"par." + std::to_wstring(group) + L"." + std::to_wstring(k);
  return region_st(SR(g), s);
}

str mkvmfile(BRegion* r, cstr name) {
  int dots = 0;
  char* start = r->free;
  for (const char* p = name; *p; ++p) {
    if (*p == '.') ++dots;
    radd(r, *p == '.' ? ' ' : *p);
  }
  // Dots have already become blanks between words: "m" becomes "m fl a", "m.n" becomes "m n a",
  // and "m.n.o" just "m n o".
  const char* tail = dots == 0 ? " fl a" : dots == 1 ? " a" : "";
  for (; *tail; ++tail) radd(r, *tail);
  return rterm(r, start);
}

namespace {

// One line of at most 999 bytes, the newline kept; false at end of file.
bool getline1000(FILE* f, std::string& line) {
  char buf[1000];
  if (!std::fgets(buf, sizeof buf, f)) return false;
  line = buf;
  return true;
}

// rfind with position 0 tests the start of the line only. Both passes of parsim rely on this test
// to find where an analysis starts.
bool is_analysis(const std::string& line) {
  return line.rfind("Syntactic analysis no.", 0) == 0 && line.find("Evaluation =") != std::string::npos;
}

// The text after "Evaluation =" and its blank, up to "..." or the line end.
std::string evaluation(const std::string& line) {
  // 12 is the length of "Evaluation =". The line must have passed is_analysis: without that text,
  // npos + 12 would wrap round to 11. "Evaluation = 37..." gives "37".
  size_t at = line.find("Evaluation =") + 12;
  if (at < line.size()) ++at;
  std::string e = line.substr(std::min(at, line.size()));
  size_t stop = e.find("...");
  if (stop != std::string::npos) e.resize(stop);
  while (!e.empty() && (e.back() == '\n' || e.back() == '\r')) e.pop_back();
  return e;
}

// An earlier run may have left more files than the new one writes, and the surplus would pass for
// results of the new run.
void remove_old_splits() {
  DIR* d = opendir(".");
  if (!d) return;
  while (dirent* e = readdir(d))
    if (wmatch("par.*.*", e->d_name)) std::remove(e->d_name);
  closedir(d);
}

}  // namespace

// Splits the parse output "sg.out": every analysis whose evaluation equals
// a neighbour's goes to its own file "par.<group>.<position>".
int parsim(sgh* g) {
  FILE* f;
  if (!msgopen(g, L"sg.out", "r", &f, "parsim")) return 0;
  remove_old_splits();
  // The lines up to the first blank one form the header, which goes to the top of each split file.
  std::string header, line;
  while (getline1000(f, line)) {
    bool blank = true;
    for (char c : line) blank = blank && isws(static_cast<unsigned char>(c));
    if (blank) break;
    header += line;
  }
  std::vector<std::string> evals, files;
  std::string prev;
  int group = 0, count = 0;
  bool run = false;
  while (getline1000(f, line)) {
    if (!is_analysis(line)) continue;
    std::string e = evaluation(line);
    size_t i = evals.size();
    evals.push_back(e);
    files.emplace_back();
    // Only direct neighbours are compared. Evaluations 5, 5, 5, 8, 3, 3 give par.1.1, par.1.2,
    // par.1.3, no file, par.2.1 and par.2.2.
    if (e != prev) {
      run = false;
    } else if (!run) {
      ++group;
      count = 2;
      run = true;
      // The first member is named only now, when its successor proves equal. i is 0 here when the
      // very first evaluation is empty and so equals the initial prev.
      if (i > 0) files[i - 1] = "par." + std::to_string(group) + ".1";
      files[i] = "par." + std::to_string(group) + ".2";
    } else {
      files[i] = "par." + std::to_string(group) + "." + std::to_string(++count);
    }
    prev = e;
  }
  std::fclose(f);
  // A second pass from the start, because whether an analysis gets a file can depend on the one
  // after it.
  if (!msgopen(g, L"sg.out", "r", &f, "parsim")) return 0;
  const std::string rule(59, '-');
  size_t n = 0;
  bool have = getline1000(f, line);
  while (have) {
    if (!is_analysis(line)) {
      have = getline1000(f, line);
      continue;
    }
    size_t i = n++;
    // Moves past the heading, which is not copied; the Evaluation line written below takes its
    // place.
    have = getline1000(f, line);
    if (i >= files.size() || files[i].empty()) continue;
    std::wstring name(files[i].begin(), files[i].end());
    FILE* out;
    if (!msgopen(g, name.c_str(), "w", &out, "parsim")) continue;
    std::fputs(header.c_str(), out);
    std::fprintf(out, "\nEvaluation = %s\n", evals[i].c_str());
    // The analysis runs to its closing rule; a missing rule ends it at the
    // next analysis, so later analyses keep their numbers.
    for (; have && !is_analysis(line); have = getline1000(f, line)) {
      std::fputs(line.c_str(), out);
      if (line.rfind(rule, 0) == 0) {
        // The break skips the loop's own step, so the line after the rule is fetched here.
        have = getline1000(f, line);
        break;
      }
    }
    std::fclose(out);
  }
  std::fclose(f);
  return 1;
}


// ---- Behind the exported file operations (session/api.cpp) ----

long sg_filebytes(sgh* g, cst name) {
  if (!g || !name) return 0;
  FILE* f = sgopen(g, name, "rb");
  if (!f) return 0;
  // Counts the bytes actually read; unlike in filebylns, a missing last newline adds nothing.
  long n = 0;
  unsigned char buf[65536];
  size_t k;
  while ((k = std::fread(buf, 1, sizeof buf, f)) > 0) n += static_cast<long>(k);
  std::fclose(f);
  return n;
}

int sg_file_st(sgh* g, cst name, wchar_t** text) {
  // Cleared before the other arguments are checked, so the caller finds null after a failure.
  if (text) *text = nullptr;
  if (!g || !name || !text) return 0;
  FILE* f = sgopen(g, name, "rb");
  if (!f) return 0;
  std::vector<unsigned char> bytes;
  read_all(f, bytes);
  std::fclose(f);
  auto* s = static_cast<wchar_t*>(safemalloc((bytes.size() + 1) * sizeof(wchar_t)));
  if (!s) return 0;
  for (size_t i = 0; i < bytes.size(); ++i) s[i] = bytes[i];
  s[bytes.size()] = 0;
  *text = s;
  return 1;
}

int sg_file_ar(sgh* g, cst name, wchar_t*** lines, int* count) {
  if (lines) *lines = nullptr;
  if (count) *count = 0;
  if (!g || !name || !lines || !count) return 0;
  FILE* f = sgopen(g, name, "rb");
  if (!f) return 0;
  std::vector<unsigned char> bytes;
  read_all(f, bytes);
  std::fclose(f);
  size_t nl = 0;
  for (unsigned char b : bytes)
    if (b == '\n') ++nl;
  // A last line without newline counts, and so does an empty file. "a\nb" gives nlines = 2 and the
  // buffer a, 0, b, 0, 0: bytes.size() + 2 units, one for the missing newline and one for the
  // closing empty line.
  bool open_last = bytes.empty() || bytes.back() != '\n';
  size_t nlines = nl + (open_last ? 1 : 0);
  auto* buf = static_cast<wchar_t*>(safemalloc((bytes.size() + 2) * sizeof(wchar_t)));
  auto** ar = static_cast<wchar_t**>(safemalloc((nlines + 1) * sizeof(wchar_t*)));
  if (!buf || !ar) {
    safefree(buf);
    safefree(ar);
    return 0;
  }
  size_t k = 0, pos = 0;
  // The first line starts the block, so freeing the first pointer and then the array releases
  // everything, as with readstar.
  ar[k++] = buf;
  for (unsigned char b : bytes) {
    if (b == '\n') {
      buf[pos++] = 0;
      ar[k++] = buf + pos;
    } else {
      buf[pos++] = b;
    }
  }
  if (open_last) {
    buf[pos++] = 0;
    ar[k++] = buf + pos;
  }
  buf[pos] = 0;
  *lines = ar;
  *count = static_cast<int>(nlines);
  return 1;
}

int sg_stn_file(sgh* g, cst text, long n, cst name) {
  if (!text || n < 0) return 0;
  // Without a name the text goes to standard output, which stays open.
  if (!name || !*name) {
    write_iso(stdout, text, static_cast<size_t>(n));
    return 1;
  }
  FILE* f = sfopen(g, name, "w");
  if (!f) return 0;
  write_iso(f, text, static_cast<size_t>(n));
  std::fclose(f);
  return 1;
}

}  // namespace qx
