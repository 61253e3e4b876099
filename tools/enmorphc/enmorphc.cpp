// Compiles the English inflection tables (data/en/*.txt) into one C++
// source of static arrays, checking them on the way: a row with the wrong
// number of words, a key given twice or out of order, or a word that is not
// plain letters stops the build with a message naming the file and line.
// Usage: qxenmorphc DATADIR OUTFILE
#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using std::string;
using std::vector;

int g_errors = 0;

void fail(const string& file, int line, const string& msg) {
  std::fprintf(stderr, "*** qxenmorphc: %s line %d: %s\n", file.c_str(), line, msg.c_str());
  ++g_errors;
}

struct Row {
  int line;
  vector<string> w;
};

// One table: its C++ name, its columns, whether the binary search needs it
// sorted, and (for one-column lists) whether a line may hold several words.
struct Table {
  string name;
  int cols;
  bool sorted;
  bool keyed;  // the first column holds a reading key such as "lie1"
  vector<Row> rows;
};

// Letters (any case, and every byte of a UTF-8 sequence) and inner hyphens.
bool plain_word(const string& s, bool keyed) {
  if (s.empty() || s.front() == '-' || s.back() == '-') return false;
  for (unsigned char c : s)
    if (!(std::isalpha(c) || c == '-' || c >= 0x80 || (keyed && std::isdigit(c)))) return false;
  return true;
}

vector<Row> read_rows(const string& path, const string& file, std::map<string, vector<Row>>* sections) {
  vector<Row> out;
  std::ifstream f(path);
  if (!f) fail(file, 0, "cannot open");
  string s, section;
  for (int no = 1; std::getline(f, s); ++no) {
    if (!s.empty() && s.back() == '\r') s.pop_back();
    if (s.empty() || s[0] == '#') continue;
    if (s[0] == '[') {
      size_t e = s.find(']');
      if (!sections || e == string::npos) { fail(file, no, "unexpected section line"); continue; }
      section = s.substr(1, e - 1);
      if (sections->count(section)) fail(file, no, "section [" + section + "] given twice");
      (*sections)[section];
      continue;
    }
    std::istringstream in(s);
    Row r{no, {}};
    for (string w; in >> w;) r.w.push_back(w);
    if (r.w.empty()) continue;
    if (!sections) out.push_back(r);
    else if (section.empty()) fail(file, no, "a row before the first section");
    else (*sections)[section].push_back(r);
  }
  return out;
}

void check(Table& t, const string& file) {
  std::set<string> keys;
  string last;
  vector<Row> rows;
  for (auto& r : t.rows) {
    if (t.cols == 1) {  // a list: every word of the line is a row
      for (auto& w : r.w) rows.push_back({r.line, {w}});
      continue;
    }
    if (int(r.w.size()) != t.cols) {
      fail(file, r.line, "[" + t.name + "] rows have " + std::to_string(t.cols) + " words");
      continue;
    }
    rows.push_back(r);
  }
  for (auto& r : rows) {
    for (size_t i = 0; i < r.w.size(); ++i)
      if (!plain_word(r.w[i], t.keyed && i == 0)) fail(file, r.line, "\"" + r.w[i] + "\" is not a plain word");
    const string& k = r.w[0];
    if (!keys.insert(k).second) fail(file, r.line, "\"" + k + "\" given twice");
    if (t.sorted && !last.empty() && k < last) fail(file, r.line, "\"" + k + "\" is out of order (after \"" + last + "\")");
    last = k;
  }
  if (rows.empty()) fail(file, 0, "table [" + t.name + "] is empty");
  t.rows = rows;
}

void emit(std::ostream& o, const Table& t, const string& cname) {
  if (t.cols == 1) o << "const wchar_t* const " << cname << "[] = {\n";
  else o << "const wchar_t* const " << cname << "[][" << t.cols << "] = {\n";
  for (auto& r : t.rows) {
    o << (t.cols == 1 ? "  " : "  {");
    for (size_t i = 0; i < r.w.size(); ++i) o << (i ? ", " : "") << "L\"" << r.w[i] << "\"";
    o << (t.cols == 1 ? ",\n" : "},\n");
  }
  o << (t.cols == 1 ? "  L\"\",\n" : "  {L\"\"},\n") << "};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: qxenmorphc DATADIR OUTFILE\n", stderr);
    return 2;
  }
  string dir = argv[1];
  Table plurals{"plurals", 2, true, false, read_rows(dir + "/plurals.txt", "plurals.txt", nullptr)};
  Table verbs{"irregverbs", 3, true, false, read_rows(dir + "/irregverbs.txt", "irregverbs.txt", nullptr)};
  check(plurals, "plurals.txt");
  check(verbs, "irregverbs.txt");

  // words.txt: section name -> C++ name, columns, sorted, keyed.
  struct Sec { const char* sec; const char* cname; int cols; bool sorted, keyed; };
  static const Sec kSecs[] = {
      {"british-verbs", "british_verbs", 3, true, false},  {"five-form", "five_form_verbs", 5, false, false},
      {"homographs", "homograph_verbs", 6, false, true},   {"modals", "modal_verbs", 2, false, false},
      {"adj-compare", "adj_compare", 3, false, false},     {"adv-compare", "adv_compare", 3, false, false},
      {"adj-er", "adj_er", 1, false, false},               {"adv-er", "adv_er", 1, false, false},
      {"double", "double_words", 1, false, false},         {"nodouble", "nodouble_words", 1, false, false},
      {"british", "british_spellings", 2, false, false},   {"ize-exceptions", "ize_exceptions", 1, false, false},
      {"izability-exceptions", "izability_exceptions", 1, false, false},
      {"izable-exceptions", "izable_exceptions", 1, false, false},
      {"an-h", "an_h_words", 1, false, false}};
  std::map<string, vector<Row>> sections;
  read_rows(dir + "/words.txt", "words.txt", &sections);
  vector<std::pair<Table, string>> words;
  for (auto& s : kSecs) {
    auto it = sections.find(s.sec);
    if (it == sections.end()) {
      fail("words.txt", 0, string("section [") + s.sec + "] is missing");
      continue;
    }
    Table t{s.sec, s.cols, s.sorted, s.keyed, it->second};
    check(t, "words.txt");
    words.push_back({t, s.cname});
    sections.erase(it);
  }
  for (auto& [name, rows] : sections) fail("words.txt", rows.empty() ? 0 : rows[0].line, "unknown section [" + name + "]");
  if (g_errors) return 1;

  std::ofstream o(argv[2]);
  o << "// Generated by qxenmorphc from data/en/*.txt; do not edit.\n"
       "#include \"morph/entables.h\"\n\nnamespace qx::en {\n\n";
  emit(o, plurals, "irregular_plurals");
  emit(o, verbs, "irregular_verbs");
  for (auto& [t, cname] : words) emit(o, t, cname);
  o << "}  // namespace qx::en\n";
  o.close();
  if (!o) {
    std::fprintf(stderr, "*** qxenmorphc: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
