// The console loop and its dot-commands: lines typed at standard input
// that end in a period are commands, everything else is parsed and shown.
#include "tools/console/console.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <new>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/flagset.h"
#include "base/output.h"
#include "base/storage.h"
#include "base/wstr.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"
#include "morph/semtype.h"
#include "parser/parser.h"
#include "parser/ptree.h"
#include "session/consess.h"
#include "session/drivers.h"

namespace qx {

namespace {

// A longer segment is cut to this length in sggo and ldo before it is parsed, so redo repeats
// exactly the text that was parsed.
constexpr size_t kSavedMax = 10000;  // the saved sentence
constexpr size_t kDoNameMax = 500;   // the do command's file names

// Registered by console() as the block's release step. The pointer goes back to null so that a
// later console() call makes a new block instead of using the deleted one.
void release_console(sgh* g) {
  delete g->console;
  g->console = nullptr;
}

// A string shorter than the prefix does not match, so callers may slice off the prefix length
// after a true answer.
bool starts(const std::wstring& s, const wchar_t* p) { return s.compare(0, std::wcslen(p), p) == 0; }

std::wstring rest_after(const std::wstring& s, size_t n) { return n < s.size() ? s.substr(n) : std::wstring(); }

std::vector<std::wstring> words(const std::wstring& s) {
  std::vector<std::wstring> w;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == L' ' || s[i] == L'\t')) ++i;
    size_t j = i;
    while (j < s.size() && s[j] != L' ' && s[j] != L'\t') ++j;
    // Trailing blanks leave j equal to i; the test keeps them from adding an empty word, so " do
    // in " gives just "do" and "in".
    if (j > i) w.push_back(s.substr(i, j - i));
    i = j;
  }
  return w;
}

std::string narrow(const std::wstring& w) {
  std::string s;
  for (wchar_t c : w) s += static_cast<char>(c <= 0xFF ? c : '?');
  return s;
}

// A shell command comes only from a person at a terminal: a piped or
// redirected text never runs one.
int shell(sgh* g, const std::wstring& cmd) {
  ConsoleSt* c = console(g);
  if (!c || !c->interactive) {
    std::fputs("*** command: shell commands run only from a terminal.\n", stderr);
    // A refused command still answers 1. With 0, sggo would take the line for a sentence and parse
    // it.
    return 1;
  }
  Syscall(g, cmd.c_str());
  return 1;
}

void show_subjects(sgh* g) {
  for (list* l = g->subjareas; l; l = l->next) {
    Prc(g, L' ');
    Prst(g, static_cast<cst>(l->p));
  }
  Prc(g, L'\n');
}

void dostat(sgh* g) {
  // Copied into plain integers first, because init_flags resets the flags and these two settings
  // have to outlive that reset.
  int sgml = sgflag(g, SG_sgml), bookie = sgflag(g, SG_bookie);
  init_flags(g, 0);
  sgflag(g, SG_sgml) = sgml;
  sgflag(g, SG_bookie) = bookie;
  for (SgFlag f : {SG_syn, SG_all, SG_timit, SG_printsentno, SG_echoseg}) sgflag(g, f) = 0;
}

int flag_command(sgh* g, wchar_t sign, const std::wstring& text) {
  // The text goes out as a writable, zero-terminated copy of its own. The built-in flags are asked
  // first, then the two hooks, and the first taker ends the search. With no taker the answer is 0
  // and the line is parsed as a sentence.
  std::vector<wchar_t> t(text.begin(), text.end());
  t.push_back(0);
  if (sgflag(g, sign, t.data())) return 1;
  if (g->hooks.flag_hook && g->hooks.flag_hook(g, sign, t.data())) return 1;
  if (g->hooks.flag_hook2 && g->hooks.flag_hook2(g, sign, t.data())) return 1;
  return 0;
}

