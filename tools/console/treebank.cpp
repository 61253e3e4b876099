// The treebank reader and scorer: records of a sentence and its tree (node
// lines giving each word's mother and part of speech) read into the parse
// net's treebank arrays, and the parser's best parse scored against them.
#include <cstdio>
#include <cwchar>
#include <string>

#include "base/atom.h"
#include "base/feas.h"
#include "base/flagset.h"
#include "base/output.h"
#include "base/storage.h"
#include "base/wstr.h"
#include "parser/parser.h"
#include "parser/ptree.h"
#include "session/drivers.h"
#include "tools/console/console.h"
#include "base/latin1.h"

namespace qx {

namespace {

// Reads a treebank record by record and either parses each sentence with its tree at hand or
// scores the parser's best tree against it. sgdo_tb drives the loop: it clears storage, resets the
// net's treebank arrays, has read_record fill them and return the sentence, then calls sgtbscore
// or sgdo_st. The arrays are the link between reader and parser, so the reset must precede each
// read and the parse must follow it. Scoring sums its counts over the sentences and prints
// percentages at the end.
constexpr size_t kTbLine = 10000;

// The first 37 characters must be hyphens: a longer rule also counts, a shorter one does not.
bool separator(const std::wstring& l) { return l.compare(0, 37, std::wstring(37, L'-')) == 0; }
bool isdig(wchar_t c) { return c >= L'0' && c <= L'9'; }
bool isletter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || c == L'_'; }

bool read_line(FILE* f, std::wstring* line) {
  line->clear();
  int c;
  bool any = false;
  while ((c = std::fgetc(f)) != EOF) {
    any = true;
    if (c == '\n') break;
    // Characters beyond the limit are read and dropped, so the tail of a long line does not turn
    // up as a line of its own.
    if (c != '\r' && line->size() < kTbLine) line->push_back(static_cast<unsigned char>(c));
  }
  // Tells an empty line (true) from the end of the file (false); a last line without a newline is
  // still delivered.
  return any;
}

long digits(const std::wstring& l, size_t* i) {
  long v = 0;
  for (; *i < l.size() && isdig(l[*i]); ++*i) v = v * 10 + (l[*i] - L'0');
  return v;
}

// One node line into the arrays: slot after " ~", node "(n", mother, part
// of speech. Node numbers from 300 on and mothers from 300 on are ignored.
void node_line(sgh* g, Net* net, const std::wstring& l) {
  size_t open = std::wstring::npos;
  for (size_t i = 0; i + 1 < l.size(); ++i)
    if (l[i] == L'(' && isdig(l[i + 1])) {
      // The bracket must be followed directly by a digit, so other brackets in the line are passed
      // over. In " ~subj cat(2) 3 noun" the node is 2, its mother 3, its part of speech noun and
      // its slot subj.
      open = i;
      break;
    }
  if (open == std::wstring::npos) return;
  size_t i = open + 1;
  long node = digits(l, &i);
  while (i < l.size() && l[i] != L')') ++i;
  if (i < l.size()) ++i;
  while (i < l.size() && qx_iswspace(l[i])) ++i;
  // digits returns 0 when there is no number, so this keeps a missing mother apart from mother 0.
  bool hasmo = i < l.size() && isdig(l[i]);
  long mother = digits(l, &i);
  while (i < l.size() && qx_iswspace(l[i])) ++i;
  std::wstring pos;
  for (; i < l.size() && isletter(l[i]); ++i) pos += l[i];
  if (node >= kNetNodes) return;
  size_t t = l.find(L" ~");
  if (t != std::wstring::npos && t + 2 < l.size() && isletter(l[t + 2])) {
    std::wstring slot;
    for (size_t k = t + 2; k < l.size() && isletter(l[k]); ++k) slot += l[k];
    int a = 0;
    // A slot name that lookat does not know gives 0, while a node without a slot keeps the -1 of
    // reset_tb.
    net->tbslot[node] = lookat(g, slot.c_str(), &a) ? a : 0;
  }
  if (hasmo && mother < kNetNodes) net->tbmother[node] = static_cast<int>(mother);
  int a = 0;
  if (!pos.empty() && lookat(g, pos.c_str(), &a)) net->tbpos[node] = a;
}

void reset_tb(Net* net) {
  for (int i = 0; i < kNetNodes; ++i) net->tbpos[i] = net->tbmother[i] = net->tbslot[i] = -1;
}

// The next record; false at the end of the input (a record whose closing
// separator is missing is not handed out).
bool read_record(sgh* g, FILE* in, FILE* echo, std::wstring* sentence) {
  Net* net = pnet(g);
  sentence->clear();
  // BEFORE skips blank lines and separators, SENTENCE collects text, OPENED follows a blank line
  // after the text and waits for the separator, and TREE runs to the closing one. A separator
  // right after the text leads straight to TREE.
  enum { BEFORE, SENTENCE, OPENED, TREE } state = BEFORE;
  std::wstring l;
  while (read_line(in, &l)) {
    if (echo) fputststr(l.c_str(), echo), std::fputc('\n', echo);
    bool sep = separator(l);
    if (state == BEFORE || state == SENTENCE) {
      size_t a = 0;
      while (a < l.size() && qx_iswspace(l[a])) ++a;
      if (sep && state == SENTENCE) {
        state = TREE;
      } else if (a == l.size()) {
        if (state == SENTENCE) state = OPENED;
      } else if (!sep) {
        // A sentence may span several lines; they are joined by one blank, without their leading
        // space.
        if (!sentence->empty()) *sentence += L' ';
        *sentence += l.substr(a);
        state = SENTENCE;
      }
      continue;
    }
    if (sep) {
      if (state == OPENED) {
        state = TREE;
        continue;
      }
      return true;
    }
    node_line(g, net, l);
  }
  return false;
}

}  // namespace

