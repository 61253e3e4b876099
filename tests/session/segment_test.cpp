// The segmenter: where segments end, what the final pass splits and joins,
// and long input, which is cut for parsing without losing any text.
#include <gtest/gtest.h>

#include <cstring>

#include "morph/morph.h"
#include "seg_harness.h"

using namespace qxtest;

namespace {

// Segments as their words, "w w w | w w".
std::string words_of(Session& s, const std::wstring& text, std::vector<list*>* keep = nullptr) {
  std::string out;
  std::wstring buf = text;
  wchar_t* start = buf.data();
  wchar_t* pos = start;
  textin(s.g)->strmode = 1;
  s.g->lineno = 1;
  s.g->endofinput = 0;
  // The cap of 100 rounds ends the loop even if getsegment stops moving pos. A held segment keeps
  // it going after the text has run out.
  for (int i = 0; i < 100 && (*pos || segment_held(s.g)); ++i) {
    clear_storage(s.g);
    int count = 0, boundary = 0;
    list* toks = getsegment(s.g, 0, start, &pos, &count, &boundary);
    EXPECT_EQ(count, length(toks));
    if (!toks) continue;
    if (!out.empty()) out += " | ";
    for (list* l = toks; l; l = l->next) out += (l == toks ? "" : " ") + utf8(static_cast<token*>(l->p)->word);
    if (s.g->endofinput && !segment_held(s.g)) break;
  }
  return out;
}

struct EdgeCase {
  const char* what;
  // The test splits this at the first '=' and reads one number after it, so "linemode=1" sets
  // linemode to 1; an empty string leaves the flags alone.
  const char* flags;  // "name=value" pairs
  const wchar_t* text;
  const char* segments;
};

// Several rows differ from a neighbour in one condition: "fig. Tres" with one blank stays one
// segment and with two blanks becomes two, and linemode=1 turns "Uno dos. Tres cuatro." from two
// segments into one.
const EdgeCase kEdges[] = {
    {"two sentences", "", L"Uno dos. Tres cuatro.", "Uno dos . | Tres cuatro ."},
    {"line mode keeps one line whole", "linemode=1", L"Uno dos. Tres cuatro.", "Uno dos . Tres cuatro ."},
    {"title before a name", "", L"Vino el Sr. Pérez hoy.", "Vino el Sr. Pérez hoy ."},
    {"etc. before a capital", "", L"Pan, vino, etc. Luego nada.", "Pan , vino , etc. | Luego nada ."},
    {"general abbreviation, one blank", "", L"Ver fig. Tres.", "Ver fig. Tres ."},
    {"general abbreviation, two blanks", "", L"Ver fig.  Tres.", "Ver fig. | Tres ."},
    {"company titles go on", "", L"Microsoft Corp. y Apple Inc. ganan.", "Microsoft Corp. y Apple Inc. ganan ."},
    {"quoted question goes on", "", L"Dijo \"¿Sí?\" y calló.", "Dijo \\\" ¿ Sí ? \\\" y calló ."},
    {"full stop and closing bracket", "", L"Fin (así.) Otra.", "Fin ( así . ) | Otra ."},
    {"token after glued punctuation begins the next segment", "", L"Fin.&mdash;Otra.", "Fin . | &mdash; Otra ."},
    {"(a) at the start is written through", "", L"(a) Primero. 3) Segundo.", "Primero . | Segundo ."},
    {"(a) in line mode joins", "linemode=1", L"(a) Primero.", "(a) Primero ."},
    {"paragraph tag ends a segment", "", L"Sin punto<p>Otra frase.", "Sin punto | Otra frase ."},
    {"paragraph tag joins in line mode", "linemode=1", L"Sin punto<p>Otra.", "Sin punto <p> Otra ."},
    {"unknown compound splits", "", L"Una casa-museo.", "Una casa - museo ."},
    {"prefix keeps a compound whole", "", L"Un anti-héroe.", "Un anti-héroe ."},
    {"known compound stays whole", "", L"Un e-mail.", "Un e-mail ."},
    {"digits on both sides stay whole", "", L"Años 1990-1995.", "Años 1990-1995 ."},
    {"several separators split at each", "", L"Ida casa-perro-gato.", "Ida casa - perro - gato ."},
    {"slash splits too", "", L"Usa casa/perro.", "Usa casa / perro ."},
    {"double slash stays whole", "", L"Ver casa//perro hoy.", "Ver casa//perro hoy ."},
    {"a path stays whole", "", L"Ver /usr/casa hoy.", "Ver /usr/casa hoy ."},
    {"del and al contract", "", L"Del mar al monte.", "de el mar a el monte ."},
    {"contigo", "", L"Voy contigo.", "Voy con ti ."},
    {"inline bold joined", "", L"La <b>C</b>asa.", "La Casa ."},
    {"inline bold then italics", "", L"La <b>C</b><i>asa</i> roja.", "La <i> Casa </i> roja ."},
    {"bold around a whole word stays", "", L"La <b>casa</b> roja.", "La <b> casa </b> roja ."},
};

token* nth(list* l, int n) {
  while (n-- > 0 && l) l = l->next;
  return l ? static_cast<token*>(l->p) : nullptr;
}

// GoogleTest finds this by argument type and uses it to show a failing row by its name instead of
// as raw bytes.
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.what; }

