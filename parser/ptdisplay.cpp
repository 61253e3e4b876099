// Printing display trees: indented outline, box drawing, XML, the LaTeX
// styles and the single-line form, chosen by the SG flag deptree and the
// session's display mode. Words reach XML attributes as entities and LaTeX
// with its special characters escaped, so every word gives a document that
// reads back.
#include <algorithm>
#include <cwchar>
#include <string>

#include "base/atname.h"
#include "base/list.h"
#include "base/output.h"
#include "base/records.h"
#include "base/sgh.h"
#include "base/region.h"
#include "base/sexpr.h"
#include "base/term.h"
#include "base/tokrec.h"
#include "base/wstr.h"
#include "parser/ptnet.h"
#include "parser/ptree.h"

namespace qx {

namespace {

// Box entries by position: node mark, left corner, right corner,
// horizontal, vertical, joints above and below, above only, below only.
const wchar_t* const abox[8] = {L"o-", L".-", L"`-", L"--", L"| ", L"+-", L"--", L"--"};
// Each entry is two characters wide, like the two spaces ptprefix prints for an empty column, so
// columns line up from row to row.
const wchar_t* const xbox[8] = {L"o-", L"\x1c-", L"\x1e-", L"--", L"O ", L",-", L">-", L";-"};
// Code page 437 line-drawing bytes as code points.
const wchar_t* const os2box[8] = {L"o\xc4",    L"\xda\xc4", L"\xc0\xc4", L"\xc4\xc4",
                                  L"\xb3 ",    L"\xc5\xc4", L"\xc1\xc4", L"\xc2\xc4"};
// Macro names the including LaTeX document defines.
const wchar_t* const labox[8] = {L"\\xa", L"\\xb", L"\\xc", L"\\xd", L"\\xe", L"\\xf", L"\\xg", L"\\xh"};

inline bool flag(sgh* g, SgFlag f) { return sgflag(g, f) != 0; }
inline size_t len(cst s) { return s ? std::wcslen(s) : 0; }
inline st newst(sgh* g, const std::wstring& s) { return Mkst(SR(g), s.c_str()); }

// A line end of the multi-line forms: under linesyn the two characters "\n".
void lineend(sgh* g) {
  // plinesyn turns this pair back into a real line break when it prints the collected text.
  if (flag(g, SG_linesyn)) Prs(g, "\\n");
  else Nl(g);
}

void pad(sgh* g, cst s, size_t width) {
  Prst(g, s);
  // Taking the minimum first keeps the unsigned subtraction from wrapping: a text longer than
  // width gets no padding.
  Prpt(g, L" ", static_cast<int>(width - std::min(width, len(s))));
}

// Gives back what a display took of the three temporary regions.
struct StorageMark {
  sgh* g;
  wchar_t* st;
  char* scratch;
  char* pt;
  explicit StorageMark(sgh* h) : g(h), st(h->stStorage.free), scratch(h->scratch.free), pt(h->ptStorage.free) {}
  // Everything allocated after the mark goes at once, so no tree, line or string built under it
  // may be kept past the end of the scope.
  ~StorageMark() {
    g->stStorage.free = st;
    g->scratch.free = scratch;
    g->ptStorage.free = pt;
  }
};

// ---- Box form

int jointof(sgh* g, const tree* t) {
  // The result is a code for cross, not a box position: 0 node mark, 1 left daughters only, 2
  // right only, 3 both, 4 none. Left daughters print above their head and right ones below, so 1
  // needs a joint going up and 2 one going down.
  if (flag(g, SG_allnodes)) return 0;
  if (!t->ldaughters) return t->rdaughters ? 2 : 4;
  return t->rdaughters ? 3 : 1;
}

list* withbar(sgh* g, list* bars, int col) { return Mkintlist(PR(g), col, bars); }

// kind is 0 for the root, 1 for a left daughter and 2 for a right daughter; bars lists the columns
// where a vertical line passes through. Declared here because mktlines and mktlinel call each
// other.
list* mktlines(sgh* g, tree* t, int kind, list* bars, int depth);

// The lines of a daughter list; a daughter gets a bar in its own column
// except the first of a left list and the last of a right list.
list* mktlinel(sgh* g, list* ds, int notfirst, int kind, list* bars, int depth) {
  if (!ds) return nullptr;
  // The outermost daughter has no sister beyond it, so no line runs past its subtree. notfirst is
  // 0 only in the call from mktlines; the recursion passes 1.
  bool edge = kind == 1 ? !notfirst : !ds->next;
  list* b = edge ? bars : withbar(g, bars, depth + 1);
  list* own = mktlines(g, static_cast<tree*>(ds->p), kind, b, depth + 1);
  return Conc(PR(g), own, mktlinel(g, ds->next, 1, kind, bars, depth));
}

list* mktlines(sgh* g, tree* t, int kind, list* bars, int depth) {
  // A right daughter hangs from a head above it, so the line to that head crosses the rows of its
  // own left daughters. For a left daughter the head is below, and the rows of its right daughters
  // are crossed instead. A column may enter bars twice, which does no harm as ptprefix only tests
  // membership.
  list* left = mktlinel(g, t->ldaughters, 0, 1, kind == 2 ? withbar(g, bars, depth) : bars, depth);
  treeline* self =
      mktreeline(g, kind, bars, depth, jointof(g, t), t->slotlabel, t->wordlabel, t->fealabel);
  list* right = mktlinel(g, t->rdaughters, 0, 2, kind == 1 ? withbar(g, bars, depth) : bars, depth);
  return Conc(PR(g), left, Mklist(PR(g), self, right));
}

void ptprefix(sgh* g, list* bars, cst c, int kind, int joint, int depth, int maxdepth) {
  // The root row is the mark and maxdepth - 1 horizontals, as wide as the maxdepth columns of the
  // other rows.
  if (kind == 0) {
    Prst(g, c);
    Prpt(g, Horizontal(g), maxdepth - 1);
    return;
  }
  for (int col = 1; col <= maxdepth; ++col) {
    // The joint column must be tested before the general case to the right of the node. With depth
    // 1 and maxdepth 3 the row is corner, joint, horizontal. A node at maxdepth has no daughters,
    // and the loop ends before its joint column.
    if (col == depth + 1) Prst(g, cross(g, joint));
    else if (col > depth) Prst(g, Horizontal(g));
    else if (col == depth) Prst(g, c);
    else if (imember(col, bars)) Prst(g, vertical(g));
    else Prs(g, "  ");
  }
}

// LaTeX text of a label in display mode 4; other modes print labels as they are.
st boxlabel(sgh* g, st s) {
  if (dispmode(g) != 4) return s;
  std::wstring o;
  texesc(o, s);
  return newst(g, o);
}

// ---- LaTeX forms

struct PsLine {
  // pre is the finished LaTeX of the node columns; the others are escaped labels, one for each of
  // the last three tabular columns.
  st pre, slot, word, fea;
};

cst sizeof_id(int n) { return n <= 9 ? L"{.7}" : n <= 99 ? L"{.6}" : L"{.5}"; }

// m is the mother's number, 0 for the root; k counts the columns to the left of the node and c
// those from it onwards. Each level adds one to k and takes one from c, so k + c stays the tree
// depth. Rows come back in text order, while connections are appended through cend with a head
// before its daughters.
list* pstlines1(sgh* g, tree* t, int m, int style, int isright, int k, int c, list** conns, list*** cend) {
  int n = t->wid;
  // In style 0 a daughter without daughters gets no node of its own, and its mother is joined
  // straight to its label.
  bool point = style != 0 || t->ldaughters || t->rdaughters || m == 0;
  std::wstring pre(static_cast<size_t>(k), L'&');
  std::wstring id = std::to_wstring(n);
  if (style == 2) pre += L"\\blnn{n" + id + L"}{" + id + L"}" + sizeof_id(n);
  else if (point) pre += L"\\bln{n" + id + L"}";
  // These separators fill the row so that all rows have equally many cells. In style 0 with depth
  // 3, the root has 0 + 2 of them and a daughter 1 + 1, matching the d - 1 node columns
  // pslatextree declares.
  pre.append(static_cast<size_t>(std::max(0, style == 0 ? c - 1 : c)), L'&');
  pre += L"\\hdl{h" + id + L"}";
  auto addconn = [&](const std::wstring& s) {
    **cend = Mklist(PR(g), newst(g, s), nullptr);
    *cend = &(**cend)->next;
  };
  if (point) addconn(L"\\ncs{n" + id + L"}{h" + id + L"}");
  if (m) {
    std::wstring r = style == 2 ? (isright ? L"\\ncrn{n" : L"\\ncln{n") : (isright ? L"\\ncr{n" : L"\\ncl{n");
    // In style 0, right daughter 5 of node 3 gives \ncr{n3}{h5} if it has no daughters; otherwise
    // it gives \ncs{n5}{h5} and \ncr{n3}{n5}.
    addconn(r + std::to_wstring(m) + (point ? L"}{n" : L"}{h") + id + L"}");
  }
  PsLine* self = rnew<PsLine>(PR(g));
  std::wstring s, w, f;
  texesc(s, t->slotlabel);
  texesc(w, t->wordlabel);
  texesc(f, t->fealabel);
  *self = {newst(g, pre), newst(g, s), newst(g, w), newst(g, f)};
  list* left = nullptr;
  for (list* d = t->ldaughters; d; d = d->next)
    left = Conc(PR(g), left, pstlines1(g, static_cast<tree*>(d->p), n, style, 0, k + 1, c - 1, conns, cend));
  list* right = nullptr;
  for (list* d = t->rdaughters; d; d = d->next)
    right = Conc(PR(g), right, pstlines1(g, static_cast<tree*>(d->p), n, style, 1, k + 1, c - 1, conns, cend));
  return Conc(PR(g), left, Mklist(PR(g), self, right));
}

void tagindent(sgh* g, int n) {
  // deptree 3 gives the same tags without indentation.
  if (sgflag(g, SG_deptree) == 2) Prpt(g, L" ", n);
}

void xmlattr(sgh* g, cstr name, cst value) {
  std::wstring o;
  xmlesc(o, value);
  Prs(g, name);
  Prs(g, "=\"");
  Prst(g, o.c_str());
  Prc(g, L'"');
}

}  // namespace

// ---- Escapes

void xmlesc(std::wstring& o, cst s) {
  // Appends to o; a null string adds nothing. Input characters are read once, so the ampersand of
  // an entity just written is not escaped again. Tabs and line breaks become numeric references
  // because an XML reader would turn them into spaces inside an attribute. The test for invalid
  // characters must precede the one for codes above 0x7E, which would write them as references.
  for (; s && *s; ++s) {
    wchar_t c = *s;
    if (c == L'&') o += L"&amp;";
    else if (c == L'<') o += L"&lt;";
    else if (c == L'>') o += L"&gt;";
    else if (c == L'"') o += L"&quot;";
    else if (c == L'\'') o += L"&apos;";
    else if (c == L'\t' || c == L'\n' || c == L'\r') o += L"&#" + std::to_wstring(c) + L";";
    else if (c < 0x20 || (c >= 0xD800 && c < 0xE000) || c == 0xFFFE || c == 0xFFFF || c > 0x10FFFF)
      o += L"&#xFFFD;";  // not an XML character at all
    else if (c > 0x7E) o += L"&#" + std::to_wstring(c) + L";";  // survives the 8-bit narrowing
    else o += c;
  }
}

void texesc(std::wstring& o, cst s) {
  // One pass over the input, so the braces added here are not escaped in turn: a_b^ becomes
  // a\_b\^{}. The empty group keeps an accent command from acting on the following letter.
  for (; s && *s; ++s) {
    switch (*s) {
      case L'\\': o += L"\\textbackslash{}"; break;
      case L'{': case L'}': case L'$': case L'&': case L'%': case L'#': case L'_':
        o += L'\\', o += *s;
        break;
      case L'^': o += L"\\^{}"; break;
      case L'~': o += L"\\~{}"; break;
      default: o += *s;
    }
  }
}

// ---- Display mode and box entries

int dispmode(sgh* g) { return g->dispmode; }

// Returns 1 when the name is known, which must match exactly, and 0 with the mode unchanged
// otherwise, also for null. The three pslatex modes must stay consecutive, since showtree takes
// mode - 5 as the style.
int setdisp(sgh* g, cst name) {
  static const struct {
    const wchar_t* name;
    int mode;
  } modes[] = {{L"ascii", 0},   {L"vm", 1},      {L"os2", 2},      {L"windows", 2},  {L"dos", 2},
               {L"aix", 2},     {L"script", 2},  {L"latex", 4},    {L"pslatex", 5},  {L"pslatexl", 6},
               {L"pslatexn", 7}, {L"tbank", 8}};
  for (auto& m : modes)
    if (name && std::wcscmp(name, m.name) == 0) return g->dispmode = m.mode, 1;
  return 0;
}

cst boxchar(int mode, int pos) {
  // A position out of range falls back to the horizontal, so the tables are never read past their
  // eight entries.
  if (pos < 0 || pos > 7) pos = 3;
  switch (mode) {
    case 1: return xbox[pos];
    case 2: return os2box[pos];
    case 4: return labox[pos];
    default: return abox[pos];
  }
}

cst Horizontal(sgh* g) { return boxchar(dispmode(g), 3); }
cst vertical(sgh* g) { return boxchar(dispmode(g), 4); }
cst corner(sgh* g, int kind) { return boxchar(dispmode(g), kind == 0 ? 0 : kind == 1 ? 1 : 2); }

cst cross(sgh* g, int joint) {
  // Translates the codes of jointof, whose numbers differ from the table positions: 3, daughters
  // on both sides, is position 5. A node without daughters just continues the horizontal towards
  // its labels.
  switch (joint) {
    case 0: return boxchar(dispmode(g), 0);
    case 1: return boxchar(dispmode(g), 6);
    case 2: return boxchar(dispmode(g), 7);
    case 3: return boxchar(dispmode(g), 5);
    case 4: return Horizontal(g);
    default: return vertical(g);
  }
}

// ---- The forms

int Prtree(sgh* g, tree* t, int indent) {
  Prpt(g, L" ", indent);
  Prst(g, t->slotlabel);
  Prc(g, L' ');
  Prst(g, t->fealabel);
  lineend(g);
  // The head word prints between left and right daughters, at their indentation, so reading the
  // word lines downwards gives the tree's word order.
  prtrees(g, t->ldaughters, indent + 3);
  Prpt(g, L" ", indent + 3);
  Prst(g, t->wordlabel);
  lineend(g);
  prtrees(g, t->rdaughters, indent + 3);
  return 1;
}

int prtrees(sgh* g, list* trees, int indent) {
  for (; trees; trees = trees->next) Prtree(g, static_cast<tree*>(trees->p), indent);
  return 1;
}

// Counts nodes on the longest path, so a single node has depth 1. boxtree counts from 0 at the
// root instead.
int treedepth(const tree* t) {
  int d = 0;
  for (const list* l : {t->ldaughters, t->rdaughters})
    for (; l; l = l->next) d = std::max(d, treedepth(static_cast<const tree*>(l->p)));
  return d + 1;
}

int boxtree(sgh* g, tree* t) {
  list* lines = mktlines(g, t, 0, nullptr, 0);
  if (!lines) return 1;
  int maxd = 0;
  size_t w1 = 0, w2 = 0, w3 = 0;
  for (list* l = lines; l; l = l->next) {
    auto* tl = static_cast<treeline*>(l->p);
    // Labels are replaced before they are measured because escaping lengthens them: a_b takes
    // three characters, a\_b four.
    tl->slotlabel = boxlabel(g, tl->slotlabel);
    tl->wordlabel = boxlabel(g, tl->wordlabel);
    tl->fealabel = boxlabel(g, tl->fealabel);
    maxd = std::max(maxd, tl->depth);
    w1 = std::max(w1, len(tl->slotlabel));
    w2 = std::max(w2, len(tl->wordlabel));
    w3 = std::max(w3, len(tl->fealabel));
  }
  for (list* l = lines; l; l = l->next) {
    auto* tl = static_cast<treeline*>(l->p);
    // Needs the greatest depth of the whole tree, hence the second pass over the lines.
    ptprefix(g, tl->bars, corner(g, tl->kind), tl->kind, tl->joint, tl->depth, maxd);
    Prc(g, L' ');
    pad(g, tl->slotlabel, w1 + 1);
    pad(g, tl->wordlabel, w2 + 1);
    pad(g, tl->fealabel, w3 + 1);
    lineend(g);
  }
  return 1;
}

int tagtree(sgh* g, tree* t, int indent) {
  // Indent 0 stands for the root, which alone opens and closes the seg element; daughters start at
  // 3. A call of tagtrees with indent 0 would wrap each tree in its own seg.
  if (indent == 0) {
    Prs(g, "<seg");
    if (span* sp = ptnet_segspan(g)) {
      Prfmti(g, " start=\"%d\"", sp->scol);
      Prfmti(g, " end=\"%d\"", sp->ecol);
    }
    Prc(g, L' ');
    xmlattr(g, "text", ptnet_segtext(g));
    Prc(g, L'>');
    Nl(g);
  }
  tagindent(g, indent);
  Prfmti(g, "<ph id=\"%d\" ", t->wid);
  xmlattr(g, "slot", t->slotlabel);
  Prc(g, L' ');
  xmlattr(g, "f", t->fealabel);
  Prc(g, L'>');
  Nl(g);
  tagtrees(g, t->ldaughters, indent + 3);
  tagindent(g, indent + 3);
  Prs(g, "<hd ");
  Prst(g, t->wordlabel);
  Prs(g, "/>");
  Nl(g);
  tagtrees(g, t->rdaughters, indent + 3);
  tagindent(g, indent);
  Pnls(g, "</ph>");
  if (indent == 0) Pnls(g, "</seg>");
  return 1;
}

int tagtrees(sgh* g, list* trees, int indent) {
  for (; trees; trees = trees->next) tagtree(g, static_cast<tree*>(trees->p), indent);
  return 1;
}

int pslatextree(sgh* g, tree* t, int style) {
  int d = treedepth(t);
  list* conns = nullptr;
  // cend holds the address of the link to fill next, so connections are appended without walking
  // the list.
  list** cend = &conns;
  list* lines = pstlines1(g, t, 0, style, 0, 0, d, &conns, &cend);
  Pnls(g, "\\psbox{");
  Prfmti(g, "\\begin{tabular}{*{%d", style == 0 ? d - 1 : d);
  Pnls(g, style == 2 ? "}{@{}p{4ex}@{}}*{3}{@{}l@{\\hspace{1ex}}}}" : "}{@{}p{2.4ex}@{}}*{3}{@{}l@{\\hspace{1ex}}}}");
  size_t wp = 0, ws = 0, ww = 0;
  for (list* l = lines; l; l = l->next) {
    auto* p = static_cast<PsLine*>(l->p);
    wp = std::max(wp, len(p->pre));
    ws = std::max(ws, len(p->slot));
    ww = std::max(ww, len(p->word));
  }
  for (list* l = lines; l; l = l->next) {
    auto* p = static_cast<PsLine*>(l->p);
    pad(g, p->pre, wp + 1);
    pad(g, p->slot, ws + 1);
    Prs(g, "& ");
    pad(g, p->word, ww + 1);
    Prs(g, "& ");
    Prst(g, p->fea);
    if (l->next) Prs(g, " \\\\ ");
    Nl(g);
  }
  Pnls(g, "\\end{tabular}");
  int k = 0;
  // The connections name nodes set in the table rows, so they follow the tabular. A line break
  // after every fifth keeps lines short.
  for (list* l = conns; l; l = l->next) {
    Prst(g, l->s);
    if (++k % 5 == 0) Nl(g);
  }
  Pnls(g, "}");
  return 1;
}

int showtree(sgh* g, tree* t) {
  int dep = sgflag(g, SG_deptree), mode = dispmode(g);
  // Under linesyn the rules are left out here because plinesyn prints its own above and below the
  // text.
  bool rules = dep <= 1 && !flag(g, SG_linesyn);
  bool ps = mode >= 5 && mode <= 7;
  if (rules) {
    if (mode == 4) Prs(g, "\\lrule");
    else if (!ps) Prpt(g, Horizontal(g), 36);
    Nl(g);
  }
  if (dep == 0) Prtree(g, t, 0);
  else if (dep == 1) ps ? pslatextree(g, t, mode - 5) : boxtree(g, t);
  else if (dep == 2 || dep == 3) tagtree(g, t, 0);
  else if (dep == 4) {
    // brktree1 only appends to the string region, so the start is noted first and rterm then
    // closes the text from there.
    wchar_t* start = SR(g)->free;
    brktree1(g, t);
    prstwrap(g, rterm(SR(g), start), 66);
  }
  if (rules) {
    if (mode == 4) Prs(g, "\\brule");
    else if (mode != 5 && mode != 6) Prpt(g, Horizontal(g), 36);
  }
  Nl(g);
  return 1;
}

int showsgph(sgh* g, sgph* s) {
  if (!s) return 1;
  // The mark must come before the tree is built, so that the tree's storage is given back too.
  StorageMark keep(g);
  return showtree(g, mksgphtree(g, s));
}

int showphrase(sgh* g, phrase* p, int modfeas) {
  if (!p) return 1;
  StorageMark keep(g);
  // mkdisptree takes a modifier, so the phrase is wrapped in one with the top slot. Mode 8
  // displays nothing.
  if (dispmode(g) != 8) showtree(g, mkdisptree(g, mkmod(g, a_top, nullptr, a_nop, &p->fea, p), 0, modfeas));
  return 1;
}

int plinesyn(sgh* g, cst text, FILE* f) {
  fprpt(f, Horizontal(g), 36);
  std::fputc('\n', f);
  for (cst s = text; s && *s; ++s) {
    if (s[0] == L'\\' && s[1] == L'n') {
      std::fputc('\n', f);
      ++s;
      // showtree ends with a real newline after the last pair; skipping it avoids an empty line
      // before the closing rule.
      if (s[1] == L'\n' && !s[2]) ++s;  // the final line break of the display
      continue;
    }
    std::fputc(static_cast<unsigned char>(*s & 0xFF), f);
  }
  fprpt(f, Horizontal(g), 36);
  std::fputc('\n', f);
  return 1;
}

int ptmtree(sgh* g, const term* t, int indent) {
  Prpt(g, L" ", indent);
  const term* second = cadr(t);
  // A list whose second element is atomic stays on one line; otherwise the head prints first and
  // the remaining elements follow recursively, two columns deeper.
  if (!ispair(t) || isatomic(second)) return Printm(g, t);
  Printm(g, car(t));
  for (term* l = cdr(t); ispair(l); l = cdr(l)) ptmtree(g, car(l), indent + 2);
  return 1;
}

}  // namespace qx
