// Comparison of the result files of two batch runs: the segments whose
// results differ, or every segment of a single run, written into a
// comparison file with the stored evaluation of each.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/latin1.h"
#include "base/output.h"
#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "parser/ptree.h"
#include "tools/lextools/lextools.h"
#include "tools/lextools/outfile.h"
#include "tools/lextools/toolio.h"

namespace qx {

namespace {

// Walks two result files in step, a record being an input line and a result line, and writes out
// the records whose results differ; with one file it writes them all. sgcompare opens the outputs,
// points the tree printer at them and calls run for one pair or for each line of a list file; run
// opens the inputs and pair compares them. The segment number runs on across the pairs of a list
// and picks the stored evaluation, so one evaluation file covers the whole list.
constexpr int kEvalSlots = 49999;

// One side of a comparison: an input line and its result line.
struct Side {
  FILE* f = nullptr;
  std::wstring in, res;
  bool read() {
    bool nl = false;
    if (!f || !read_line(f, &in, 4999, &nl)) return false;
    // An input line at the end of the file with no result line still counts as a record, with an
    // empty result.
    if (!read_line(f, &res, 49999, &nl)) res.clear();
    return true;
  }
  bool stats() const { return in.compare(0, 14, L"SG Statistics:") == 0 || res.compare(0, 14, L"SG Statistics:") == 0; }
};

struct Compare {
  sgh* g;
  int wrap, results, ctrace, ftrace, tbank;
  FILE* comp = nullptr;
  FILE* comp1 = nullptr;
  std::vector<std::wstring> evals;
  int segno = 0;
  int pairs = 0;
  bool oldabsent = false;  // kept across the pairs of a list