int sgtbscore(sgh* g, cst text, int* nodes, int* goodmo, int* goodpos, int* goodboth, int* incomplete) {
  list* parses = sgparse0(g, text);
  if (!parses) return 0;
  // The first parse in the list is taken as the best.
  auto* best = static_cast<phrase*>(parses->p);
  Net* net = pnet(g);
  int n = 0, m = 0, p = 0, b = 0;
  for (list* l = net->nodes; l; l = l->next) {
    int k = static_cast<int>(l->i);
    if (k < 0 || k >= kNetNodes || !net->ph[k]) continue;
    const feaset* f = &net->ph[k]->fea;
    if (feapos(f) == a_incomplete) continue;
    // Coordination nodes count only when they carry cord.
    if (k > 100 && !Hasffea(g, f, a_cord)) continue;
    ++n;
    // b counts the nodes where both answers are right. With n = 10, m = 8 and p = 9 the score is
    // 17 * 100 / 20 = 85%.
    bool mo = net->mother[k] == net->tbmother[k], pos = feapos(f) == net->tbpos[k];
    m += mo, p += pos, b += mo && pos;
  }
  if (feapos(&best->fea) == a_incomplete) ++*incomplete;
  *nodes += n, *goodmo += m, *goodpos += p, *goodboth += b;
  std::fprintf(g->out, "# nodes = %d, # good mothers = %d, # good POS = %d, score = %.2f%%\n", n, m, p,
               n ? (m + p) * 100.0 / (2.0 * n) : 0.0);
  showphrase(g, best, 0);
  std::fputc('\n', g->out);
  return 1;
}

int sgdo_tb(sgh* g, int score, cst in, cst out) {
  if (!pst(g) || !console_ready(g)) return 0;
  // Saved because the parsing run switches this flag on; it is restored at the end.
  int usesgtb = sgflag(g, SG_usesgtb);
  close_out(g);
  FILE* fin = nullptr;
  if (in && *in && !(fin = std::fopen(to_latin1(in).c_str(), "rb")))
    return std::fprintf(stderr, "*** Input file %s not found.\n", to_latin1(in).c_str()), 0;
  if (out && *out) {
    FILE* f = std::fopen(to_latin1(out).c_str(), "wb");
    if (!f) {
      if (fin) std::fclose(fin);
      return std::fprintf(stderr, "*** Output file %s cannot be opened.\n", to_latin1(out).c_str()), 0;
    }
    g->out = f;
  }
  // fin stays null for standard input, so only a file opened here is closed.
  FILE* src = fin ? fin : stdin;
  if (score) {
    g->dispmode = 0;
    for (SgFlag f : {SG_all, SG_timit, SG_syn}) sgflag(g, f) = 0;
    // The net is what the score walks.
    for (SgFlag f : {SG_colparses, SG_showmo, SG_net}) sgflag(g, f) = 1;
  } else {
    sgflag(g, SG_usesgtb) = 1;
  }
  int n = 0, m = 0, p = 0, b = 0, inc = 0;
  std::wstring sentence;
  for (;;) {
    // Done for each record, so that storage and treebank values of one sentence do not carry over
    // to the next.
    clear_storage(g);
    reset_tb(pnet(g));
    if (!read_record(g, src, score ? g->out : nullptr, &sentence)) break;
    if (score) {
      sgtbscore(g, sentence.c_str(), &n, &m, &p, &b, &inc);
    } else {
      wchar_t* r = nullptr;
      long rl = 0;
      // The length is passed in bytes, not characters: with a four-byte wchar_t, five characters
      // give 20.
      sgdo_st(g, 0, sentence.c_str(), static_cast<long>(sentence.size() * sizeof(wchar_t)), &r, &rl);
      if (r) fputststr(r, g->out), std::fputc('\n', g->out);
    }
  }
  if (score) {
    double all = n ? (m + p) * 100.0 / (2.0 * n) : 0, node = n ? m * 100.0 / n : 0, pos = n ? p * 100.0 / n : 0,
           strict = n ? b * 100.0 / n : 0;
    std::fprintf(g->out, "\nAverage score = %.2f%%\n", all);
    std::fprintf(g->out, "Average node score = %.2f%%\n", node);
    std::fprintf(g->out, "Average POS score = %.2f%%\n", pos);
    std::fprintf(g->out, "Average strict score = %.2f%%\n", strict);
    std::fprintf(g->out, "# nodes = %d, # good mothers = %d,\n# good POS = %d, # good both = %d\n", n, m, p, b);
    std::fprintf(g->out, "# incomplete parses = %d\n", inc);
  }
  if (fin) std::fclose(fin);
  close_out(g);
  sgflag(g, SG_usesgtb) = usesgtb;
  return 1;
}

}  // namespace qx
