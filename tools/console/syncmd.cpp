// The parser tool commands of a command-line host: the console loop, one
// sentence parsed, files run through the parser with display options,
// token files and counts, and treebanks made, run and scored.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/atom.h"
#include "base/flagset.h"
#include "base/sgh.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"
#include "morph/semtype.h"
#include "parser/parser.h"
#include "session/drivers.h"
#include "parser/ptree.h"
#include "parser/pwchart.h"
#include "session/qx.h"
#include "session/start.h"
#include "session/token.h"
#include "tools/console/console.h"
#include "tools/console/lexstat.h"

namespace qx {

namespace {

// Turns a command line into calls on the session. syncommand picks a tool from argv[1], a runner
// reads the options after it, and a driver such as sgdopat, tokfile or getvoc does the work. The
// runners share Args, which applies the common options. Options mostly act by setting session
// flags or fields of the statistics record, so they must be read before the driver starts, and
// those settings largely stay in the session afterwards. A result of 1 can also follow an error
// message: it says that the command was recognised, not that it succeeded.
std::wstring widen(const char* s) {
  std::wstring w;
  for (; s && *s; ++s) w += static_cast<unsigned char>(*s);
  return w;
}

// The state of one command while its options are read. g and argv are borrowed. pos gathers the
// words that no option took, input file first, then output file; stat_run and getvoc_run keep a
// list of their own and use only more and common.
struct Args {
  sgh* g;
  int argc;
  char** argv;
  const char* tool;  // "dofile", "tokfile", ...
  std::vector<std::wstring> pos;

