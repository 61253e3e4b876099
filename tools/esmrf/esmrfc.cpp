// Build-time maker of the Spanish morphology lexicon "esmrf.lx" of the
// English-to-Spanish library: each Spanish lemma of the Spanish lexicons
// (the core and the bulk vocabulary) with its inflection classes, the
// analysis's mor_code classes, and the function words' classes. Every
// class is tried on its lemma with the generator itself; a class that
// makes no form is left out of the entry and reported, so the generator
// keeps the lemma rather than make a wrong form.
//   qxesmrfc OUT.lx REPORT FUNCTION_WORDS LEXICON.lx...
// Lexicons are ISO-8859-1 text ("key < sense < sense"); the function-word
// list is UTF-8 ("lemma class", # comments).
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "gen_es/sentry.h"
#include "morph/estables.h"

using namespace qx;
using namespace qx::sgen;

namespace {

struct Word {
  std::vector<int> classes;
};
using Table = std::map<std::string, Word>;

// UTF-8 (at most two bytes a character here) to ISO-8859-1.
std::string latin1(const std::string& s) {
  std::string o;
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = s[i];
    if (c >= 0xC0 && c < 0xE0 && i + 1 < s.size()) {
      o.push_back(static_cast<char>(((c & 0x1F) << 6) | (s[i + 1] & 0x3F)));
      ++i;
    } else {
      o.push_back(static_cast<char>(c));
    }
  }
  return o;
}

void add(Table& t, const std::string& key, int cls) {
  auto& v = t[key].classes;
  for (int c : v)
    if (c == cls) return;
  v.push_back(cls);
}

// The sense's mor_code, or 0.
int mor_code(const std::string& sense) {
  size_t at = sense.find("(mor_code ");
  return at == std::string::npos ? 0 : std::atoi(sense.c_str() + at + 10);
}

bool is_verb_pos(const std::string& pos) { return pos == "v" || pos == "modal"; }

bool read_lexicon(const char* name, Table& t, FILE* report) {
  std::ifstream in(name, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "*** qxesmrfc: Cannot read %s.\n", name);
    return false;
  }
  std::string line;
  long no = 0;
  while (std::getline(in, line)) {
    ++no;
    if (line.empty() || line[0] == '%') continue;
    size_t sep = line.find(" < ");
    if (sep == std::string::npos) continue;
    std::string key = line.substr(0, sep);
    // A multiword's class would inflect its last word as if it were the
    // whole: those are left to the generator's default (the lemma).
    if (key.find('\\') != std::string::npos || key.find(' ') != std::string::npos) continue;
    std::string rest = line.substr(sep + 3);
    size_t from = 0;
    while (from <= rest.size()) {
      size_t to = rest.find(" < ", from);
      std::string sense = rest.substr(from, to == std::string::npos ? std::string::npos : to - from);
      from = to == std::string::npos ? rest.size() + 1 : to + 3;
      std::istringstream ss(sense);
      std::string pos;
      ss >> pos;
      int cls = mor_code(sense);
      if (cls <= 0 || pos.empty() || pos[0] == '(' || pos == "propn") continue;
      if (is_verb_pos(pos)) {
        if (cls > 107) {
          std::fprintf(report, "%s line %ld: %s: verb class %d is not a verb class\n", name, no, key.c_str(), cls);
          continue;
        }
        // A pronominal lemma (atreverse) is generated without its se.
        std::string inf = key;
        if (inf.size() > 4 && inf.compare(inf.size() - 2, 2, "se") == 0) inf.resize(inf.size() - 2);
        add(t, inf, -cls);  // the verb's own entry is made from its stem below
      } else {
        add(t, key, cls);
      }
    }
  }
  return true;
}

bool read_function_words(const char* name, Table& t) {
  std::ifstream in(name, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "*** qxesmrfc: Cannot read %s.\n", name);
    return false;
  }
  std::string line;
  long no = 0;
  bool ok = true;
  while (std::getline(in, line)) {
    ++no;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ss(line);
    std::string lemma;
    int cls = 0;
    if (!(ss >> lemma >> cls) || cls < 451 || cls > 551) {
      std::fprintf(stderr, "*** qxesmrfc: %s line %ld: expected a lemma and a class 451-551.\n", name, no);
      ok = false;
      continue;
    }
    add(t, latin1(lemma), cls);
  }
  return ok;
}

