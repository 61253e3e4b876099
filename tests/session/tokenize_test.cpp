// Token dumps against golden files, one file per topic, and the tokenizer's
// own cases: status words, spans, element content and the English-source
// differences.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "base/list.h"
#include "base/output.h"
#include "seg_harness.h"
#include "session/markup.h"

using namespace qxtest;

namespace {

// Checks the tokenizer in two ways. Golden cases are read from a file, each is run in a Session of
// its own, and the dump lines are compared with the expected ones; on request the actual lines are
// written back. The other tests call the tokenizer directly: Tokenize cuts a whole string into a
// list, while Reading steps through gettoken so that the status after a single token can be seen.
// Reading keeps its position between calls, so reads must follow the order of the text, and even
// unchecked tokens have to be read past.
struct GoldenCase {
  int line = 0;  // line of the input in the golden file
  std::string flags, input;
  bool file = false;
  std::vector<std::string> expected;
};

std::string golden_dir() { return std::string(QX_TEST_DATA) + "/session/golden/"; }

// A golden file: "flags:" (optional), then "in:" (string run) or "file:"
// (stream run) with the input, the expected dump lines, and "end".
std::vector<GoldenCase> read_golden(const std::string& path, std::vector<std::string>* lines) {
  // A file that cannot be opened yields no lines and so no cases, which the caller reports as a
  // failure.
  std::ifstream f(path);
  std::vector<GoldenCase> cases;
  std::string l, flags;
  // Points into cases while a case is being read. This holds because a new case is added only when
  // cur is null, so the vector cannot move its elements under it.
  GoldenCase* cur = nullptr;
  for (int n = 1; std::getline(f, l); ++n) {
    lines->push_back(l);
    if (cur) {
      // A line of just "end" closes the case, so it cannot serve as an expected dump line.
      if (l == "end") cur = nullptr;
      else cur->expected.push_back(l);
    } else if (l.rfind("flags:", 0) == 0) {
      flags = l.substr(6);
    } else if (l.rfind("in:", 0) == 0 || l.rfind("file:", 0) == 0) {
      bool file = l[0] == 'f';
      // Skips "in: " (4 characters) or "file: " (6). The blank after the colon is needed even for
      // an empty input, since substr throws when its start lies beyond the end of the line.
      cases.push_back({n, flags, l.substr(file ? 6 : 4), file, {}});
      cur = &cases.back();
      // Flags apply to the next case only.
      flags.clear();
    }
  }
  return cases;
}

std::vector<std::string> run_case(const GoldenCase& c) {
  // A fresh session for each case keeps flags and tokenizer state from carrying over.
  Session s;
  std::istringstream fl(c.flags);
  std::string kv;
  while (fl >> kv) {
    size_t eq = kv.find('=');
    // A bare word sets its flag to 1: "rvk" has no equals sign, so eq is npos and substr takes the
    // whole word, while "rvk=0" sets 0. An unknown flag fails the test but the case still runs.
    EXPECT_TRUE(s.flag(kv.substr(0, eq), eq == std::string::npos ? 1 : std::stoi(kv.substr(eq + 1)))) << kv;
  }
  if (c.file) {
    std::wstring w = wide(c.input);
    // Each wide character is narrowed to one byte, so a stream run gets one byte per character,
    // and a character above 255 does not survive.
    std::string bytes(w.begin(), w.end());
    return run_file(s, bytes);
  }
  return run_string(s, wide(c.input));
}

std::string join(const std::vector<std::string>& v) {
  std::string s;
  for (auto& l : v) s += l + "\n";
  return s;
}

// Writes the actual dumps back into the file (QX_GOLDEN_UPDATE=1), for
// reviewing a deliberate change with a diff.
void update_golden(const std::string& path, const std::vector<std::string>& lines,
                   const std::vector<GoldenCase>& cases, const std::vector<std::vector<std::string>>& actual) {
  // Opening empties the file, so everything to be kept must already be in lines.
  std::ofstream o(path);
  size_t ci = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    o << lines[i] << "\n";
    // Case lines count from 1 and i from 0, hence the added 1.
    if (ci < cases.size() && static_cast<int>(i) + 1 == cases[ci].line) {
      for (auto& a : actual[ci]) o << a << "\n";
      o << "end\n";
      i += cases[ci].expected.size() + 1;
      ++ci;
    }
  }
}

class Golden : public testing::TestWithParam<const char*> {};

