// Glossaries and dictionaries: glossaries in the tag style ("<term",
// "<defn") or the control-word style (":gt.", ":gd.") turned into a
// dictionary lexicon of HTML definitions, their terms listed, terms sorted
// by what the session's lexicons know of them, and a word searched in a
// list of dictionaries.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/files.h"
#include "base/latin1.h"
#include "base/output.h"
#include "base/storage.h"
#include "base/term.h"
#include "base/atom.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"
#include "tools/lextools/lextools.h"
#include "tools/lextools/outfile.h"
#include "tools/lextools/toolio.h"

namespace qx {

namespace {

// One row of a replacement table: the markup to look for and the HTML or plain text written in its
// place. An empty target drops the markup.
struct Rep {
  const char* from;
  const char* to;
};

// Control words inside dictionary values, as HTML (compared with case).
const Rep kHtmlRep[] = {
    {":hp1.", "<em>"},      {":HP1.", "<em>"},      {":ehp1.", "</em>"},     {":EHP1.", "</em>"},
    {":hp2.", "<strong>"},  {":HP2.", "<strong>"},  {":ehp2.", "</strong>"}, {":EHP2.", "</strong>"},
    {":hp3.", "<strong>"},  {":HP3.", "<strong>"},  {":ehp3.", "</strong>"}, {":EHP3.", "</strong>"},
    {":hp4.", "<strong>"},  {":HP4.", "<strong>"},  {":ehp4.", "</strong>"}, {":EHP4.", "</strong>"},
};

// Character entities after '&' (ignoring case; the first that begins the
// text wins).
const Rep kBookNds[] = {
    {"odq", "\""},      {"apos", "'"},      {"cdq", "\""},    {"dash", "--"},  {"osq", "'"},     {"mdash", "--"},
    {"csq", "'"},       {"ndash", "--"},    {"rbl", " "},     {"emdash", "--"}, {"slash", "/"},  {"endash", "--"},
    {"slr", "/"},       {"finespace", " "}, {"tilde", "~"},   {"lparen", "("}, {"atsign", "@"},  {"rparen", ")"},
    {"period", "."},    {"lbrk", "["},      {"hyphen", "-"},  {"rbrk", "]"},   {"colon", ":"},   {"lbrc", "{"},
    {"plus", "+"},      {"rbrc", "}"},      {"minus", "-"},   {"eq", "="},     {"comma", ","},
};
// A row added or removed stops the build until this number is changed too.
static_assert(sizeof kBookNds / sizeof kBookNds[0] == 29);

// Control words after ':' in the control-word style.
const Rep kBookCls[] = {
    {"q", "\""},      {"eq", "\""},   {"hp1", "<em>"}, {"ehp1", "</em>"}, {"hp2", "<strong>"},
    {"ehp2", "</strong>"}, {"ul", "<ul>"}, {"eul", "</ul>"}, {"ol", "<ol>"}, {"eol", "</ol>"},
    {"li", "<li>"},   {"rev", ""},    {"erev", ""},    {"spot", ""},
};
static_assert(sizeof kBookCls / sizeof kBookCls[0] == 14);

// Tags after '<' in the tag style.
const Rep kSgmlLts[] = {
    {"ph", ""},        {"p", "<p>"},         {"/p", "</p>"},   {"ul", "<ul>"},   {"/ul", "</ul>"},
    {"ol", "<ol>"},    {"/ol", "</ol>"},     {"li", "<li>"},   {"/li", "</li>"}, {"notelist", "<ul>["},
    {"/notelist", "]</ul>"}, {"note", "["}, {"/note", "]"},   {"xph", "<tt>"},  {"/xph", "</tt>"},
};
static_assert(sizeof kSgmlLts / sizeof kSgmlLts[0] == 15);

// Tags that go into the definition with their attributes, opening and closing forms alike. Tags
// found neither here nor in kSgmlLts leave nothing in the output.
const char* const kPassTags[] = {"a", "table", "tr", "th", "td"};

constexpr size_t kGlossLine = 99999;

// Going through unsigned char keeps bytes above 127 positive, so Latin-1 letters keep their code.
// A null pointer gives an empty string.
std::wstring widen_st(const char* s) {
  std::wstring w;
  for (; s && *s; ++s) w += static_cast<unsigned char>(*s);
  return w;
}
// Stands between a headword and its definition in the lines bookdct writes, and again before each
// further definition. bookbin and esearch hand the same value to the lexicon loaders, so writer
// and readers must change together.
constexpr int kDictSep = 255;

// The entry of table whose name stands at s (ignoring case) followed by one
// of the enders; null when none.
const Rep* named(cst s, const Rep* table, size_t n, const char* enders) {
  for (size_t i = 0; i < n; ++i) {
    // The character after the name must be an ender, so "p" does not match at the start of "ph".
    // It is tested for null first because strchr also finds the terminating null, which would make
    // a name at the end of the line match.
    size_t len = std::strlen(table[i].from);
    if (at_ci(s, table[i].from) && s[len] && std::strchr(enders, static_cast<char>(s[len]))) return &table[i];
  }
  return nullptr;
}

// Tells whether the text after '<' names a tag of kPassTags. The leading slash is skipped so that
// closing tags pass too, and the test on the following character keeps "th" from matching "thead".
bool pass_tag(cst s) {
  if (*s == L'/') ++s;
  for (const char* t : kPassTags) {
    size_t len = std::strlen(t);
    if (at_ci(s, t) && (s[len] == L'>' || tool_blank(s[len]))) return true;
  }
  return false;
}

// The glossaries of a run: the input, or each first word of its list.
bool glossaries(sgh* g, int listsw, cst in, std::vector<std::wstring>* out, const char* listfail) {
  // Without the list switch the input is itself the single glossary. Otherwise listfail must be a
  // printf format with one %s, which takes the name of the list.
  if (!listsw) {
    out->push_back(in);
    return true;
  }
  FILE* f = sgopen(g, in, "rb");
  if (!f) {
    char msg[600];
    std::snprintf(msg, sizeof msg, listfail, to_latin1(in).c_str());
    Tell_error(g, ERR_FILE, widen_st(msg).c_str());
    return false;
  }
  std::wstring line;
  while (read_line(f, &line, kGlossLine)) {
    std::wstring w = first_word(line);
    if (!w.empty()) out->push_back(w);
  }
  std::fclose(f);
  return true;
}

// The tag-style scan of one glossary line.
struct TagScan {
  FILE* out;
  // intext is on inside a term or definition, where text is written. intag skips to the end of a
  // tag, inpass copies a kept tag up to its '>', and em and strong remember which highlight the
  // next "</ph>" has to close. Being members, they carry over from one line to the next.
  bool intext = false, intag = false, inpass = false, em = false, strong = false;
  // Points to a flag of bookdct that is true until the glossary's first entry; bookdct must set it
  // before line() is called.
  bool* first = nullptr;

