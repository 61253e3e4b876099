// The lexicon tool commands: an argument vector of a command-line host (or
// of the compile keys of qxInformation) turned into one call of a tool.
// Words are recognised in a fixed order; options may stand anywhere among
// the positional arguments.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/latin1.h"
#include "base/flagset.h"
#include "base/sexpr.h"
#include "base/sgl.h"
#include "base/storage.h"
#include "base/wstr.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"
#include "morph/semtype.h"
#include "parser/parser.h"
#include "session/drivers.h"
#include "tools/console/console.h"
#include "tools/console/lexstat.h"
#include "session/options.h"
#include "session/qx.h"
#include "tools/lextools/lextools.h"

namespace qx {

namespace {

// One command's arguments: the vector widened, its options by word and the
// positionals in order.
struct Cmd {
  sgh* g;
  int dev;
  int argc;
  char** argv;
  // Filled before any command runs and indexed like argv, so w[i] is argv[i] with each byte turned
  // into one wide character.
  std::vector<std::wstring> w;    // every argument widened
  // Stays empty until scan runs; compare_cmd, esearch_cmd and calc walk the arguments themselves
  // and do not use it.
  std::vector<std::wstring> pos;  // positionals
  // Keeps command-line order and repeats. has and val look for the first match, while loops such
  // as the one in gstyle let the last one win.
  std::vector<std::pair<std::string, std::string>> opts;