// do IN [OUT]: the file's segments are parsed, their displays to the
// terminal or to OUT.
int do_command(sgh* g, const std::vector<std::wstring>& w) {
  ConsoleSt* c = console(g);
  // A 0 from here sends the whole line back to be parsed. "do you know." splits into three words,
  // the file "you" cannot be opened, and the line is treated as a sentence after all.
  if (!c || w.size() < 2 || w.size() > 3) return 0;
  if (w[1].size() > kDoNameMax || (w.size() == 3 && w[2].size() > kDoNameMax)) {
    std::fputs("*** command: File name too long.\n", stderr);
    return 0;
  }
  std::string in = narrow(w[1]);
  // The input is opened once just to see that it exists, before the stored names, the output
  // stream or the output file are touched.
  FILE* probe = std::fopen(in.c_str(), "rb");
  if (!probe) return 0;
  std::fclose(probe);
  c->doin = w[1];
  c->doout = w.size() == 3 ? w[2] : L"";
  FILE* out = nullptr;
  if (w.size() == 3) {
    std::string o = narrow(w[2]);
    // Opening the output with "w" empties it, so equal names are refused before that would destroy
    // the text still to be read.
    if (o == in) {
      std::fputs("*** command: The output file is the input file.\n", stderr);
      return 0;
    }
    out = std::fopen(o.c_str(), "w");
    if (!out) return 0;
  }
  close_out(g);
  if (!out) {
    std::printf("   Output to terminal...\n");
  } else {
    g->out = out;
    c->tofile = 1;
    std::printf("   Output to file %s...\n", narrow(w[2]).c_str());
    if (sgflag(g, SG_doauxout) && !c->auxname.empty()) {
      g->aux = std::fopen(c->auxname.c_str(), "w");
      if (!g->aux) std::fprintf(stderr, "*** command: Cannot open file %s.\n", c->auxname.c_str());
    }
  }
  std::fflush(stdout);
  sgdo_in(g, in.c_str(), 1);
  std::fflush(g->out);
  close_out(g);
  c->tofile = 0;
  return 1;
}

// The command table, in the order the tests apply; the first that matches
// is carried out. Kept whole so that the order reads as one list.
int run_command(sgh* g, const std::wstring& cmd) {
  ConsoleSt* c = console(g);
  if (!c) return 0;
  // cmd has already lost its period and is not empty; command() sees to both, and the cmd[0] test
  // further down relies on it.
  if (starts(cmd, L"/")) return shell(g, cmd.substr(1));
  if (cmd == L"redo") {
    console_parse(g, c->saved.c_str());
    return 1;
  }
  // The blank in the prefix keeps "xc ls" out of this branch. "x ls" goes to the shell as it
  // stands, while "xc ls" goes as "exec xc ls".
  if (starts(cmd, L"x ")) return shell(g, cmd);
  if (starts(cmd, L"xc ")) return shell(g, L"exec " + cmd);
  if (cmd == L"defaultflags") {
    init_flags(g, 0);
    return 1;
  }
  // This prefix has no blank in it, so the rest handed on still starts with one: "addsa med"
  // passes " med".
  if (starts(cmd, L"addsa")) return addsa(g, rest_after(cmd, 5).c_str()), 1;
  if (starts(cmd, L"setsa")) return setsa(g, rest_after(cmd, 5).c_str()), 1;
  if (starts(cmd, L"addentry ")) {
    LexSession* ls = lexsession(g);
    if (ls && ls->mlexes) eaddentry(g, rest_after(cmd, 9).c_str(), static_cast<lexicon*>(ls->mlexes->p), 0);
    return 1;
  }
  if (starts(cmd, L"showsa")) return show_subjects(g), 1;
  if (cmd == L"dostat") return dostat(g), 1;
  if (cmd[0] == L'+' || cmd[0] == L'-') return flag_command(g, cmd[0], cmd.substr(1));
  if (starts(cmd, L"setdisp ")) return setdisp(g, rest_after(cmd, 8).c_str());
  if (cmd == L"tbank") return g->dispmode = 8, 1;
  if (starts(cmd, L"prunedelta ")) return pst(g)->prunedelta = std::wcstod(cmd.c_str() + 11, nullptr), 1;
  if (starts(cmd, L"sgeditor ") && cmd.size() > 9) return c->editor = cmd.substr(9), 1;
  if (starts(cmd, L"settimelimit ")) return g->seglimitms = std::wcstol(cmd.c_str() + 13, nullptr, 10), 1;
  if (starts(cmd, L"supreward ")) return pst(g)->supreward = std::wcstod(cmd.c_str() + 10, nullptr), 1;
  if (cmd == L"simpledisp") {
    for (SgFlag f : {SG_all, SG_timit, SG_shownumparses}) sgflag(g, f) = 0;
    g->dispmode = 0;
    return 1;
  }
  // The remaining commands are told by their whole first word, so "done" is not taken for "do".
  // Whatever matches nothing answers 0 and is parsed.
  std::vector<std::wstring> w = words(cmd);
  if (w.empty()) return 0;
  if (w[0] == L"do") return do_command(g, w);
  if (w[0] == L"ldo" || w[0] == L"tdo") return ldo(g, rest_after(cmd, 3).c_str(), w[0] == L"tdo");
  return 0;
}