  // Starts an entry by ending the one before it, so no newline comes before the first entry and
  // bookdct adds the one after the last. intag is set because the caller has moved past the tag's
  // name but not its '>'.
  void entry(bool* wrote) {
    if (!*first) std::fputc('\n', out);
    *first = false;
    intext = intag = true;
    inpass = em = strong = false;
    *wrote = false;
  }
  void line(const std::wstring& l, bool nl) {
    bool wrote = false;
    cst p = l.c_str();
    while (*p) {
      // Copying and skipping come before any test for markup, so nothing inside a tag can be taken
      // for a new term or an entity.
      if (inpass) {
        std::fputc(*p & 0xFF, out);
        if (*p++ == L'>') inpass = false;
        continue;
      }
      // A highlight is found while its tag is being skipped. For <ph style="bold">x</ph>, the name
      // "ph" writes nothing, the style writes "<strong>", '>' ends the skipping, x is copied and
      // "</ph>" writes "</strong>".
      if (intag) {
        if (at_ci(p, "style=\"italic\"")) {
          std::fputs("<em>", out), em = true, p += 14;
        } else if (at_ci(p, "style=\"bold\"")) {
          std::fputs("<strong>", out), strong = true, p += 12;
        } else {
          if (*p == L'>') intag = false;
          ++p;
        }
        continue;
      }
      // Matching stops before the '>' so that a tag with attributes is recognised too; intag then
      // skips the attributes.
      if (at_ci(p, "<term") || at_ci(p, "<dt")) {
        p += at_ci(p, "<term") ? 5 : 3;
        entry(&wrote);
      } else if (at_ci(p, "<defn") || at_ci(p, "<dd")) {
        p += at_ci(p, "<defn") ? 5 : 3;
        // The separator is written at the start of a definition, not at the end of the term. A
        // term with two definitions becomes term, separator, first, separator, second, all on one
        // output line.
        std::fputc(kDictSep, out);
        intext = intag = true;
        inpass = false;
      } else if (size_t n = closing(p)) {
        p += n;
        // Text between two elements, such as indentation in the source, is dropped from here until
        // the next term or definition opens.
        intext = inpass = false;
      } else if (at_ci(p, "</ph>")) {
        p += 5;
        if (em)
          std::fputs("</em>", out), em = false;
        else if (strong)
          std::fputs("</strong>", out), strong = false;
      } else if (*p != L'<') {
        // bookand moves p itself when it knows the name. Otherwise p has not moved and the '&' is
        // treated as an ordinary character.
        if (*p == L'&' && bookand(&p, out)) continue;
        if (intext) std::fputc(*p & 0xFF, out), wrote = true;
        ++p;
      } else {
        ++p;
        // p now stands after the '<', as the table names are written without it. Outside a term or
        // definition no tag is looked up, and whatever stands there is skipped.
        const Rep* r = intext ? named(p, kSgmlLts, std::size(kSgmlLts), "> \t") : nullptr;
        if (r) {
          std::fputs(r->to, out);
          // The replacement is already a whole tag, so the rest of the source tag is skipped: "<ul
          // compact>" comes out as "<ul>".
          p += std::strlen(r->from);
          intag = true;
        } else if (intext && pass_tag(p)) {
          // Just the '<' is written here. The name, the attributes and the '>' follow through the
          // inpass branch.
          std::fputc('<', out);
          inpass = true;
        } else {
          intag = true;
        }
      }
    }
    // A line break inside text becomes one blank, so that the words on either side do not run
    // together. Lines that ended inside a tag or wrote no text add none.
    if (nl && intext && !intag && wrote) std::fputc(' ', out);
  }
  // Length of the closing tag at p, or 0 when none stands there, so the caller can use the result
  // both as test and as step.
  static size_t closing(cst p) {
    for (const char* c : {"</term>", "</dt>", "</defn>", "</dd>", "</glentry>", "</dl>"})
      if (at_ci(p, c)) return std::strlen(c);
    return 0;
  }
};

// The control-word scan of one glossary line.
struct BookScan {
  FILE* out;
  // intext is on from a term or definition up to ":egl.". indef is on within the definition alone,
  // and inctl skips a control word up to its period. They outlast the line, so a definition may
  // run over many lines.
  bool intext = false, indef = false, inctl = false;
  bool* first = nullptr;

