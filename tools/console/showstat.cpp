// The "SG Statistics" report of a run, from the parser's run counters, and
// the stopwatch message.
#include <sys/utsname.h>

#include <cstdio>
#include <ctime>

#include "base/output.h"
#include "base/stopwatch.h"
#include "parser/parser.h"
#include "tools/console/console.h"

namespace qx {

namespace {

#ifdef QX_SRC_ES
// The build flag chooses the version number and the report's shape together, so both branches must
// define both constants.
constexpr int kSgVersion = 91;
constexpr bool kRangedReport = true;  // the range, time and length lines
#else
constexpr int kSgVersion = 87;
constexpr bool kRangedReport = false;
#endif

// Gives the sign put before a setting's name in the closing line, as in "+syn" or "-net".
const char* onoff(sgh* g, SgFlag f) { return sgflag(g, f) ? "+" : "-"; }

// Lines 3 to 5: counts and averages over the N sentences, P parsed.
void counts(sgh* g, const ParseStats& s, int n, int p) {
  int w = static_cast<int>(s.ntokens), inc = static_cast<int>(s.nincomplete);
  Prfmti(g, "Number of sentences = %d\n", n);
  Prfmti(g, "Number of words = %d\n", w);
  if (sgflag(g, SG_dopostag)) Prfmti(g, "Number of nodes = %d\n", 0);
  bool averages = kRangedReport ? n != 0 : true;
  // With no sentences only the plain counts are printed, because every average below divides by n.
  // The tests on p and w guard the other divisors in the same way.
  if (!averages || n == 0) {
    Prfmti(g, "Number of sentences parsed = %d\n", p);
    Prfmti(g, "Number of incomplete parses = %d\n", inc);
    return;
  }
  Prfmtf(g, "Average number of words per sentence = %.2f\n", static_cast<double>(w) / n);
  Prfmti(g, "Number of sentences parsed = %d\n", p);
  Prfmti(g, "Number of incomplete parses = %d\n", inc);
  Prfmtf(g, "Percentage of sentences parsed = %.2f\n", static_cast<double>(p) * 100.0 / n);
  if (p) Prfmtf(g, "Average number of analyses per parsed input = %.2f\n", static_cast<double>(s.nparses) / p);
  // The remaining lines need timing switched on. They divide the summed lexical and syntactic
  // times by sentences and by words.
  if (!sgflag(g, SG_dotime)) return;
  Prfmtf(g, "Average lexical analysis time per sentence = %.2f msec.\n", s.antime / n);
  if (w) Prfmtf(g, "Average lexical analysis time per word = %.2f msec.\n", s.antime / w);
  Prfmtf(g, "Average syntactic analysis time per sentence = %.2f msec.\n", s.patime / n);
  if (w) Prfmtf(g, "Average syntactic analysis time per word = %.2f msec.\n", s.patime / w);
}

}  // namespace

void showstat(sgh* g, cst input) {
  // Nothing is printed unless the flag is on and parser state exists; the lines below read the
  // counters through that pointer.
  if (!sgflag(g, SG_doshowstat) || !pst(g)) return;
  const ParseStats& s = pst(g)->stats;
  ConsoleSt* c = console(g);
  long segs = s.segno, a = pst(g)->firstseg, b = c ? c->lastseg : 0;
  long n = segs;
  if (kRangedReport) {
    // Sentences before the first and after the last requested segment are taken off, and a bound
    // of 0 means no limit. With 10 segments, first 3 and last 8, n is 10 - 2 - 2 = 6.
    if (a > 0) n -= a - 1;
    if (b > 0) n -= segs - b;
  }
  // Parsed means not incomplete: 6 sentences with 1 incomplete parse give 5.
  int p = static_cast<int>(n - s.nincomplete);
  Pnls(g, "");
  Pnls(g, "SG Statistics:");
  if (input) {
    Prs(g, "Input file = ");
    Prst(g, input);
    Prs(g, "\n");
  } else {
    Prs(g, "Input file = stdin\n");
  }
  counts(g, s, static_cast<int>(n), p);
  // An optional hook adds its own lines here, between the counts and the overall timing.
  if (g->hooks.statistics) g->hooks.statistics(g);
  double proc = s.antime + s.patime;
  // These averages divide by the whole segment count, not the range-adjusted n used in counts, so
  // the two can differ when a range is set.
  if (segs && sgflag(g, SG_dotime)) {
    Prfmtf(g, "Average processing time per sentence = %.2f msec.\n", proc / static_cast<double>(segs));
    if (s.ntokens) Prfmtf(g, "Average processing time per word = %.2f msec.\n", proc / static_cast<double>(s.ntokens));
  }
  // Integer division rounds down, so anything under 1024 shows as 0 kb.
  Prfmti(g, "Max storage usage = %d kb (pointers),", static_cast<int>(g->ptmaxuse / 1024));
  Prfmti(g, " %d kb (chars)\n", static_cast<int>(g->stmaxuse / 1024));
  if (kRangedReport) {
    Prfmtf(g, "Max time = %.2f msec.\n", 0.0);  // nothing raises it
    Prfmti(g, "Max segment length = %d, ", s.maxn);
    Prfmti(g, "sentlencut = %d\n", g->maxsentlen);
  }
  Prfmti(g, "SG version number = %d\n", kSgVersion);
  // The machine the report comes from, as the system names itself.
  utsname u{};
  Prfmts(g, "Run on %s,", uname(&u) == 0 ? u.sysname : "unknown");
  Prfmts(g, " with %ssyn,", onoff(g, SG_syn));
  Prfmts(g, " %snet,", onoff(g, SG_net));
  Prfmts(g, " %susealex,", onoff(g, SG_usealex));
  Prfmts(g, " %salexcore,", onoff(g, SG_alexcore));
  Prfmts(g, " wcs = %s\n", "1");
  std::time_t now = std::time(nullptr);
  // time answers -1 when the clock cannot be read, and the line is then left out.
  if (now >= 0) {
    char buf[64];
    // The text from ctime_r already ends in a newline, so the format adds none. It needs at least
    // 26 characters of buffer.
    if (const char* t = ctime_r(&now, buf)) Prfmts(g, "Time = %s", t);
  }
}

// Prints the time since the previous call and restarts the count, so successive calls time
// successive stages. With t0 at 100 and the clock at 130 it prints 30.00 and sets t0 to 130.
// Without parser state it prints 0.00 and stores nothing.
void timemsg(sgh* g, cstr label) {
  Prfmts(g, "%s = ", label);
  double t = thread_ms();
  double d = pst(g) ? t - pst(g)->t0 : 0;
  if (pst(g)) pst(g)->t0 = t;
  Prfmtf(g, "%.2f msec.\n", d);
}

}  // namespace qx