// The next line of standard input, widened: UTF-8 when it is well formed
// and the session reads UTF-8, else byte by byte. False at the end.
bool read_line(sgh* g, std::wstring* out) {
  std::string line;
  int ch;
  while ((ch = std::fgetc(stdin)) != EOF && ch != '\n') line += static_cast<char>(ch);
  // A last line without a line end is still delivered; the call after it finds nothing and answers
  // false.
  if (ch == EOF && line.empty()) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  out->clear();
  // Going through unsigned char keeps bytes from 0x80 up in the range 0x80 to 0xFF, where a signed
  // char would widen to a negative value.
  for (unsigned char b : line) out->push_back(b);
  if (sgflag(g, SG_doUTF8) || sgflag(g, SG_rvk)) {
    std::vector<wchar_t> w(out->begin(), out->end());
    w.push_back(0);
    // n goes in as the length without the terminator and comes back as the length to keep, since
    // several bytes may become one character.
    int n = static_cast<int>(w.size() - 1);
    UTF8Unicode(g, w.data(), &n);
    out->assign(w.data(), static_cast<size_t>(n));
  }
  return true;
}

std::wstring trim(const std::wstring& s) {
  size_t a = s.find_first_not_of(L" \t");
  if (a == std::wstring::npos) return L"";
  size_t b = s.find_last_not_of(L" \t");
  return s.substr(a, b - a + 1);
}

}  // namespace

ConsoleSt* console(sgh* g) {
  if (!g->console) {
    g->console = new (std::nothrow) ConsoleSt;
    if (g->console) {
      // The release step is registered together with the block, so the session can free a type it
      // does not know. The first operation has nothing to do.
      g->blockops[BLK_CONSOLE] = BlockOps{[](sgh*) {}, release_console};
      g->console->interactive = isatty(fileno(stdin)) != 0;
    }
  }
  return g->console;
}

namespace {

// The console's per-parse step: the parse shown as the flags select.
int show_parse(sgh* g, int, phrase* top) {
  if (sgflag(g, SG_syn)) showphrase(g, top, 0);
  return 1;
}

}  // namespace

int console_ready(sgh* g) {
  ConsoleSt* c = console(g);
  if (!c) return 0;
  // The data is loaded once. A failed load leaves loaded false, so the next call tries again.
  if (!c->loaded && !console_load(g)) {
    std::fputs("*** console: The session's data could not be loaded.\n", stderr);
    return 0;
  }
  c->loaded = true;
  // Set on each successful call, so show_parse replaces whatever per-parse hook was installed
  // before.
  g->hooks.per_parse = show_parse;
  return 1;
}

void console_parse(sgh* g, cst text) {
  if (!console_ready(g)) return;
  size_t n = text ? std::wcslen(text) : 0;
  // One place is for the terminator and one is spare: a text of 3 characters needs 5. The buffer
  // only grows, and shorter texts reuse it.
  long need = static_cast<long>(n) + 2;
  if (need > g->linecap) {
    // The new buffer is obtained before the old one is freed, so without memory the session keeps
    // a valid line. The text must not lie in linebuf itself, as it is copied after the old buffer
    // is gone.
    auto* b = static_cast<wchar_t*>(safemalloc(static_cast<size_t>(need) * sizeof(wchar_t)));
    if (!b) return;
    safefree(g->linebuf);
    g->linebuf = b;
    g->linecap = need;
  }
  if (n) std::wmemcpy(g->linebuf, text, n);
  g->linebuf[n] = 0;
  sgdo_stf(g);
  std::fflush(g->out);
}