// One form of the class for some gender and number: the generator accepts
// the class for the lemma.
bool inflects(int cls, const std::string& lemma) {
  return cls == 901 || class_makes_form(cls, lemma.c_str());  // 901: the lemma is the form
}

bool verb_fits(int cls, const std::string& infinitive) {
  const char* end = verb_class_ending(cls);
  return end && infinitive.size() >= 2 && infinitive.compare(infinitive.size() - 2, 2, end) == 0;
}

// A verb that is the model of classes conjugates by them, first by the
// lowest: the lexicon may give it the regular class the analysis reads its
// regular forms by (saber 2 beside its listed irregular forms), which would
// conjugate "sabo" and "sabemos" alike.
std::vector<int> model_classes(const std::string& infinitive) {
  std::wstring w;
  for (unsigned char c : infinitive) w.push_back(static_cast<wchar_t>(c));
  std::vector<int> v;
  for (int c = 1; c < 108; ++c)
    if (es::verb_classes[c].model && w == es::verb_classes[c].model) v.push_back(c);
  return v;
}

void prefer_model_classes(Table& t) {
  for (auto& [key, w] : t) {
    std::vector<int> model = model_classes(key);
    if (model.empty()) continue;
    bool verb = false;
    for (int c : w.classes) verb = verb || c < 0;
    if (!verb) continue;
    std::vector<int> cls;
    for (int c : model) cls.push_back(-c);
    for (int c : w.classes)
      if (c > 0) cls.push_back(c);
    w.classes = cls;
  }
}

// A noun in -or whose feminine in -ora the lexicons also give (pintor,
// pintora) is a person of either gender: it takes the four forms first.
void four_form_persons(Table& t) {
  for (auto& [key, w] : t) {
    if (key.size() < 4 || key.compare(key.size() - 2, 2, "or") != 0) continue;
    auto fem = t.find(key + "a");
    if (fem == t.end()) continue;
    bool masc = false, f = false;
    for (int c : w.classes) masc = masc || c == 911 || c == 954;
    for (int c : fem->second.classes) f = f || c == 910;
    if (masc && f) w.classes.insert(w.classes.begin(), 955);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s OUT.lx REPORT FUNCTION_WORDS LEXICON.lx...\n", argv[0]);
    return 2;
  }
  FILE* report = std::fopen(argv[2], "w");
  if (!report) {
    std::fprintf(stderr, "*** qxesmrfc: Cannot write %s.\n", argv[2]);
    return 1;
  }
  Table words;
  bool ok = read_function_words(argv[3], words);
  for (int i = 4; i < argc; ++i) ok = read_lexicon(argv[i], words, report) && ok;
  prefer_model_classes(words);
  four_form_persons(words);
  // The entries: nouns, adjectives and function words by their lemma,
  // verbs by the infinitive without its last two letters.
  Table out;
  long dropped = 0;
  for (auto& [key, w] : words)
    for (int c : w.classes) {
      if (c < 0) {
        if (!verb_fits(-c, key)) {
          std::fprintf(report, "%s: verb class %d does not fit the infinitive\n", key.c_str(), -c);
          ++dropped;
          continue;
        }
        add(out, key.size() > 2 ? key.substr(0, key.size() - 2) : key, -c);
      } else if (inflects(c, key)) {
        add(out, key, c);
      } else {
        std::fprintf(report, "%s: class %d makes no form of it\n", key.c_str(), c);
        ++dropped;
      }
    }
  std::ofstream o(argv[1], std::ios::binary);
  o << "%% Spanish morphology lexicon, made at build time from the Spanish lexicons: lemma < classes\n";
  long kept = 0, cut = 0;
  for (auto& [key, w] : out) {
    if (w.classes.empty()) continue;
    if (static_cast<int>(w.classes.size()) > kClassMax) {
      std::fprintf(report, "%s: more than %d classes; the first %d are kept\n", key.c_str(), kClassMax, kClassMax);
      ++cut;
    }
    o << key << " <";
    for (size_t i = 0; i < w.classes.size() && static_cast<int>(i) < kClassMax; ++i) o << ' ' << w.classes[i];
    o << '\n';
    ++kept;
  }
  std::fclose(report);
  if (!o) {
    std::fprintf(stderr, "*** qxesmrfc: Cannot write %s.\n", argv[1]);
    return 1;
  }
  std::printf("esmrf.lx: %ld entries; %ld classes left out, %ld entries cut (report: %s)\n", kept, dropped, cut, argv[2]);
  return ok ? 0 : 1;
}
