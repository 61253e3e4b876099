// Spanish nouns, adjectives, articles, determiners and pronouns: the class
// generators, the built-in irregular words and the default plural. The
// noun and adjective classes are the analysis's (data/es/morph/nouns.txt):
// each row here writes the forms that the analysis reads back to the same
// class. Tables hold wide literals whose characters are all below 256 and
// are compared with and copied into the 8-bit entry byte by byte.
#include <cstring>
#include <initializer_list>

#include "gen_es/sentry.h"

namespace qx::sgen {

namespace {

using W = const wchar_t*;

bool eqw(const char* s, W w) {
  for (; *s && *w; ++s, ++w)
    if (static_cast<unsigned char>(*s) != static_cast<unsigned>(*w)) return false;
  return !*s && !*w;
}

bool endsw(const char* s, W w) {
  size_t n = std::strlen(s), k = std::wcslen(w);
  if (k > n) return false;
  for (size_t i = 0; i < k; ++i)
    if (static_cast<unsigned char>(s[n - k + i]) != static_cast<unsigned>(w[i])) return false;
  return true;
}

// field = src without its last `cut` letters, then the ending; bounded.
void stem_plus(char* field, const char* src, size_t cut, W ending) {
  char buf[kTextMax];
  set_text(buf, src);
  size_t n = std::strlen(buf);
  buf[cut < n ? n - cut : 0] = 0;
  size_t at = std::strlen(buf);
  for (; *ending && at < kTextMax - 1; ++ending) buf[at++] = static_cast<char>(*ending);
  buf[at] = 0;
  set_text(field, buf);
}

void setw(char* field, W w) { stem_plus(field, "", 0, w); }

// The result's common fields: lemma, pos, class, gender and number.
void fill(entry* r, const entry* src, char pos, int cls, char gender, char number) {
  set_text(r->lemma, src->lemma);
  r->pos = pos;
  r->classes[0] = static_cast<int16_t>(cls);
  r->gender = gender;
  r->number = number;
}

char code_gender(int code) { return code == 2 || code == 4 ? 'f' : 'm'; }
char code_number(int code) { return code >= 3 ? 'p' : 's'; }

// ---- Class tables.

// Two-form nouns: odd classes masculine, even feminine. A row covers the
// classes lo..hi. `dflt` rows take the default plural of the lemma.
struct Noun2 {
  int lo, hi;
  W sg, pl;
};
const Noun2 kNoun2[] = {
    {909, 910, L"", L"s"},           {911, 912, L"", L"es"},          {913, 914, L"z", L"ces"},
    {915, 916, L"án", L"anes"},      {917, 918, L"én", L"enes"},      {919, 920, L"ín", L"ines"},
    {921, 921, L"ón", L"ones"},      {922, 922, L"ión", L"iones"},    {923, 924, L"ún", L"unes"},
    {925, 926, L"és", L"eses"},      {927, 928, L"ís", L"ises"},      {929, 930, L"ós", L"oses"},
    {931, 932, L"ás", L"ases"},      {933, 934, L"imen", L"ímenes"},  {935, 935, L"amen", L"ámenes"},
    {936, 936, L"orden", L"órdenes"}, {937, 937, L"umen", L"úmenes"}, {938, 938, L"agen", L"ágenes"},
    {939, 939, L"igen", L"ígenes"},  {940, 940, L"argen", L"árgenes"}, {941, 942, L"orden", L"órdenes"},
    {943, 943, L"ermen", L"érmenes"}, {945, 945, L"imen", L"ímenes"}, {947, 947, L"anon", L"ánones"},
    {949, 949, L"ácter", L"acteres"}, {951, 951, L"écimen", L"ecímenes"},
};

// Four-form words (m sg, f sg, m pl, f pl); a null plural ending means the
// default plural of the singular form.
struct Four {
  int cls;
  W f[4];
};
const Four kNoun4[] = {
    {952, {L"o", L"a", L"os", L"as"}},   {953, {L"", L"", nullptr, nullptr}}, {954, {L"", L"", nullptr, nullptr}},
    {957, {L"e", L"esa", L"es", L"esas"}}, {959, {L"a", L"isa", L"as", L"isas"}}, {961, {L"e", L"ina", L"es", L"inas"}},
    {965, {L"e", L"a", L"es", L"as"}},
    {955, {L"or", L"ora", L"ores", L"oras"}},  // a person in -or: pintor, pintora
};
const Four kAdj4[] = {
    {501, {L"o", L"a", L"os", L"as"}},       {503, {L"", L"", nullptr, nullptr}},
    {505, {L"z", L"z", L"ces", L"ces"}},     {506, {L"", L"", L"s", L"s"}},
    {510, {L"or", L"riz", L"ores", L"rices"}}, {511, {L"dor", L"triz", L"dores", L"trices"}},
    {512, {L"or", L"ora", L"ores", L"oras"}}, {513, {L"ón", L"ona", L"ones", L"onas"}},
    {514, {L"", L"", L"s", L"s"}},           {515, {L"és", L"esa", L"eses", L"esas"}},
    {516, {L"", L"", L"es", L"es"}},         {517, {L"án", L"ana", L"anes", L"anas"}},
    {518, {L"", L"", L"es", L"es"}},         {519, {L"ín", L"ina", L"ines", L"inas"}},
    {520, {L"", L"", nullptr, nullptr}},     {521, {L"ún", L"una", L"unes", L"unas"}},
    {522, {L"al", L"al", L"ales", L"ales"}}, {523, {L"uno", L"una", L"unos", L"unas"}},
    {524, {L"oven", L"oven", L"óvenes", L"óvenes"}}, {525, {L"irgen", L"irgen", L"írgenes", L"írgenes"}},
    {526, {L"", L"", nullptr, nullptr}},     {528, {L"ur", L"ur", L"ures", L"ures"}},
    {530, {L"és", L"és", L"eses", L"eses"}}, {532, {L"quiera", L"quiera", L"esquiera", L"esquiera"}},
    {533, {L"", L"", L"s", L"s"}},           {534, {L"e", L"a", L"os", L"as"}},
    {538, {L"", L"la", L"los", L"las"}},     {539, {L"uno", L"una", L"unos", L"unas"}},
    {540, {L"e", L"a", L"es", L"as"}},       {551, {L"", L"", L"s", L"s"}},
};
// Two-form adjectives of one gender (singular, plural).
struct Two {
  int cls;
  W sg, pl;
  char gender;
};
const Two kAdj2[] = {{535, L"", L"s", 'm'}, {536, L"", L"es", 'm'}, {537, L"", L"s", 'f'}};

const Four kPro4[] = {{461, {L"o", L"a", L"os", L"as"}}, {468, {L"o", L"a", L"os", L"as"}}, {469, {L"lo", L"la", L"los", L"las"}}};
const Two kPro2[] = {{462, L"", L"es", 0}, {463, L"quiera", L"esquiera", 0}, {464, L"os", L"as", 0},
                     {470, L"", L"s", 0},  {471, L"o", L"a", 0}};

template <class T, size_t N>
const T* find_cls(const T (&tab)[N], int cls) {
  for (const T& row : tab)
    if (row.cls == cls) return &row;
  return nullptr;
}

// The form of index i (0..3) of a four-form row; false when the lemma does
// not end in the row's citation ending.
bool four_form(char* out, const char* lemma, const Four& row, int i) {
  if (!endsw(lemma, row.f[0])) return false;
  size_t cut = std::wcslen(row.f[0]);
  if (row.f[i]) {
    stem_plus(out, lemma, cut, row.f[i]);
    return true;
  }
  stem_plus(out, lemma, cut, row.f[i - 2]);  // the singular of the same gender
  default_plural(out);
  return true;
}

// Generates from a four-form row by the form code; r's lemma stays empty
// when the row does not fit the lemma.
void gen_four(entry* r, const entry* src, const Four& row, char pos) {
  int code = findcode(*src, 9);
  if (!four_form(r->form, src->lemma, row, code - 1)) return;
  fill(r, src, pos, row.cls, code_gender(code), code_number(code));
}

void gen_art(entry* r, const entry* src, int cls, W ms, W fs, W mp, W fp) {
  int code = findcode(*src, 9);
  W forms[4] = {ms, fs, mp, fp};
  setw(r->form, forms[code - 1]);
  fill(r, src, 'p', cls, code_gender(code), code_number(code));
}

// ---- Irregular words.

struct Pron {
  W nom, acc, dat, prep;
};
const Pron kPron[] = {
    {L"yo", L"me", L"me", L"mí"},           {L"tú", L"te", L"te", L"ti"},
    {L"usted", L"lo", L"le", L"usted"},     {L"él", L"lo", L"le", L"él"},
    {L"ella", L"la", L"le", L"ella"},       {L"ello", L"lo", L"le", L"ello"},
    {L"nosotros", L"nos", L"nos", L"nosotros"}, {L"nosotras", L"nos", L"nos", L"nosotras"},
    {L"ustedes", L"los", L"les", L"ustedes"}, {L"vosotros", L"os", L"os", L"vosotros"},
    {L"vosotras", L"os", L"os", L"vosotras"}, {L"ellos", L"los", L"les", L"ellos"},
    {L"ellas", L"las", L"les", L"ellas"},
};

struct Irreg4 {
  W f[4];
};
const Irreg4 kIrrNoun4[] = {
    {{L"abad", L"abadesa", L"abades", L"abadesas"}},
    {{L"aborigen", L"aborigen", L"aborígenes", L"aborígenes"}},
    {{L"armazón", L"armazón", L"armazones", L"armazones"}},
    {{L"cacique", L"cacica", L"caciques", L"cacicas"}},
    {{L"cónsul", L"consulesa", L"cónsules", L"consulesas"}},
    {{L"euscaldún", L"euscalduna", L"euscaldunes", L"euscaldunas"}},
    {{L"gallo", L"gallina", L"gallos", L"gallinas"}},
    {{L"guarda", L"guardesa", L"guardas", L"guardesas"}},
    {{L"gurí", L"gurisa", L"gurís", L"gurisas"}},
    {{L"jabalí", L"jabalina", L"jabalíes", L"jabalinas"}},
    {{L"joven", L"joven", L"jóvenes", L"jóvenes"}},
    {{L"príncipe", L"princesa", L"príncipes", L"princesas"}},
    {{L"semidiós", L"semidiosa", L"semidioses", L"semidiosas"}},
    {{L"zar", L"zarina", L"zares", L"zarinas"}},
};

struct Irreg2 {
  W sg, pl;
  char gender;  // 0: either
};
const Irreg2 kIrrNoun2[] = {
    {L"abdomen", L"abdómenes", 'm'},  {L"asíndeton", L"asíndetos", 'm'},   {L"barman", L"bármanes", 'm'},
    {L"canon", L"cánones", 'm'},      {L"carácter", L"caracteres", 'm'},   {L"carmen", L"cármenes", 'm'},
    {L"cinc", L"cincs", 'm'},         {L"claxon", L"cláxones", 'm'},       {L"colon", L"cólones", 'm'},
    {L"dolmen", L"dólmenes", 'm'},    {L"eslalon", L"eslálones", 'm'},     {L"eslogan", L"eslóganes", 'm'},
    {L"esmoquin", L"esmóquines", 'm'}, {L"espécimen", L"especímenes", 'm'}, {L"fitoplancton", L"fitoplánctones", 'm'},
    {L"germen", L"gérmenes", 'm'},    {L"hipérbaton", L"hipérbatos", 'm'}, {L"íleon", L"ileones", 'm'},
    {L"lied", L"lieder", 'm'},        {L"liquen", L"líquenes", 'm'},       {L"lord", L"lores", 'm'},
    {L"maní", L"manís", 'm'},         {L"maravedí", L"maravedíes", 'm'},   {L"milord", L"milores", 'm'},
    {L"mitin", L"mítines", 'm'},      {L"origen", L"orígenes", 'm'},       {L"polen", L"pólenes", 'm'},
    {L"polisíndeton", L"polisíndetos", 'm'}, {L"referéndum", L"referendos", 'm'}, {L"régimen", L"regímenes", 'm'},
    {L"semen", L"sémenes", 'm'},      {L"tory", L"tories", 'm'},           {L"zinc", L"zincs", 'm'},
    {L"zooplancton", L"zooplánctones", 'm'}, {L"margen", L"márgenes", 0}, {L"épsilon", L"epsilones", 'f'},
    {L"hurí", L"huríes", 'f'},        {L"i", L"íes", 'f'},                 {L"imagen", L"imágenes", 'f'},
    {L"ípsilon", L"ipsilones", 'f'},  {L"ómicron", L"omicrones", 'f'},     {L"soleá", L"soleares", 'f'},
    {L"u", L"úes", 'f'},              {L"virgen", L"vírgenes", 'f'},
};

const Irreg4 kIrrAdj4[] = {
    {{L"buen", L"buena", L"buenos", L"buenas"}},
    {{L"decimotercer", L"decimotercera", L"decimoterceros", L"decimoterceras"}},
    {{L"euscaldún", L"euscalduna", L"euscaldunes", L"euscaldunas"}},
    {{L"mal", L"mala", L"malos", L"malas"}},
    {{L"postrer", L"postrera", L"postreros", L"postreras"}},
    {{L"primer", L"primera", L"primeros", L"primeras"}},
    {{L"tercer", L"tercera", L"terceros", L"terceras"}},
    {{L"tory", L"tory", L"tories", L"tories"}},
};
const Irreg2 kIrrAdj2[] = {{L"aborigen", L"aborígenes", 0}, {L"gran", L"grandes", 0}, {L"joven", L"jóvenes", 0},
                           {L"virgen", L"vírgenes", 0}};

template <class T, size_t N>
const T* find_lemma4(const T (&tab)[N], const char* lemma) {
  for (const T& row : tab)
    if (eqw(lemma, row.f[0])) return &row;
  return nullptr;
}
template <size_t N>
const Irreg2* find_lemma2(const Irreg2 (&tab)[N], const char* lemma) {
  for (const Irreg2& row : tab)
    if (eqw(lemma, row.sg)) return &row;
  return nullptr;
}

bool nominal(char pos, char want) { return pos == want || pos == 0; }

// The vowel without its acute accent (ISO-8859-1), or 0 for another letter.
char unaccent(unsigned char c) {
  switch (c) {
    case 0xE1: return 'a';
    case 0xE9: return 'e';
    case 0xED: return 'i';
    case 0xF3: return 'o';
    case 0xFA: return 'u';
    default: return 0;
  }
}
bool vowel(unsigned char c) { return c && (std::strchr("aeiou", c) || unaccent(c)); }

// Where the stress of a word falls, from its letters: its vowel groups
// (runs of vowels) and the group with a written accent, if any.
struct Stress {
  int groups = 0;      // number of vowel groups
  int accented = -1;   // index of the group with an accent, or -1
  int penult_at = -1;  // the vowel to accent in the group before the last
};

Stress scan(const char* w) {
  Stress st;
  int starts[kTextMax], ends[kTextMax];
  size_t n = std::strlen(w);
  for (size_t i = 0; i < n && st.groups < kTextMax;) {
    if (!vowel(static_cast<unsigned char>(w[i]))) {
      ++i;
      continue;
    }
    starts[st.groups] = static_cast<int>(i);
    for (; i < n && vowel(static_cast<unsigned char>(w[i])); ++i)
      if (unaccent(static_cast<unsigned char>(w[i]))) st.accented = st.groups;
    ends[st.groups++] = static_cast<int>(i);
  }
  if (st.groups >= 2) {
    // In a diphthong the strong vowel (a, e, o) takes the accent.
    int g = st.groups - 2;
    for (int k = starts[g]; k < ends[g]; ++k)
      if (st.penult_at < 0 || std::strchr("aeo", w[k])) st.penult_at = k;
  }
  return st;
}

char accented(char c) {
  switch (c) {
    case 'a': return static_cast<char>(0xE1);
    case 'e': return static_cast<char>(0xE9);
    case 'i': return static_cast<char>(0xED);
    case 'o': return static_cast<char>(0xF3);
    case 'u': return static_cast<char>(0xFA);
    default: return c;
  }
}

}  // namespace

void default_plural(char* form) {
  size_t n = std::strlen(form);
  if (n == 0) return;
  unsigned char last = static_cast<unsigned char>(form[n - 1]);
  Stress st = scan(form);
  bool last_stressed = st.accented == st.groups - 1 || (st.accented < 0 && st.groups <= 1);
  // An accented last syllable ending in n or s loses its accent (alemán,
  // cortés): the plural adds a syllable and the stress needs no mark.
  if (n >= 2 && (last == 'n' || last == 's') && unaccent(static_cast<unsigned char>(form[n - 2]))) {
    form[n - 2] = unaccent(static_cast<unsigned char>(form[n - 2]));
    add_text(form, "es");
  } else if (last == 'z') {
    form[n - 1] = 'c';
    add_text(form, "es");
  } else if (vowel(last)) {
    add_text(form, "s");
  } else if ((last == 's' || last == 'x') && !last_stressed) {
    // Stressed before the last syllable: the same in the plural (la
    // crisis, las crisis; el tórax, los tórax).
  } else if (last == 'n' && st.accented < 0 && st.groups >= 2 && st.penult_at >= 0) {
    // An unmarked word in n is stressed on the syllable before the last;
    // with the added syllable that stress needs its accent (exámenes).
    form[st.penult_at] = accented(form[st.penult_at]);
    add_text(form, "es");
  } else {
    add_text(form, "es");  // a consonant: papel, motor, gris, rey, tren
  }
}

bool gen_irregular(entry* r, const entry* src) {
  const char* lemma = src->lemma;
  if (nominal(src->pos, 'p')) {
    for (const Pron& p : kPron) {
      if (!eqw(lemma, p.nom)) continue;
      char c = src->cas == 'a' || src->cas == 'd' || src->cas == 'n' ? src->cas : 'p';
      setw(r->form, c == 'a' ? p.acc : c == 'd' ? p.dat : c == 'n' ? p.nom : p.prep);
      fill(r, src, 'p', 0, src->gender, src->number);
      r->cas = c;
      return true;
    }
  }
  if (nominal(src->pos, 'n')) {
    if (const Irreg4* row = find_lemma4(kIrrNoun4, lemma)) {
      int code = findcode(*src, 9);
      setw(r->form, row->f[code - 1]);
      fill(r, src, 'n', 0, code_gender(code), code_number(code));
      return true;
    }
    if (const Irreg2* row = find_lemma2(kIrrNoun2, lemma)) {
      // A gender the word does not have keeps the lemma; a row without a
      // gender (margen) takes none, so it keeps the lemma as well.
      if (src->gender != row->gender) return true;
      setw(r->form, src->number == 'p' ? row->pl : row->sg);
      fill(r, src, 'n', 0, row->gender, src->number);
      return true;
    }
  }
  if (nominal(src->pos, 'j')) {
    if (const Irreg4* row = find_lemma4(kIrrAdj4, lemma)) {
      int code = findcode(*src, 9);
      setw(r->form, row->f[code - 1]);
      fill(r, src, 'j', 0, code_gender(code), code_number(code));
      return true;
    }
    if (const Irreg2* row = find_lemma2(kIrrAdj2, lemma)) {
      setw(r->form, src->number == 'p' ? row->pl : row->sg);
      fill(r, src, 'j', 0, src->gender, src->number);
      return true;
    }
  }
  return false;
}

int irregular_noun_gender(const char* lemma) {
  if (const Irreg2* row = find_lemma2(kIrrNoun2, lemma)) return row->gender;
  if (find_lemma4(kIrrNoun4, lemma)) return 'b';
  return -1;
}

void gen_n(sgh*, int cls, entry* r, const entry* src) {
  if (cls == 901) {
    set_text(r->form, src->lemma);
    return;
  }
  if (cls >= 952) {
    if (const Four* row = find_cls(kNoun4, cls)) gen_four(r, src, *row, 'n');
    return;
  }
  char gender = cls % 2 ? 'm' : 'f';
  if (src->gender != gender) return;
  bool pl = src->number == 'p';
  if ((cls == 905 || cls == 906) && pl) return;        // singular only
  if ((cls == 907 || cls == 908) && !pl) return;       // plural only
  if (cls >= 903 && cls <= 908) {
    set_text(r->form, src->lemma);
    // Nouns ending in s or x are the same in the plural (la crisis, las
    // crisis); the others of these classes add s (domingos, déficits).
    if (pl && cls <= 904 && !endsw(src->lemma, L"s") && !endsw(src->lemma, L"x")) add_text(r->form, "s");
    fill(r, src, 'n', cls, gender, pl ? 'p' : 's');
    return;
  }
  // A word stressed on a last syllable in -s takes -es and loses its
  // written accent (autobús, autobuses), whatever its class says.
  if (pl && (cls == 909 || cls == 910)) {
    size_t n = std::strlen(src->lemma);
    if (n >= 2 && src->lemma[n - 1] == 's' && unaccent(static_cast<unsigned char>(src->lemma[n - 2]))) {
      set_text(r->form, src->lemma);
      default_plural(r->form);
      fill(r, src, 'n', cls, gender, 'p');
      return;
    }
  }
  for (const Noun2& row : kNoun2) {
    if (cls < row.lo || cls > row.hi) continue;
    if (!pl) {
      set_text(r->form, src->lemma);
    } else if (endsw(src->lemma, row.sg)) {
      stem_plus(r->form, src->lemma, std::wcslen(row.sg), row.pl);
    } else {
      // A lemma outside the row's ending (the bulk vocabulary's catch-all
      // classes): the regular plural, never a cut stem.
      set_text(r->form, src->lemma);
      default_plural(r->form);
    }
    fill(r, src, 'n', cls, gender, pl ? 'p' : 's');
    return;
  }
}

void gen_j(sgh*, int cls, entry* r, const entry* src) {
  if (const Two* row = find_cls(kAdj2, cls)) {
    if (src->gender != row->gender) return;
    bool pl = src->number == 'p';
    stem_plus(r->form, src->lemma, std::wcslen(row->sg), pl ? row->pl : row->sg);
    fill(r, src, 'j', cls, row->gender, pl ? 'p' : 's');
    return;
  }
  if (cls == 509) {  // plural only
    if (src->number != 'p' || !endsw(src->lemma, L"os")) return;
    stem_plus(r->form, src->lemma, 2, src->gender == 'f' ? L"as" : L"os");
    fill(r, src, 'j', cls, src->gender == 'f' ? 'f' : 'm', 'p');
    return;
  }
  if (const Four* row = find_cls(kAdj4, cls)) gen_four(r, src, *row, 'j');
  // A determiner's class on an adjective ("otro", "mismo" before or after
  // a noun) agrees by the determiner's row: las otras casas.
  else if (cls == 461) gen_four(r, src, *find_cls(kPro4, cls), 'j');
}

void gen_p(sgh*, int cls, entry* r, const entry* src) {
  const char* lemma = src->lemma;
  int code = findcode(*src, 9);
  bool pl = src->number == 'p', fem = src->gender == 'f';
  if (cls == 465 || cls == 467) {
    set_text(r->form, lemma);
    fill(r, src, 'p', cls, src->gender, src->number);
  } else if (cls == 452) {
    gen_art(r, src, cls, L"un", L"una", L"unos", L"unas");
  } else if (cls == 451) {
    gen_art(r, src, cls, L"el", L"la", L"los", L"las");
  } else if (cls == 464 || cls == 471) {
    const Two* row = find_cls(kPro2, cls);
    if ((cls == 464) != pl || !endsw(lemma, row->sg)) return;
    W end = fem ? (cls == 464 ? L"as" : L"a") : (cls == 464 ? L"os" : L"o");
    stem_plus(r->form, lemma, std::wcslen(row->sg), end);
    fill(r, src, 'p', cls, fem ? 'f' : 'm', pl ? 'p' : 's');
  } else if (cls == 461) {
    gen_four(r, src, *find_cls(kPro4, cls), 'p');
  } else if (eqw(lemma, L"ése")) {
    gen_art(r, src, cls, L"ése", L"ésa", L"ésos", L"ésas");
  } else if (eqw(lemma, L"éste")) {
    gen_art(r, src, cls, L"éste", L"ésta", L"éstos", L"éstas");
  } else if (eqw(lemma, L"aquél")) {
    gen_art(r, src, cls, L"aquél", L"aquella", L"aquellos", L"aquellas");
  } else if (eqw(lemma, L"aquel")) {
    // The determiner, written without the accent: its forms are not those
    // of any ending row (aquel, aquella).
    gen_art(r, src, cls, L"aquel", L"aquella", L"aquellos", L"aquellas");
  } else if (cls == 468 || cls == 469) {
    // The masculine singular is the lemma itself (este, aquel); the other
    // forms replace as many letters as the row's citation ending has.
    const Four* row = find_cls(kPro4, cls);
    if (code == 1) set_text(r->form, lemma);
    else stem_plus(r->form, lemma, std::wcslen(row->f[0]), row->f[code - 1]);
    fill(r, src, 'p', cls, code_gender(code), code_number(code));
  } else if (const Two* row = find_cls(kPro2, cls)) {
    if (pl) stem_plus(r->form, lemma, std::wcslen(row->sg), row->pl);
    else set_text(r->form, lemma);
    fill(r, src, 'p', cls, src->gender, pl ? 'p' : 's');
  }
}

bool class_makes_form(int cls, const char* lemma) {
  bool noun = cls >= 901 && cls <= 967, adj = cls >= 501 && cls <= 551, det = cls >= 451 && cls <= 471;
  if (!noun && !adj && !det) return false;
  for (char gnd : {'m', 'f'})
    for (char num : {'s', 'p'}) {
      entry src{}, r{};
      set_text(src.lemma, lemma);
      src.gender = gnd;
      src.number = num;
      src.cas = 'p';
      src.person = '3';
      if (noun) gen_n(nullptr, cls, &r, &src);
      else if (adj) gen_j(nullptr, cls, &r, &src);
      else gen_p(nullptr, cls, &r, &src);
      if (r.lemma[0] && r.form[0]) return true;
    }
  return false;
}

}  // namespace qx::sgen