  void line(const std::wstring& l, bool nl) {
    // Such a line is dropped whole and leaves the scan state as it was, so it may stand in the
    // middle of a definition.
    if (l.compare(0, 2, L".*") == 0) return;
    cst p = l.c_str();
    while (*p) {
      if (inctl) {
        if (*p++ == L'.') inctl = false;
        continue;
      }
      // These three control words must be tested before the general ':' branch, which would skip
      // them as unknown words. ":gt.cache:gd.Fast store" gives "cache", the separator and "Fast
      // store".
      if (at_ci(p, ":gt.")) {
        if (!*first) std::fputc('\n', out);
        *first = false;
        intext = true, indef = false, p += 4;
      } else if (at_ci(p, ":gd.")) {
        std::fputc(kDictSep, out);
        intext = indef = true, p += 4;
      } else if (at_ci(p, ":egl.")) {
        intext = indef = false, p += 5;
      } else if (!intext) {
        // Outside an entry everything is passed over, one character at a time, until ":gt." or
        // ":gd." turns intext on.
        ++p;
      } else if (*p == L'&' && bookand(&p, out)) {
      } else if (*p == L':' && ((p[1] | 32) >= L'a' && (p[1] | 32) <= L'z')) {
        // The letter test before this, with |32 folding the case, leaves a colon in running text
        // alone. A known word writes its replacement and an unknown one writes nothing; inctl then
        // skips either of them through its period.
        if (const Rep* r = named(p + 1, kBookCls, std::size(kBookCls), ". \t")) std::fputs(r->to, out);
        inctl = true, ++p;
      } else {
        std::fputc(*p++ & 0xFF, out);
      }
    }
    // A line break becomes a blank in a definition but not in a term, so the headword gets no
    // trailing blank before the separator.
    if (nl && intext && indef && !inctl) std::fputc(' ', out);
  }
};

// f must hold exactly one %s and no other conversion. A result longer than the buffer is cut, not
// overrun.
std::string fmt1(const char* f, cst a) {
  char buf[700];
  std::snprintf(buf, sizeof buf, f, to_latin1(a).c_str());
  return buf;
}

}  // namespace

// Called with *cur at the '&'. When a name is known, its replacement is written, *cur moves past
// the name and the character ending it, and 1 is returned. Otherwise 0 comes back with nothing
// written and *cur unchanged, so the caller can go on with the '&' itself.
int bookand(cst* cur, FILE* out) {
  cst p = *cur + 1;
  for (const Rep& r : kBookNds) {
    size_t len = std::strlen(r.from);
    if (!at_ci(p, r.from)) continue;
    std::fputs(r.to, out);
    p += len;
    if (*p) ++p;  // the ';' or '.' that ends the name
    *cur = p;
    return 1;
  }
  return 0;
}

// Writes one line for each entry: the term, then each definition with a separator in front. style
// picks the tag scan when nonzero and the control-word scan when zero. The first glossary that
// cannot be opened ends the run with 0 before the output is committed.
int bookdct(sgh* g, int style, int listsw, cst in, cst out) {
  std::vector<std::wstring> files;
  if (!glossaries(g, listsw, in, &files, "*** bookdct: Cannot find dictionary list file %s.\n")) return 0;
  OutFile o("bookdct", out, {in}, "*** bookdct: Cannot open output file %s.\n");
  if (!o.ok()) return 0;
  for (const std::wstring& name : files) {
    FILE* f = sgopen(g, name.c_str(), "rb");
    if (!f) {
      Tell_error(g, ERR_FILE, widen_st(fmt1("*** bookdct: Cannot find dictionary file %s.\n", name.c_str()).c_str()).c_str());
      return 0;
    }
    std::printf("Processing file %s...\n", to_latin1(name.c_str()).c_str());
    // The flag and both scanners are made anew for each glossary, so an element left open at the
    // end of one file does not reach into the next.
    bool first = true, nl = false;
    TagScan ts{o.f()};
    ts.first = &first;
    BookScan bs{o.f()};
    bs.first = &first;
    std::wstring line;
    while (read_line(f, &line, kGlossLine, &nl)) {
      if (style)
        ts.line(line, nl);
      else
        bs.line(line, nl);
    }
    std::fclose(f);
    // The scanners write newlines in front of entries, so the last entry still needs its own. A
    // glossary without entries adds nothing.
    if (!first) std::fputc('\n', o.f());
  }
  return o.commit() ? 1 : 0;
}

// Lists the terms, one to a line, in file order with duplicates kept. The control-word style takes
// what follows the first period of a ":gt" or ":dt" line, while the tag style gathers everything
// between "<term" and "</term>", over line ends if need be.
int trmext(sgh* g, int style, int listsw, cst in, cst out) {
  std::vector<std::wstring> files;
  if (!glossaries(g, listsw, in, &files, "*** trmext: Cannot find glossary list file %s.\n")) return 0;
  OutFile o("trmext", out, {in}, "*** trmext: Cannot open output file %s.\n");
  if (!o.ok()) return 0;
  for (const std::wstring& name : files) {
    FILE* f = sgopen(g, name.c_str(), "rb");
    if (!f) return std::fprintf(stderr, "*** trmext: Cannot find glossary file %s.\n", to_latin1(name.c_str()).c_str()), 0;
    std::printf("Processing file %s...\n", to_latin1(name.c_str()).c_str());
    std::wstring line;
    bool nl = false, interm = false, intag = false;
    while (read_line(f, &line, 9998, &nl)) {
      cst p = line.c_str();
      if (!style) {
        while (tool_blank(*p)) ++p;
        if (!at_ci(p, ":gt") && !at_ci(p, ":dt")) continue;
        cst dot = std::wcschr(p, L'.');
        // A control word without a period, or with nothing after it on the line, gives no term and
        // no empty output line.
        if (!dot || !dot[1]) continue;
        fputststr(dot + 1, o.f());
        std::fputc('\n', o.f());
        continue;
      }
      bool wrote = false;
      while (*p) {
        if (intag) {
          if (*p++ == L'>') intag = false;
        } else if (at_ci(p, "<term")) {
          // intag skips the attributes up to '>'. Other markup inside the term is not interpreted
          // but copied as it stands.
          interm = intag = true, p += 5;
        } else if (at_ci(p, "</term>")) {
          std::fputc('\n', o.f());
          interm = false, p += 7;
        } else if (interm) {
          std::fputc(*p++ & 0xFF, o.f());
          wrote = true;
        } else {
          ++p;
        }
      }
      // A term broken over two lines is joined with a blank, but not when this line has added
      // nothing to it.
      if (interm && nl && wrote) std::fputc(' ', o.f());
    }
    std::fclose(f);
  }
  return o.commit() ? 1 : 0;
}

namespace {

// The name of an atom or string element of a sense.
std::wstring elname(sgh* g, const term* t) {
  // For anything but an atom or a string the name is empty, which nounpos never accepts.
  if (isatom(t)) return atint_st(g, t->n);
  if (isstring(t)) return t->s;
  return L"";
}

// An element of a multiword sense as the rest text of mwhead writes it.
std::wstring eltext(sgh* g, const term* t) {
  // Nested lists are written by recursion, in parentheses with one blank between elements.
  // classify compares this text with mwhead's character by character, so the spacing matters.
  if (!ispair(t)) return elname(g, t);
  std::wstring s = L"(";
  for (const term* e = t; ispair(e); e = e->cdr) s += (e == t ? L"" : L" ") + eltext(g, e->car);
  return s + L")";
}

bool nounpos(const std::wstring& p) { return p == L"n" || p == L"propn" || p == L"pron"; }

// The first lexicon in list order that holds the word decides. Later ones are not asked, and
// senses from different lexicons are never joined.
term* first_senses(sgh* g, list* lexes, cst word) {
  for (list* l = lexes; l; l = l->next) {
    auto* lex = static_cast<lexicon*>(l->p);
    if (lexfind(word, lex) >= 0) return slooklex(g, word, lex);
  }
  return nullptr;
}

// The term of a term-file line: up to '>', '(' or the end, a parenthesised
// group (and one blank after it) dropped, trailing blanks removed.
std::wstring term_of(const std::wstring& line) {
  std::wstring t;
  size_t i = 0;
  while (i < line.size() && line[i] != L'>' && line[i] != L'(') t += line[i++];
  // "disk drive (old) unit > x" first gives "disk drive ". The group and the one blank after it
  // are skipped, because the blank before it is already in t, and "unit " is added. Trimming
  // leaves "disk drive unit". A group that is never closed drops the rest of the line.
  if (i < line.size() && line[i] == L'(') {
    size_t close = line.find(L')', i);
    i = close == std::wstring::npos ? line.size() : close + 1;
    if (i < line.size() && line[i] == L' ') ++i;
    while (i < line.size() && line[i] != L'>') t += line[i++];
  }
  while (!t.empty() && tool_blank(t.back())) t.pop_back();
  return t;
}

// TC_NEW also covers a multiword term whose head is known but has no sense with the same remaining
// words.
enum TermClass { TC_NEW, TC_NOUN, TC_NONNOUN };

// Looks a term up in the session's lexicons. A single word is judged by the parts of speech of its
// own senses. A multiword term is looked up by its head, and just the senses whose other elements
// equal the rest from mwhead count.
TermClass classify(sgh* g, const std::wstring& t, int usealex) {
  bool mw = t.find_first_of(L" -/") != std::wstring::npos;
  std::wstring head = t, rest;
  if (mw) {
    st h = nullptr, r = nullptr;
    mwhead(g, 2, t.c_str(), &h, &r);
    head = h ? h : L"";
    rest = r ? r : L"";
  }
  // Without a lexicon session nothing can be found, and every term comes out as new.
  LexSession* ls = lexsession(g);
  term* senses = ls ? first_senses(g, ls->mlexes, head.c_str()) : nullptr;
  // The second set of lexicons is asked only when the caller wants it and the first set has no
  // senses for the head.
  if (!senses && usealex && ls) senses = first_senses(g, ls->alexes, head.c_str());
  if (!senses) return TC_NEW;
  bool any = false;
  // One noun sense settles the matter at once. The answer "not a noun" has to wait until all
  // senses have been seen, which is why any merely records that something matched.
  for (term* s = senses; s; s = s->cdr) {
    if (!ispair(s->car)) continue;
    term* first = s->car->car;
    if (!mw) {
      if (nounpos(elname(g, first))) return TC_NOUN;
      any = true;
      continue;
    }
    // A multiword sense begins with a list: the part of speech, then the elements besides the
    // head. A sense beginning with anything else belongs to the head as a single word and says
    // nothing about this term.
    if (!ispair(first)) continue;
    std::wstring els;
    for (term* e = first->cdr; ispair(e); e = e->cdr) els += (e == first->cdr ? L"" : L" ") + eltext(g, e->car);
    if (els != rest) continue;
    if (nounpos(elname(g, first->car))) return TC_NOUN;
    any = true;
  }
  return any ? TC_NONNOUN : TC_NEW;
}

}  // namespace

// Sorts the lines of a term file into three files with fixed names: new terms, known nouns, and
// terms known but not as nouns. The lines themselves are copied unchanged and keep their order
// within each file; term_of cuts down just the text used for the lookup.
int trmclean(sgh* g, cst in, int usealex) {
  FILE* f = std::fopen(fname(in).c_str(), "rb");
  if (!f) return std::fprintf(stderr, "*** trmclean: Cannot open file %s.\n", fname(in).c_str()), 0;
  OutFile nt("trmclean", L"newtrms.trm"), no("trmclean", L"nounout.trm"), nn("trmclean", L"nonnouns.trm");
  if (!nt.ok() || !no.ok() || !nn.ok()) return std::fclose(f), 0;
  std::string name = fname(in);
  // The headings differ because usealex widens the search to further lexicons. The file of new
  // terms gets no heading in either case.
  if (usealex) {
    std::fprintf(no.f(), "/*  Entries in %s that appear as nouns */\n/*  in previous dictionaries  */\n\n", name.c_str());
    std::fprintf(nn.f(), "/*  Entries in %s that appear in previous dictionaries,  */\n/*  but not as nouns  */\n\n",
                 name.c_str());
  } else {
    std::fprintf(no.f(), "/*  Entries in %s that appear as nouns  */\n/*  in the general English dictionaries  */\n\n",
                 name.c_str());
    std::fprintf(nn.f(), "/*  Entries in %s that appear in the general  */\n/*  English dictionaries, but not as nouns  */\n\n",
                 name.c_str());
  }
  std::wstring line;
  bool nl = false;
  while (read_line(f, &line, 49999, &nl)) {
    FILE* to = nt.f();
    size_t a = 0;
    while (a < line.size() && tool_blank(line[a])) ++a;
    // Blank lines, comments, lines starting with character 26 and lines containing '<' are not
    // looked up. They go to the file of new terms as they are.
    bool copy = a == line.size() || line.compare(a, 2, L"/*") == 0 || (!line.empty() && line[0] == 26) ||
                line.find(L'<') != std::wstring::npos;
    if (!copy) {
      TermClass c = classify(g, term_of(line), usealex);
      to = c == TC_NOUN ? no.f() : c == TC_NONNOUN ? nn.f() : nt.f();
    }
    fputststr(line.c_str(), to);
    std::fputc('\n', to);
    // The terms built for the lookup are finished with here, since the class is a plain value.
    // Clearing on each line keeps a long file from piling them up.
    clear_storage(g);
  }
  std::fclose(f);
  // The commits run in this order and stop at the first failure, so the files after it are not
  // committed.
  return nt.commit() && no.commit() && nn.commit() ? 1 : 0;
}

namespace {

// A dictionary part with the markup of kHtmlRep as HTML.
std::wstring htmlpart(cst part) {
  std::wstring out;
  for (cst p = part; *p;) {
    const Rep* hit = nullptr;
    for (const Rep& r : kHtmlRep) {
      // The comparison stops at the first difference. The null at the end of p differs from every
      // table character, so a name cut off by the end of the text is never read past.
      size_t n = std::strlen(r.from), k = 0;
      while (k < n && p[k] == static_cast<unsigned char>(r.from[k])) ++k;
      if (k == n) {
        hit = &r;
        break;
      }
    }
    if (hit) {
      out += widen_st(hit->to);
      p += std::strlen(hit->from);
    } else {
      out += *p++;
    }
  }
  return out;
}

// Empty parts are kept, so n separators give n+1 parts. A null or empty value gives one empty
// part.
std::vector<std::wstring> split_at(cst v, wchar_t sep) {
  std::vector<std::wstring> parts(1);
  for (; v && *v; ++v) {
    if (*v == sep)
      parts.emplace_back();
    else
      parts.back() += *v;
  }
  return parts;
}

// A line of the dictionary list; title is what esearch prints above the matches.
struct Dict {
  std::wstring file, title;
};

// The dictionaries of a list: first word the file, the rest its title.
std::vector<Dict> dict_list(FILE* f) {
  std::vector<Dict> ds;
  std::wstring line;
  while (read_line(f, &line, kGlossLine)) {
    if (comment_line(line) || line[0] == 26) continue;
    Dict d;
    d.file = first_word(line);
    // The search for the name allows for blanks in front of it. "  med.lxw  Medical terms " gives
    // the file "med.lxw" and the title "Medical terms"; without a title the file name serves.
    size_t a = line.find(d.file) + d.file.size();
    while (a < line.size() && tool_blank(line[a])) ++a;
    d.title = line.substr(a);
    while (!d.title.empty() && tool_blank(d.title.back())) d.title.pop_back();
    if (d.title.empty()) d.title = d.file;
    ds.push_back(d);
  }
  return ds;
}

// A binary dictionary: an extension of three characters ending in 'w'.
bool binary_dict(const std::wstring& file, std::wstring* lexname) {
  size_t dot = file.rfind(L'.'), cut = file.find_last_of(L"/\\:");
  // A dot before the last path separator belongs to a directory, so "dir.v2/words" has no
  // extension.
  if (dot == std::wstring::npos || (cut != std::wstring::npos && dot < cut)) return false;
  std::wstring ext = file.substr(dot + 1);
  // The loader wants the name without its last letter: "terms.lxw" has the extension "lxw" and
  // gives "terms.lx". *lexname is set only when the result is true.
  if (ext.size() != 3 || (ext[2] != L'w' && ext[2] != L'W')) return false;
  *lexname = file.substr(0, file.size() - 1);
  return true;
}

// The list m alternates between a key and its value, so the loop takes two links at a time. With
// html equal to 1 the parts of a value go into a numbered list, with any other nonzero value into
// a menu, and with 0 into plain text numbered from 1.
void show_matches(list* m, int html, wchar_t sep, FILE* out) {
  if (html) std::fputs("<ol>\n", out);
  for (; m && m->next; m = m->next->next) {
    cst key = m->s, val = m->next->s;
    std::vector<std::wstring> parts = split_at(val, sep);
    if (html) {
      std::fputs("<li>\n", out), fputststr(key, out), std::fputs("\n</li>\n", out);
      std::fputs(html == 1 ? "<ol>\n" : "<menu>\n", out);
      for (const std::wstring& p : parts) {
        std::fputs("<li>\n", out);
        wrtstring(htmlpart(p.c_str()).c_str(), 0, 66, out);
        std::fputs("</li>\n", out);
      }
      std::fputs(html == 1 ? "</ol>\n" : "</menu>\n", out);
    } else {
      std::fprintf(out, "%s\n", std::string(72, '-').c_str());
      fputststr(key, out), std::fputc('\n', out);
      int k = 0;
      for (const std::wstring& p : parts) {
        std::fprintf(out, "%d. ", ++k);
        wrtstring(p.c_str(), 3, 66, out);
      }
    }
  }
  if (html) std::fputs("</ol>\n", out);
}

}  // namespace

// Summary room at the head of an esearch output file: two lines of 80 blanks.
constexpr long kSummaryRoom = 2 * 81;

// Searches each listed dictionary in turn and shows its matches as they are found, to a file or to
// standard output. A dictionary that fails to load is reported and passed over. The result is 0
// for a missing list, an output that cannot be opened or a refused search string, and 1 otherwise,
// even without matches.
int esearch(sgh* g, cst word, cst dictlist, cst out, int mode, int initlen, int html, int saydict) {
  if (initlen < 1) initlen = 2;
  FILE* l = sgopen(g, dictlist, "rb");
  if (!l) {
    Tell_error(g, 0, widen_st(fmt1("*** esearch: Cannot find dictionary list file %s.\n", dictlist).c_str()).c_str());
    return 0;
  }
  std::vector<Dict> dicts = dict_list(l);
  std::fclose(l);
  bool tofile = out && *out;
  // The file is both written and sought in, and binary mode keeps the reserved room an exact count
  // of bytes.
  FILE* o = tofile ? std::fopen(fname(out).c_str(), "w+b") : stdout;
  if (!o) {
    Tell_error(g, 0, widen_st(fmt1("*** esearch: Cannot open output file %s.\n", out).c_str()).c_str());
    return 0;
  }
  size_t wl = word ? std::wcslen(word) : 0;
  const char* refuse = nullptr;
  char buf[200];
  // A null word counts as empty. A refusal is written to the output itself, so it ends up in the
  // file when one was named.
  if (wl == 0) {
    refuse = "*** esearch: Search string must not be empty.\n";
  } else if (mode == 1 && wl < static_cast<size_t>(initlen)) {
    std::snprintf(buf, sizeof buf,
                  "*** esearch: For initial substring search, search string must have at least %d characters.\n",
                  initlen);
    refuse = buf;
  } else if (mode == 2 && wl < 3) {
    refuse = "*** esearch: For arbitrary substring search, search string must have at least three characters.\n";
  }
  if (refuse) {
    std::fputs(refuse, o);
    if (tofile) std::fclose(o);
    return 0;
  }
  long room = 0;
  // The number of matches is known only after the last dictionary, so blank lines hold the place
  // at the head of the file until then.
  if (tofile) {
    for (int k = 0; k < 2; ++k) std::fprintf(o, "%80s\n", "");
    room = kSummaryRoom;
  }
  int count = 0;
  for (const Dict& d : dicts) {
    lexicon* lex = nullptr;
    std::wstring lexname;
    // A binary dictionary is loaded and a text one is built into a lexicon in memory. Both end up
    // in lex, which this loop must free.
    bool ok = binary_dict(d.file, &lexname) ? lexload(g, lexname.c_str(), &lex, 1, 1, ERR_FILE) != 0
                                              : cifiletolex(g, 1, kDictSep, 0, 0, 0, d.file.c_str(), &lex) != 0;
    if (!ok || !lex) {
      Tell_error(g, ERR_FILE, widen_st(fmt1("*** esearch: Cannot load dictionary file %s.\n", d.file.c_str()).c_str()).c_str());
      continue;
    }
    list* m = cilooklex(g, word, lex, mode);
    if (m) {
      if (saydict) {
        std::fputs(html ? "<hr>\n" : "\n========================================================================\n", o);
        fputststr(d.title.c_str(), o), std::fputs(":\n", o);
      }
      // A lexicon that carries its own separator is split at that one, and kDictSep serves when
      // its sep is 0.
      show_matches(m, html, static_cast<wchar_t>(lex->sep ? lex->sep : kDictSep), o);
      for (list* x = m; x && x->next; x = x->next->next) ++count;
    }
    // The matches were shown and counted above. Do not use m or its strings after this point,
    // since the lexicon and the storage are both released.
    freelex(lex);
    clear_storage(g);
  }
  // Standard output had no room reserved and may not allow seeking, so it gets no summary.
  if (!tofile) return 1;
  std::string summary = "Search for \"" + to_latin1(word) + "\":\n";
  if (html) summary += "<br>";
  // For the word "disk" with three matches, the first line takes 19 bytes with its newline and
  // "Found 3 entries." takes 16. These 35 bytes fit the 162 reserved, and the blanks left over
  // stay in the file.
  summary += count ? "Found " + std::to_string(count) + (count == 1 ? " entry." : " entries.") : "No matches.";
  // A summary longer than its room is written after the results instead,
  // so that nothing of them is overwritten.
  if (static_cast<long>(summary.size()) <= room) {
    std::fseek(o, 0, SEEK_SET);
  } else {
    std::fseek(o, 0, SEEK_END);
    std::fputc('\n', o);
    summary += "\n";
  }
  std::fputs(summary.c_str(), o);
  std::fclose(o);
  return 1;
}

}  // namespace qx

namespace qx {

// The text lexicon goes to a file of its own making (never an existing
// "<base>.lx"), which is compiled under that name and then removed.
int bookbin(sgh* g, int style, int listsw, cst in, cst outdir) {
  st dir = nullptr, base = nullptr, ext = nullptr;
  flnmsplit(g, in, &dir, &base, &ext);
  char tmpl[] = "bookbinXXXXXX";
  int fd = mkstemp(tmpl);
  if (fd < 0) return std::fprintf(stderr, "*** bookbin: Cannot open a work file in the current directory.\n"), 0;
  // mkstemp has created the file and so claimed the name. The descriptor is not needed, because
  // bookdct opens the file by name.
  close(fd);
  std::wstring work = widen_st(tmpl), resname = std::wstring(base) + L".lx";
  // The compile step runs only when the text lexicon was written. The result is named after the
  // input, and without an outdir it goes to the input's directory.
  int ok = bookdct(g, style, listsw, in, work.c_str()) &&
           mkcibinlex(g, 1, 0, kDictSep, 0, 0, 0, work.c_str(), resname.c_str(), outdir && *outdir ? outdir : dir);
  // Reached after success and failure alike, so the work file does not stay behind.
  std::remove(tmpl);
  return ok;
}

}  // namespace qx
