// Segment files: documents cut into the segments the engine translates
// (".seg", with their places in ".spn"), edited lines put back into the
// document (".rsg"), a document rebuilt from a numbered segment file
// (".new"), and the lines of parallel files kept by segment length.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/latin1.h"
#include "base/output.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "session/drivers.h"
#include "session/segment.h"
#include "tools/lextools/lextools.h"
#include "tools/lextools/outfile.h"
#include "tools/lextools/toolio.h"

namespace qx {

namespace {

// Passed to read_line as its cap: a longer line is cut here and its tail dropped, so it still
// counts as one line and paired files keep in step.
constexpr size_t kSegLine = 99999;

struct Parts {
  std::wstring dir, base, ext;
};

// A null part becomes an empty string, so callers can join dir, base and a suffix without testing
// each one.
Parts split(sgh* g, cst name) {
  st d = nullptr, b = nullptr, e = nullptr;
  flnmsplit(g, name, &d, &b, &e);
  return {d ? d : L"", b ? b : L"", e ? e : L""};
}

// A document read byte by byte with its position: lines from 1, a column
// the number of bytes before the position within its line.
struct DocPos {
  FILE* f;
  long line = 1, col = 0;
  bool ended = false;

  // Positions are met exactly: one the document has already passed (a
  // span out of order) is met only at its end.
  bool before(long l, long c) const { return !(line == l && col == c); }
  // The position names the next unread byte. Reading "ab\n" from (1,0) gives (1,1), (1,2), then
  // (2,0); a carriage return counts as a column like other bytes.
  int next() {
    int ch = std::fgetc(f);
    if (ch == EOF) {
      ended = true;
      return EOF;
    }
    if (ch == '\n')
      ++line, col = 0;
    else
      ++col;
    return ch;
  }
  // Copies (out) or skips (null) up to the position; false when the
  // document ends first.
  bool upto(long l, long c, FILE* out) {
    // The test precedes the read, so the byte at the target stays unread: from (1,0), upto(1,2) on
    // "abcd" takes "ab" and leaves "c" next.
    while (before(l, c)) {
      int ch = next();
      if (ch == EOF) return false;
      if (out) std::fputc(ch, out);
    }
    return true;
  }
  void rest(FILE* out) {
    for (int ch; (ch = next()) != EOF;) std::fputc(ch, out);
  }
};

FILE* open_in(const std::wstring& name, const char* tool) {
  FILE* f = std::fopen(to_latin1(name.c_str()).c_str(), "rb");
  if (!f) std::fprintf(stderr, "*** %s:  Could not open input file %s.\n", tool, to_latin1(name.c_str()).c_str());
  return f;
}

// Closes its streams on every return path. Null entries are allowed, so the result of a failed
// open can be added first and tested afterwards.
struct Files {
  std::vector<FILE*> fs;
  ~Files() {
    for (FILE* f : fs)
      if (f) std::fclose(f);
  }
  FILE* add(FILE* f) { return fs.push_back(f), f; }
};

}  // namespace

// Hands the output streams to the engine through g, then runs one document pattern or, with flist,
// each document named in the list file. The whole list shares one .seg and one .spn, named after
// the list unless outbase is given. Returns 0 when an output or the list cannot be opened.
int segfile(sgh* g, int flist, cst in, cst outbase, cst outdir, int spansw, int wrapsw) {
  Parts p = split(g, in);
  std::wstring base = outbase && *outbase ? outbase : p.base;
  std::wstring dir = outdir && *outdir ? outdir : p.dir;
  std::string segname = to_latin1((dir + base + L".seg").c_str()), spnname = to_latin1((dir + base + L".spn").c_str());
  FILE* seg = std::fopen(segname.c_str(), "wb");
  if (!seg) return std::fprintf(stderr, "*** segfile:  Could not open segment output file %s.\n", segname.c_str()), 0;
  FILE* spn = nullptr;
  if (spansw && !(spn = std::fopen(spnname.c_str(), "wb"))) {
    std::fclose(seg);
    return std::fprintf(stderr, "*** segfile:  Could not open span output file %s.\n", spnname.c_str()), 0;
  }
  // Both settings are changed below for this run and put back at the end, so code between here and
  // the restore must not return early.
  int mode = g->segoutmode, showstat = sgflag(g, SG_doshowstat);
#ifdef QX_SRC_EN
  wrapsw = 0;  // this library writes unwrapped segment files only
#endif
  g->segoutmode = wrapsw ? 2 : 1;
  g->segoutf = seg;
  g->spanoutf = spn;
  sgflag(g, SG_doshowstat) = 0;
  int ok = 1;
  if (flist) {
    FILE* l = std::fopen(to_latin1(in).c_str(), "rb");
    if (!l) {
      std::fprintf(stderr, "*** segfile: Cannot open file %s.\n", to_latin1(in).c_str());
      ok = 0;
    } else {
      std::wstring line;
      while (read_line(l, &line, kSegLine)) {
        if (comment_line(line)) continue;
        // Only the first word of a list line is the name; the rest of the line is ignored.
        std::wstring name = first_word(line);
        std::printf("Processing file %s...\n", to_latin1(name.c_str()).c_str());
        sgdo(g, name.c_str(), nullptr);
      }
      std::fclose(l);
    }
  } else {
    sgdopat(g, in, nullptr);
  }
  std::fclose(seg);
  if (spn) std::fclose(spn);
  // The streams are closed by now, so g must not keep pointers to them.
  g->segoutf = g->spanoutf = nullptr;
  g->docnames = 0;
  g->segoutmode = mode;
  sgflag(g, SG_doshowstat) = showstat;
  return ok;
}

// Line n of .csg replaces the span on line n of .spn. With the document "One. Two." and the span
// "1 5 1 9", "One. " is copied, the edited line is written, and "Two." is skipped. Both side files
// are looked for beside the document; outdir moves only the output.
int resegfile(sgh* g, cst doc, cst outdir, int shortsw) {
  Parts p = split(g, doc);
  std::wstring od = outdir && *outdir ? outdir : p.dir;
  Files fs;
  FILE* d = fs.add(open_in(doc, "resegfile"));
  // Each open is tried only if the one before succeeded, so testing spn alone covers all three.
  FILE* csg = d ? fs.add(open_in(p.dir + p.base + L".csg", "resegfile")) : nullptr;
  FILE* spn = csg ? fs.add(open_in(p.dir + p.base + L".spn", "resegfile")) : nullptr;
  if (!spn) return 0;
  std::string outname = to_latin1((od + p.base + L".rsg").c_str());
  FILE* out = fs.add(std::fopen(outname.c_str(), "wb"));
  if (!out) return std::fprintf(stderr, "*** resegfile:  Could not open output file %s.\n", outname.c_str()), 0;
  DocPos pos{d};
  std::wstring line, sp;
  while (read_line(csg, &line, kSegLine) && read_line(spn, &sp, 98)) {
    long sl, sc, el, ec;
    // A pair skipped here leaves the document position alone, so the original text is copied later
    // by upto or rest.
    if (sp.empty() || sp[0] == L'n' || std::swscanf(sp.c_str(), L"%ld %ld %ld %ld", &sl, &sc, &el, &ec) != 4) continue;
    bool more = pos.upto(sl, sc, out);
    if (shortsw) {
      nwrtstring(line.c_str(), 0, 66, "\n", 0, out);
    } else {
      fputststr(line.c_str(), out);
    }
    // Skips the old text of the span. If the document ended early, the edited line has still been
    // written before the loop stops.
    if (!more || !pos.upto(el, ec, nullptr)) break;
  }
  pos.rest(out);
  return 1;
}

// Reads the segment file twice: first for the table of spans after the two marker lines, then from
// the top for the segment texts that replace those spans.
int ebuild(sgh* g, cst doc, cst ext, cst outdir) {
  Parts p = split(g, doc);
  std::wstring od = outdir && *outdir ? outdir : p.dir;
  Files fs;
  FILE* d = fs.add(open_in(doc, "ebuild"));
  std::wstring segname = p.dir + p.base + L"." + (ext ? ext : L"");
  FILE* seg = d ? fs.add(open_in(segname, "ebuild")) : nullptr;
  if (!seg) return 0;
  std::string outname = to_latin1((od + p.base + L".new").c_str());
  FILE* out = fs.add(std::fopen(outname.c_str(), "wb"));
  if (!out) return std::fprintf(stderr, "*** ebuild:  Could not open output file %s.\n", outname.c_str()), 0;
  auto damaged = [&]() {
    std::fprintf(stderr, "*** ebuild: Data needed for rebuilding file %s is missing or changed at end of file %s.\n",
                 to_latin1(doc).c_str(), to_latin1(segname.c_str()).c_str());
    return 0;
  };
  std::wstring line;
  bool found = false;
  while (read_line(seg, &line, kSegLine))
    if (line.compare(0, 47, L"======  Do not change the material on this line") == 0) {
      found = true;
      break;
    }
  if (!found || !read_line(seg, &line, kSegLine) ||
      line.compare(0, 53, L"===========  before you rebuild your document.  =====") != 0)
    return damaged();
  int n = 0;
  if (!getnum(seg, &n) || n < 0) return damaged();
  struct Span {
    int ec, el, sc, sl;
  };
  // One extra element lets segment numbers, which start at 1, index directly; element 0 stays
  // unused.
  std::vector<Span> spans(static_cast<size_t>(n) + 1);
  for (int k = 1; k <= n; ++k) {
    Span& s = spans[static_cast<size_t>(k)];
    if (!getnum(seg, &s.ec) || !getnum(seg, &s.el) || !getnum(seg, &s.sc) || !getnum(seg, &s.sl)) return damaged();
  }
  std::rewind(seg);
  DocPos pos{d};
  // 0 outside a segment, 1 just after its header, and one higher for each text line written.
  int state = 0;
  while (read_line(seg, &line, kSegLine)) {
    int k = 0;
    // swscanf returns 1 once the number is read, even if the "=" signs after it differ, and its
    // blank also matches nothing; the compare insists on "== " at the start.
    if (std::swscanf(line.c_str(), L"== %d ==================", &k) == 1 && line.compare(0, 3, L"== ") == 0 &&
        line.compare(0, 26, L"== End of segments =======") != 0) {
      if (k < 1 || k > n) return std::fprintf(stderr, "*** ebuild: Segment number %d is out of range.\n", k), 0;
      const Span& s = spans[static_cast<size_t>(k)];
      // Copies the text between segments, then skips the segment's own. A header with no lines
      // under it therefore removes that segment's text.
      pos.upto(s.sl, s.sc, out);
      pos.upto(s.el, s.ec, nullptr);
      state = 1;
    } else if (line.compare(0, 26, L"--------------------------") == 0 ||
               line.compare(0, 26, L"== End of segments =======") == 0) {
      state = 0;
    } else if (state > 0) {
      // The newline goes before the second and later lines, so "a", "b" become "a\nb" and the
      // document's own text follows directly.
      if (state > 1) std::fputc('\n', out);
      fputststr(line.c_str(), out);
      ++state;
    }
  }
  pos.rest(out);
  return 1;
}

// Names come in pairs, input then output. The token count of each line in the first input decides
// whether that line is kept in all the pairs.
int segselect(sgh* g, cst files, int minlen, int maxlen) {
  std::vector<std::wstring> names;
  std::wstring cur;
  for (cst s = files ? files : L"";; ++s) {
    if (!*s || tool_blank(*s) || *s == L'\n') {
      if (!cur.empty()) names.push_back(cur), cur.clear();
      if (!*s) break;
    } else {
      cur += *s;
    }
  }
  Files fs;
  std::vector<FILE*> ins, outs;
  for (size_t i = 0; i < names.size() && ins.size() < 500; i += 2) {
    FILE* f = nullptr;
    if (!msgopen(g, names[i].c_str(), "rb", &f, "segselect")) return 0;
    ins.push_back(fs.add(f));
    if (i + 1 >= names.size()) return std::fputs("*** segselect: Must give even number of files\n", stderr), 0;
    FILE* o = nullptr;
    if (!msgopen(g, names[i + 1].c_str(), "wb", &o, "segselect")) return 0;
    outs.push_back(fs.add(o));
  }
  if (ins.empty()) return 1;
  int mode = g->segoutmode;
  g->segoutmode = 1;
  std::vector<bool> ended(ins.size(), false);
  std::wstring line;
  bool nl = false;
  // The first input drives the loop; lines the others have beyond its end are not read.
  while (read_line(ins[0], &line, 1000000, &nl)) {
    clear_storage(g);
    int count = 0;
    for (list* t = Tokenize(g, line.c_str()); t; t = t->next) ++count;
    // Both limits are included: 3 and 5 keep lines of 3, 4 or 5 tokens.
    bool sel = count >= minlen && count <= maxlen;
    if (sel) fputststr((line + (nl ? L"\n" : L"")).c_str(), outs[0]);
    for (size_t k = 1; k < ins.size(); ++k) {
      if (ended[k]) continue;
      std::wstring other;
      bool onl = false;
      // Read even when the line is not selected, or the files would fall out of step. An input
      // that ends early adds nothing more while the others go on.
      if (!read_line(ins[k], &other, 1000000, &onl)) {
        ended[k] = true;
        continue;
      }
      if (sel) fputststr((other + (onl ? L"\n" : L"")).c_str(), outs[k]);
    }
  }
  clear_storage(g);
  g->segoutmode = mode;
  return 1;
}

}  // namespace qx