  // Must hold before a value is read with ++i, or the read would pass argc. With argc 4, i = 2
  // gives true and i = 3 gives false.
  bool more(int i) const { return i + 1 < argc; }
  // The common options at i (-on, -off, -sa, -subjarea): true when taken.
  bool common(int* i, bool sa = true) {
    std::string a = argv[*i];
    // The pair is taken only if sgflag accepts the flag name. Otherwise i stays where it is and
    // the caller goes on to treat the word as one of its own options or as a positional.
    if ((a == "-on" || a == "-off") && more(*i) && sgflag(g, a == "-on" ? '+' : '-', widen(argv[*i + 1]).c_str())) {
      ++*i;
      return true;
    }
    // With sa false these words are not recognised here and end up among the caller's positionals,
    // as happens for -tokfile and -tokcount.
    if (sa && (a == "-sa" || a == "-subjarea") && more(*i)) {
      setsa(g, widen(argv[++*i]).c_str());
      return true;
    }
    return false;
  }
  // Input and output from the positionals: false after the message.
  bool files(const wchar_t* dflt, std::wstring* in, std::wstring* out) const {
    // The comma expression prints the message and yields false. in and out are written only after
    // both checks pass; dflt serves when a single name was given.
    if (pos.size() > 2) return std::fprintf(stderr, "*** %s:  Too many arguments.\n", tool), false;
    if (pos.empty()) return std::fprintf(stderr, "*** %s:  No input file given.\n", tool), false;
    *in = pos[0];
    *out = pos.size() > 1 ? pos[1] : dflt;
    return true;
  }
};

void off(sgh* g, std::initializer_list<SgFlag> fs) {
  for (SgFlag f : fs) sgflag(g, f) = 0;
}

// The flag settings of a treebank made from parses. The per-parse hooks
// stay on: the console's display of a parse is one of them; the segment's
// output goes off.
void makesgtb_flags(sgh* g) {
  g->dispmode = 0;
  // tb_show tests SG_syn before it displays a parse, so the trees of the treebank depend on this
  // setting.
  sgflag(g, SG_syn) = sgflag(g, SG_showmo) = 1;
  off(g, {SG_all, SG_shownumparses, SG_printsentno, SG_showsynno, SG_timit, SG_doshowstat, SG_do_longhk, SG_xout});
}

int file_run(Args& a) {
  sgh* g = a.g;
  std::string word = a.argv[1];
  // Options take effect from left to right, each writing straight into the session, so a later one
  // overrides an earlier one where they touch the same flag.
  for (int i = 2; i < a.argc; ++i) {
    std::string o = a.argv[i];
    if (a.common(&i)) continue;
    // The two markup flags exclude each other: setting one clears the other, and the last one
    // given wins.
    if (o == "-bookie") sgflag(g, SG_bookie) = 1, sgflag(g, SG_sgml) = 0;
    else if (o == "-sgml") sgflag(g, SG_sgml) = 1, sgflag(g, SG_bookie) = 0;
    else if (o == "-weights") {
    } else if (o == "-postag") {
      sgflag(g, SG_dopostag) = 1;
      off(g, {SG_syn, SG_all, SG_timit, SG_shownumparses});
    } else if (o == "-simple") {
      g->dispmode = 0;
      off(g, {SG_all, SG_shownumparses, SG_printsentno, SG_showsynno, SG_timit, SG_doshowstat});
    } else if (o == "-xmltree" || o == "-xmltree0") {
      sgflag(g, SG_deptree) = o == "-xmltree" ? 2 : 3;
      off(g, {SG_all, SG_timit, SG_shownumparses, SG_printsentno, SG_echoseg});
    }
#ifdef QX_SRC_ES
    else if (o == "-printlong" && a.more(i)) {
      // The value is consumed before the console state is looked up, so that it is not mistaken
      // for a file name when there is no such state.
      double v = std::atof(a.argv[++i]);
      if (ConsoleSt* c = console(g)) c->printlong = v;
    } else if (o == "-start" && a.more(i)) {
      long v = std::atol(a.argv[++i]);
      if (ParserSt* p = pst(g)) p->firstseg = v;
    } else if (o == "-end" && a.more(i)) {
      long v = std::atol(a.argv[++i]);
      if (ConsoleSt* c = console(g)) c->lastseg = v;
    }
#endif
    else if (o == "-relstat" && word == "-dofilewsd" && a.more(i)) ++i;
    else if (o == "-keyfile" && word == "-seval" && a.more(i)) ++i;
    else a.pos.push_back(widen(a.argv[i]));
  }
  std::wstring in, out;
  if (!a.files(L"sg.out", &in, &out)) return 1;
  // A session opened as the API opens one translates its segments; a
  // console session shows their parses.
  if (g->hooks.per_parse || console_ready(g)) sgdopat(g, in.c_str(), out.c_str());
  return 1;
}

// A treebank holds the displays alone: each parse is shown and stands for
// the segment, whose source text is then not written after it.
int tb_show(sgh* g, int, phrase* top) {
  if (sgflag(g, SG_syn)) showphrase(g, top, 0);
  if (ApiSt* a = apist(g)) a->segwritten = 1;
  return 1;
}

int makesgtb(sgh* g, cst in, cst out) {
  // The hook belongs to the session, so the earlier one is kept and put back after the run; later
  // commands then display parses as before.
  auto keep = g->hooks.per_parse;
  g->hooks.per_parse = tb_show;
  int r = sgdopat(g, in, out);
  g->hooks.per_parse = keep;
  return r;
}

// -tokfile, -tokcount, -makesgtb, -dosgtb, -tbscore.
int token_or_tree(Args& a) {
  sgh* g = a.g;
  std::string word = a.argv[1];
  bool tree = word == "-makesgtb" || word == "-dosgtb" || word == "-tbscore";
  // Set before the options are read, so that a -on or -off on the same command line can still
  // change these flags.
  if (word == "-makesgtb") makesgtb_flags(g);
  for (int i = 2; i < a.argc; ++i) {
    if (a.common(&i, tree)) continue;
    // For these two runs -makesgtb is an option, applied at its place in the line: it overwrites
    // flags set to its left and yields to those set to its right. For the token runs the same word
    // is a positional.
    if ((word == "-dosgtb" || word == "-tbscore") && !std::strcmp(a.argv[i], "-makesgtb"))
      makesgtb_flags(g);
    else
      a.pos.push_back(widen(a.argv[i]));
  }
  const wchar_t* dflt = word == "-tokfile" ? L"toks.out" : word == "-tokcount" ? L"token.info" : L"sg.out";
  std::wstring in, out;
  // The file check comes first, so a missing name is reported before the console is made ready.
  if (!a.files(dflt, &in, &out) || !console_ready(g)) return 1;
  // The last branch serves both -dosgtb and -tbscore. The comparison passed to sgdo_tb is 1 for
  // -tbscore, which selects scoring, and 0 for -dosgtb.
  if (word == "-tokfile") tokfile(g, in.c_str(), out.c_str());
  else if (word == "-tokcount") tokcount(g, in.c_str(), out.c_str());
  else if (word == "-makesgtb") makesgtb(g, in.c_str(), out.c_str());
  else sgdo_tb(g, word == "-tbscore", in.c_str(), out.c_str());
  return 1;
}


// Splits at blanks only; a tab stays inside its field. Leading, trailing and repeated blanks give
// no empty fields, so " a  bb" yields "a" and "bb".
std::vector<std::wstring> fields_blank(const std::wstring& s) {
  std::vector<std::wstring> out;
  size_t b = 0;
  while ((b = s.find_first_not_of(L' ', b)) != std::wstring::npos) {
    size_t e = s.find(L' ', b);
    // For the last field e is npos, which as a length takes the rest of the string. b then becomes
    // npos too, and the next search ends the loop.
    out.push_back(s.substr(b, e == std::wstring::npos ? e : e - b));
    b = e;
  }
  return out;
}

// -findstems, -makelexstat and -getpreds: the statistics runs.
int stat_run(sgh* g, int argc, char** argv) {
  std::string w1 = argv[1];
  bool preds = w1 == "-getpreds", stems = w1 == "-findstems";
  const char* tool = preds ? "getpreds" : "makelexstat";
  CorpusStats* cs = corpus_stats(g);
  if (!cs) return 1;
  Names acc, wacc;
  std::vector<std::wstring> pos;
  // -findstems writes to wout (stems.lx) and leaves out empty, while -makelexstat does the reverse
  // with outstat.lx.
  std::wstring out = preds ? L"preds.lx" : stems ? L"" : L"outstat.lx", wout = stems ? L"stems.lx" : L"", log, sem, focus;
  int mode = 0, opt = 0, mincount = 1, vonly = stems;
  bool outfile = false;
  // The statistics record keeps a bare pointer to these numbers, so the vector has to outlive this
  // call.
  static thread_local std::vector<int> slots;
  Args a{g, argc, argv, tool, {}};
  for (int i = 2; i < argc; ++i) {
    std::string o = argv[i];
    bool val = a.more(i);
    auto few = [&]() { return std::fprintf(stderr, "*** %s:  Too few arguments.\n", tool), 1; };
    if (a.common(&i)) continue;
    // Words restricted by preds are options for one kind of run only and become positionals in the
    // other. -outfreq is held at 1 or more, so 0 or a word that is not a number gives 1.
    if (o == "-flist") mode = 1;
    else if (o == "-url") mode = 2;
    else if (o == "-bookie") sgflag(g, SG_bookie) = 1, sgflag(g, SG_sgml) = 0;
    else if (o == "-sgml") sgflag(g, SG_sgml) = 1, sgflag(g, SG_bookie) = 0;
    else if (o == "-mksym" && !preds) cs->symmetry = 1;
    else if (o == "-lexsn" && !preds) lexoptions(g)->sense = 1;
    else if (o == "-sem") cs->predsem = 1;
    else if (o == "-trace") lexoptions(g)->trace = 1;
    else if (o == "-outfreq" && val) cs->outfreq = std::max(1L, std::atol(argv[++i]));
#ifdef QX_SRC_ES
    else if (o == "-ontfile" && preds && val) {
      // The record outlives the command, so a table loaded earlier is freed before its pointer is
      // overwritten. If the new one fails to load, the pointer is left null and the command ends
      // with 0.
      if (cs->ontlex) freelex(cs->ontlex), cs->ontlex = nullptr;
      if (!filetolex(g, widen(argv[++i]).c_str(), &cs->ontlex)) return cs->ontlex = nullptr, 0;
    }
#endif
    else if (o == "-slots" && !preds && val) {
      // A second -slots replaces the first list instead of adding to it.
      slots.clear();
      for (const std::wstring& s : fields_blank(widen(argv[++i]))) {
        int at = 0;
        bool ex = !s.empty() && s[0] == L'~';
        // The sign carries the tilde: if lookat gives 57 for a name, the plain name is stored as
        // 57 and the name with ~ as -57. Names that lookat does not find are dropped.
        if (lookat(g, (ex ? s.substr(1) : s).c_str(), &at)) slots.push_back(ex ? -at : at);
      }
      // The pointer is taken only after the last push_back, since growth of the vector may move
      // its storage.
      cs->slotfilter = slots.data(), cs->nslotfilter = static_cast<int>(slots.size());
    } else if ((o == "-proxy" || o == "-depth" || o == "-pages" || o == "-failcut") && val) ++i;
#ifdef QX_SRC_ES
    else if (o == "-focusfile" && preds && val) focus = widen(argv[++i]);
#endif
    else if (o == "-semfile" && preds && val) sem = widen(argv[++i]), cs->predsem = 1;
    else if (o == "-accfile") { if (!val) return few(); acc.push_back(widen(argv[++i])); }
    else if (o == "-accwfile" && !preds) { if (!val) return few(); wacc.push_back(widen(argv[++i])); }
    else if (o == "-outfile" && !preds) { if (!val) return few(); out = widen(argv[++i]), outfile = true; }
    else if (o == "-outwfile" && !preds) { if (!val) return few(); wout = widen(argv[++i]); }
    else if (o == "-outopt") { if (!val) return few(); opt = std::atoi(argv[++i]); }
    else if (o == "-mincount") { if (!val) return few(); mincount = std::atoi(argv[++i]); }
    else if (o == "-logfile") { if (!val) return few(); log = widen(argv[++i]); }
    else if (o == "-voconly" && !preds) vonly = 1;
    else pos.push_back(widen(argv[i]));
  }
  // -outfile already names the output, which leaves room for the input alone.
  if (pos.size() > (outfile ? 1u : 2u)) return std::fprintf(stderr, "*** %s:  Too many arguments.\n", tool), 1;
  // An -accfile is enough by itself; the input name is then passed on empty.
  if (pos.empty() && acc.empty()) return std::fprintf(stderr, "*** %s:  No input file given.\n", tool), 1;
  // The second positional replaces the main output of the run, which for -findstems is the stems
  // file.
  if (pos.size() > 1) (stems ? wout : out) = pos[1];
  std::wstring in = pos.empty() ? L"" : pos[0];
  // Cleared after the options are read, so a -on for either flag has no effect on this run.
  sgflag(g, SG_do_sghook) = sgflag(g, SG_do_longhk) = 0;
  if (preds) getpreds(g, acc, mode, in.c_str(), sem.c_str(), out.c_str(), opt, mincount, log.c_str(), focus.c_str());
  else makelexstat(g, acc, wacc, mode, in.c_str(), out.c_str(), wout.c_str(), vonly, opt, mincount, log.c_str());
  return 1;
}

void getvoc_usage(const char* prog) {
  std::fprintf(stderr,
               "*** getvoc usage:\n%s -getvoc [-flist, -url, -ulist] Infile/URL [Outfile]\n"
               "   [-accfile Accfile] [-outopt N] [-mincount N]\n"
               "   [-on Flag] [-off Flag] [-sa Subjarea] [UrlOptions]\n"
               "   (all on one line)\nUrlOptions (if -url is chosen):\n"
               "   [-pages N] [-depthfirst] [-depth N] [-chklang]\n"
               "   [-proxy Proxy] [-logfile Logfile]\n",
               prog);
}

// -getvoc, -capseq and -getinlex: the vocabulary of a corpus by category,
// its capitalised sequences, or its words found in the lexicons.
int getvoc_run(sgh* g, int argc, char** argv) {
  std::string w1 = argv[1];
  bool capseq = w1 == "-capseq", inlex = w1 == "-getinlex";
  CorpusStats* cs = corpus_stats(g);
  if (!cs) return 1;
  Names acc;
  std::vector<std::wstring> pos;
  std::wstring out = capseq ? L"capseq.lx" : inlex ? L"inlex.lx" : L"voc.lx", log;
  // -capseq starts with cmode 1 and -multi raises it to 2; -getinlex starts with imode 1 and
  // -nopropn raises it to 2. Plain -getvoc leaves both at 0.
  int mode = 0, opt = capseq || inlex ? 1 : 0, mincount = 1, cmode = capseq, imode = inlex;
  Args a{g, argc, argv, "getvoc", {}};
  auto usage = [&]() { return getvoc_usage(argv[0]), 1; };
  for (int i = 2; i < argc; ++i) {
    std::string o = argv[i];
    bool val = a.more(i);
    if (a.common(&i)) continue;
    if (o == "-h") return usage();
    if (o == "-bookie") sgflag(g, SG_bookie) = 1, sgflag(g, SG_sgml) = 0;
    else if (o == "-sgml") sgflag(g, SG_sgml) = 1, sgflag(g, SG_bookie) = 0;
    else if (o == "-flist") mode = 1;
    else if (o == "-url") mode = 2;
    else if (o == "-ulist") mode = 3;
    else if (o == "-depthfirst" || o == "-trace" || (o == "-multi" && capseq) || (o == "-nopropn" && inlex)) {
      if (o == "-trace") lexoptions(g)->trace = 1;
      if (o == "-multi") cmode = 2;
      if (o == "-nopropn") imode = 2;
    } else if ((o == "-proxy" || o == "-depth" || o == "-pages") && val) ++i;
    else if (o == "-accfile" || o == "-logfile" || o == "-outopt" || o == "-mincount" || o == "-chklang" ||
             o == "-exclexes") {
      if (!val) return usage();
      std::wstring v = widen(argv[++i]);
      // i already stands on the value here, so argv[i] and v are the same word, narrow and
      // widened.
      if (o == "-accfile") acc.push_back(v);
      else if (o == "-logfile") log = v;
      else if (o == "-outopt") opt = std::atoi(argv[i]);
      else if (o == "-mincount") mincount = std::atoi(argv[i]);
      else if (o == "-exclexes") cs->lexes = nullptr, setlexes(g, v.c_str(), &cs->lexes);
    } else pos.push_back(widen(argv[i]));
  }
  if (pos.size() > 2) return usage();
  if (pos.empty() && acc.empty()) return std::fprintf(stderr, "*** getvoc:  No input file given.\n"), usage();
  if (pos.size() > 1) out = pos[1];
  std::wstring in = pos.empty() ? L"" : pos[0];
  sgflag(g, SG_do_sghook) = sgflag(g, SG_do_longhk) = 0;
  // Set only after the last early return, so a usage error cannot leave a mode behind in the
  // record.
  cs->capseq = cmode, cs->unknown = imode;
  getvoc(g, acc, mode, in.c_str(), out.c_str(), opt, mincount, log.c_str());
  // The modes hold for this run only.
  cs->capseq = cs->unknown = 0;
  return 1;
}

}  // namespace

// The fallback of syncommand: its 0 is the answer for a word that no tool matched.
int QAcommand() { return 0; }

// The dispatch keeps the order in which the words are tried.
int syncommand(sgh* g, int argc, char** argv) {
  if (!g || !argv || argc < 2) return 0;
  std::string w1 = argv[1];
  if (w1 == "-ldo") {
    if (!console_ready(g)) return 1;
    ldo(g, nullptr, 0);
    sggo(g);
    return 1;
  }
  // Here the sentence comes first and the switch second. The test precedes the tool names, so
  // whatever stands in argv[1] is parsed as text.
  if (argc > 2 && !std::strcmp(argv[2], "-parse")) {
    g->dispmode = 0;
    off(g, {SG_all, SG_shownumparses});
    if (console_ready(g)) parsest(g, widen(argv[1]).c_str(), L"sg.out");
    return 1;
  }
  const char* tool = nullptr;
  // A tool word with nothing after it is not matched here. -dofile alone therefore falls through
  // to QAcommand and returns 0 without a message.
  if (argc > 2) {
    for (const char* f : {"-dofile", "-dofilewsd", "-seval", "-sevalwgts", "-seval2", "-scorewsd"})
      if (w1 == f) tool = "dofile";
    if (tool) {
      Args a{g, argc, argv, tool, {}};
      return file_run(a);
    }
    // tool keeps the leading hyphen from this list; tool + 1 drops it for the messages, so
    // -tokfile reports as tokfile.
    for (const char* f : {"-tokfile", "-tokcount", "-makesgtb", "-dosgtb", "-tbscore"})
      if (w1 == f) tool = f;
    if (tool) {
      // The treebank runs report as dosgtb.
      Args a{g, argc, argv, w1 == "-tbscore" ? "dosgtb" : tool + 1, {}};
      return token_or_tree(a);
    }
  }
  if (w1 == "-server") {
    off(g, {SG_all, SG_xout, SG_shownumparses});
    sgserver(g);
    return 1;
  }
  if (w1 == "-findstems" || w1 == "-makelexstat") return stat_run(g, argc, argv);
  if (w1 == "-getvoc" || w1 == "-capseq" || w1 == "-getinlex") return getvoc_run(g, argc, argv);
  if (w1 == "-getpreds") return stat_run(g, argc, argv);
  if (w1 == "-srevlex") {
    // The count includes the program and the command word, so 3 means exactly one file name.
    if (argc != 3) return std::fprintf(stderr, "*** srevlex usage:\n%s -srevlex Outfile\n", argv[0]), 1;
    srevlex(g, widen(argv[2]).c_str());
    return 1;
  }
  if (w1 == "-trevlex") {
    if (argc != 5) return std::fprintf(stderr, "*** trevlex usage:\n%s -trevlex Infile Outfile Diffile\n", argv[0]), 1;
    trevlex(g, widen(argv[2]).c_str(), widen(argv[3]).c_str(), widen(argv[4]).c_str());
    return 1;
  }
  return QAcommand();
}

}  // namespace qx

extern "C" QX_EXPORT int syncommand(void* session, int argc, char** argv) {
  // The caller may be C code, so an exception must not leave this function; it is turned into 1.
  try {
    return qx::syncommand(static_cast<qx::sgh*>(session), argc, argv);
  } catch (...) {
    return 1;
  }
}