TEST_P(Golden, TokenDumpsMatch) {
  std::string path = golden_dir() + GetParam();
  std::vector<std::string> lines;
  auto cases = read_golden(path, &lines);
  // Without this check a missing or empty golden file would pass with nothing compared.
  ASSERT_FALSE(cases.empty()) << "no cases in " << path;
  std::vector<std::vector<std::string>> actual;
  for (auto& c : cases) {
    // One entry is added for each case, matching or not, because update_golden pairs actual with
    // cases by index.
    actual.push_back(run_case(c));
    if (actual.back() != c.expected)
      ADD_FAILURE() << path << ":" << c.line << ": token dump differs\ninput: " << c.input << "\nflags:" << c.flags
                    << "\nexpected:\n" << join(c.expected) << "actual:\n" << join(actual.back());
  }
  // Setting the variable to any value turns the update on. Cases that differed have already been
  // reported, so an updating run still fails.
  if (std::getenv("QX_GOLDEN_UPDATE")) update_golden(path, lines, cases, actual);
}

// The two source-language builds cut text differently, so each has its own golden files.
const char* const kTopics[] = {
#ifdef QX_SRC_ES
    "words_es.txt", "numbers_es.txt", "punct_es.txt", "tags_es.txt", "setaside_es.txt", "linemode_es.txt",
#else
    "words_en.txt",
#endif
};
INSTANTIATE_TEST_SUITE_P(Topics, Golden, testing::ValuesIn(kTopics));

}  // namespace