  void both(const char* s) {
    std::fputs(s, comp);
    if (comp1) std::fputs(s, comp1);
  }
  void line(const std::wstring& s, FILE* f) {
    if (wrap)
      wrtstring(s.c_str(), 0, 66, f);
    else
      fputststr(s.c_str(), f), std::fputc('\n', f);
  }
  void result(const std::wstring& s, FILE* f) {
    // This looks for a backslash followed by the letter n, two characters in the text, not for a
    // line break.
    if (s.find(L"\\n") != std::wstring::npos)
      plinesyn(g, s.c_str(), f);
    else
      line(s, f);
  }
  std::string heading(const char* word) {
    char buf[400];
    // A segment past the last stored evaluation gets an empty one. An empty vector means that no
    // evaluation was asked for, and the heading then ends at the number.
    std::string ev = segno < static_cast<int>(evals.size()) ? to_latin1(evals[static_cast<size_t>(segno)].c_str()) : "";
    if (evals.empty())
      std::snprintf(buf, sizeof buf, "\n%s %d:\n", word, segno);
    else
      std::snprintf(buf, sizeof buf, "\n%s %d: %s\n", word, segno, ev.c_str());
    return buf;
  }
  void input(const std::wstring& in) {
    if (tbank) {
      if (ftrace) both(("\nTree " + std::to_string(segno) + " input:\n").c_str());
      term* t = St_term(g, PR(g), SR(g), in.c_str());
      // The term is built once and printed once per open file. The tree printer writes to g->out,
      // so that is switched for each file and then set back to comp.
      for (FILE* f : {comp, comp1}) {
        if (!f) continue;
        g->out = f;
        ptmtree(g, t, 0);
      }
      g->out = comp;
      return;
    }
    if (ftrace) both(("\nSegment " + std::to_string(segno) + " input:\n").c_str());
    line(in, comp);
    if (comp1) line(in, comp1);
  }
  // One file pair; the old side is null for a single file.
  void pair(FILE* oldf, FILE* newf) {
    Side o, n;
    o.f = oldf, n.f = newf;
    for (;;) {
      clear_storage(g);
      // The new file drives the loop: records the old file has beyond the end of the new one are
      // not looked at.
      if (!n.read()) break;
      // The old run's statistics end its records as its end does.
      bool haveold = oldf && !oldabsent && o.read() && !o.stats();
      if (oldf && !haveold) oldabsent = true;
      // Records are matched by position only. Different input lines are noted when ftrace is set,
      // and their results are compared all the same.
      if (haveold && o.in != n.in && ftrace) {
        std::string msg = "*** Input lines not same:\n" + to_latin1(o.in.c_str()) + "\n" + to_latin1(n.in.c_str()) + "\n";
        both(msg.c_str());
      }
      if (n.stats()) break;
      // Equal segments are counted too, so that the number stays in line with the evaluation
      // slots.
      ++segno;
      if (haveold && o.res == n.res) continue;
      input(n.in);
      if (!results) continue;
      if (haveold) {
        // With two output files the old result goes to comp and the new one to comp1, so neither
        // heading needs to say which run it is.
        if (ftrace) std::fputs(heading(comp1 ? "Result" : "Old result").c_str(), comp);
        result(o.res, comp);
      }
      FILE* to = comp1 ? comp1 : comp;
      if (ftrace) std::fputs(heading(comp1 ? "Result" : "New result").c_str(), to);
      result(n.res, to);
    }
  }
  // False means that a file could not be opened; differences found do not change the return value.
  bool run(cst oldname, cst newname, bool twofiles) {
    FILE* of = nullptr;
    if (twofiles && !(of = std::fopen(fname(oldname).c_str(), "rb"))) {
      std::fprintf(stderr, "*** sgcompare: Cannot open file %s.\n", fname(oldname).c_str());
      return false;
    }
    FILE* nf = std::fopen(fname(newname).c_str(), "rb");
    if (!nf) {
      if (of) std::fclose(of);
      std::fprintf(stderr, "*** sgcompare: Cannot open file %s.\n", fname(newname).c_str());
      return false;
    }
    std::string on = twofiles ? fname(oldname) : "", nn = fname(newname);
    if (ctrace) std::printf("Comparing files %s and %s...\n", on.c_str(), nn.c_str());
    if (ftrace) {
      if (pairs) both("\n");
      both(("Comparing files " + on + " and " + nn + "...\n").c_str());
    }
    ++pairs;
    pair(of, nf);
    if (of) std::fclose(of);
    std::fclose(nf);
    return true;
  }
};

std::vector<std::wstring> read_evals(cst name) {
  std::vector<std::wstring> slots;
  FILE* f = std::fopen(fname(name).c_str(), "rb");
  if (!f) return slots;
  slots.emplace_back();  // slot 0 unused
  std::wstring line;
  while (static_cast<int>(slots.size()) <= kEvalSlots && read_line(f, &line, 49999)) slots.push_back(first_word(line));
  std::fclose(f);
  return slots;
}

}  // namespace

int sgcompare(sgh* g, int flist, cst oldf, cst newf, cst evalfile, cst compfile, cst compfile1, int twofiles, int wrap,
              int results, int ctrace, int ftrace, int tbank) {
  Compare c{g, wrap, results, ctrace, ftrace, tbank};
  if (evalfile && *evalfile) {
    c.evals = read_evals(evalfile);
    // The one empty slot keeps the vector from being empty, so headings keep the form with a colon
    // and an empty evaluation.
    if (c.evals.empty()) c.evals.emplace_back();  // evaluation mode with no evaluations
  }
  c.comp = std::fopen(fname(compfile).c_str(), "wb");
  if (!c.comp) return std::fprintf(stderr, "*** sgcompare: Cannot open file %s.\n", fname(compfile).c_str()), 0;
  if (compfile1 && *compfile1 && !(c.comp1 = std::fopen(fname(compfile1).c_str(), "wb"))) {
    std::fclose(c.comp);
    return std::fprintf(stderr, "*** sgcompare: Cannot open file %s.\n", fname(compfile1).c_str()), 0;
  }
  // The tree printer writes into the comparison file for the run and is
  // given back afterwards.
  FILE* out = g->out;
  int disp = g->dispmode;
  // From here on there is no early return: each path must reach the end, where g->out and dispmode
  // are restored and the files closed.
  g->dispmode = 0;
  g->out = c.comp;
  int ok = 1;
  // In list mode oldf names the list file, and newf and twofiles are not used.
  if (flist) {
    FILE* l = std::fopen(fname(oldf).c_str(), "rb");
    if (!l) {
      std::fprintf(stderr, "*** sgcompare: Cannot open file %s.\n", fname(oldf).c_str());
      ok = 0;
    }
    std::wstring line;
    while (l && read_line(l, &line, 199)) {
      size_t a = 0;
      while (a < line.size() && tool_blank(line[a])) ++a;
      if (a == line.size() || line.compare(a, 2, L"/*") == 0) continue;
      std::wstring one = first_word(line);
      // The search for the second name starts just behind the first: "a.out b.out" leaves "
      // b.out".
      std::wstring two = first_word(line.substr(line.find(one) + one.size()));
      if (two.empty()) {
        if (ctrace)
          std::printf("*** sgcompare: Only one file name (%s) on line in flist file.\n", to_latin1(one.c_str()).c_str());
        continue;
      }
      // The result is not looked at: run reports a file it cannot open, and the list goes on with
      // the next pair.
      c.run(one.c_str(), two.c_str(), true);
    }
    if (l) std::fclose(l);
  } else {
    ok = c.run(oldf, newf, twofiles) ? 1 : 0;
  }
  g->out = out;
  g->dispmode = disp;
  std::fclose(c.comp);
  if (c.comp1) std::fclose(c.comp1);
  clear_storage(g);
  return ok;
}

}  // namespace qx
