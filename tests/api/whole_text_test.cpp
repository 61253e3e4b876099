// A translating session gives the whole text back: every segment has
// output (one the engine cannot translate is written as its source),
// every line of a line-mode text stays one line, and the same text in
// pieces of any size gives the same translation. Each row is a text that
// once lost or moved something.
#include <gtest/gtest.h>

#include <string>

#include "base/qxconfig.h"
#include "session/qx.h"

namespace {

std::string whole(void* s, const std::string& in) {
  char* r = nullptr;
  int n = -1;
  EXPECT_EQ(qxTranslate(s, in.data(), static_cast<int>(in.size()), &r, &n), 0);
  return r ? std::string(r, static_cast<size_t>(n)) : std::string();
}

std::string pieces(void* s, const std::string& in, size_t size) {
  std::string out;
  auto put = [&](const char* p, size_t k) {
    char* r = nullptr;
    int n = 0;
    EXPECT_EQ(qxExtTranslate(s, p, static_cast<int>(k), &r, &n), 0);
    if (r) out.append(r, static_cast<size_t>(n));
  };
  for (size_t at = 0; at < in.size(); at += size) put(in.data() + at, std::min(size, in.size() - at));
  put(nullptr, 0);
  return out;
}

std::string repeat(const std::string& s, int n) {
  std::string o;
  for (int i = 0; i < n; ++i) o += s;
  return o;
}

struct Case {
  const char* name;
  const char* options;
  std::string in, out;
};

void check(const Case& c) {
  void* s = qxBeginTranslation(c.options);
  ASSERT_NE(s, nullptr) << c.name;
  EXPECT_EQ(whole(s, c.in), c.out) << c.name << ": " << c.in;
  for (size_t size = 1; size <= 16; ++size)
    EXPECT_EQ(pieces(s, c.in, size), c.out) << c.name << " in pieces of " << size << ": " << c.in;
  qxEndTranslation(s);
}

const char* const kHtml = "*format=html";

TEST(WholeText, EverySegmentHasOutput) {
  if (!qx::kSpanishSource) GTEST_SKIP() << "no grammar in this library yet";
  const Case cases[] = {
      {"an auxiliary alone", nullptr, "Han.", "Han."},
      {"a clitic alone between sentences", nullptr, "El perro come. Se. El gato duerme.",
       "The dog eats. Se. The cat sleeps."},
      {"a clitic alone in a link", kHtml, "<a href=\"x\">se</a>", "<a href=\"x\">se</a>"},
      // The tail of a segment cut for length keeps its blank after the head.
      {"a segment over the length limit", nullptr, repeat("uno ", 120) + "fin.",
       repeat("uno ", 100) + "One" + repeat(" one", 19) + " end."},
      // An inverted mark opens a new sentence even with no blank before it.
      {"a question glued to a sentence", nullptr, "Hola.\xbfVienes?", "Hola.Do you come?"},
      {"an exclamation glued to a word", nullptr, "El perro\xa1" "come!", "The dog eats!"},
  };
  for (const Case& c : cases) check(c);
}

// Every markup item comes back once and in order, scripts, styles and
// comments verbatim. Set-aside markup travels with its word; a segment
// whose translation would drop, double or reorder an item stands in the
// source (each such row once lost or doubled a tag).
TEST(WholeText, MarkupComesBackOnceAndInOrder) {
  if (!qx::kSpanishSource) GTEST_SKIP() << "no grammar in this library yet";
  const Case cases[] = {
      {"a comment between words", kHtml, "El perro <!-- nota --> come.", "The dog <!-- nota --> eats."},
      {"a script between words", kHtml, "El perro <script>x=1;</script> come.", "The dog <script>x=1;</script> eats."},
      {"a blank entity", kHtml, "El&nbsp;perro come.", "The&nbsp;dog eats."},
      {"a comment on a moved word", kHtml, "La <!-- nota --> ley de educaci\xf3n es nueva.",
       "The education <!-- nota --> law is new."},
      {"a tag pair on a merged word", kHtml, "La inflaci\xf3n <b>subi\xf3</b> un dos por ciento.",
       "Inflation <b>rose by</b> two percent."},
      {"a tag pair on a moved pronoun", kHtml, "<i>Te</i> quiero.", "I love <i>you</i>."},
      // The markup of a word a transformation deletes goes to the word in its place.
      {"a tag pair on a dropped preposition", kHtml, "La casa <b>de</b> Juan es grande.",
       "<b>Juan's</b> house is big."},
      {"a tag pair on a dropped article", kHtml, "y <u>la</u> <a href=\"x\">vida</a>.",
       "y <u>la</u> <a href=\"x\">vida</a>."},
      // The mother's edge markup is written by its first word, not again.
      {"a tag pair before a comma", kHtml, "<b>Hola</b>, amigo.", "<b>Hola</b>, friend."},
      {"tags inside a word", kHtml, "El perro co<i>me</i>.", "El perro co<i>me</i>."},
      {"two tag pairs glued", kHtml, "<b>El</b><i>perro</i> come.", "<b>El</b><i>perro</i> come."},
      {"a link on the first word", kHtml, "<p><a href=\"x.html\">Los</a> ni\xf1os necesitan amor.</p>",
       "<p><a href=\"x.html\">Children</a> need love.</p>"},
      {"a link before a comma", kHtml, "<p>Compr\xe9 <a href=\"x.html\">pan</a>, leche y huevos.</p>",
       "<p>I bought <a href=\"x.html\">bread</a>, milk and eggs.</p>"},
      {"a tag pair on a split verb", kHtml, "No <u>comi\xf3</u> nada.", "No <u>comi\xf3</u> nada."},
      {"a script before a contraction", kHtml, "Depende <script>var a = 1 < 2;</script> del tiempo.",
       "Depende <script>var a = 1 < 2;</script> del tiempo."},
  };
  for (const Case& c : cases) check(c);
}

// Addresses, numbers, codes and paths are not words: they come back byte
// for byte, never re-spaced, split or re-punctuated.
TEST(WholeText, TextThatIsNotWordsComesBackByteForByte) {
  if (!qx::kSpanishSource) GTEST_SKIP() << "no grammar in this library yet";
  const Case cases[] = {
      {"a web address", nullptr, "Escribe a http://www.ejemplo.es hoy.", "He writes http://www.ejemplo.es today."},
      {"an address before the full stop", nullptr, "Visite www.ejemplo.es.", "Visit www.ejemplo.es."},
      {"an e-mail address with a hyphen", nullptr, "Escribe a ana@mi-correo.es hoy.",
       "He writes ana@mi-correo.es today."},
      {"an IP number", nullptr, "La IP es 192.168.0.1 hoy.", "The IP is 192.168.0.1 today."},
      {"a code with a hyphen", nullptr, "El c\xf3" "digo es ABC-123.", "The code is ABC-123."},
      {"a drive path", nullptr, "El fichero es C:\\datos\\a.txt hoy.", "The file is C:\\datos\\a.txt today."},
      {"a path with backslashes", nullptr, "Abre datos\\a.txt ahora.", "He opens datos\\a.txt now."},
      {"a link around an address", kHtml, "Visite <a href=\"http://www.ejemplo.es\">http://www.ejemplo.es</a> hoy.",
       "Visit <a href=\"http://www.ejemplo.es\">http://www.ejemplo.es</a> today."},
      // A number with its thousands grouped is still a number.
      {"thousands", nullptr, "Tiene 1.000.000 de euros.", "He has 1,000,000 of euros."},
  };
  for (const Case& c : cases) check(c);
}

// Every cut of these once changed the translation: a "." or ":" at the
// end of a piece was taken for the end of a sentence. (Every row of every
// table here is also run in pieces of 1 to 16 bytes.)
TEST(WholeText, PiecesGiveWhatOneCallGives) {
  if (!qx::kSpanishSource) GTEST_SKIP() << "no grammar in this library yet";
  const Case cases[] = {
      {"an ordinal with a full stop", nullptr, "Tiene 2.o premio.", "He has 2.o prize."},
      {"a special word", nullptr, "Vive en EE.UU. desde 2001.", "He has lived in US since 2001."},
      {"a time with a colon", nullptr, "Son las 10:30 de la noche.", "They are the 10:30 of the night."},
      {"a number ending a sentence", nullptr, "Lleg\xf3 a las 3. Luego se fue.", "He arrived at 3. Then he went."},
  };
  for (const Case& c : cases) check(c);
}

// A complete text comes out the same in a fresh session and after any
// earlier text, whatever that left open.
TEST(WholeText, ACompleteTextDoesNotDependOnEarlierCalls) {
  if (!qx::kSpanishSource) GTEST_SKIP() << "no grammar in this library yet";
  const char* const earlier[] = {"Dijo (algo.", "((((", "<b>Hola", "<pre>x", "Hola \"amigo.", "<!-- nota", "*"};
  const char* const later[] = {"Es la tabla 1).", "<p>La casa es grande.</p>", "El perro come. El gato duerme."};
  for (const char* opt : {static_cast<const char*>(nullptr), kHtml}) {
    for (const char* text : later) {
      void* fresh = qxBeginTranslation(opt);
      ASSERT_NE(fresh, nullptr);
      const std::string want = whole(fresh, text);
      qxEndTranslation(fresh);
      void* s = qxBeginTranslation(opt);
      ASSERT_NE(s, nullptr);
      for (const char* e : earlier) {
        whole(s, e);
        EXPECT_EQ(whole(s, text), want) << text << " after " << e;
        pieces(s, e, 3);
        EXPECT_EQ(whole(s, text), want) << text << " after " << e << " in pieces";
      }
      qxEndTranslation(s);
    }
  }
}

TEST(WholeText, LineModesKeepEveryLine) {
  if (!qx::kSpanishSource) GTEST_SKIP() << "no grammar in this library yet";
  const Case cases[] = {
      // Each line one segment: no word moves across the line break.
      {"line mode", "*linemode=1", "La casa es grande.\nEl perro come\n", "The house is big.\nThe dog eats\n"},
      // Each line a segment, and sentences inside a line still apart.
      {"line cut", "*linemodesep=1", "Titular sin punto\nLa casa es grande. El perro come.\n\nEl gato duerme.\n",
       "Headline without point\nThe house is big. The dog eats.\n\nThe cat sleeps.\n"},
  };
  for (const Case& c : cases) check(c);
}

}  // namespace
