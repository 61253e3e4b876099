// Corpus statistics runs over the parser: the run driver, the accumulation
// files that seed the counts, and the tables written out.
#include "tools/console/lexstat.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>
#include <new>

#include "base/atom.h"
#include "base/files.h"
#include "base/flagset.h"
#include "base/hash.h"
#include "base/sgh.h"
#include "base/wstr.h"
#include "base/sort.h"
#include "parser/pwchart.h"
#include "base/feas.h"
#include "base/atname.h"
#include "base/records.h"
#include "lexicon/lexicon.h"
#include "session/drivers.h"
#include "session/start.h"
#include "tools/console/console.h"

namespace qx {

namespace {

constexpr int kBuckets = 100000, kKeyLen = 30;

// What a run keeps besides the counts: the names and the option.
struct LexRun : CorpusStats, LexOptions {
  std::wstring input, relout, wordout, predout, predin;
  int opt = 0, mincount = 1, vonly = 0;
  hashtab* relsn = nullptr;     // sense mode: relation key -> count text
  hashtab* examples = nullptr;  // word key -> label ": " segment " << " file
  // These strings own the text that catptrs points into, so they must stay unchanged while a run
  // reads the list. focuswords and focusptrs are paired in the same way.
  std::vector<std::wstring> cats;  // the semantic file's lines
  std::vector<cst> catptrs;
  std::vector<std::wstring> focuswords;  // the focus file's lines
  std::vector<cst> focusptrs;
};

void addsegex(sgh* g, cst key, const phrase* top);
void interim(sgh* g);

// Answers the session's one LexRun, made on first use and kept in the console block, or null
// without memory. Options set before a run and the tables built during it live in this same
// object.
LexRun* run_of(sgh* g) {
  ConsoleSt* c = console(g);
  if (!c) return nullptr;
  if (!c->lexrun) {
    LexRun* r = new (std::nothrow) LexRun{};
    if (!r) return nullptr;
    // The empty braces zero the inherited counters, pointers and options; just these three start
    // with something else. The two functions are how the counting code calls back into this file.
    r->outfreq = 100000;
    r->addsegex = addsegex;
    r->interim = interim;
    // The console block holds the run as an untyped pointer, so the deleter brings the type back.
    // It also frees tables that are still attached when the session ends, which is why a finished
    // run must null the ones it has freed.
    c->lexrun = std::shared_ptr<void>(r, [](void* p) {
      LexRun* x = static_cast<LexRun*>(p);
      freeihashtab(x->rel);
      freeihashtab(x->counts);
      freeihashtab(x->predtab);
      freehashtab(x->relsn);
      freehashtab(x->examples);
      if (x->ontlex) freelex(x->ontlex);
      delete x;
    });
  }
  return static_cast<LexRun*>(c->lexrun.get());
}

// The reverse of widen for characters below 0x100; anything higher becomes "?". Keys read from an
// 8-bit file and written out again thus keep their bytes.
std::string narrow(const std::wstring& w) {
  std::string s;
  for (wchar_t c : w) s += c < 0x100 ? static_cast<char>(c) : '?';
  return s;
}
std::wstring widen(const std::string& s) {
  std::wstring w;
  // Without the cast a signed char such as 0xE9 would widen to a negative value instead of 0xE9,
  // and narrow could not turn it back.
  for (char c : s) w += static_cast<unsigned char>(c);
  return w;
}

// One 8-bit line of at most 20000000 bytes, without its line end.
bool readline(FILE* f, std::string* line) {
  line->clear();
  int c;
  // Bytes past the limit are read and dropped, so the next call starts at the next line and not in
  // the middle of this one.
  while ((c = std::fgetc(f)) != EOF && c != '\n')
    if (line->size() < 20000000) *line += static_cast<char>(c);
  if (!line->empty() && line->back() == '\r') line->pop_back();
  // An empty line in the middle of a file answers true; false means the end was reached with
  // nothing read.
  return c != EOF || !line->empty();
}

// Empty parts are kept: "a<<3" gives "a", "" and "3", and an empty string gives one empty part.
// The result therefore has at least one element, and callers use v[0] without a test.
std::vector<std::wstring> fields(const std::wstring& s) {
  std::vector<std::wstring> out;
  size_t b = 0;
  for (;;) {
    size_t e = s.find(L'<', b);
    out.push_back(s.substr(b, e == std::wstring::npos ? e : e - b));
    if (e == std::wstring::npos) return out;
    b = e + 1;
  }
}

// A key not yet in the table starts from 0. With 3 stored and by at 2, the sum 5 is written back.
bool raise(ihashtab* t, const std::wstring& key, int by, const char* who) {
  ihnode* k = ihlookup(key.c_str(), t);
  if (ihinsert(key.c_str(), (k ? k->val : 0) + by, t)) return true;
  std::fprintf(stderr, "*** %s: Could not insert count.\n", who);
  return false;
}

// The filter holds atom numbers, with a mirrored slot entered as the negative of its atom; callers
// pass -at to ask for one.
bool slotted(const CorpusStats* cs, int at) {
  for (int i = 0; i < cs->nslotfilter; ++i)
    if (cs->slotfilter[i] == at) return true;
  return false;
}

// The array is copied and freed, but the key strings are not. Callers finish with the entries
// before they free the table they came from. A null table gives an empty list.
std::vector<StNum> entries(const ihashtab* t) {
  std::vector<StNum> v;
  StNum* a = nullptr;
  int n = 0;
  if (t && iht_array(t, &a, &n)) v.assign(a, a + n);
  std::free(a);
  return v;
}

bool bykey(const StNum& a, const StNum& b) { return std::wcscmp(a.s, b.s) < 0; }
// Highest count first, equal counts by key, so the order does not depend on how the table was
// walked: b 5, a 5, c 9 comes out as c, a, b.
bool bycount(const StNum& a, const StNum& b) { return a.n != b.n ? a.n > b.n : bykey(a, b); }

// For "run<obj<n<dog" and nth 2 the separators are found at 3 and then at 7, which gives
// "run<obj". A key with fewer separators is returned whole.
std::wstring upto(cst s, int nth) {  // the text before the nth "<"
  std::wstring k = s;
  size_t at = 0;
  for (int i = 0; i < nth && at != std::wstring::npos; ++i) at = k.find(L'<', i ? at + 1 : 0);
  return at == std::wstring::npos ? k : k.substr(0, at);
}

// The width is a minimum: a longer text is written in full and pushes the following columns to the
// right.
void pad(FILE* f, const std::wstring& s, size_t w) {
  std::fputs(narrow(s).c_str(), f);
  for (size_t i = s.size(); i < w; ++i) std::fputc(' ', f);
}

// Each line names a file unless empty or a comment.
int filelist(sgh* g, cst list, bool run, bool trace) {
  FILE* f = sgopen(g, list, "rb");
  if (!f) return std::fprintf(stderr, "*** Cannot open file-list file %s.\n", narrow(list).c_str()), 0;
  std::string line;
  while (readline(f, &line)) {
    while (!line.empty() && std::strchr(" \t\r", line.back())) line.pop_back();
    // With run off, the list is opened and read but none of its files are parsed; a list that
    // cannot be opened is still reported.
    if (line.empty() || !line.compare(0, 2, ".*") || !line.compare(0, 2, "/*") || !run) continue;
    if (trace) std::printf("\n\nProcessing file %s...\n", line.c_str());
    sgdopat(g, widen(line).c_str(), nullptr);
  }
  std::fclose(f);
  return 1;
}

int process(sgh* g, int mode, cst input, bool trace) {
  // Mode 1 parses the files named in the list, mode 3 just reads the list, and other modes take
  // input as the text to parse. With an empty input nothing is parsed, and the tables then hold
  // what the accumulation files brought.
  if (mode == 1 || mode == 3) return filelist(g, input, mode == 1, trace);
  if (input && *input) sgdopat(g, input, nullptr);
  return 1;
}

void runflags(sgh* g, bool trace) {
  // SG_morplus is among the flags cleared, so makelexstat and getpreds note its value at their
  // start and put it back at their end. With SG_eterms on, SG_syn and SG_usealex keep their
  // settings.
  for (SgFlag f : {SG_xout, SG_all, SG_zjo, SG_timit, SG_echoseg, SG_printsentno, SG_morplus}) sgflag(g, f) = 0;
  if (!sgflag(g, SG_eterms)) sgflag(g, SG_syn) = sgflag(g, SG_usealex) = 0;
  sgflag(g, SG_shownumsent) = trace;
}

// The log stream of a run, 1 when none is asked for.
int openlog(sgh* g, cst name, cstr who) {
  if (!name || !*name) return 1;
  return msgopen(g, name, "w", &g->log, who);
}
void closelog(sgh* g, cst name) {
  // Closes the log only when this run was given a name for one, so a log that was already open is
  // left alone. It takes the same name as openlog did.
  if (name && *name && g->log) std::fclose(g->log), g->log = nullptr;
}

// Keeps the session's corpus block of another user while a run counts.
struct Using {
  sgh* g;
  CorpusStats* keep;
  // The swap is undone by the destructor, so findvocab's early return inside the block also gives
  // the session its own corpus block back.
  Using(sgh* s, CorpusStats* r) : g(s), keep(s->corpus) { s->corpus = r; }
  ~Using() { g->corpus = keep; }
};

}  // namespace

// This and lexoptions show the same object through its two bases, so a setting made through either
// is the one the next run uses. Both answer null when the block could not be made.
CorpusStats* corpus_stats(sgh* g) { return run_of(g); }
LexOptions* lexoptions(sgh* g) { return run_of(g); }

namespace {

// White space squeezed: leading white space dropped, each run one blank.
std::wstring squishblanks(cst s) {
  std::wstring o;
  for (; *s; ++s) {
    // White space at the end leaves one blank behind: "  a \t b " becomes "a b ".
    bool white = *s == L' ' || *s == L'\t' || *s == L'\n' || *s == L'\r';
    if (!white) o += *s;
    else if (!o.empty() && o.back() != L' ') o += L' ';
  }
  return o;
}

// The example segment of a word key, kept when new, or replacing one
// whose segment is not a verb's by a verb's. Recorded in every output
// option, so that the ones that print examples have them.
void addsegex(sgh* g, cst key, const phrase* top) {
  LexRun* r = run_of(g);
  if (!r || !r->examples) return;
  // The label is the part of speech of the whole segment, not of the word in the key. Without a
  // parse it is empty.
  std::wstring label = top ? atint_st(g, feapos(&top->fea)) : L"";
  hnode* old = hlookup(key, r->examples);
  // The stored text opens with its label, so five characters tell whether a verb's segment is
  // already held. A "noun: ..." entry gives way to a verb's segment; a "verb: ..." entry stays,
  // and a noun's never replaces anything.
  if (old && (!std::wcsncmp(old->val, L"verb:", 5) || label != L"verb")) return;
  ApiSt* a = apist(g);
  std::wstring text = label + L": ";
  // Gives for example "verb: He ran << a.txt". When the run has no input name, the label part
  // alone is stored.
  if (!r->input.empty()) text += squishblanks(a && a->segtext ? a->segtext : L"") + L" << " + r->input;
  if (hinsert(key, text.c_str(), r->examples)) return;
  std::fprintf(stderr, "*** addsegex: Could not insert segment.\n");
  // A failed insert turns off word counting for the rest of the run, besides the message.
  r->lexstat = 0;
}

// Every outfreq segments of a statistics run: the counters to the log and
// "stat.info", then the tables so far.
void interim(sgh* g) {
  LexRun* r = run_of(g);
  // Word statistics need trace for these reports; relation and predication runs produce them
  // without it.
  if (!r || !(r->collectrel || (r->lexstat && r->trace) || r->preds)) return;
  const char* fmt = "\nOutput for file %s:\nNumber of words = %d\nNumber of segments = %d\nNumber of lines = %d\n";
  std::string in = narrow(r->input.empty() ? r->predin : r->input);
  int w = static_cast<int>(g->nwords), s = static_cast<int>(g->nsegs), l = static_cast<int>(g->nlines);
  if (g->log) std::fprintf(g->log, fmt, in.c_str(), w, s, l);
  // The file is made anew each time, so it shows the latest counters, while the log collects all
  // the reports.
  if (FILE* f = std::fopen("stat.info", "wb")) std::fprintf(f, fmt, in.c_str(), w, s, l), std::fclose(f);
  // A run that only gathers predications has its own writer; otherwise the relation and word
  // tables are written. Both writers leave the counts in place, so the run can go on adding to
  // them.
  if (r->preds && !r->collectrel && !r->lexstat) outgetpreds(g, r->opt, r->mincount);
  else outmakelexstat(g, r->opt, r->mincount, r->vonly);
}

}  // namespace

int rdaccfile(sgh* g, cst name, int count) {
  // The caller must have made the table beforehand: r->rel when count is set, r->relsn otherwise.
  // makelexstat does so before it reads the first file.
  LexRun* r = run_of(g);
  std::printf("Reading in accumulation file %s...\n", narrow(name).c_str());
  FILE* f = nullptr;
  if (!r || !smsgopen(g, name, "rb", &f, "rdaccfile", 1)) return 0;
  std::string line;
  int ok = 1;
  while (ok && readline(f, &line)) {
    std::vector<std::wstring> v = fields(widen(line));
    const std::wstring& w = v[0];
    // After the word, the fields come in fours: slot, link, other word, count.
    // "eat<obj<n<apple<3<subj<n<dog<2" has 9 fields and gives groups at 1 and 5. An incomplete
    // group at the end is passed over.
    for (size_t i = 1; ok && i + 3 < v.size(); i += 4) {
      std::wstring slot = v[i], link = v[i + 1] == L"log" ? L"n" : v[i + 1], other = v[i + 2];
      int n = std::wcstol(v[i + 3].c_str(), nullptr, 10);
      // A leading "~" marks a relation seen from its other end. The atom is looked up without the
      // mark, and the filter is then asked for its negative.
      bool mirrored = !slot.empty() && slot[0] == L'~';
      int at = 0;
      bool atom = lookat(g, (mirrored ? slot.substr(1) : slot).c_str(), &at);
      // Without a filter every group is taken. With one, a mirrored slot must be a known atom
      // whose negative is listed, while a plain slot passes when it is listed or is no atom at
      // all.
      bool take = !r->slotfilter || (mirrored ? atom && slotted(r, -at) : !atom || slotted(r, at));
      // Counts add up; in text mode the count text is kept as it stands.
      auto record = [&](const std::wstring& key, const char* who) {
        if (count ? raise(r->rel, key, n, who) : hinsert(key.c_str(), v[i + 3].c_str(), r->relsn)) return true;
        if (!count) std::fprintf(stderr, "*** %s: Could not insert count.\n", who);
        return false;
      };
      if (take && !record(w + L"<" + slot + L"<" + link + L"<" + other, "rdaccfile")) ok = 0;
      // With symmetry on, "eat<obj<n<apple" with 3 also enters "apple<~obj<n<eat" with 3. Groups
      // already mirrored are not turned round again. The mirrored key has its own filter test, so
      // it can be entered even when the plain one was not taken.
      if (ok && r->symmetry && !mirrored && (!r->slotfilter || (atom && slotted(r, -at))) &&
          !record(other + L"<~" + slot + L"<" + link + L"<" + w, "rdcaffile"))
        ok = 0;
    }
  }
  std::fclose(f);
  if (ok) std::printf("Finished accumulation file %s.\n", narrow(name).c_str());
  return ok;
}

namespace {

// The relation table's output file, the previous one first saved as
// "mkstat.save"; null, said on the error stream, when it cannot be made.
FILE* open_relout(sgh* g, LexRun* r) {
  std::printf("Copying previous output file to mkstat.save ...\n");
  // The copy has to come first, because the next line opens the same file for writing and empties
  // it. The result of the copy is not looked at, so a first run without an earlier file goes on.
  cpfile(g, r->relout.c_str(), L"mkstat.save");
  FILE* f = std::fopen(narrow(r->relout).c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "*** makelexstat: Cannot open file %s\n", narrow(r->relout).c_str());
    return nullptr;
  }
  std::printf("Outputting array to file: %s\n", narrow(r->relout).c_str());
  return f;
}

// The relation table of the sense mode: key -> text, by key, no minimum.
int outsense(sgh* g, LexRun* r, int opt) {
  std::printf("\nMaking array ...");
  std::vector<std::pair<std::wstring, std::wstring>> a;
  StSt* e = nullptr;
  int n = 0;
  // Keys and texts are copied into strings of their own, so the array can be freed before the
  // sort.
  if (r->relsn && ht_array(r->relsn, &e, &n))
    for (int i = 0; i < n; ++i) a.emplace_back(e[i].a, e[i].b);
  std::free(e);
  std::printf("Sorting array ...");
  // Sorting by key brings the relations of one word together, which the one-line-a-word layout
  // below depends on.
  std::stable_sort(a.begin(), a.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  FILE* f = open_relout(g, r);
  if (!f) return 0;
  std::wstring last;
  bool first = true;
  for (const auto& [key, val] : a) {
    if (opt & 1) break;
    // With this bit each relation has a line to itself, with the word repeated.
    if (opt & 2) {
      std::fprintf(f, "%s<%s\n", narrow(key).c_str(), narrow(val).c_str());
      continue;
    }
    size_t lt = key.find(L'<');
    std::wstring word = key.substr(0, lt), rest = lt == std::wstring::npos ? L"" : key.substr(lt);
    // A new word first ends the line of the one before it, and the last line is ended after the
    // loop. The result, such as "eat<obj<n<apple<3<subj<n<dog<2", is the form that rdaccfile reads
    // back.
    if (first || word != last) std::fputs(first ? "" : "\n", f), std::fputs(narrow(word).c_str(), f);
    std::fprintf(f, "%s<%s", narrow(rest).c_str(), narrow(val).c_str());
    last = word, first = false;
  }
  if (!(opt & 3) && !first) std::fputc('\n', f);
  std::fclose(f);
  std::printf("Output to file complete.\n");
  return 1;
}

// The example of a word key: " <" and the stored text after its first
// ":", then a line end; without one nothing, or a line end with nl.
// Answers whether a line end was written.
bool outsegex(LexRun* r, cst key, FILE* f, bool nl) {
  // The text after the first colon keeps its leading blank, so a stored "noun: He ran << a.txt" is
  // written as " < He ran << a.txt". The label is left out.
  hnode* x = r->examples ? hlookup(key, r->examples) : nullptr;
  cst colon = x ? std::wcschr(x->val, L':') : nullptr;
  if (colon) std::fprintf(f, " <%s\n", narrow(colon + 1).c_str());
  else if (nl) std::fputc('\n', f);
  return colon || nl;
}

bool hasdigit(cst s) {
  for (; *s; ++s)
    if (*s >= L'0' && *s <= L'9') return true;
  return false;
}

// The term report of term extraction: multiword terms and unknown words,
// by frequency, each term with its tag and example segment.
void termxo(LexRun* r, const std::vector<StNum>& a, int m, FILE* f) {
  std::fprintf(f,
               "<<< TermExt Analysis of File %s >>>\n    Each entry of form:\n"
               "    Term < Part of Speech < Frequency < Example Segment << File Name\n",
               narrow(r->input).c_str());
  // The same entries are walked twice, first for multiword terms and then for unknown words. They
  // must arrive ordered by count, so that each frequency heading appears once in a section.
  for (int section = 0; section < 2; ++section) {
    std::fputs(section ? "\n<<< Unknown Words >>>\n" : "\n<<< Multiword Terms >>>\n", f);
    long last = -1;
    for (const StNum& e : a) {
      // Terms below the minimum are left out, and so is any key with a digit in it.
      if (e.n < m || hasdigit(e.s)) continue;
      std::vector<std::wstring> v = fields(e.s);
      std::wstring term = v[0], tag = v.size() > 1 ? v[1] : L"";
      // A multiword term has a blank, hyphen or slash in it and a tag beginning with "et". Those
      // two letters are dropped on output: "data base<etnoun" is shown as "data base < noun". The
      // test also guarantees the two characters that substr(2) skips.
      bool multi = term.find_first_of(L" -/") != std::wstring::npos && !tag.compare(0, 2, L"et");
      if (section ? tag.compare(0, 3, L"unk") != 0 : !multi) continue;
      if (e.n != last) std::fprintf(f, "\n/* Frequency %d: */\n", static_cast<int>(e.n)), last = e.n;
      std::fprintf(f, "%s < %s", narrow(term).c_str(), narrow(section ? tag : tag.substr(2)).c_str());
      // The header promises the example segment: it follows the tag.
      outsegex(r, e.s, f, true);
    }
  }
}

}  // namespace

int outmakelexstat(sgh* g, int opt, int m, int vonly) {
  LexRun* r = run_of(g);
  if (!r) return 0;
  // The sense table holds texts rather than numbers, so it has its own writer, and the minimum m
  // does not apply to it.
  if (!r->relout.empty() && r->sense) {
    if (!outsense(g, r, opt)) return 0;
  } else if (!r->relout.empty()) {
    std::printf("\nMaking array ...");
    std::vector<StNum> a = entries(r->rel);
    std::printf("Sorting array ...");
    // The bits 4, 8 and 16 choose the order and are tried in that sequence, so 4 wins over the
    // others. With 8, entries are grouped by word and slot and ordered by count inside a group:
    // "eat<obj<n<pear" with 5 comes before "eat<obj<n<apple" with 3. With 16 the group is the word
    // alone. With none of them the order is by key.
    if (opt & 4) std::stable_sort(a.begin(), a.end(), bycount);
    else if (opt & 8)
      std::stable_sort(a.begin(), a.end(), [](const StNum& x, const StNum& y) {
        std::wstring p = upto(x.s, 2), q = upto(y.s, 2);
        return p != q ? p < q : bycount(x, y);
      });
    else if (opt & 16)
      std::stable_sort(a.begin(), a.end(), [](const StNum& x, const StNum& y) {
        std::wstring p = upto(x.s, 1), q = upto(y.s, 1);
        return p != q ? p < q : bycount(x, y);
      });
    else std::stable_sort(a.begin(), a.end(), bykey);
    FILE* f = open_relout(g, r);
    if (!f) return 0;
    std::wstring last;
    bool first = true;
    for (const StNum& e : a) {
      if (e.n < m) continue;
      std::vector<std::wstring> v = fields(e.s);
      // The bits 1 and 2 choose the layout: 1 gives columns, 2 one key a line, neither gives one
      // line a word. Columns need four fields, so short keys are filled up with empty ones before
      // v[1] to v[3] are used.
      if (opt & 1) {
        while (v.size() < 4) v.push_back(L"");
        pad(f, v[0], 15), std::fputc(' ', f), pad(f, v[1] + L":" + v[2], 12), std::fputc(' ', f), pad(f, v[3], 15);
        std::fprintf(f, "   %d\n", static_cast<int>(e.n));
      } else if (opt & 2) {
        std::fprintf(f, "%s<%d\n", narrow(e.s).c_str(), static_cast<int>(e.n));
      } else {
        // The rest keeps its leading "<", so word, rest and count join up into the form rdaccfile
        // reads.
        std::wstring rest = std::wcschr(e.s, L'<') ? std::wcschr(e.s, L'<') : L"";
        if (first || v[0] != last) std::fputs(first ? "" : "\n", f), std::fputs(narrow(v[0]).c_str(), f);
        std::fprintf(f, "%s<%d", narrow(rest).c_str(), static_cast<int>(e.n));
        last = v[0], first = false;
      }
    }
    if (!(opt & 1) && !(opt & 2) && !first) std::fputc('\n', f);
    std::fclose(f);
    std::printf("Output to file complete.\n");
  }
  if (!r->wordout.empty()) {
    if (r->trace) std::printf("\nMaking array for word stats ...Sorting array ...");
    std::vector<StNum> a = entries(r->counts);
    // Options 0 and 2 list by key, the others by count. termxo is called only for the others,
    // which gives it the count order it needs.
    std::stable_sort(a.begin(), a.end(), opt == 0 || opt == 2 ? bykey : bycount);
    if (r->trace) std::printf("Copying previous output file to mkwstat.save ...");
    // As with the relation table, the old file is copied before it is opened for writing and lost.
    cpfile(g, r->wordout.c_str(), L"mkwstat.save");
    if (r->trace) std::printf("Outputting array to file: %s\n", narrow(r->wordout).c_str());
    FILE* f = std::fopen(narrow(r->wordout).c_str(), "wb");
    if (!f) return std::fprintf(stderr, "*** makelexstat: Cannot open file %s\n", narrow(r->wordout).c_str()), 0;
    std::wstring last;
    bool eterms = sgflag(g, SG_eterms);
    long lastcount = -1;
    bool lineopen = false;  // a per-form line waits for its end
    if (!r->capseq && !r->unknown && opt != 0 && opt != 2 && opt != 3 && eterms) termxo(r, a, m, f);
    else
      for (const StNum& e : a) {
        if (e.n < m) continue;
        std::vector<std::wstring> v = fields(e.s);
        if (r->capseq) {
          // A heading is written whenever the count differs from that of the entry before, so
          // entries ordered by count fall into one section for each frequency.
          if (e.n != lastcount) std::fprintf(f, "\n/* Frequency %d: */\n", static_cast<int>(e.n)), lastcount = e.n;
          std::fprintf(f, "%s < propn\n", narrow(e.s).c_str());
        } else if (r->unknown) {
          std::fprintf(f, "%s < %d\n", narrow(e.s).c_str(), static_cast<int>(e.n));
        } else if ((opt == 0 || (opt == 3 && eterms)) && !vonly && v.size() > 1) {
          // One line a form; an example ends its line.
          if (lineopen && v[0] != last) std::fputc('\n', f), lineopen = false;
          if (!lineopen) std::fputs(narrow(v[0]).c_str(), f);
          // In key order, "run<noun" with 4 and "run<verb" with 9 share the line
          // "run<noun<4<verb<9". An example ends the line; the next tag of the same form then
          // starts a new line with the form repeated.
          std::fprintf(f, "<%s<%d", narrow(v[1]).c_str(), static_cast<int>(e.n));
          lineopen = !outsegex(r, e.s, f, false);
          last = v[0];
        } else if (opt == 0 || opt == 3) {
          std::fprintf(f, "%s<%d\n", narrow(e.s).c_str(), static_cast<int>(e.n));
        } else {
          if (vonly) pad(f, e.s, 15);
          else pad(f, v[0], 15), std::fputc(' ', f), pad(f, v.size() > 1 ? v[1] : L"", 15);
          std::fprintf(f, "   %d\n", static_cast<int>(e.n));
          outsegex(r, e.s, f, false);
        }
      }
    if (lineopen) std::fputc('\n', f);
    std::fclose(f);
    std::printf("Output to file complete.\n");
  }
  return 1;
}

int makelexstat(sgh* g, const Names& relacc, const Names& wordacc, int mode, cst input, cst relout, cst wordout,
                int vonly, int opt, int mincount, cst logname) {
  LexRun* r = run_of(g);
  if (!r) return 0;
  // Read before runflags clears the flag, and put back as the last step of the run.
  int morplus = sgflag(g, SG_morplus);
  r->opt = opt;
  r->input = input ? input : L"";
  r->relout = relout ? relout : L"";
  r->wordout = wordout ? wordout : L"";
  if (!openlog(g, logname, "makelexstat")) return 0;
  r->mincount = mincount, r->vonly = vonly;
  if (!r->relout.empty() && r->sense) {
    // The sense mode merges accumulation files as text; the parses have
    // no count table to add to.
    if (!r->relsn && !mkhashtab(g, kBuckets, kKeyLen, &r->relsn))
      return std::fprintf(stderr, "Cannot make hash table for lexstat.\n"), 0;
    for (const std::wstring& n : relacc)
      if (!rdaccfile(g, n.c_str(), 0)) return 0;
  } else if (!r->relout.empty()) {
    if (!r->rel && !mkihashtab(g, kBuckets, kKeyLen, &r->rel))
      return std::fprintf(stderr, "Cannot make hash table for lexstat.\n"), 0;
    // Asks the parser side for relations during the run. The sense branch above leaves it off,
    // since it only merges files.
    r->collectrel = 1;
    for (const std::wstring& n : relacc)
      if (!rdaccfile(g, n.c_str(), 1)) return 0;
  }
  if (!r->wordout.empty()) {
    if (!r->counts && !mkihashtab(g, kBuckets, kKeyLen, &r->counts))
      return std::fprintf(stderr, "Cannot make hash table for lexwstat.\n"), 0;
    if (sgflag(g, SG_eterms) && !r->examples && !mkhashtab(g, kBuckets, kKeyLen, &r->examples))
      return std::fprintf(stderr, "Cannot make hash table for lexsstat.\n"), 0;
    // Capitalised sequences and in-lexicon words are counted by the
    // multiword builder instead.
    r->lexstat = vonly ? 2 : r->capseq || r->unknown ? 0 : 1;
    // With capseq or unknown set and vonly at 0, lexstat is 0 and on is 1, so a word is not
    // counted by both counters.
    r->on = r->capseq || r->unknown;
    for (const std::wstring& n : wordacc) {
      std::printf("Reading in accumulation file %s...\n", narrow(n).c_str());
      FILE* f = sgopen(g, n.c_str(), "rb");
      if (!f) return std::fprintf(stderr, "*** makelexstat: Cannot open file %s\n", narrow(n).c_str()), 0;
      std::string line;
      while (readline(f, &line)) {
        std::vector<std::wstring> v = fields(widen(line));
        // Here the fields after the word come in pairs: "run<noun<4<verb<9" stores "run<noun" as 4
        // and "run<verb" as 9. That is the form the word table is written in under option 0.
        for (size_t i = 1; i + 1 < v.size(); i += 2)
          if (!ihinsert((v[0] + L"<" + v[i]).c_str(), std::wcstol(v[i + 1].c_str(), nullptr, 10), r->counts)) {
            std::fclose(f);
            return std::fprintf(stderr, "*** makelexstat: Could not insert count.\n"), 0;
          }
      }
      std::fclose(f);
      std::printf("Finished word accumulation file %s.\n", narrow(n).c_str());
    }
  }
  {
    // The inner block limits the swap to the parsing. The tables are written afterwards from r
    // directly, when the session has its former corpus block again.
    Using u(g, r);
    runflags(g, r->trace);
    sgflag(g, SG_doshowstat) = r->capseq && r->trace;
    // Relations and predications are read off the parse net.
    int net = sgflag(g, SG_net);
    sgflag(g, SG_net) = 1;
    // When the console's data cannot be loaded, the input is still processed if a per-parse hook
    // is already installed.
    if (console_ready(g) || g->hooks.per_parse) process(g, mode, input, r->trace);
    sgflag(g, SG_net) = net;
  }
  outmakelexstat(g, opt, mincount, vonly);
  freeihashtab(r->rel), freeihashtab(r->counts), freehashtab(r->relsn), freehashtab(r->examples);
  // The block outlives the run, so the freed tables are nulled: the next run then makes new ones,
  // and the deleter in run_of does not free them twice.
  r->rel = r->counts = nullptr;
  r->relsn = r->examples = nullptr;
  // The sense choice is reset with the counters and has to be made again before each run. capseq,
  // unknown and trace keep their values.
  r->collectrel = r->lexstat = r->on = r->sense = 0;
  closelog(g, logname);
  sgflag(g, SG_morplus) = morplus;
  return 1;
}

int getvoc(sgh* g, const Names& acc, int mode, cst input, cst out, int opt, int mincount, cst logname) {
  LexRun* r = run_of(g);
  if (!r) return 0;
  // The mode is set just for this call and cleared again whatever makelexstat answers. It stays 0
  // when capseq or unknown already select another kind of count.
  r->vocabmode = r->capseq || r->unknown ? 0 : 1;
  // Without a name for the relation table, makelexstat skips relations and builds the word table
  // alone.
  int ok = makelexstat(g, {}, acc, mode, input, nullptr, out, 0, opt, mincount, logname);
  r->vocabmode = 0;
  return ok;
}

namespace {

// The head of a predication key: the text before its first "(".
std::wstring predhead(cst key) {
  // "eat(dog)" gives "eat"; a key without a parenthesis is its own head.
  cst p = std::wcschr(key, L'(');
  return p ? std::wstring(key, p - key) : std::wstring(key);
}

// The lines of a file of words (semantic categories, focus words) as a
// list the parser reads: *list stays null when there is no file or it
// cannot be opened, so the run then counts everything.
void word_list(sgh* g, cst file, const char* what, std::vector<std::wstring>* words, std::vector<cst>* ptrs,
               const cst** list, int* n) {
  words->clear(), ptrs->clear();
  *list = nullptr, *n = 0;
  if (!file || !*file) return;
  FILE* f = sgopen(g, file, "rb");
  if (!f) {
    std::fprintf(stderr, "*** Cannot open %s %s\n", what, narrow(file).c_str());
    return;
  }
  std::string line;
  while (readline(f, &line)) words->push_back(widen(line));
  std::fclose(f);
  // The pointers are taken only after the last line is in, because a growing vector moves its
  // strings and would leave earlier pointers dangling.
  for (const std::wstring& w : *words) ptrs->push_back(w.c_str());
  // This entry is not included in *n, which is the number of lines read.
  ptrs->push_back(L"");  // the list's end
  *list = ptrs->data(), *n = static_cast<int>(words->size());
}

}  // namespace

int outgetpreds(sgh* g, int opt, int m) {
  LexRun* r = run_of(g);
  if (!r || r->predout.empty()) return std::fprintf(stderr, "*** outgetpreds: outfile is nil.\n"), 0;
  std::printf("\nMaking array ...");
  std::vector<StNum> a = entries(r->predtab);
  if (g->log) std::fprintf(g->log, "Number of predications = %d\n", static_cast<int>(a.size()));
  std::printf("Sorting array ...");
  std::stable_sort(a.begin(), a.end(), opt == 0 || opt == 2 ? bykey : bycount);
  std::printf("Copying previous output file to getpreds.save ...\n");
  cpfile(g, r->predout.c_str(), L"getpreds.save");
  std::vector<long> totals;
  // Option 3 ranks predicates by the sum over their predications. With eat(a) 3, eat(b) 4 and
  // run(c) 5, the sums are eat 7 and run 5, so the order is eat(b), eat(a), run(c), although
  // run(c) has the highest single count.
  if (opt == 3) {
    ihashtab* t = nullptr;
    if (!mkihashtab(g, kBuckets, kKeyLen, &t)) return std::fprintf(stderr, "Cannot make hash table for getpreds.\n"), 0;
    for (const StNum& e : a)
      if (!raise(t, predhead(e.s), static_cast<int>(e.n), "getpreds")) return freeihashtab(t), 0;
    std::vector<std::pair<long, StNum>> b;
    // The lookup cannot miss, because the loop before has entered the head of every entry.
    for (const StNum& e : a) b.push_back({ihlookup(predhead(e.s).c_str(), t)->val, e});
    freeihashtab(t);
    std::stable_sort(b.begin(), b.end(), [](const auto& x, const auto& y) {
      return x.first != y.first ? x.first > y.first : bycount(x.second, y.second);
    });
    a.clear();
    // Both lists are refilled in step, so totals[i] belongs to a[i] when the lines are written.
    for (auto& x : b) a.push_back(x.second), totals.push_back(x.first);
  }
  std::printf("Outputting array ...");
  FILE* f = nullptr;
  if (!msgopen(g, r->predout.c_str(), "w", &f, "outgetpreds")) return 0;
  int heads = 0;
  std::wstring last;
  for (size_t i = 0; i < a.size(); ++i) {
    std::wstring head = predhead(a[i].s), rest = a[i].s + head.size();
    if (opt == 0) {
      // Under option 0 the keys are in order, so a changed head means a new predicate and a new
      // line. A predicate whose counts are all below m still gets its line and is counted in
      // heads.
      if (!i || head != last) std::fputs(i ? "\n" : "", f), std::fputs(narrow(head).c_str(), f), ++heads;
      last = head;
      if (a[i].n >= m) std::fprintf(f, "<%s<%d", narrow(rest).c_str(), static_cast<int>(a[i].n));
    } else if (opt == 3) {
      // For eat(b) with 4 out of a total of 7 this writes "(eat (b)) < 4 < 7".
      std::fprintf(f, "(%s %s) < %d < %ld\n", narrow(head).c_str(), narrow(rest).c_str(), static_cast<int>(a[i].n),
                   totals[i]);
    } else {
      pad(f, L"(" + head + L" " + rest + L")", 60);
      std::fprintf(f, " < %d\n", static_cast<int>(a[i].n));
    }
  }
  if (opt == 0 && !a.empty()) std::fputc('\n', f);
  if (opt == 0 && g->log) std::fprintf(g->log, "Number of predicates = %d\n", heads);
  std::fclose(f);
  return 1;
}

int getpreds(sgh* g, const Names& acc, int mode, cst input, cst semfile, cst out, int opt, int mincount,
             cst logname, cst focusfile) {
  LexRun* r = run_of(g);
  if (!r) return 0;
  int morplus = sgflag(g, SG_morplus);
  r->opt = opt;
  r->predout = out ? out : L"";
  if (!openlog(g, logname, "getpreds")) return 0;
  if (!r->predtab && !mkihashtab(g, kBuckets, kKeyLen, &r->predtab))
    return std::fprintf(stderr, "Cannot make hash table for getpreds.\n"), 0;
  for (const std::wstring& n : acc) {
    FILE* f = nullptr;
    if (!msgopen(g, n.c_str(), "rb", &f, "getpreds")) return 0;
    std::printf("Reading in accumulation file %s...\n", narrow(n).c_str());
    std::string line;
    while (readline(f, &line)) {
      std::vector<std::wstring> v = fields(widen(line));
      for (size_t i = 1; i + 1 < v.size(); i += 2) {
        // The table's own option 0 layout is read back here: "eat<(a)<3<(b)<4" yields the keys
        // "eat(a)" and "eat(b)", the head being joined again to each rest.
        std::wstring key = v[0] + v[i];
        ihnode* k = ihlookup(key.c_str(), r->predtab);
        long sum = (k ? k->val : 0) + std::wcstol(v[i + 1].c_str(), nullptr, 10);
        // A file may carry negative counts to take earlier ones back. With 5 stored and -5 read
        // the sum is 0, and the key is removed instead of being kept with no count.
        if (sum < 1) {
          if (k) ihdelete(key.c_str(), r->predtab);
          continue;
        }
        if (!ihinsert(key.c_str(), static_cast<int>(sum), r->predtab)) {
          std::fclose(f);
          return std::fprintf(stderr, "*** getpreds: Could not insert count.\n"), 0;
        }
      }
    }
    std::fclose(f);
    std::printf("Finished accumulation file %s.\n", narrow(n).c_str());
  }
  r->predin = input ? input : L"";
  r->mincount = mincount;
  // Both lists point into vectors of the run block, which keeps them valid for the whole run; the
  // pointers are nulled at its end.
  word_list(g, semfile, "semfile", &r->cats, &r->catptrs, &r->semcats, &r->nsemcats);
  word_list(g, focusfile, "focusfile", &r->focuswords, &r->focusptrs, &r->focus, &r->nfocus);
  {
    Using u(g, r);
    r->preds = 1;
    runflags(g, r->trace);
    sgflag(g, SG_doshowstat) = 0;
    // Relations and predications are read off the parse net.
    int net = sgflag(g, SG_net);
    sgflag(g, SG_net) = 1;
    if (console_ready(g) || g->hooks.per_parse) process(g, mode, input, r->trace);
    sgflag(g, SG_net) = net;
  }
  outgetpreds(g, opt, mincount);
  freeihashtab(r->predtab);
  r->predtab = nullptr;
  r->preds = 0;
  // Without a name, a later outgetpreds call reports this and writes nothing.
  r->predout.clear();
  r->semcats = nullptr, r->nsemcats = 0;
  r->focus = nullptr, r->nfocus = 0;
  closelog(g, logname);
  sgflag(g, SG_morplus) = morplus;
  return 1;
}

int findvocab(sgh* g, int u, int list, cst acc, cst input, cst out, int sort, int counts) {
  LexRun* r = run_of(g);
  FILE* o = nullptr;
  // The output is opened, and so emptied, before the accumulation file is read; the two must
  // therefore be different files.
  if (!r || !msgopen(g, out, "w", &o, "findvocab")) return 0;
  ihashtab* t = nullptr;
  if (!mkihashtab(g, kBuckets, kKeyLen, &t)) {
    std::fclose(o);
    return std::fprintf(stderr, "Cannot make hash table for vocabulary.\n"), 0;
  }
  // Accumulated counts are optional: without a name, or when the file cannot be opened, the
  // vocabulary starts out empty.
  FILE* a = acc && *acc ? sgopen(g, acc, "rb") : nullptr;
  if (a) {
    std::printf("Reading in accumulation file %s...\n", narrow(acc).c_str());
    std::string line;
    while (readline(a, &line)) {
      // The word ends at a blank, tab or "<", and the number is read after the next "<". "dog   <
      // 12" gives 12 and a bare "dog" gives 1, so lists written with or without counts can both be
      // read back.
      size_t e = line.find_first_of(" \t<");
      std::string w = line.substr(0, e);
      int n = e != std::string::npos && line.find('<', e) != std::string::npos
                  ? std::atoi(line.c_str() + line.find('<', e) + 1)
                  : 1;
      if (!w.empty() && !ihinsert(widen(w).c_str(), n, t)) {
        std::fclose(a), std::fclose(o), freeihashtab(t);
        return std::fprintf(stderr, "*** makelexstat: Could not insert count.\n"), 0;
      }
    }
    std::fclose(a);
    std::printf("Finished accumulation file %s.\n", narrow(acc).c_str());
  }
  // The run only borrows this table. Every return from here on nulls r->counts when it frees t, or
  // the deleter in run_of would free it a second time.
  r->counts = t;
  r->vocab = 1, r->vocabunk = u, r->vocabwords = r->vocabunknown = 0;
  {
    Using use(g, r);
    for (SgFlag f : {SG_xout, SG_syn, SG_all, SG_zjo, SG_net, SG_timit, SG_echoseg, SG_printsentno, SG_doshowstat})
      sgflag(g, f) = 0;
    sgflag(g, SG_shownumsent) = 1;
    if (console_ready(g) || g->hooks.per_parse) {
      if (list) {
        FILE* f = sgopen(g, input, "rb");
        if (!f) {
          // Leaving early undoes what was set up above; the corpus block is given back by the
          // destructor of use.
          r->counts = nullptr, r->vocab = r->vocabunk = 0, std::fclose(o), freeihashtab(t);
          return std::fprintf(stderr, "*** Cannot open file-list file %s.\n", narrow(input).c_str()), 0;
        }
        std::string line;
        while (readline(f, &line)) {
          if (line.empty() || !line.compare(0, 2, ".*") || !line.compare(0, 2, "/*")) continue;
          // Only the text up to the first blank or tab is the file name, so a line may carry
          // further text after it.
          std::string name = line.substr(0, line.find_first_of(" \t"));
          std::printf("\nProcessing file %s...\n", name.c_str());
          sgdopat(g, widen(name).c_str(), nullptr);
        }
        std::fclose(f);
      } else if (input && *input) {
        sgdopat(g, input, nullptr);
      }
    }
  }
  std::fprintf(o, "Total number of words = %ld\n", r->vocabwords);
  if (u) std::fprintf(o, "Total number of unknowns = %ld\n", r->vocabunknown);
  std::printf("\nMaking array ...");
  std::vector<StNum> e = entries(t);
  std::printf("Sorting array ...");
  auto latin = [](const StNum& x, const StNum& y) { return ltcmp(x.s, y.s) < 0; };
  // Sort 0 follows ltcmp, 1 goes by falling count with ties in ltcmp order, 2 by character code,
  // and any other value by falling count with ties by code.
  if (sort == 0) std::stable_sort(e.begin(), e.end(), latin);
  else if (sort == 1)
    std::stable_sort(e.begin(), e.end(), [&](const StNum& x, const StNum& y) { return x.n != y.n ? x.n > y.n : latin(x, y); });
  else if (sort == 2) std::stable_sort(e.begin(), e.end(), bykey);
  else std::stable_sort(e.begin(), e.end(), bycount);
  std::printf("Outputting array ...");
  for (const StNum& x : e) {
    if (counts) pad(o, x.s, 22), std::fprintf(o, " < %d", static_cast<int>(x.n));
    else std::fputs(narrow(x.s).c_str(), o);
    std::fputc('\n', o);
  }
  // Freed only now, after the last entry is written, because the entries refer to keys that came
  // from this table.
  freeihashtab(t);
  r->counts = nullptr, r->vocab = r->vocabunk = 0;
  std::fclose(o);
  return 1;
}

}  // namespace qx
