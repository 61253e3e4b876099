// The lexicon tools of the developer console: checking, comparing,
// counting, merging, selecting and showing text lexicons, and sorting,
// splitting and converting them. Each answers 1 on success and 0 after a
// message; an output file appears only when its tool succeeds.
#pragma once

#include <cstdio>

#include "base/sgh.h"

namespace qx {

struct lexicon;
struct term;

// ---- Checking and comparison ----
int chklex(sgh* g, cst in, cst out, int parts, int gtsplit);
int chkentry(sgh* g, cst key, int occ, cst value, FILE* out, int parts, int gtsplit);
int isobslot(sgh* g, const term* t);
int lexredund(sgh* g, cst in, cst out);
int lexcount(sgh* g, cst name);
int lexdiff(sgh* g, cst lex1, cst lex2, cst out1, cst out2, cst out12);
int lexsub(sgh* g, int sortopt, cst lex1, cst lex2, cst out);
int lexfmerge(sgh* g, int mergevals, cst lex1, cst lex2, cst out);
int lexq(sgh* g, cst poses, cst lexfiles, cst out, int array);
int lookout(sgh* g, cst word, cst binlex, cst out);
int trlex(sgh* g, lexicon* lex, int n);

// ---- Sorting, splitting and conversion ----
int lxfsort(sgh* g, int spacing, int termval, int layout, int sep, cst in, cst out);
int slxfsort(sgh* g, int sortopt, cst in, cst out);
int mkposlex(sgh* g, cst in, cst out);
int mspltstlx(sgh* g, cst files, cst lexname, cst outdir, int sensebase, int headopt, int termval, int flags,
              int textout);
int spltstlx(sgh* g, cst in, cst outdir, int headopt, int sensebase, int compile, int flags);
int termize(sgh* g, int mode, int spacing, cst in, cst out);
using ProcEntry = st (*)(sgh* g, int index, cst key, cst value);
int proclex(sgh* g, ProcEntry f, cst files, cst out);
int strocc(sgh* g, cst words, int filelist, cst in, cst out, int trace);
st sstrocc(sgh* g, list* lexes, cst text);

// ---- Segment files and result comparison ----
// Writes <outdir><base>.seg (and .spn with spansw) from the segments of
// in (a pattern, or a list of files with flist) instead of parsing them.
int segfile(sgh* g, int flist, cst in, cst outbase, cst outdir, int spansw, int wrapsw);
// The document with the spans of its .spn replaced by the lines of its .csg.
int resegfile(sgh* g, cst doc, cst outdir, int shortsw);
// The document rebuilt from its numbered segment file (extension ext).
int ebuild(sgh* g, cst doc, cst ext, cst outdir);
int segselect(sgh* g, cst files, int minlen, int maxlen);
int sgcompare(sgh* g, int flist, cst oldf, cst newf, cst evalfile, cst compfile, cst compfile1, int twofiles, int wrap,
              int results, int ctrace, int ftrace, int tbank);

// ---- Documents and evaluation files ----
int htmltxt(sgh* g, cst in, cst out);
int wrapfile(sgh* g, cst in, cst out, int width, int linesep, int brk);
// A rebuild trailer's number, written digit-reversed and complemented
// ("12" reads 78); 0 at the end of the stream.
int getnum(FILE* f, int* out);
int skipdoc(sgh* g, cst text);
int evalsave(sgh* g, cst comp, cst evalfile);
int evalaverage(sgh* g, cst name);

// ---- Glossaries and dictionaries ----
// style 1 the tag style, 0 the control-word style; listsw: in names a list
// of glossaries. The dictionary lexicon separates term and definition by
// the character 255.
int bookdct(sgh* g, int style, int listsw, cst in, cst out);
// At '&': the entity's replacement written and *cur past it, 1; else 0.
int bookand(cst* cur, FILE* out);
int trmext(sgh* g, int style, int listsw, cst in, cst out);
int trmclean(sgh* g, cst in, int usealex);
// mode 0 exact, 1 initial substring, 2 any substring; html 0 plain, 1 list,
// 2 menu; out null or empty: the standard output.
int esearch(sgh* g, cst word, cst dictlist, cst out, int mode, int initlen, int html, int saydict);
// bookdct into a private file, compiled as <base>.lx in outdir (empty: the
// input's directory).
int bookbin(sgh* g, int style, int listsw, cst in, cst outdir);

// The table of inflection elements of this library ("ved", "ven", ...).
int isinflpart(cst part);
// The lexicon tool commands from an argument vector (argv[1] the command
// word): 1 when it was one of them (also after an error message), 0 not.
// dev, the developer flag, enables the cipher commands and enciphers
// compiled output; lexcommand passes 1.
int lexacommand(sgh* g, int dev, int argc, char** argv);
int lexcommand(sgh* g, int argc, char** argv);
// -trmclean, -sgtest (a parse listing of a file), -findvocab and
// -findunknowns: 1 when argv[1] is one of them, 0 not.
int lex2command(sgh* g, int argc, char** argv);

}  // namespace qx
