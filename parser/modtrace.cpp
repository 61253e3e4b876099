// Trace lines of slot filling for a developer following a parse: the slot
// tried with its filler and head, and an option with its features.
#include <cstdio>

#include "base/atom.h"
#include "base/feas.h"
#include "base/output.h"
#include "base/records.h"
#include "base/sexpr.h"
#include "base/sgflags.h"
#include "base/sgh.h"
#include "parser/parser.h"

namespace qx {

namespace {

// Phrase, head and sense may each be null; the empty string then stands in, so the trace can pass
// a filler or matrix phrase unchecked.
cst sense_of(const phrase* p) { return p && p->head && p->head->sense ? p->head->sense : L""; }

void prnum(sgh* g, const char* fmt, int n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, fmt, n);
  Prs(g, buf);
}

}  // namespace

int pmodsltrace(sgh* g, cst label, const slot* s, const term* test, const phrase* f, const phrase* h,
                const feaset* ff, const feaset* hf) {
  Prs(g, "\nslot = ");
  Prst(g, s ? atint_st(g, s->slotat) : L"");
  Prs(g, ",");
  prnum(g, " mod = %d", f ? f->lb : 0);
  prnum(g, " %d", f ? f->rb : 0);
  Prs(g, " "), Prst(g, sense_of(f)), Prs(g, ",");
  prnum(g, " matrix = %d", h ? h->lb : 0);
  prnum(g, " %d", h ? h->rb : 0);
  Prs(g, " "), Prst(g, sense_of(h));
  Prs(g, " ("), Prst(g, label ? label : L""), Prs(g, ")\n");
  if (test) Prs(g, "   slot test = "), Printm(g, test);
  // Both feature sets are printed only under SG_fftrace; a null set still prints its label with
  // nothing after it.
  if (sgflag(g, SG_fftrace)) {
    Prs(g, "   mf: "), Prst(g, ff ? feas_st(g, ff) : L""), Nl(g);
    Prs(g, "   hf: "), Prst(g, hf ? feas_st(g, hf) : L""), Nl(g);
  }
  return Nl(g);
}

int pmodoptrace(sgh* g, int optat, const feaset* fs) {
  // The string region's free pointer is saved here and put back before the newline, so whatever
  // the strings of this line took from that region is given up; no string built in between may be
  // kept.
  wchar_t* mark = SR(g)->free;
  Prs(g, "   ");
  Prst(g, atint_st(g, optat));
  if (fs) Prs(g, " "), Prst(g, sgflag(g, SG_fftrace) ? feas_st(g, fs) : fea_st(g, fs));
  SR(g)->free = mark;
  return Nl(g);
}

}  // namespace qx