int command(sgh* g, cst text) {
  // A null text counts as empty and a lone "." is no command. For "+syn." the table gets "+syn",
  // and flag_command then gets the sign and "syn".
  std::wstring t = text ? text : L"";
  if (t.empty() || t.back() != L'.') return 0;
  t.pop_back();
  if (t.empty()) return 0;
  return run_command(g, t);
}

int sggo(sgh* g) {
  ConsoleSt* c = console(g);
  if (!c || !console_ready(g)) return 0;
  std::wstring line;
  for (;;) {
    // Done ahead of every read, so also after a command or a blank line.
    clear_storage(g);
    if (sgflag(g, SG_prompt)) {
      std::printf("\nInput sentence:\n");
      std::fflush(stdout);
    }
    // The end of the input ends the loop as "stop." does.
    if (!read_line(g, &line)) return 0;
    std::wstring text = trim(line);
    if (text.empty()) continue;
    if (text == L"stop.") return 0;
    if (command(g, text.c_str())) continue;
    c->saved = text.substr(0, kSavedMax);
    console_parse(g, c->saved.c_str());
  }
}

int ldo(sgh* g, cst rest, int mode) {
  (void)rest;  // names a file for an editor, which this build does not drive
  ConsoleSt* c = console(g);
  if (!c) return 1;
  int syn = sgflag(g, SG_syn), xout = sgflag(g, SG_xout), timit = sgflag(g, SG_timit);
  // Mode 1 works with these displays off and restores them at the end. In mode 0 the saved values
  // are not used, and SG_xout stays on after the loop.
  if (mode == 1) sgflag(g, SG_syn) = sgflag(g, SG_xout) = sgflag(g, SG_timit) = 0;
  sgflag(g, SG_xout) = 1;
  std::string last;
  bool first = true;
  for (;;) {
    clear_storage(g);
    FILE* f = std::fopen("rvkdo", "rb");
    if (!f) {
      std::printf("No ldo sentence saved.\n");
      break;
    }
    std::string bytes;
    int ch;
    while ((ch = std::fgetc(f)) != EOF) bytes += static_cast<char>(ch);
    std::fclose(f);
    // Besides this marker, a missing file or unchanged contents end the loop. The first pass has
    // nothing to compare with, so it goes on to the parse.
    if (bytes.compare(0, 8, "Exit ldo") == 0) break;
    // Nothing drives an editor here: a sentence file that has not changed
    // since the last pass ends the loop instead of parsing it again.
    if (!first && bytes == last) break;
    first = false;
    last = bytes;
    size_t skip = 0;
    // The line end is part of both comparisons, so the shorter marker cannot match the longer one.
    // skip then drops the marker line from the text to be parsed.
    if (bytes.compare(0, 15, "Use alteditor2\n") == 0) {
      skip = 15;
      sgflag(g, SG_alteditor) = 2;
    } else if (bytes.compare(0, 14, "Use alteditor\n") == 0) {
      skip = 14;
      sgflag(g, SG_alteditor) = 1;
    }
    std::wstring text;
    for (size_t i = skip; i < bytes.size(); ++i) text += static_cast<unsigned char>(bytes[i]);
    c->saved = text.substr(0, kSavedMax);
    g->lineno = 1;
    if (sgflag(g, SG_do_seghook) && g->hooks.line) {
      // The hook gets a writable pointer, so it works on a copy and the saved sentence stays as it
      // was for redo.
      std::wstring s = c->saved;
      g->hooks.line(g, s.data(), nullptr);
    } else {
      console_parse(g, c->saved.c_str());
    }
  }
  if (mode == 1) {
    close_out(g);
    sgflag(g, SG_syn) = syn;
    sgflag(g, SG_xout) = xout;
    sgflag(g, SG_timit) = timit;
    sgflag(g, SG_colparses) = 0;
    sgflag(g, SG_echoseg) = 1;
    sgflag(g, SG_linemode) = 0;
  }
  return 1;
}

}  // namespace qx