namespace {

// Reads tokens one by one from a text with a given number of tokens said to
// be in the segment already, recording each status word.
struct Reading {
  Session s;
  // A private copy, because gettoken is handed a writable buffer. pos points into it, so a Reading
  // must not be copied or moved.
  std::wstring buf;
  wchar_t* pos = nullptr;
  int status = 0, hook = 0;
  explicit Reading(const std::wstring& text) : buf(text) {
    pos = buf.data();
    textin(s.g)->strmode = 1;
    s.g->lineno = 1;
  }
  // Pass ntoks 0 for the first token of a segment; the default of 1 means the segment already has
  // a token. Each call moves pos past what was read.
  token* next(int ntoks = 1, int afteropen = 0) {
    return gettoken(s.g, 0, afteropen, &status, buf.data(), &pos, ntoks, 0, 0, &hook);
  }
};

std::string types_of(Session& s, cst text) {
  std::string out;
  for (list* l = Tokenize(s.g, text); l; l = l->next) {
    auto* k = static_cast<token*>(l->p);
    out += (out.empty() ? "" : " ") + utf8(toktypename(k)) + ":" + utf8(k->word);
  }
  return out;
}

TEST(Tokenizer, FinalPunctuationGluedToTextGivesStatusOne) {
  Reading r(L"Fin.) Otro. Más");
  ASSERT_STREQ(r.next()->word, L"Fin");
  token* dot = r.next();
  EXPECT_EQ(dot->type, termtok);
  // The period is followed directly by a bracket, so it is glued; the one after "Otro" has a blank
  // behind it and gives TS_NORMAL.
  EXPECT_EQ(r.status, TS_GLUED);
  EXPECT_EQ(r.next()->type, rbrktok);
  r.next();
  EXPECT_EQ(r.next()->type, termtok);
  EXPECT_EQ(r.status, TS_NORMAL);
}

TEST(Tokenizer, BlankLineEndsTheSegmentWithStatusTwo) {
  Reading r(L"Uno\n \nDos");
  r.s.flag("spacelinecut", 1);
  ASSERT_STREQ(r.next()->word, L"Uno");
  // The break comes back as a null token, so status has to be read to learn why. The line holding
  // one blank counts as empty, and the text after it is still to be read.
  EXPECT_EQ(r.next(), nullptr);
  EXPECT_EQ(r.status, TS_BREAK);
  token* k = r.next(/*ntoks=*/0);
  ASSERT_NE(k, nullptr);
  EXPECT_STREQ(k->word, L"Dos");
}

TEST(Tokenizer, ColonEndsASentenceOnlyBeforeWhiteSpace) {
  Reading r(L"uno: b:c (: d");
  r.next();
  EXPECT_EQ(r.next()->type, termtok);  // ": "
  // In the Spanish-source build this reads "b" alone, and the colon and "c" follow. Otherwise
  // "b:c" has to come as one token, since the next read expects the bracket.
  r.next();
#ifdef QX_SRC_ES
  token* c = r.next();
  EXPECT_STREQ(c->word, L":");
  EXPECT_EQ(c->type, septok);  // ":c"
  r.next();
#endif
  EXPECT_EQ(r.next()->type, lbrktok);
  // White space follows this colon too, yet right after an opening bracket it only separates.
  token* a = r.next(1, /*afteropen=*/1);
  EXPECT_STREQ(a->word, L":");
  EXPECT_EQ(a->type, septok);
}

TEST(Tokenizer, DashesAndEntities) {
  Session s;
  list* toks = Tokenize(s.g, L"--- &#151; &mdash; &colon; &Eacute;l &iquest;");
  ASSERT_EQ(length(toks), 6);
  // Walks from the head without a bounds check, relying on the length asserted above.
  auto at = [&](int i) {
    list* l = toks;
    while (i-- > 0) l = l->next;
    return static_cast<token*>(l->p);
  };
  EXPECT_EQ(at(0)->type, septok);
  EXPECT_EQ(at(0)->id, 21);
  EXPECT_EQ(at(1)->type, septok);
  // The typed dashes and the numeric reference share id 21, while the named entity has 24.
  EXPECT_EQ(at(1)->id, 21);
  EXPECT_EQ(at(2)->id, 24);
  EXPECT_STREQ(at(2)->tagname, L"mdash");
  EXPECT_EQ(at(3)->id, 10);
  EXPECT_STREQ(at(4)->word, L"\xC9l");  // a letter entity starts a word
  EXPECT_EQ(at(5)->type, begtok);
  EXPECT_EQ(at(5)->id, 3);
  EXPECT_STREQ(at(5)->word, L"\xBF");
}

TEST(Tokenizer, ApostropheSAfterAnEndTag) {
  Session s;
  // The 's after the tag is not joined to "Juan" but becomes a word token of its own, with the
  // word "aposts".
  EXPECT_EQ(types_of(s, L"<b>Juan</b>'s casa"), "lhili:<b> wordtok:Juan rhili:</b> wordtok:aposts wordtok:casa");
}

TEST(Tokenizer, ScriptElementPassesThroughUnchanged) {
  Reading r(L"<script>if (a<b) x();</script>Hola");
  r.s.flag("echosegext", 1);
  token* k = r.next(/*ntoks=*/0);
  ASSERT_NE(k, nullptr);
  EXPECT_STREQ(k->word, L"Hola");
  // The "a<b" inside the script is not taken for a tag; the whole element is echoed, and the first
  // token comes from the text after it.
  EXPECT_EQ(r.s.echoed(), "<script>if (a<b) x();</script>");
}

TEST(Tokenizer, LongTagNameIsCutOnlyInTheBuffer) {
  Session s;
  std::wstring tag = L"<" + std::wstring(40, L'x') + L" a=1>";
  list* toks = Tokenize(s.g, tag.c_str());
  ASSERT_EQ(length(toks), 1);
  auto* k = static_cast<token*>(toks->p);
  // The name of 40 letters is cut to 29 in tagname, while spword keeps the tag whole.
  EXPECT_EQ(std::wcslen(k->tagname), 29u);
  EXPECT_EQ(std::wstring(k->spword), tag);
}

TEST(Tokenizer, ElementContentStopsAfter1001Characters) {
  Session s;
  std::wstring body(1500, L'a');
  std::wstring text = L"<lit>" + body + L"</lit>";
  list* toks = Tokenize(s.g, text.c_str());
  // The opening tag, 1001 letters, the remaining 499 and the closing tag: the overflow is split
  // off, not lost.
  ASSERT_EQ(length(toks), 4);
  auto* lit = static_cast<token*>(toks->next->p);
  EXPECT_EQ(lit->type, littok);
  EXPECT_EQ(std::wcslen(lit->word), 1001u);
  auto* rest = static_cast<token*>(toks->next->next->p);
  EXPECT_EQ(std::wcslen(rest->word), 499u);  // read on as ordinary text
  EXPECT_EQ(static_cast<token*>(toks->next->next->next->p)->type, rhili);
}

// Claims columns 0 to 5 of a line and declines everywhere else by returning 0. The end column is
// one past the last character: in "ab cd-ef" the claim covers "ab cd" and the hyphen at column 5
// is left. The note travels as a pointer in a long, and being a literal it outlives the token.
int claim_five(sgh*, long line, long col, long* eline, long* ecol, long* extra) {
  if (col != 0) return 0;
  *eline = line;
  *ecol = 5;
  *extra = reinterpret_cast<long>(L"note");
  return 1;
}

TEST(Tokenizer, TokenHookClaimsAStretch) {
  Session s;
  s.g->hooks.token_hook = claim_five;
  list* toks = Tokenize(s.g, L"ab cd-ef");
  ASSERT_EQ(length(toks), 3);
  auto* k = static_cast<token*>(toks->p);
  EXPECT_EQ(k->type, pntok);
  EXPECT_STREQ(k->word, L"ab cd");
  EXPECT_STREQ(k->extra, L"note");
  auto* h = static_cast<token*>(toks->next->p);
  EXPECT_EQ(h->type, septok);  // a hyphen right after a hook token
}

TEST(Tokenizer, SourceLanguageDifferences) {
  Session s;
#ifdef QX_SRC_ES
  // Here the double braces form one token each, typed like a tag pair, and '99 is a number; in the
  // other build each brace is a bracket and '99 a symbol.
  EXPECT_EQ(types_of(s, L"{{x}} '99"), "lhili:{{ wordtok:x rhili:}} numtok:'99");
#else
  EXPECT_EQ(types_of(s, L"{{x}} '99"), "lbrktok:{ lbrktok:{ wordtok:x rbrktok:} rbrktok:} symtok:'99");
#endif
}

}  // namespace