class Edge : public testing::TestWithParam<EdgeCase> {};

TEST_P(Edge, Segments) {
  const EdgeCase& c = GetParam();
  Session s;
  std::string fl = c.flags;
  if (!fl.empty()) {
    ASSERT_TRUE(s.flag(fl.substr(0, fl.find('=')), std::stoi(fl.substr(fl.find('=') + 1))));
  }
  EXPECT_EQ(words_of(s, c.text), c.segments) << c.what << "\ninput: " << utf8(c.text);
}

const EdgeCase kEnglishEdges[] = {
    {"apostrophe contraction", "", L"I can't go.", "I can not go ."},
    {"title before a name", "", L"Mr. Smith came.", "Mr. Smith came ."},
    {"known compound stays whole", "", L"The e-mail came.", "The e-mail came ."},
    {"unknown compound splits", "", L"A dog-house.", "a dog - house ."},
};

#ifdef QX_SRC_ES
INSTANTIATE_TEST_SUITE_P(Table, Edge, testing::ValuesIn(kEdges));
#else
INSTANTIATE_TEST_SUITE_P(Table, Edge, testing::ValuesIn(kEnglishEdges));
#endif

#ifdef QX_SRC_ES
// The first segment of a text, for the token fields that the splits make.
list* first_segment(Session& s, std::wstring* buf) {
  textin(s.g)->strmode = 1;
  s.g->lineno = 1;
  wchar_t* pos = buf->data();
  int count = 0, boundary = 0;
  return getsegment(s.g, 0, buf->data(), &pos, &count, &boundary);
}


TEST(Segmenter, HyphenSplitFields) {
  Session s;
  // Columns count source characters from 0, with the end exclusive and the entity at its full
  // length: casa begins after "Es " at 3 and ends at 7, &hyphen; adds eight to reach 15, and museo
  // ends at 20.
  std::wstring text = L"Es casa&hyphen;museo.";
  list* toks = first_segment(s, &text);
  ASSERT_EQ(length(toks), 5);
  token *l = nth(toks, 1), *h = nth(toks, 2), *r = nth(toks, 3);
  EXPECT_STREQ(l->word, L"casa");
  // The spword keeps the leading blank that the word and its span leave out, so scol is 3 and not
  // 2.
  EXPECT_STREQ(l->spword, L" casa");
  EXPECT_EQ(h->type, septok);
  EXPECT_EQ(h->id, 13);
  EXPECT_STREQ(h->word, L"-");
  EXPECT_STREQ(h->spword, L"&hyphen;");
  EXPECT_STREQ(r->word, L"museo");
  EXPECT_EQ(l->sp->scol, 3);
  EXPECT_EQ(l->sp->ecol, 7);
  EXPECT_EQ(h->sp->scol, 7);
  EXPECT_EQ(h->sp->ecol, 15);
  EXPECT_EQ(r->sp->scol, 15);
  EXPECT_EQ(r->sp->ecol, 20);
}

