// Token and span records, the special-token table, the token tests and the
// token dump.
#include "session/token.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "base/alloc.h"
#include "base/files.h"
#include "base/list.h"
#include "base/output.h"
#include "base/region.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "base/wstr.h"
#include "session/drivers.h"
#include "session/specwords.h"

namespace qx {

namespace {

// Keeps the per-session token block and builds the special-token lookups, token tests, counters
// and dumps around it. The functions that need the table or the counters get the block through
// tokst, which makes it on first use, so callers need no set-up call. A special-token id is a row
// position in kStokTable: the session holds its own array of the texts, while the names are read
// from the static rows. The console tools at the end run whole inputs through the session drivers,
// and the dump writes to the session output.
struct StokRow {
  const wchar_t* name;
  const wchar_t* text;
};

// Names and texts by id. The texts hold the real characters (the Windows-1252
// quote and dash codes and the Unicode curly quotes) directly.
const StokRow kStokTable[] = {
    {L"gtok", L"gtok"}, {L"dot", L"."}, {L"qmark", L"?"}, {L"iqmark", L"\u00BF"},
    {L"exmark", L"!"}, {L"iexmark", L"\u00A1"}, {L"gexmark", L"|"}, {L"xclam", L"xclam"},
    {L"xclm", L"xclm"}, {L"colon", L":"}, {L"sccolon", L"colon"}, {L"comma", L","},
    {L"semicolon", L";"}, {L"hyphen", L"-"}, {L"ellipsis", L"..."}, {L"cellipsis", L"\u0085"},
    {L"cr133", L"#133"}, {L"cr0133", L"#0133"}, {L"cr8230", L"#8230"}, {L"sphyphen", L" - "},
    {L"dhyphen", L"--"}, {L"thyphen", L"---"}, {L"dash", L"dash"}, {L"emdash", L"emdash"},
    {L"mdash", L"mdash"}, {L"cmdash", L"\u0097"}, {L"cndash", L"\u0096"}, {L"cr151", L"#151"},
    {L"cr0151", L"#0151"}, {L"cr8212", L"#8212"}, {L"cr150", L"#150"}, {L"cr0150", L"#0150"},
    {L"cr8211", L"#8211"}, {L"endash", L"endash"}, {L"ndash", L"ndash"}, {L"slash", L"/"},
    {L"scslash", L"slash"}, {L"slr", L"slr"}, {L"backslash", L"\\"}, {L"bslash", L"bslash"},
    {L"bsl", L"bsl"}, {L"lparen", L"("}, {L"lbrack", L"["}, {L"lbrace", L"{"},
    {L"lpar", L"lpar"}, {L"lbrk", L"lbrk"}, {L"lbracket", L"lbracket"}, {L"lbrc", L"lbrc"},
    {L"rparen", L")"}, {L"rbrack", L"]"}, {L"rbrace", L"}"}, {L"rpar", L"rpar"},
    {L"rbrk", L"rbrk"}, {L"rbracket", L"rbracket"}, {L"rbrc", L"rbrc"}, {L"squote", L"'"},
    {L"dquote", L"\""}, {L"quot", L"quot"}, {L"bquote", L"`"}, {L"dbquote", L"``"},
    {L"dsquote", L"''"}, {L"ocsquote", L"\u0091"}, {L"ccsquote", L"\u0092"},
    {L"locdquote", L"\u0084"}, {L"ocdquote", L"\u0093"}, {L"ccdquote", L"\u0094"},
    {L"uocsquote", L"\u2018"}, {L"uccsquote", L"\u2019"}, {L"uocdquote", L"\u201C"},
    {L"uccdquote", L"\u201D"}, {L"oadquote", L"\u00AB"}, {L"cadquote", L"\u00BB"},
    {L"cr145", L"#145"}, {L"cr146", L"#146"}, {L"cr0145", L"#0145"}, {L"cr0146", L"#0146"},
    {L"cr147", L"#147"}, {L"cr148", L"#148"}, {L"cr0147", L"#0147"}, {L"cr0148", L"#0148"},
    {L"cr8216", L"#8216"}, {L"cr8217", L"#8217"}, {L"cr8220", L"#8220"}, {L"cr8221", L"#8221"},
    {L"osq", L"osq"}, {L"odq", L"odq"}, {L"csq", L"csq"}, {L"cdq", L"cdq"},
    {L"lines_", L"lines"}, {L"elines_", L"elines"}, {L"selines_", L"/lines"},
};
// This checks the number of rows, not their order. Order matters as much, because classify in
// session/tokenize.cpp tests ranges of ids: 41 to 47, lparen to lbrc, become opening brackets, so
// a row moved across such a limit changes token types without a build error.
static_assert(sizeof(kStokTable) / sizeof(kStokTable[0]) == kStoks);

// The apostrophe forms (`apostroph`).
const wchar_t* const kApostroph[] = {
    L"'", L"\u0092", L"&#39;", L"&#039;", L"&#146;", L"&#0146;",
    L"&#8217;", L"&apos;", L"&csq;", L"&csq.", L"",
};

// Stores pointers to the static texts, not copies, which is why tokst_free leaves stoks alone.
void fill_stoks(TokSt* t) {
  for (int i = 0; i < kStoks; ++i) t->stoks[i] = kStokTable[i].text;
  t->nstoks = kStoks;
}

}  // namespace

TokSt* tokst(sgh* g) {
  if (g->tokst) return g->tokst;
  g->tokst = static_cast<TokSt*>(safemalloc(sizeof(TokSt)));
  if (!g->tokst) {
    g->err |= ERR_MEMORY;
    std::fputs("*** tokst: Insufficient memory.\n", stderr);
    return nullptr;
  }
  fill_stoks(g->tokst);
  g->tokst->markupon = 1;
  // Registers the per-segment clearing and the release of this block under its own slot, so code
  // that works through g->blockops can reach them without naming them.
  g->blockops[BLK_TOKST] = BlockOps{clear_markup_state, tokst_free};
  g->isspecword = isspecword;
  g->adspecwords = adspecwords;
  return g->tokst;
}

void tokst_free(sgh* g) {
  TokSt* t = g->tokst;
  if (!t) return;
  for (int i = 0; i < t->nsplower; ++i) safefree(t->splower[i]);
  for (int i = 0; i < t->nspother; ++i) safefree(t->spother[i]);
  safefree(t->splower);
  safefree(t->spother);
  if (t->subst) {
    // The bound is inclusive because the closing pair at index nsubst also owns its two strings.
    // With nsubst 2, entries 0, 1 and 2 are released, so the array must always have room for
    // nsubst + 1 pairs.
    for (int i = 0; i <= t->nsubst; ++i) {
      safefree(t->subst[i].a);
      safefree(t->subst[i].b);
    }
    safefree(t->subst);
  }
  safefree(t);
  g->tokst = nullptr;
  reset_block_ops(g, BLK_TOKST);
}

void clear_markup_state(sgh* g) {
  // Does not create a block just to clear it. Resetting emphopen keeps an unmatched "*" in one
  // segment from making read_start take a "*" in the next as the closing mark. The bracket depth
  // and the tag stack are left as they are.
  if (TokSt* t = g->tokst) t->dqopen = t->sqopen = t->bqopen = t->quotopen = t->emphopen = 0;
}


int init_stoks(sgh* g) {
  TokSt* t = tokst(g);
  if (!t) return 0;
  // A block just made by tokst is already filled; on an older block this puts the table's texts
  // back.
  fill_stoks(t);
  return 1;
}

cst stoktext(sgh* g, int id) {
  TokSt* t = tokst(g);
  if (!t || id < 0 || id >= t->nstoks) return kEmpty;
  return t->stoks[id];
}

int stoklook(sgh* g, cst s) {
  TokSt* t = tokst(g);
  if (!t || !s) return 0;
  // The search starts at 1 because 0 is the answer for no match, so the text of row 0 can't be
  // found. For example, "." gives 1 and "#151" gives 27.
  for (int i = 1; i < t->nstoks; ++i)
    if (std::wcscmp(t->stoks[i], s) == 0) return i;
  return 0;
}

cst tokiidname(sgh* g, int id) {
  TokSt* t = tokst(g);
  // Names come from the static table, so they can still be given when the block can't be
  // allocated.
  int n = t ? t->nstoks : kStoks;
  if (id < 0 || id >= n) return kEmpty;
  return kStokTable[id].name;
}

cst tokidname(sgh* g, const token* t) { return t ? tokiidname(g, t->id) : kEmpty; }

int isuniquote(wchar_t c) { return c == 0x2018 || c == 0x2019 || c == 0x201C || c == 0x201D; }

int imemtok(int id, const list* toks) {
  for (const list* l = toks; l; l = l->next)
    if (static_cast<const token*>(l->p)->id == id) return 1;
  return 0;
}

int memtok(cst s, const list* toks) {
  for (const list* l = toks; l; l = l->next) {
    const token* t = static_cast<const token*>(l->p);
    if (t->tagname && std::wcscmp(t->tagname, s) == 0) return 1;
  }
  return 0;
}

// Works in two passes: the first finds the last match, the second builds a new list from all the
// other nodes, those after the match included. The input list is not changed. For tag names a, b,
// a, c and s "a", the result is a, b, c in three new nodes; if the only node matches, it is null.
list* remtok(sgh* g, cst s, list* toks) {
  if (!toks) return nullptr;
  const list* last = nullptr;
  for (const list* l = toks; l; l = l->next) {
    const token* t = static_cast<const token*>(l->p);
    if (t->tagname && std::wcscmp(t->tagname, s) == 0) last = l;
  }
  if (!last) return toks;
  // Copy front to back, leaving out the matched node; tokens are shared.
  list* head = nullptr;
  // tail is the address of the link to fill next, which keeps the order and needs no special case
  // for the first node.
  list** tail = &head;
  for (const list* l = toks; l; l = l->next) {
    if (l == last) continue;
    *tail = Mklist(PR(g), l->p, nullptr);
    tail = &(*tail)->next;
  }
  return head;
}

// A symbol token whose word is null or empty passes, since no character refuses it. "a_b" gives 1
// and "a+b" gives 0.
int usctok(const token* t) {
  if (!t || t->type != symtok) return 0;
  for (cst p = t->word; p && *p; ++p)
    if (!Lizalpha(*p) && !std::wcschr(L"_-/.'", *p)) return 0;
  return 1;
}

int islonechr(sgh* g, wchar_t c) {
  if (c == 0xA7 || c == 0xB6 || c == 0xB7) return 1;
  if (c == L'|') {
#ifdef QX_SRC_ES
    return sgflag(g, SG_html) && !sgflag(g, SG_wiki);
#else
    return sgflag(g, SG_html) != 0;
#endif
  }
  return 0;
}

int isapost(cst s) {
  if (!s) return 0;
  // This form is not in kApostroph. The test for the end mark means the character must be the
  // whole string, so a curly apostrophe followed by "s" does not match.
  if (s[0] == 0x2019 && s[1] == 0) return 1;
  for (int i = 0; *kApostroph[i]; ++i)
    if (std::wcscmp(s, kApostroph[i]) == 0) return 1;
  return 0;
}

void toknuminc(sgh* g, const list* toks) {
  TokSt* t = tokst(g);
  if (!t) return;
  for (const list* l = toks; l; l = l->next) {
    // Counts tokens of every type here, and word tokens a second time below. The totals keep
    // growing from call to call until tokcount sets them to zero.
    ++t->ntokens;
    if (static_cast<const token*>(l->p)->type == wordtok) ++t->nwordtokens;
  }
}

// ---- Token statistics and token files (console tools).

// The file driver, seeing tokcounting, only cuts segments and counts them.
int tokcount(sgh* g, cst pattern, cst out) {
  TokSt* t = tokst(g);
  if (!t) return 0;
  FILE* f = nullptr;
  // The output is opened before any flag or counter is touched, so a failure here leaves the
  // counts as they were.
  if (!msgopen(g, out, "w", &f, "tokcount")) return 0;
  sgflag(g, SG_doshowstat) = 0;
  t->tokcounting = 1;
  t->ntokens = t->nwordtokens = 0;
  sgdopat(g, pattern, L"");
  t->tokcounting = 0;
  for (FILE* o : {f, stdout}) {
    std::fprintf(o, "Number of tokens = %d\n", static_cast<int>(t->ntokens));
    std::fprintf(o, "Number of word tokens = %d\n", static_cast<int>(t->nwordtokens));
  }
  std::fclose(f);
  return 1;
}

// Reads the whole input into the line buffer and cuts it into segments
// without parsing them (SG flag toksout), the output going to the file.
int tokfile(sgh* g, cst in, cst out) {
  FILE* f = in ? sfopen(g, in, "rb") : nullptr;
  if (!f) {
    std::string n;
    for (cst p = in; p && *p; ++p) n += static_cast<char>(*p);
    std::fprintf(stderr, "*** tokfile:  Cannot open file %s\n", n.c_str());
    return 0;
  }
  std::wstring text;
  // Each byte becomes one character with no decoding: byte 0x92 arrives as U+0092, the form the
  // token tables expect, while a UTF-8 curly quote would arrive as three characters. c is an int
  // so that byte 0xFF stays distinct from EOF.
  for (int c; (c = std::getc(f)) != EOF;) text += static_cast<wchar_t>(c);
  std::fclose(f);
  // One extra place holds the end mark, so 10 characters need 11. The buffer only grows; one that
  // is large enough is used again.
  long need = static_cast<long>(text.size()) + 1;
  if (need > g->linecap || !g->linebuf) {
    auto* nb = static_cast<wchar_t*>(qx_realloc(g->linebuf, static_cast<size_t>(need) * sizeof(wchar_t)));
    if (!nb) {
      g->err |= ERR_MEMORY;
      std::fputs("*** tokfile: Insufficient memory.\n", stderr);
      return 0;
    }
    // Reallocation may move the buffer, so both pointers must be set to the new address.
    g->linebuf = g->lineptr = nb;
    g->linecap = need;
  }
  std::wmemcpy(g->linebuf, text.c_str(), text.size() + 1);
  FILE* o = nullptr;
  if (!msgopen(g, out, "w", &o, "tokfile")) return 0;
  // The earlier output is closed before the new file takes its place in g->out. From then on the
  // session owns the file, so the second close_out ends it and there is no fclose here.
  close_out(g);
  g->out = o;
  sgflag(g, SG_toksout) = 1;
  sgdo_stf(g);
  close_out(g);
  return 1;
}

// ---- The token dump.

static void prquoted(sgh* g, cst s) {
  // A null string prints as an empty pair of quotes. The separator is written too, so the span or
  // "nil" must follow the last quoted field.
  Prs(g, "\"");
  Prst(g, s ? s : kEmpty);
  Prs(g, "\", ");
}

int prtoken(sgh* g, const token* t) {
  if (!t) return Prs(g, "{...}\n");
  Prs(g, "{");
  Prst(g, toktypename(t));
  Prs(g, ", ");
  Prst(g, tokidname(g, t));
  Prs(g, ", ");
  prquoted(g, t->word);
  prquoted(g, t->lcword);
  prquoted(g, t->spword);
  prquoted(g, t->tagname);
  if (!t->sp) return Prs(g, "nil}\n");
  Prfmti(g, "{%d,", t->sp->sline);
  Prfmti(g, " %d,", t->sp->scol);
  Prfmti(g, " %d,", t->sp->eline);
  return Prfmti(g, " %d}}\n", t->sp->ecol);
}

int prtoks(sgh* g, const list* toks) {
  static const char kRule[] =
      "------------------------------------------------------------------------\n";
  // kRule is an array, not a pointer, so sizeof counts its characters: 72 dashes, the line break
  // and the end mark make 74.
  static_assert(sizeof(kRule) == 72 + 2);
  Prs(g, "tokenlist:\n{type, id, word, lcword, spword, tagname, sp}\n");
  Prs(g, kRule);
  for (const list* l = toks; l; l = l->next) prtoken(g, static_cast<const token*>(l->p));
  return Prs(g, kRule);
}

}  // namespace qx