namespace {

TEST(Tokenizer, AltTagBreaksASegmentUnderRvk) {
  Reading r(L"Mira <img alt=\"una casa\" src=x> aquí");
  r.s.flag("rvk", 1);
  ASSERT_STREQ(r.next(/*ntoks=*/0)->word, L"Mira");
  // With a token already in the segment, the tag is not consumed: the null result ends the
  // segment, and the next read returns the tag.
  EXPECT_EQ(r.next(/*ntoks=*/1), nullptr);
  EXPECT_EQ(r.status, TS_BREAK);
  // The tag starts the next segment, its alt text kept when no
  // translation comes back.
  token* img = r.next(/*ntoks=*/0);
  ASSERT_NE(img, nullptr);
  EXPECT_STREQ(img->spword, L"<img alt=\"una casa\" src=x>");
}

TEST(Tokenizer, RevisionMarkingTracksFlaggedTags) {
  Reading r(L"<p rev=R1>Uno</p> dos");
  TokSt* ts = tokst(r.s.g);
  ts->revmode = 1;
  // The list holds "r1" while the tag says R1, and the two still match.
  ts->revids = Mklist(&r.s.g->PptStorage, const_cast<wchar_t*>(L"r1"), nullptr);
  r.next(0);
  EXPECT_EQ(istagon(r.s.g), 1);
  r.next(1);
  EXPECT_EQ(textin(r.s.g)->revboundary, 0);
  r.next(1);  // </p> pops the flagged entry inside a segment
  EXPECT_EQ(istagon(r.s.g), 0);
  EXPECT_EQ(textin(r.s.g)->revboundary, 1);
}

}  // namespace

namespace {

// The tokenizer keeps the session's last structural tag name, which the
// held-output flush reads: after "</title>" held text follows as " - text".
TEST(Tokenizer, StructuralTagsBecomeTheSessionsLastTag) {
  Reading r(L"<br>Hola </title>");
  // Null until a structural tag has been read, so readers must allow for that.
  EXPECT_EQ(r.s.g->lasttag, nullptr);
  token* br = r.next(/*ntoks=*/0);
  ASSERT_NE(br, nullptr);
  EXPECT_EQ(br->type, lonetag);
  ASSERT_NE(r.s.g->lasttag, nullptr);
  EXPECT_STREQ(r.s.g->lasttag, L"br");
  ASSERT_STREQ(r.next()->word, L"Hola");
  EXPECT_STREQ(r.s.g->lasttag, L"br");  // a word leaves it alone
  token* t = r.next();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->type, lonetag);
  // The name keeps its slash, which tells the end of the title from its start.
  EXPECT_STREQ(r.s.g->lasttag, L"/title");
  r.s.flag("holdrs", 1);
  hPrst(r.s.g, L"Held");
  EXPECT_EQ(dumphrs(r.s.g), 1);
  // C allows a stream to go from writing to reading only after a flush or a seek.
  std::fflush(r.s.out);
  std::rewind(r.s.out);
  std::string got;
  for (int c; (c = std::fgetc(r.s.out)) != EOF;) got += static_cast<char>(c);
  EXPECT_EQ(got, " - Held");
  textin_free(r.s.g);
  EXPECT_EQ(r.s.g->lasttag, nullptr);  // never left pointing into freed state
}

}  // namespace