TEST(Segmenter, DelGivesDeAndEl) {
  Session s;
  std::wstring text = L"Sale Del puerto.";
  list* toks = first_segment(s, &text);
  ASSERT_EQ(length(toks), 5);
  token *de = nth(toks, 1), *el = nth(toks, 2);
  EXPECT_STREQ(de->word, L"de");
  EXPECT_STREQ(de->spword, L" Del");  // the capital survives only here
  EXPECT_STREQ(de->tagname, L"");
  EXPECT_STREQ(el->word, L"el");
  // The source text of the pair sits whole in de's spword, so el's must be empty; otherwise
  // joining the spwords would give the source word twice.
  EXPECT_STREQ(el->spword, L"");
  EXPECT_STREQ(el->tagname, L"");
  // el has no source characters of its own, so its span is empty and sits at the end of de.
  EXPECT_EQ(el->sp->scol, el->sp->ecol);
  EXPECT_EQ(el->sp->scol, de->sp->ecol);
}
#endif

// The session's no-small-letter mark of a segment, which morphology and
// the subject-area flags read.
TEST(Segmenter, UcsegMarksSegmentsWithoutSmallLetters) {
  Session s;
  std::wstring text = L"CASA GRANDE. Una casa. 12 IBM.";
  wchar_t* pos = text.data();
  textin(s.g)->strmode = 1;
  s.g->lineno = 1;
  std::vector<int> marks;
  for (int i = 0; i < 3; ++i) {
    clear_storage(s.g);
    int count = 0, boundary = 0;
    ASSERT_NE(getsegment(s.g, 0, text.data(), &pos, &count, &boundary), nullptr);
    marks.push_back(s.g->ucseg);
  }
  EXPECT_EQ(marks, (std::vector<int>{1, 0, 1}));
}

TEST(Segmenter, TokenizeGivesEveryTokenWithoutSplits) {
  Session s;
  // The five tokens are Uno, the full stop, Dos, casa-museo and del. The full stop does not end
  // the list, and the compound and the contraction stay whole, unlike in the getsegment tables
  // above.
  list* toks = Tokenize(s.g, L"Uno. Dos casa-museo del");
  ASSERT_EQ(length(toks), 5);
  EXPECT_STREQ(nth(toks, 3)->word, L"casa-museo");
  EXPECT_STREQ(nth(toks, 4)->word, L"del");
  EXPECT_STREQ(nth(toks, 2)->spword, L"Dos");  // nothing collected with zero tokens
  EXPECT_EQ(Tokenize(s.g, L""), nullptr);
}

TEST(Segmenter, AposplitFindsTheFirstForm) {
  Session s;
  list* toks = Tokenize(s.g, L"O'Brien l&#39;homme");
  ASSERT_EQ(length(toks), 2);
  st left, lcleft;
  cst right;
  // The left part comes both as written and in small letters, the right part in small letters:
  // O'Brien gives O, o and brien. In the second word the entity &#39; counts as the apostrophe.
  ASSERT_EQ(aposplit(s.g, nth(toks, 0), &left, &lcleft, &right), 1);
  EXPECT_STREQ(left, L"O");
  EXPECT_STREQ(lcleft, L"o");
  EXPECT_STREQ(right, L"brien");
  ASSERT_EQ(aposplit(s.g, nth(toks, 1), &left, &lcleft, &right), 1);
  EXPECT_STREQ(left, L"l");
  EXPECT_STREQ(right, L"homme");
  list* plain = Tokenize(s.g, L"casa");
  EXPECT_EQ(aposplit(s.g, nth(plain, 0), &left, &lcleft, &right), 0);
}