  const char* prog() const { return argv[0] ? argv[0] : ""; }
  // An index past the end gives an empty string, so an optional trailing argument needs no test by
  // the caller. The pointer is good only while pos is unchanged.
  cst p(size_t i) const { return i < pos.size() ? pos[i].c_str() : L""; }
  bool has(const char* o) const {
    for (auto& x : opts)
      if (x.first == o) return true;
    return false;
  }
  // Answers the first value given: with "-len 40 -len 70" it is 40. The pointer goes into opts, so
  // another scan that adds options can make it invalid.
  const std::string* val(const char* o) const {
    for (auto& x : opts)
      if (x.first == o) return &x.second;
    return nullptr;
  }
  // The default applies only when the option is absent. An option present with text that is no
  // number gives 0, as atoi does.
  int num(const char* o, int dflt) const {
    const std::string* v = val(o);
    return v ? std::atoi(v->c_str()) : dflt;
  }
  // Empty when the option is absent; the commands turn that empty name into a null pointer before
  // calling a tool.
  std::wstring wval(const char* o) const {
    const std::string* v = val(o);
    std::wstring r;
    if (v)
      for (unsigned char c : *v) r += c;
    return r;
  }
};

// The cast keeps bytes above 127 positive, so byte 0xE9 becomes character 233 and not a negative
// value. A null pointer gives an empty string.
std::wstring widen(const char* s) {
  std::wstring w;
  for (; s && *s; ++s) w += static_cast<unsigned char>(*s);
  return w;
}

// Scans argv[2..]: words in `flags` are options, those in `valued` take the
// next argument when one follows (else they count as positionals).
void scan(Cmd& c, std::initializer_list<const char*> flags, std::initializer_list<const char*> valued) {
  // Starts at 2 because argv[0] is the program and argv[1] the command word.
  for (int i = 2; i < c.argc; ++i) {
    std::string a = c.argv[i];
    bool isflag = false, isval = false;
    for (const char* f : flags) isflag = isflag || a == f;
    for (const char* v : valued) isval = isval || a == v;
    // The next argument is taken whatever it looks like, so "-lexname -nosort" names the lexicon
    // "-nosort". In "-lexsort a b -spacing" nothing follows, so -spacing becomes a third
    // positional and count_ok then refuses the command.
    if (isval && i + 1 < c.argc) {
      c.opts.emplace_back(a, c.argv[++i]);
    } else if (isflag) {
      c.opts.emplace_back(a, "");
    } else {
      // An unknown or misspelt option also lands here, and it is the later count of positionals
      // that usually turns it away.
      c.pos.push_back(c.w[static_cast<size_t>(i)]);
    }
  }
}

void usage(const Cmd& c, const char* word, const char* synopsis) {
  std::fprintf(stderr, "*** usage: %s %s %s\n", c.prog(), word, synopsis);
}

// Positionals within [lo, hi], else the usage message.
bool count_ok(const Cmd& c, size_t lo, size_t hi, const char* word, const char* synopsis) {
  if (c.pos.size() >= lo && c.pos.size() <= hi) return true;
  usage(c, word, synopsis);
  return false;
}

// Infile and Outfile must differ: the refusal, then the usage message.
bool differ(const Cmd& c, const char* tool, const char* word, const char* synopsis) {
  // The names are compared as text, not as files on disk. With fewer than two positionals there is
  // nothing to compare, and the count is judged by count_ok.
  if (c.pos.size() < 2 || c.pos[0] != c.pos[1]) return true;
  std::fprintf(stderr, "*** %s:  Output file should be different from input file.\n", tool);
  if (!std::strcmp(tool, "lexsort")) usage(c, word, synopsis);
  return false;
}

// The flags byte of -enc n: key slot n mod 16 (the sign of n kept), times
// 16, with the developer flag.
int enc_flags(const Cmd& c) {
  int n = c.num("-enc", 0);
  // With the developer flag, -enc 3 gives 3 * 16 = 48, then 49; -enc 17 wraps to slot 1 and gives
  // 17; -enc -3 gives -48, then -47. The product leaves the low four bits clear, so the flag can
  // be or-ed in.
  return ((n % 16) * 16) | (c.dev ? 1 : 0);
}

// An omitted directory is passed to the tools as an empty string, not as null.
cst outdir(const Cmd& c, size_t i) { return c.pos.size() > i ? c.p(i) : L""; }

// ---- The commands, each answering 1 ----

int compilex(Cmd& c, bool noenc) {
  const char* syn = noenc ? "[-lexname Name] [-nosort] Infile [Outdir]" : "[-enc n] [-lexname Name] [-nosort] Infile [Outdir]";
  // -enc is scanned even with noenc, so that its number is not mistaken for a file name; the value
  // is then dropped and 0 passed as the flags.
  scan(c, {"-nosort"}, {"-enc", "-lexname"});
  if (!count_ok(c, 1, 2, noenc ? "-compilexnoenc" : "-compilex", syn)) return 1;
  std::wstring name = c.wval("-lexname");
  mkbinnlex(c.g, c.has("-nosort") ? -1 : 0, noenc ? 0 : enc_flags(c), 0, c.p(0), name.empty() ? nullptr : name.c_str(),
            outdir(c, 1));
  return 1;
}

// A nonzero fixedflags replaces whatever -enc says. The caller's 65 is 4 * 16 + 1, the same byte
// enc_flags builds for -enc 4 with the developer flag.
int compiles(Cmd& c, int fixedflags) {
  const char* syn = fixedflags ? "[-lexname Name] Infile [Outdir]" : "[-enc n] [-lexname Name] Infile [Outdir]";
  scan(c, {}, {"-enc", "-lexname"});
  if (!count_ok(c, 1, 2, fixedflags ? "-compilesenc" : "-compiles", syn)) return 1;
  std::wstring name = c.wval("-lexname");
  mkcibinlex(c.g, 0, fixedflags ? fixedflags : enc_flags(c), '<', 1, 0, 0, c.p(0),
             name.empty() ? nullptr : name.c_str(), outdir(c, 1));
  return 1;
}

int compilest(Cmd& c, bool noenc) {
  const char* syn = noenc ? "[-outbase] [-lexname Name] Infile [Outdir]" : "[-enc n] [-outbase] [-lexname Name] Infile [Outdir]";
  // -sensebase takes a number and counts as 0 when it is not given.
  scan(c, {"-outbase"}, {"-enc", "-lexname", "-sensebase"});
  if (!count_ok(c, 1, 2, noenc ? "-compilestnoenc" : "-compilest", syn)) return 1;
  std::wstring name = c.wval("-lexname");
  mspltstlx(c.g, c.p(0), name.empty() ? nullptr : name.c_str(), outdir(c, 1), c.num("-sensebase", 0), 1, 1,
            noenc ? 0 : enc_flags(c), c.has("-outbase"));
  return 1;
}

int sortlike(Cmd& c, const char* word) {
  // Skips the dash, so the word "-lexsort" gives the tool name "lexsort" for messages.
  const char* tool = word + 1;
  bool sortopt = !std::strcmp(word, "-slexsort");
  const char* syn = sortopt ? "[-sortopt n] Infile Outfile" : "[-spacing n] Infile Outfile";
  // Only the option that belongs to the word is scanned. -spacing given to -slexsort therefore
  // counts as a positional, and the command ends with the usage message.
  scan(c, {}, {sortopt ? "-sortopt" : "-spacing"});
  if (!count_ok(c, 2, 2, word, syn) || !differ(c, tool, word, syn)) return 1;
  // stage_one passes one of four fixed words, so exactly one of these four calls runs. A word
  // added to that list needs its own call here, else the command does nothing and still answers 1.
  if (!std::strcmp(word, "-lexsort")) lxfsort(c.g, c.num("-spacing", 2), 0, 0, '<', c.p(0), c.p(1));
  if (sortopt) slxfsort(c.g, c.num("-sortopt", 1), c.p(0), c.p(1));
  if (!std::strcmp(word, "-termize")) termize(c.g, 0, c.num("-spacing", 2), c.p(0), c.p(1));
  if (!std::strcmp(word, "-btermize")) termize(c.g, 1, c.num("-spacing", 2), c.p(0), c.p(1));
  return 1;
}

int checks(Cmd& c, const char* word) {
  // No options are known here; the scan only moves the arguments into pos, so anything beyond two
  // words is refused.
  scan(c, {}, {});
  if (!count_ok(c, 2, 2, word, "Infile Outfile") || !differ(c, word + 1, word, "Infile Outfile")) return 1;
  // -checklex and -checktran share chklex and differ in its last two arguments, both true for the
  // first and both false for the second.
  if (!std::strcmp(word, "-lexredund"))
    lexredund(c.g, c.p(0), c.p(1));
  else
    chklex(c.g, c.p(0), c.p(1), !std::strcmp(word, "-checklex"), !std::strcmp(word, "-checklex"));
  return 1;
}

// -lexmerge and -lexsub: three files, each different.
int mergesub(Cmd& c, bool merge) {
  const char* tool = merge ? "lexmerge" : "lexsub";
  // Both words accept both options, but -wmerge is used by the merge alone and -sortopt by lexsub
  // alone.
  scan(c, {"-wmerge"}, {"-sortopt"});
  size_t n = c.pos.size();
  // Missing files must be reported first, since the comparison below reads pos[2] and so needs at
  // least three positionals.
  const char* msg = n == 0   ? "No input file given."
                    : n == 1 ? "Second input file not given."
                    : n == 2 ? "No output file given."
                    : nullptr;
  if (msg) return std::fprintf(stderr, "*** %s: %s\n", tool, msg), 1;
  if (c.pos[0] == c.pos[1] || c.pos[0] == c.pos[2] || c.pos[1] == c.pos[2])
    return std::fprintf(stderr, "*** %s:  No two argument files can be the same.\n", tool), 1;
  // Tested after the comparison, so four names of which the first two are equal get the message
  // about equal files, not this one.
  if (n > 3) return std::fprintf(stderr, "*** %s:  Too many arguments.\n", tool), 1;
  if (merge)
    lexfmerge(c.g, c.has("-wmerge"), c.p(0), c.p(1), c.p(2));
  else
    lexsub(c.g, c.num("-sortopt", 1), c.p(0), c.p(1), c.p(2));
  return 1;
}

int calc(Cmd& c, bool fromfile, bool longfmt) {
  const char* fmt = longfmt ? "%.15f\n" : "%.6f\n";
  std::wstring text;
  if (fromfile) {
    // The rest of the command line is ignored in this form; only the first argument counts, as the
    // file name.
    std::wstring name = c.argc > 2 ? c.w[2] : L"calc.txt";
    wchar_t* t = nullptr;
    if (!file_st(c.g, name.c_str(), &t) || !t) {
      std::printf("*** Cannot open file %s\n", to_latin1(name.c_str()).c_str());
      return 1;
    }
    // The buffer from file_st has to be freed here, so its text is copied first and t is not used
    // again.
    text = t;
    std::free(t);
  } else {
    // The shell has split the expression at blanks, so it is joined again with single ones: the
    // arguments 2, + and 3 become "2 + 3". With no arguments the text is empty.
    for (int i = 2; i < c.argc; ++i) text += (i > 2 ? L" " : L"") + c.w[static_cast<size_t>(i)];
  }
  term* t = St_term(c.g, PR(c.g), SR(c.g), text.c_str());
  std::printf(fmt, tcalc(c.g, t));
  return 1;
}

// The glossary style of -trmext, -bookdct and -bookbin: the last of
// -sgml and -bookie given, else dflt (1 the tag style).
int gstyle(const Cmd& c, int dflt) {
  int style = dflt;
  // The whole list is walked because order matters: "-sgml -bookie" ends at 0 and "-bookie -sgml"
  // at 1, which has could not tell apart.
  for (const auto& o : c.opts) {
    if (o.first == "-sgml") style = 1;
    if (o.first == "-bookie") style = 0;
  }
  return style;
}

int glossary_cmd(Cmd& c, const char* word) {
  scan(c, {"-dl", "-bookie", "-sgml"}, {});
  const char* tool = word + 1;
  // This word needs both files and defaults to the tag style. The two book commands below take an
  // optional second argument and default to style 0.
  if (!std::strcmp(word, "-trmext")) {
    const char* syn = "[-dl] [-bookie] [-sgml] Infile Outfile";
    if (!count_ok(c, 2, 2, word, syn) || !differ(c, tool, word, syn)) return 1;
    trmext(c.g, gstyle(c, 1), c.has("-dl"), c.p(0), c.p(1));
    return 1;
  }
  if (c.pos.empty()) return std::fprintf(stderr, "*** %s:  No input file given.\n", tool), 1;
  if (c.pos.size() > 2) return std::fprintf(stderr, "*** %s:  Too many arguments.\n", tool), 1;
  // The second argument is an output file for -bookdct, with book.lx as its default, but an output
  // directory for -bookbin.
  if (!std::strcmp(word, "-bookdct"))
    bookdct(c.g, gstyle(c, 0), c.has("-dl"), c.p(0), c.pos.size() > 1 ? c.p(1) : L"book.lx");
  else
    bookbin(c.g, gstyle(c, 0), c.has("-dl"), c.p(0), outdir(c, 1));
  return 1;
}

// Word -esearch Lexfile [options]: options from argv[4] on.
int esearch_cmd(Cmd& c) {
  // The search word itself is argv[1], -esearch is argv[2] and the lexicon argv[3]. stage_two has
  // made sure of four arguments, so w[3] exists.
  std::wstring out;
  int mode = 1, initlen = 2, html = 0, saydict = 1;
  // Later options override earlier ones, as with -exact and -substr. An unknown word, or -o and
  // -initlb with nothing after them, is reported and skipped, and the search still runs.
  for (int i = 4; i < c.argc; ++i) {
    std::string a = c.argv[i];
    if (a == "-o" && i + 1 < c.argc) out = c.w[static_cast<size_t>(++i)];
    else if (a == "-initlb" && i + 1 < c.argc) initlen = std::atoi(c.argv[++i]);
    else if (a == "-nosaydict") saydict = 0;
    else if (a == "-exact") mode = 0;
    else if (a == "-init") mode = 1;
    else if (a == "-substr") mode = 2;
    else if (a == "-html") html = 1;
    else if (a == "-html2") html = 2;
    else if (a == "-plain") html = 0;
    else std::fprintf(stderr, "*** esearch: Unrecognized argument: %s\n", c.argv[i]);
  }
  esearch(c.g, c.w[1].c_str(), c.w[3].c_str(), out.empty() ? nullptr : out.c_str(), mode, initlen, html, saydict);
  return 1;
}

// -bookie and -sgml of -segfile and -resegfile set the SG flags for good.
void markup_flags(const Cmd& c) {
  for (const auto& o : c.opts) {
    // The two flags are set as a pair, so that they do not end up both on; with both options
    // given, the last one decides.
    if (o.first == "-bookie") sgflag(c.g, SG_bookie) = 1, sgflag(c.g, SG_sgml) = 0;
    if (o.first == "-sgml") sgflag(c.g, SG_sgml) = 1, sgflag(c.g, SG_bookie) = 0;
  }
}

// -on Flag and -off Flag, in their order.
void onoff(const Cmd& c) {
  for (const auto& o : c.opts) {
    if (o.first != "-on" && o.first != "-off") continue;
    std::wstring w;
    for (unsigned char ch : o.second) w += ch;
    // The answer of sgflag is not looked at here, so a refused flag name does not stop the
    // command. sgtest_cmd and findvocab_cmd do test it.
    sgflag(c.g, o.first == "-on" ? '+' : '-', w.c_str());
  }
}

int segfile_cmd(Cmd& c) {
#ifdef QX_SRC_ES
  const char* syn =
      "[-flist] [-dospn] [-notags] [-outfname Name] [-bookie] [-sgml] [-fnames] [-on Flag] [-off Flag] [-wrap] "
      "[-minlen M] [-maxlen N] Infile [Outdir]";
  // -wrap is an option in this build only. In the other branch the word becomes a positional, and
  // the has("-wrap") passed to segfile is false.
  scan(c, {"-flist", "-dospn", "-notags", "-fnames", "-bookie", "-sgml", "-wrap"},
       {"-outfname", "-on", "-off", "-minlen", "-maxlen"});
#else
  const char* syn =
      "[-flist] [-dospn] [-notags] [-outfname Name] [-bookie] [-sgml] [-fnames] [-on Flag] [-off Flag] "
      "[-minlen M] [-maxlen N] Infile [Outdir]";
  scan(c, {"-flist", "-dospn", "-notags", "-fnames", "-bookie", "-sgml"},
       {"-outfname", "-on", "-off", "-minlen", "-maxlen"});
#endif
  if (!count_ok(c, 1, 2, "-segfile", syn)) return 1;
  // Session settings are touched only after the count is accepted, so a refused command line
  // leaves them as they were.
  markup_flags(c);
  onoff(c);
  // These session fields are written only when their option is given and are not put back
  // afterwards, so a value set by one command carries over to the next.
  if (c.has("-notags")) c.g->keeptags = 0;
  if (c.has("-fnames")) c.g->docnames = 1;
  if (c.val("-minlen")) c.g->minseglen = c.num("-minlen", 1);
  if (c.val("-maxlen")) c.g->maxseglen = c.num("-maxlen", 1000000000);
  std::wstring name = c.wval("-outfname");
  segfile(c.g, c.has("-flist"), c.p(0), name.empty() ? nullptr : name.c_str(), outdir(c, 1), c.has("-dospn"),
          c.has("-wrap"));
  return 1;
}

int resegfile_cmd(Cmd& c) {
  scan(c, {"-short", "-long", "-bookie", "-sgml"}, {});
  if (!count_ok(c, 1, 2, "-resegfile", "[-short] [-long] [-bookie] [-sgml] Infile [Outdir]")) return 1;
  markup_flags(c);
  int shortsw = 1;
  // Of several -short and -long the last one wins, and short is the default.
  for (const auto& o : c.opts) {
    if (o.first == "-short") shortsw = 1;
    if (o.first == "-long") shortsw = 0;
  }
  resegfile(c.g, c.p(0), outdir(c, 1), shortsw);
  return 1;
}

int segselect_cmd(Cmd& c) {
  scan(c, {}, {"-minlen", "-maxlen", "-on", "-off"});
  if (!count_ok(c, 1, 2, "-segselect",
                "\"Infile1 Outfile1 Infile2 Outfile2 ...\" [-minlen M] [-maxlen N] [-on Flag] [-off Flag]"))
    return 1;
  onoff(c);
  // The file pairs arrive as one quoted argument, so the first positional holds the whole list and
  // segselect has to split it.
  segselect(c.g, c.p(0), c.num("-minlen", 1), c.num("-maxlen", 100000000));
  return 1;
}

// -compare: OldFile NewFile, NewFile alone, or -flist with a list of pairs.
int compare_cmd(Cmd& c) {
  // This command does its own scan because its switches come in + and - forms, with the first
  // character giving the value. +ctrace and -ctrace are accepted without effect, so that they are
  // not taken for file names.
  std::wstring evalf, comp = L"comp.fl", comp1;
  bool flist = false;
  int wrap = 1, results = 1, ftrace = 1, tbank = 0;
  std::vector<std::wstring> pos;
  for (int i = 2; i < c.argc; ++i) {
    std::string a = c.argv[i];
    bool more = i + 1 < c.argc;
    if (a == "-flist") flist = true;
    else if (a == "+wrap" || a == "-wrap") wrap = a[0] == '+';
    else if (a == "-tbank") tbank = 1;
    else if (a == "+results" || a == "-results") results = a[0] == '+';
    else if (a == "+ctrace" || a == "-ctrace") {
    } else if (a == "+ftrace" || a == "-ftrace") ftrace = a[0] == '+';
    else if (a == "-evalfile" && more) evalf = c.w[static_cast<size_t>(++i)];
    else if (a == "-compfile" && more) comp = c.w[static_cast<size_t>(++i)];
    else if (a == "-compfile1" && more) comp1 = c.w[static_cast<size_t>(++i)];
    else pos.push_back(c.w[static_cast<size_t>(i)]);
  }
  // The list file counts as the second positional.
  size_t n = pos.size() + (flist ? 1 : 0);
  if (n > 2) return std::fputs("*** compare:  Too many arguments.\n", stderr), 1;
  if (pos.empty()) return std::fputs("*** compare:  Too few arguments.\n", stderr), 1;
  bool two = n == 2;
  // A list goes in as the old file with an empty new one; two names fill both; a single name is
  // the new file with an empty old one. The pointers go into pos, which must stay unchanged until
  // the call is done.
  cst oldf = flist || two ? pos[0].c_str() : L"";
  cst newf = flist ? L"" : pos[two ? 1 : 0].c_str();
  sgcompare(c.g, flist, oldf, newf, evalf.c_str(), comp.c_str(), comp1.empty() ? nullptr : comp1.c_str(), two, wrap,
            results, 1, ftrace, tbank);
  return 1;
}

// Commands recognised by their exact bytes (the first stage).
int stage_one(Cmd& c) {
  // Answers -1 when no word matches, which tells lexacommand to try stage_two. A recognised
  // command answers 1 even when its arguments are refused.
  const char* a = c.argv[1];
  if (!std::strcmp(a, "-compilex")) return compilex(c, false);
#ifdef QX_SRC_ES
  if (!std::strcmp(a, "-compilexnoenc")) return compilex(c, true);
#endif
  if (!std::strcmp(a, "-compilexenc")) {
    scan(c, {}, {});
    // The flags are fixed at 49, which is 3 * 16 + 1: the byte that enc_flags gives for -enc 3
    // with the developer flag.
    if (count_ok(c, 1, 2, "-compilexenc", " Infile [Outdir]")) mkbinlex(c.g, 49, 0, c.p(0), outdir(c, 1));
    return 1;
  }
  if (!std::strcmp(a, "-compiles")) return compiles(c, 0);
  if (!std::strcmp(a, "-compilesenc")) return compiles(c, 65);
  if (!std::strcmp(a, "-compilest")) return compilest(c, false);
  if (!std::strcmp(a, "-compilestnoenc")) return compilest(c, true);
  for (const char* s : {"-lexsort", "-slexsort", "-termize", "-btermize"})
    if (!std::strcmp(a, s)) return sortlike(c, s);
  for (const char* s : {"-checklex", "-checktran", "-lexredund"})
    if (!std::strcmp(a, s)) return checks(c, s);
  if (!std::strcmp(a, "-wrapfile")) {
    // Both spellings of the break option.
    scan(c, {"-linesep", "-break", "-brk"}, {"-len"});
    const char* syn = "[-len n] [-linesep] [-brk] Infile Outfile";
    if (!count_ok(c, 2, 2, "-wrapfile", syn) || !differ(c, "wrapfile", "-wrapfile", syn)) return 1;
    wrapfile(c.g, c.p(0), c.p(1), c.num("-len", 66), c.has("-linesep"), c.has("-break") || c.has("-brk"));
    return 1;
  }
  if (!std::strcmp(a, "-segfile")) return segfile_cmd(c);
  if (!std::strcmp(a, "-resegfile")) return resegfile_cmd(c);
  if (!std::strcmp(a, "-segselect")) return segselect_cmd(c);
  if (!std::strcmp(a, "-trmext")) return glossary_cmd(c, "-trmext");
  return -1;
}

// The second stage, each word under its argument condition. Kept as one
// list so that the order of recognition reads as given.
int stage_two(Cmd& c) {
  const std::wstring& a = c.w[1];
  int argc = c.argc;
  // A word whose argument count fails its condition is passed over without a message: -htmltxt
  // with a single file falls through the whole list and answers 0.
  if (argc >= 4 && a == L"-htmltxt") return htmltxt(c.g, c.w[2].c_str(), c.w[3].c_str()), 1;
  if (a == L"mkalex") {
    // Either the lexicon session or its list of names may be null; an empty string is passed then.
    LexSession* ls = lexsession(c.g);
    mkbinlex(c.g, 0, 0, ls && ls->alexnames ? ls->alexnames : L"", argc > 2 ? c.w[2].c_str() : L"");
    return 1;
  }
  if (argc >= 3 && a == L"-ctrm") return ctermlex(c.g, c.w[2].c_str(), argc > 3 ? c.w[3].c_str() : L""), 1;
  if (argc >= 3 && a == L"-cdct") return mkbinlex(c.g, 0, 0, c.w[2].c_str(), argc > 3 ? c.w[3].c_str() : L""), 1;
  if (argc >= 3 && a == L"-cddct")
    return mkbinlex(c.g, c.dev ? 1 : 0, 0, c.w[2].c_str(), argc > 3 ? c.w[3].c_str() : L""), 1;
  // Without the developer flag this word and the next two are not recognised at all, so the host
  // gets 0 rather than a refusal.
  if (c.dev && argc >= 3 && a == L"-cryptlex") {
    cryptlex(c.g, 0, c.w[2].c_str(), argc > 3 ? c.w[3].c_str() : nullptr, argc > 4 ? c.w[4].c_str() : L"");
    return 1;
  }
  if (c.dev && a == L"-decryptlex") {
    if (argc != 4) return std::fputs("*** Usage:  -decryptlex Infile Outfile\n", stderr), 1;
    return decryptlex(c.g, c.w[2].c_str(), c.w[3].c_str()), 1;
  }
  if (c.dev && argc >= 4 && a == L"-cryptfile")
    return cryptfile(c.g, argc > 4 ? std::atoi(c.argv[4]) : 0, c.w[2].c_str(), c.w[3].c_str()), 1;
  if (a == L"-lexmerge") return mergesub(c, true);
  if (a == L"-lexdiff") {
    if (argc != 7) return std::fputs("*** Usage: -lexdiff Lexfile1 Lexfile2 Outfile1 Outfile2 Outfile12\n", stderr), 1;
    return lexdiff(c.g, c.w[2].c_str(), c.w[3].c_str(), c.w[4].c_str(), c.w[5].c_str(), c.w[6].c_str()), 1;
  }
  if (a == L"-lexsub") return mergesub(c, false);
  if (a == L"-lexq") {
    if (argc != 5 && argc != 6) return std::fputs("Usage: -lexq Poses Lexfile Outfile [-arrayout]\n", stderr), 1;
    return lexq(c.g, c.w[2].c_str(), c.w[3].c_str(), c.w[4].c_str(), argc == 6), 1;
  }
  if (argc == 3 && a == L"-lexcount") return lexcount(c.g, c.w[2].c_str()), 1;
  if (argc >= 3 && a == L"-compare") return compare_cmd(c);
  // scan may be called here because stage_one scans only after it has matched a word, so pos and
  // opts are still empty.
  if (argc >= 3 && a == L"-evalsave") {
    scan(c, {}, {"-evalfile"});
    if (c.pos.empty()) return std::fputs("*** evalsave:  Give input file argument.\n", stderr), 1;
    if (c.pos.size() > 1) return std::fputs("*** evalsave:  Too many arguments.\n", stderr), 1;
    std::wstring e = c.wval("-evalfile");
    evalsave(c.g, c.p(0), e.empty() ? L"eval.fl" : e.c_str());
    return 1;
  }
  if (a == L"-evalaverage") {
    if (argc != 3) return std::fputs("*** evalaverage: Give input file argument.\n", stderr), 0;
    return evalaverage(c.g, c.w[2].c_str()), 1;
  }
  // The one test that looks at the second word. A search word spelt like a command tested earlier
  // is taken as that command, provided its argument condition holds, so moving this line changes
  // what can be searched for.
  if (argc >= 4 && c.w[2] == L"-esearch") return esearch_cmd(c);
  if (a == L"-bookdct") return glossary_cmd(c, "-bookdct");
  if (a == L"-bookbin") return glossary_cmd(c, "-bookbin");
  if (a == L"-strocc") {
    scan(c, {"-flist", "-trace"}, {});
    if (c.pos.size() < 2) return std::fputs("*** strocc:  Too few arguments.\n", stderr), 1;
    if (c.pos.size() > 3) return std::fputs("*** strocc:  Too many arguments.\n", stderr), 1;
    strocc(c.g, c.p(0), c.has("-flist"), c.p(1), c.pos.size() > 2 ? c.p(2) : L"occ.out", c.has("-trace"));
    return 1;
  }
  if (argc >= 3 && a == L"-stsplit") return spltstlx(c.g, c.w[2].c_str(), argc > 3 ? c.w[3].c_str() : L"", 1, 100, 0, c.dev ? 1 : 0), 1;
  if (argc >= 3 && a == L"-cbs")
    return mkcibinlex(c.g, 0, c.dev ? 1 : 0, '<', 1, 1, 0, c.w[2].c_str(), nullptr, argc > 3 ? c.w[3].c_str() : L""), 1;
  if (argc >= 3 && a == L"-cbt")
    return cmkcibinlex(c.g, 0, c.dev ? 1 : 0, '<', 0, 0, 0, c.w[2].c_str(), nullptr, argc > 3 ? c.w[3].c_str() : L""), 1;
  if (argc >= 4 && a == L"-lookup")
    return lookout(c.g, c.w[2].c_str(), c.w[3].c_str(), argc > 4 ? c.w[4].c_str() : L"look.out"), 1;
  if (a == L"-proclex") {
    if (argc != 4) return std::fprintf(stderr, "*** proclex usage: %s -proclex Infile Outfile\n", c.prog()), 1;
    return proclex(c.g, nullptr, c.w[2].c_str(), c.w[3].c_str()), 1;
  }
  if (a == L"-lacmd") {
    // The vector holds pointers into c.w, which stays unchanged during the call; a hook that wants
    // to keep the text must copy it.
    std::vector<cst> args;
    for (const std::wstring& x : c.w) args.push_back(x.c_str());
    // A missing hook and a hook that answers false give the same message.
    if (!c.g->lacmd || !c.g->lacmd(c.g, argc, args.data())) std::fputs("*** lacmd not defined.\n", stderr);
    return 1;
  }
  if (a == L"-qwcs") return std::fputs("wcs/Unicode is on.\n", stderr), 1;
#ifdef QX_SRC_ES
  if (a == L"-calc" || a == L"-calcl") return calc(c, false, a == L"-calcl");
  if (a == L"-calcf" || a == L"-calcfl") return calc(c, true, a == L"-calcfl");
  if (argc >= 6 && a == L"-flextract")
    return flextract(c.g, std::wcstol(c.w[2].c_str(), nullptr, 10), std::wcstol(c.w[3].c_str(), nullptr, 10),
                     c.w[4].c_str(), c.w[5].c_str()),
           1;
  if (a == L"-parsim") return parsim(c.g), 1;
#endif
  // Zero tells the host that the word was not recognised and that it may treat the arguments in
  // its own way.
  return 0;
}

}  // namespace

// Runs stage_one and then stage_two, and answers 0 for a null session or vector, or when there is
// no command word. dev adds the developer flag to the compile flags and opens the words reserved
// for it.
int lexacommand(sgh* g, int dev, int argc, char** argv) {
  if (!g || !argv || argc < 2) return 0;
  Cmd c{g, dev, argc, argv, {}, {}, {}};
  for (int i = 0; i < argc; ++i) c.w.push_back(widen(argv[i]));
  // What a tool takes of the session's permanent string storage (names
  // split, lexicon names) is given back when its command ends, so that a
  // host calling the commands again and again does not run out of it. The
  // target module's command may keep what it makes.
  wchar_t* pmark = g->PstStorage.free;
  int r = stage_one(c);
  if (r < 0) r = stage_two(c);
  // Storage is only wound back, so a free pointer already below the mark is left alone. No tool
  // run from here may leave behind a pointer to a string it put there; a command that must keep
  // such strings needs the same exemption as -lacmd.
  if (c.w[1] != L"-lacmd" && g->PstStorage.free >= pmark) g->PstStorage.free = pmark;
  return r;
}

// Runs with the developer flag set, so the crypt words are recognised and the flags byte has its
// low bit set.
int lexcommand(sgh* g, int argc, char** argv) { return lexacommand(g, 1, argc, argv); }

namespace {

// -trmclean InputTermFile [-usealex]
int trmclean_cmd(Cmd& c) {
  bool usealex = false, bad = false;
  std::vector<std::wstring> files;
  for (int i = 2; i < c.argc; ++i) {
    if (!std::strcmp(c.argv[i], "-usealex")) usealex = true;
    else files.push_back(c.w[static_cast<size_t>(i)]);
  }
  // Exactly one file is wanted, and a misspelt option counts as a file and so leads to the usage
  // message.
  bad = files.size() != 1;
  if (bad)
    std::fputs("*** trmclean:  Usage: Executable -trmclean InputTermFile [-usealex]\n", stderr);
  else
    trmclean(c.g, files[0].c_str(), usealex);
  return 1;
}

// -sgtest: a parse listing of a file, its parses shown and not translated.
int sgtest_cmd(Cmd& c) {
  sgh* g = c.g;
  // The defaults of the listing are set before the arguments are read, so that -on and -off can
  // still override them. They are not put back when the command ends.
  for (SgFlag f : {SG_syn, SG_longlineout, SG_linesyn}) sgflag(g, f) = 1;
  for (SgFlag f : {SG_printsentno, SG_showsense, SG_predargs, SG_showwordno, SG_showgloss, SG_convertseg,
                   SG_aconvertseg})
    sgflag(g, f) = 0;
#ifdef QX_SRC_EN
  sgflag(g, SG_simplefeas) = 1;
#endif
  g->dispmode = 0;
  std::vector<std::wstring> pos;
  // When sgflag refuses a name, both the option word and the name become positionals. With an
  // input file that makes three, so the command ends with "Too many arguments".
  for (int i = 2; i < c.argc; ++i) {
    std::string a = c.argv[i];
    bool more = i + 1 < c.argc;
    if (a == "-bookie") sgflag(g, SG_bookie) = 1, sgflag(g, SG_sgml) = 0;
    else if (a == "-sgml") sgflag(g, SG_sgml) = 1, sgflag(g, SG_bookie) = 0;
    // A flag name sgflag refuses leaves the option word a positional.
    else if ((a == "-on" || a == "-off") && more && sgflag(g, a == "-on" ? '+' : '-', c.w[static_cast<size_t>(i + 1)].c_str()))
      ++i;
    else if ((a == "-sa" || a == "-subjarea") && more) setsa(g, c.w[static_cast<size_t>(++i)].c_str());
    else if (a == "-prunedelta" && more) {
      // The number is consumed before the parser state is looked up, so it does not become a file
      // name when there is no state to store it in.
      double v = std::atof(c.argv[++i]);
      if (ParserSt* p = pst(g)) p->prunedelta = v;
    }
#ifdef QX_SRC_ES
    else if (a == "-printlong" && more) {
      double v = std::atof(c.argv[++i]);
      if (ConsoleSt* k = console(g)) k->printlong = v;
    } else if (a == "-start" && more) {
      long v = std::atol(c.argv[++i]);
      if (ParserSt* p = pst(g)) p->firstseg = v;
    } else if (a == "-end" && more) {
      long v = std::atol(c.argv[++i]);
      if (ConsoleSt* k = console(g)) k->lastseg = v;
    }
#endif
    else pos.push_back(c.w[static_cast<size_t>(i)]);
  }
  // By now the flags and limits given on the line have already been applied to the session, even
  // if the command is refused here.
  if (pos.size() > 2) return std::fputs("*** sgtest:  Too many arguments.\n", stderr), 1;
  if (pos.empty()) return std::fputs("*** sgtest:  No input file given.\n", stderr), 1;
  // The per-parse step shows each parse (the console's), translating none.
  if (!console_ready(g)) return 1;
  sgdopat(g, pos[0].c_str(), pos.size() > 1 ? pos[1].c_str() : L"sg.out");
  return 1;
}

// -findunknowns and -findvocab: the vocabulary of a text, or its words
// that morphology cannot analyse.
int findvocab_cmd(Cmd& c) {
  sgh* g = c.g;
  bool unknowns = c.w[1] == L"-findunknowns";
  // Switched off before the options are read, so "-on" with this flag can turn it on again. The
  // session keeps the setting afterwards.
  if (unknowns) sgflag(g, SG_derivmorph) = 0;
  std::wstring acc;
  std::vector<std::wstring> pos;
  int flist = 0, sortopt = 1, showfreq = 1;
  for (int i = 2; i < c.argc; ++i) {
    std::string a = c.argv[i];
    bool more = i + 1 < c.argc;
    if (a == "-h") {
      std::fprintf(stderr,
                   "Usage: %s %s [-flist] Infile [Outfile] [-sortopt N] [-showfreq N] [-on Flag] [-off Flag] "
                   "[-sa SubjArea]\n",
                   c.prog(), c.argv[1]);
      // Ends at once, though options standing before -h have already taken effect.
      return 1;
    }
    // This check must come before the chain below, where the branches of these two options step to
    // the next argument without testing that there is one. Other valued options at the end of the
    // line become positionals instead.
    if ((a == "-sortopt" || a == "-showfreq") && !more) return std::fputs("*** Too few arguments.\n", stderr), 1;
    if (a == "-accfile" && more) acc = c.w[static_cast<size_t>(++i)];
    else if (a == "-flist") flist = 1;
    else if (a == "-sortopt") sortopt = std::atoi(c.argv[++i]);
    else if (a == "-showfreq") showfreq = std::atoi(c.argv[++i]);
    // A flag name sgflag refuses leaves the option word a positional.
    else if ((a == "-on" || a == "-off") && more && sgflag(g, a == "-on" ? '+' : '-', c.w[static_cast<size_t>(i + 1)].c_str()))
      ++i;
    else if ((a == "-sa" || a == "-subjarea") && more) setsa(g, c.w[static_cast<size_t>(++i)].c_str());
    else pos.push_back(c.w[static_cast<size_t>(i)]);
  }
  if (pos.size() > 2) return std::fputs("*** Too many arguments.\n", stderr), 1;
  // Either source is enough: with -accfile the input file may be left out. The first positional is
  // still the input, so naming an output file takes two positionals even then.
  if (pos.empty() && acc.empty()) return std::fputs("*** No input or acc file given.\n", stderr), 1;
  // The default output name follows the command: unknowns.lx for -findunknowns, vocab.lx for
  // -findvocab.
  std::wstring out = pos.size() > 1 ? pos[1] : unknowns ? L"unknowns.lx" : L"vocab.lx";
  findvocab(g, unknowns, flist, acc.empty() ? nullptr : acc.c_str(), pos.empty() ? L"" : pos[0].c_str(), out.c_str(),
            sortopt, showfreq);
  return 1;
}

}  // namespace

// Unlike lexacommand, this leaves the permanent string storage as the command left it, and it
// takes no developer flag. Zero means that the word was not recognised.
int lex2command(sgh* g, int argc, char** argv) {
  if (!g || !argv || argc < 2) return 0;
  Cmd c{g, 0, argc, argv, {}, {}, {}};
  for (int i = 0; i < argc; ++i) c.w.push_back(widen(argv[i]));
  if (c.w[1] == L"-trmclean") return trmclean_cmd(c);
  // Placed after -trmclean, so that word alone still gets its usage message, while -sgtest or
  // -findvocab without arguments answers 0.
  if (argc < 3) return 0;
  if (c.w[1] == L"-sgtest") return sgtest_cmd(c);
  if (c.w[1] == L"-findunknowns" || c.w[1] == L"-findvocab") return findvocab_cmd(c);
  return 0;
}

// The compile keys of qxInformation reach the commands through the session.
static const bool g_registered = (set_compile_command(lexacommand), true);

}  // namespace qx

extern "C" {

// The session must be a pointer to the library's sgh, since the cast is unchecked. No C++
// exception may cross the C boundary, so all are caught here and answered with 1, the same value
// as for a recognised command.
QX_EXPORT int lexacommand(void* session, int dev, int argc, char** argv) {
  try {
    return qx::lexacommand(static_cast<qx::sgh*>(session), dev, argc, argv);
  } catch (...) {
    return 1;
  }
}

// A caller cannot tell a caught exception from a command that was recognised, since both answer 1;
// only 0 has a meaning of its own.
QX_EXPORT int lex2command(void* session, int argc, char** argv) {
  try {
    return qx::lex2command(static_cast<qx::sgh*>(session), argc, argv);
  } catch (...) {
    return 1;
  }
}

// The qx:: prefix calls the function of the namespace, not this wrapper of the same name.
QX_EXPORT int lexcommand(void* session, int argc, char** argv) {
  try {
    return qx::lexcommand(static_cast<qx::sgh*>(session), argc, argv);
  } catch (...) {
    return 1;
  }
}

}  // extern "C"
