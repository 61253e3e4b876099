// The lexicon tools by their switches, for a command-line host: argv[1]
// names the tool, options come first, then its files.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "session/qx.h"
#include "tools/lextools/lextools.h"

namespace qx {

namespace {

struct Args {
  std::vector<std::wstring> pos;  // positionals, widened
  std::vector<std::string> opts;  // options with their values, as given
  int num(const char* name, int dflt) const {
    for (size_t i = 0; i + 1 < opts.size(); ++i)
      if (opts[i] == name) return std::atoi(opts[i + 1].c_str());
    return dflt;
  }
  bool has(const char* name) const {
    for (const std::string& o : opts)
      if (o == name) return true;
    return false;
  }
  std::wstring str(const char* name) const {
    for (size_t i = 0; i + 1 < opts.size(); ++i)
      if (opts[i] == name) return std::wstring(opts[i + 1].begin(), opts[i + 1].end());
    return L"";
  }
  cst p(size_t i) const { return i < pos.size() ? pos[i].c_str() : nullptr; }
};

// Options that take a value.
bool valued(const std::string& o) {
  return o == "-spacing" || o == "-sortopt" || o == "-sensebase" || o == "-lexname" || o == "-enc";
}

Args parse(int argc, char** argv) {
  Args a;
  for (int i = 2; i < argc; ++i) {
    std::string s = argv[i];
    if (s.size() > 1 && s[0] == '-') {
      a.opts.push_back(s);
      if (valued(s) && i + 1 < argc) a.opts.push_back(argv[++i]);
      continue;
    }
    std::wstring w;
    for (unsigned char c : s) w += c;
    a.pos.push_back(w);
  }
  return a;
}

int usage(const char* tool, const char* synopsis) {
  std::fprintf(stderr, "*** Usage: -%s %s\n", tool, synopsis);
  return 1;
}

}  // namespace

int lextoolcommand(sgh* g, int argc, char** argv) {
  if (argc < 2) return 0;
  std::string sw = argv[1];
  Args a = parse(argc, argv);
  size_t n = a.pos.size();
  if (sw == "-checklex" || sw == "-checktran") {
    if (n < 1) return usage(sw.c_str() + 1, "Infile Outfile");
    int on = sw == "-checklex";
    chklex(g, a.p(0), a.p(1), on, on);
  } else if (sw == "-lexredund") {
    if (n != 2) return usage("lexredund", "Infile Outfile");
    lexredund(g, a.p(0), a.p(1));
  } else if (sw == "-lexcount") {
    if (n != 1) return 0;
    lexcount(g, a.p(0));
  } else if (sw == "-lexdiff") {
    if (n != 5) return usage("lexdiff", "Lexfile1 Lexfile2 Outfile1 Outfile2 Outfile12");
    lexdiff(g, a.p(0), a.p(1), a.p(2), a.p(3), a.p(4));
  } else if (sw == "-lexsub") {
    if (n != 3) return usage("lexsub", "[-sortopt n] Infile1 Infile2 Outfile");
    lexsub(g, a.num("-sortopt", 1), a.p(0), a.p(1), a.p(2));
  } else if (sw == "-lexmerge") {
    if (n != 3) return usage("lexmerge", "[-wmerge] Infile1 Infile2 Outfile");
    lexfmerge(g, a.has("-wmerge"), a.p(0), a.p(1), a.p(2));
  } else if (sw == "-lexq") {
    if (argc != 5 && argc != 6) {
      std::fputs("Usage: -lexq Poses Lexfile Outfile [-arrayout]\n", stderr);
      return 1;
    }
    std::wstring poses, lex, out;
    for (unsigned char c : std::string(argv[2])) poses += c;
    for (unsigned char c : std::string(argv[3])) lex += c;
    for (unsigned char c : std::string(argv[4])) out += c;
    lexq(g, poses.c_str(), lex.c_str(), out.c_str(), argc == 6);
  } else if (sw == "-lookup") {
    if (n < 2) return usage("lookup", "Word Lexfile [Outfile]");
    lookout(g, a.p(0), a.p(1), n > 2 ? a.p(2) : L"look.out");
  } else if (sw == "-lexsort") {
    if (n != 2) return usage("lexsort", "[-spacing n] Infile Outfile");
    lxfsort(g, a.num("-spacing", 2), 0, 0, '<', a.p(0), a.p(1));
  } else if (sw == "-slexsort") {
    if (n != 2) return usage("slexsort", "[-sortopt n] Infile Outfile");
    slxfsort(g, a.num("-sortopt", 1), a.p(0), a.p(1));
  } else if (sw == "-termize" || sw == "-btermize") {
    if (n != 2) return usage(sw.c_str() + 1, "[-spacing n] Infile Outfile");
    termize(g, sw == "-btermize", a.num("-spacing", 2), a.p(0), a.p(1));
  } else if (sw == "-compilest" || sw == "-compilestnoenc") {
    if (n < 1) return usage(sw.c_str() + 1, "[-outbase] [-lexname Name] [-sensebase n] Infile [Outdir]");
    std::wstring name = a.str("-lexname");
    mspltstlx(g, a.p(0), name.empty() ? nullptr : name.c_str(), n > 1 ? a.p(1) : nullptr, a.num("-sensebase", 0), 1,
              1, 0, a.has("-outbase"));
  } else if (sw == "-stsplit") {
    if (n < 1) return usage("stsplit", "Infile [Outdir]");
    spltstlx(g, a.p(0), n > 1 ? a.p(1) : L"", 1, 100, 0, 0);
  } else if (sw == "-strocc") {
    if (n < 2) return std::fputs("*** strocc:  Too few arguments.\n", stderr), 1;
    if (n > 3) return std::fputs("*** strocc:  Too many arguments.\n", stderr), 1;
    strocc(g, a.p(0), a.has("-flist"), a.p(1), n > 2 ? a.p(2) : L"occ.out", a.has("-trace"));
  } else {
    return 0;
  }
  return 1;
}

}  // namespace qx

extern "C" QX_EXPORT int lexacommand(void* session, int dev, int argc, char** argv) {
  (void)dev;
  if (!session || !argv) return 0;
  try {
    return qx::lextoolcommand(static_cast<qx::sgh*>(session), argc, argv);
  } catch (...) {
    return 1;
  }
}