TEST(Segmenter, InmorphGivesItsStorageBack) {
  Session s;
  // Both free pointers are noted first and compared after a word that is found (casa is in the
  // harness lexicon) and one that is not, so scratch space kept on either path shows up.
  wchar_t* sf = s.g->stStorage.free;
  char* pf = s.g->ptStorage.free;
  EXPECT_EQ(inmorph(s.g, L"casa"), 1);
  EXPECT_EQ(inmorph(s.g, L"zzxq"), 0);
  EXPECT_EQ(s.g->stStorage.free, sf);
  EXPECT_EQ(s.g->ptStorage.free, pf);
  // The match is on the whole string and heeds case: "pre" counts, while "Pre" and the longer
  // "prefijo" do not.
  EXPECT_EQ(isprefix(L"pre"), 1);
  EXPECT_EQ(isprefix(L"Pre"), 0);
  EXPECT_EQ(isprefix(L"prefijo"), 0);
}

// ---- Long input. Every run below rebuilds its input from what the
// segmenter hands on: echoed text, then each segment's spwords, then the
// pending text, in that order; nothing may be missing or doubled.

struct Rebuilt {
  std::wstring text;
  int segments = 0;
  int longest = 0;  // tokens
};

// Call this once after each getsegment and before the next clear_storage. Taking the echo empties
// it and the pending text is cleared here, so a later round cannot add either of them a second
// time.
void collect(Session& s, list* toks, Rebuilt* r) {
  std::string e = s.echoed();
  r->text += latin1(e);
  int n = 0;
  for (list* l = toks; l; l = l->next, ++n) r->text += static_cast<token*>(l->p)->spword;
  if (toks) ++r->segments;
  r->longest = std::max(r->longest, n);
  r->text += pending_text(s.g, nullptr);
  clear_pending(s.g);
}

Rebuilt rebuild_string(Session& s, std::wstring text) {
  Rebuilt r;
  wchar_t* start = text.data();
  wchar_t* pos = start;
  textin(s.g)->strmode = 1;
  s.g->lineno = 1;
  s.g->endofinput = 0;
  // Rounds are not capped, since long input needs many. Each call must therefore move pos, release
  // a held segment or reach the end of input, or the test hangs.
  while (*pos || segment_held(s.g)) {
    clear_storage(s.g);
    int count = 0, boundary = 0;
    list* toks = getsegment(s.g, 0, start, &pos, &count, &boundary);
    collect(s, toks, &r);
    if (s.g->endofinput && !segment_held(s.g)) break;
  }
  return r;
}

Rebuilt rebuild_file(Session& s, const std::string& bytes) {
  Rebuilt r;
  FILE* f = std::tmpfile();
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::rewind(f);
  s.g->in = f;
  textin_reset_input(s.g);
  wchar_t empty[1] = {0};
  wchar_t* pos = empty;
  while (!s.g->endofinput || segment_held(s.g)) {
    clear_storage(s.g);
    int count = 0, boundary = 0;
    // The buffer's address is taken anew each round, because reading a long line may grow the
    // buffer; do not keep it in a local.
    list* toks = getsegment(s.g, 0, s.g->linebuf, &pos, &count, &boundary);
    collect(s, toks, &r);
  }
  std::fclose(f);
  // Session's destructor closes g->in unless it is stdin, so without this reset f would be closed
  // twice.
  s.g->in = stdin;
  return r;
}

std::wstring words(int n, const wchar_t* sep = L" ") {
  static const wchar_t* const w[] = {L"casa", L"perro", L"gato", L"niño", L"mesa", L"libro", L"árbol"};
  std::wstring s;
  // The separator goes before each word but the first, so words(3) gives "casa perro gato" with
  // nothing after it. The eighth word is casa again.
  for (int i = 0; i < n; ++i) s += std::wstring(i ? sep : L"") + w[i % 7];
  return s;
}

// The body does nothing; having a non-null long_segment is what changes how a segment is gathered.
int long_hook(sgh*, st, list*) { return 0; }

TEST(LongInput, SegmentOverHundredTokensIsCutNotDropped) {
  // With a long-segment hook the whole sentence is gathered, then cut to
  // 100 tokens; the rest follows as further segments.
  Session s;
  s.flag("echosegext", 1);
  s.g->hooks.long_segment = long_hook;
  std::wstring text = words(250) + L". Otra frase corta.";
  Rebuilt r = rebuild_string(s, text);
  EXPECT_EQ(r.text, text);
#ifdef QX_SRC_ES
  EXPECT_EQ(r.longest, 100);
  EXPECT_EQ(r.segments, 4);  // 100 + 100 + 51 (with the full stop), then the next sentence
#else
  EXPECT_EQ(r.longest, 251);  // no cut in the English-source library
  EXPECT_EQ(r.segments, 2);
#endif
}

TEST(LongInput, WeightedLengthStopKeepsTheTokenItRead) {
  // Without a hook gathering stops past a weighted length of 99; the token
  // read at that moment starts the next segment.
  Session s;
  s.flag("echosegext", 1);
  std::wstring text = words(250) + L".";
  Rebuilt r = rebuild_string(s, text);
  EXPECT_EQ(r.text, text);
#ifdef QX_SRC_ES
  EXPECT_EQ(r.longest, 100);
  // 251 tokens at no more than 100 each need at least three segments, so gathering may not stop
  // much too early either.
  EXPECT_EQ(r.segments, 3);
#else
  EXPECT_EQ(r.segments, 1);
#endif
}

TEST(LongInput, HyphenatedWordsCountTowardTheLimit) {
  Session s;
  s.flag("echosegext", 1);
  // The separator puts "-x" on all but the last word, giving 119 compounds. longest counts tokens
  // after the splits, so the limit must hold for the parts and not just for the words.
  std::wstring text = words(120, L"-x ") + L".";
  Rebuilt r = rebuild_string(s, text);
  EXPECT_EQ(r.text, text);
  if (kSpanishSource) {
    EXPECT_LE(r.longest, 100);
  }
}

TEST(LongInput, NothingIsLostAroundGluedPunctuation) {
  Session s;
  s.flag("echosegext", 1);
  std::wstring text = L"Uno.&mdash;Dos. (a) Tres.<p>Cuatro  <!-- c --> ";
  Rebuilt r = rebuild_string(s, text);
  EXPECT_EQ(r.text, text);
}

TEST(LongInput, LineFarLongerThanTheBuffer) {
  // One input line of about a million characters, with sentences in it.
  Session s;
  s.flag("echosegext", 1);
  std::wstring line;
  while (line.size() < 1000000) line += words(13) + L". ";
  std::string in;  // Latin-1, one byte per character
  // The cast loses nothing: ñ (0xF1) is the highest character that words() uses, and it fits in
  // one byte.
  for (wchar_t c : line) in += static_cast<char>(c);
  // With UTF-8 reading on, a byte such as 0xF1 would be taken as part of a longer sequence and not
  // as ñ.
  s.flag("doUTF8", 0);
  Rebuilt r = rebuild_file(s, in + "\nfin.\n");
  EXPECT_GT(s.g->linecap, 1000000);
  EXPECT_EQ(r.text, line + L"\nfin.\n");
}

TEST(LongInput, TenMegabytesOfText) {
  Session s;
  s.flag("echosegext", 1);
  std::wstring text;
  // The loop can overshoot by one sentence, at most 19 words in 103 characters, so the extra 200
  // avoid a reallocation.
  text.reserve(10 * 1024 * 1024 + 200);
  int i = 0;
  while (text.size() < 10u * 1024 * 1024) {
    text += words(9 + i % 11);
    text += (i % 5 == 0) ? L"?\n" : L". ";
    ++i;
  }
  Rebuilt r = rebuild_string(s, text);
  // The sizes are compared first and the texts inside EXPECT_TRUE, because EXPECT_EQ would try to
  // print both huge strings on a failure.
  ASSERT_EQ(r.text.size(), text.size());
  EXPECT_TRUE(r.text == text);
  // With at most 103 characters to a sentence there are over 100,000 sentences, so this is a loose
  // lower bound.
  EXPECT_GT(r.segments, 50000);
}

}  // namespace
