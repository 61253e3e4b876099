// Compiles the Spanish morphology tables (data/es/morph/*.txt) into one C++
// source of static arrays, checking them on the way: a table that breaks a
// rule stops the build with a message naming the file and line.
// Usage: qxmorphc DATADIR OUTFILE
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using std::string;
using std::u32string;
using std::vector;

int g_errors = 0;

void fail(const string& file, int line, const string& msg) {
  std::fprintf(stderr, "*** qxmorphc: %s line %d: %s\n", file.c_str(), line, msg.c_str());
  ++g_errors;
}

u32string utf8(const string& s) {
  u32string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    char32_t cp = c;
    int n = 0;
    if (c >= 0xf0) cp = c & 7, n = 3;
    else if (c >= 0xe0) cp = c & 15, n = 2;
    else if (c >= 0xc0) cp = c & 31, n = 1;
    ++i;
    for (; n > 0 && i < s.size(); --n, ++i) cp = (cp << 6) | (s[i] & 0x3f);
    out.push_back(cp);
  }
  return out;
}

string narrow(const u32string& s) {  // UTF-8 again, for messages
  string o;
  for (char32_t c : s) {
    if (c < 0x80) o.push_back(char(c));
    else if (c < 0x800) o.push_back(char(0xc0 | (c >> 6))), o.push_back(char(0x80 | (c & 0x3f)));
    else o.push_back(char(0xe0 | (c >> 12))), o.push_back(char(0x80 | ((c >> 6) & 0x3f))), o.push_back(char(0x80 | (c & 0x3f)));
  }
  return o;
}

// A wide literal; characters outside ASCII as universal character names.
string lit(const u32string& s) {
  string o = "L\"";
  char buf[16];
  for (char32_t c : s) {
    if (c == '"' || c == '\\') o.push_back('\\'), o.push_back(char(c));
    else if (c >= 0x20 && c < 0x7f) o.push_back(char(c));
    else std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(c)), o += buf;
  }
  return o + "\"";
}

u32string rev(u32string s) { return u32string(s.rbegin(), s.rend()); }
bool ends_with(const u32string& s, const u32string& e) {
  return s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
}

struct Line {
  int no;
  vector<string> words;
  string raw;
};

vector<Line> read_lines(const string& path, bool& ok) {
  vector<Line> out;
  std::ifstream f(path);
  ok = bool(f);
  string s;
  for (int no = 1; std::getline(f, s); ++no) {
    if (!s.empty() && s.back() == '\r') s.pop_back();
    size_t h = s.find('#');
    string body = (h == 0) ? string() : s;
    std::istringstream in(body);
    Line l{no, {}, s};
    for (string w; in >> w;) l.words.push_back(w);
    if (!l.words.empty()) out.push_back(l);
  }
  return out;
}

// ---- Tables being built ----

struct Finst {
  vector<u32string> rows;
  std::map<u32string, int> index;
  int find(const u32string& e, const string& file, int line) {
    auto it = index.find(e);
    if (it != index.end()) return it->second;
    fail(file, line, "ending \"" + narrow(e) + "\" is not in finst.txt");
    return 0;
  }
};

struct NounRow { int end = 0; u32string repl; int cls = 0, second = 0; };
struct VerbRow { int end = 0; uint32_t bits = 0; int row = -1; int cls = 0; bool used = false; u32string text; };
// Verb codes: the ending codes 176-835 and stem codes 836-1371, then the
// further ending codes 1514-1813 past the other affixes' codes, for the
// classes whose forms the first block has no room for. verbs[] is indexed
// by code - 176 across the gap.
constexpr int kVerbRows = 1813 - 176 + 1;
bool ending_code(int c) { return (c >= 176 && c <= 835) || (c >= 1514 && c <= 1813); }
bool stem_code(int c) { return c >= 836 && c <= 1371; }
struct ClRow { int end, p, q; };
// shared_stems: the class reads by the stem codes of another class (a
// range of no codes of its own that names them with "last").
struct VClass {
  u32string inf;
  string gen;
  u32string model;
  int efirst = 0, elast = -1, sfirst = 0, slast = -1;
  bool shared_stems = false;
};
struct Change { u32string pat, repl; };
struct Borrow { int stem, end, inf; };

Finst finst;
NounRow nouns[141];
// The further noun and adjective endings, codes 1814 on: kMoreNoun plural
// codes, then as many singular ones (their constants in morph/estables.h).
constexpr int kMoreNoun = 40, kMoreNounFirst = 1814;
NounRow more_nouns[2 * kMoreNoun];
constexpr int kMorePrefixes = 40;
int ppart[20];
VerbRow verbs[kVerbRows];  // code - 176
vector<ClRow> clitics;
u32string clstr[32];
vector<u32string> derivs, prefixes;
VClass classes[108];
Change changes[26];
vector<Borrow> borrows;
std::map<int, u32string> vends;  // range start -> infinitive ending

// Inflection bits of a form name ("pr1", "i2s", "ger"); 0 when unknown.
uint32_t form_bits(const string& f) {
  static const std::map<string, uint32_t> imp = {{"i2s", 0x200000}, {"i3s", 0x400000}, {"i1p", 0x800000},
                                                 {"i2p", 0x1000000}, {"i3p", 0x2000000}, {"ger", 0x20}};
  if (auto it = imp.find(f); it != imp.end()) return it->second;
  static const std::map<string, uint32_t> tense = {{"pr", 0x200 | 0x20000},   {"pa", 0x400 | 0x20000},
                                                   {"im", 0x800 | 0x20000},   {"su", 0x200 | 0x40000},
                                                   {"is", 0x80000 | 0x40000}, {"se", 0x100000 | 0x40000},
                                                   {"fu", 0x1000 | 0x20000},  {"co", 0x8000 | 0x20000}};
  if (f.size() != 3 || f[2] < '1' || f[2] > '6') return 0;
  auto it = tense.find(f.substr(0, 2));
  if (it == tense.end()) return 0;
  int p = f[2] - '0';
  uint32_t person = (p == 1 || p == 4) ? 1 : (p == 2 || p == 5) ? 2 : 4;
  return it->second | person | (p <= 3 ? 0x8 : 0x10);
}

int conj_of(const u32string& inf) {
  if (ends_with(inf, U"ar")) return 1;
  if (ends_with(inf, U"er")) return 2;
  if (ends_with(inf, U"ir") || ends_with(inf, U"ír")) return 3;
  return 0;
}

int num(const string& s, const string& file, int line) {
  try {
    size_t n = 0;
    int v = std::stoi(s, &n);
    if (n == s.size()) return v;
  } catch (...) {
  }
  fail(file, line, "\"" + s + "\" is not a number");
  return -1;
}

u32string dash(const string& s) { return s == "-" ? u32string() : utf8(s); }

void load_finst(const string& dir) {
  bool ok;
  auto lines = read_lines(dir + "/finst.txt", ok);
  if (!ok) fail("finst.txt", 0, "cannot open");
  finst.rows.push_back(U"");
  finst.index[U""] = 0;
  for (auto& l : lines) {
    u32string e = utf8(l.words[0]);
    if (finst.index.count(e)) fail("finst.txt", l.no, "ending \"" + l.words[0] + "\" twice");
    finst.index[e] = int(finst.rows.size());
    finst.rows.push_back(e);
  }
}

void load_classes(const string& dir) {
  bool ok;
  auto lines = read_lines(dir + "/classes.txt", ok);
  if (!ok) fail("classes.txt", 0, "cannot open");
  int next = 0;
  for (auto& l : lines) {
    if (l.words.size() != 4) { fail("classes.txt", l.no, "expected: class infinitive generation model"); continue; }
    int c = num(l.words[0], "classes.txt", l.no);
    if (c != next) { fail("classes.txt", l.no, "classes must run 0 to 107 in order"); continue; }
    ++next;
    classes[c].inf = dash(l.words[1]);
    classes[c].gen = l.words[2] == "-" ? "" : l.words[2];
    classes[c].model = dash(l.words[3]);
    if (c > 0 && !conj_of(classes[c].inf)) fail("classes.txt", l.no, "infinitive must be ar, er, ir or ír");
  }
  if (next != 108) fail("classes.txt", 0, "must hold the classes 0 to 107");
}

void load_nouns(const string& dir) {
  bool ok;
  auto lines = read_lines(dir + "/nouns.txt", ok);
  if (!ok) fail("nouns.txt", 0, "cannot open");
  // Codes 0 to 139 in order, then further codes in increasing order: the
  // plural ones first, then the singular ones.
  int next = 0;
  const int more_last = kMoreNounFirst + 2 * kMoreNoun - 1;
  for (auto& l : lines) {
    if (l.words.size() != 5) { fail("nouns.txt", l.no, "expected: code ending replacement class second"); continue; }
    int c = num(l.words[0], "nouns.txt", l.no);
    NounRow row{finst.find(utf8(l.words[1]), "nouns.txt", l.no), dash(l.words[2]), num(l.words[3], "nouns.txt", l.no),
                num(l.words[4], "nouns.txt", l.no)};
    if (next < 140) {
      if (c != next) { fail("nouns.txt", l.no, "codes must run 0 to 139 in order"); continue; }
      nouns[c] = row;
      next = c + 1;
    } else if (c >= std::max(next, kMoreNounFirst) && c <= more_last) {
      if (row.end == 0) { fail("nouns.txt", l.no, "a further code needs an ending"); continue; }
      more_nouns[c - kMoreNounFirst] = row;
      next = c + 1;
    } else {
      fail("nouns.txt", l.no, "after 139, codes must rise from " + std::to_string(kMoreNounFirst) + " to " +
                                  std::to_string(more_last));
    }
  }
  if (next < 140) fail("nouns.txt", 0, "must hold the codes 0 to 139");
}

void load_affixes(const string& dir) {
  bool ok;
  const string F = "affixes.txt";
  auto lines = read_lines(dir + "/" + F, ok);
  if (!ok) fail(F, 0, "cannot open");
  int npp = 0;
  std::set<int> seen;
  for (auto& l : lines) {
    const string& k = l.words[0];
    if (k == "ppart") {
      for (size_t i = 1; i < l.words.size(); ++i)
        if (npp < 20) ppart[npp++] = finst.find(utf8(l.words[i]), F, l.no);
        else fail(F, l.no, "more than 20 gerund and participle endings");
    } else if (k == "clstr") {
      int r = l.words.size() > 1 ? num(l.words[1], F, l.no) : -1;
      size_t at = l.raw.find('(');
      if (r < 0 || r > 31 || at == string::npos || seen.count(r)) { fail(F, l.no, "bad pronoun description"); continue; }
      seen.insert(r);
      clstr[r] = utf8(l.raw.substr(at));
    } else if (k == "clitic") {
      if (l.words.size() != 3) { fail(F, l.no, "expected: clitic form first/second"); continue; }
      string pq = l.words[2];
      size_t slash = pq.find('/');
      int p = num(pq.substr(0, slash), F, l.no);
      int q = slash == string::npos ? -1 : num(pq.substr(slash + 1), F, l.no);
      if (p < 0 || p > 31 || q > 31) fail(F, l.no, "pronoun rows are 0 to 31");
      clitics.push_back({finst.find(utf8(l.words[1]), F, l.no), p, q});
    } else if (k == "deriv" || k == "prefix") {
      for (size_t i = 1; i < l.words.size(); ++i) {
        u32string w = utf8(l.words[i]);
        // A prefix after "mente" is a further one, with a code past the
        // first block's and no row in finst.
        bool further = k == "prefix" && derivs.size() >= 63;
        if (!further) finst.find(w, F, l.no), derivs.push_back(w);
        if (k == "prefix") prefixes.push_back(w);
      }
    } else {
      fail(F, l.no, "unknown line \"" + k + "\"");
    }
  }
  if (npp != 20) fail(F, 0, "needs 20 gerund and participle endings");
  if (clitics.size() != 76) fail(F, 0, "needs 76 enclitic rows");
  if (seen.size() != 32) fail(F, 0, "needs the pronoun descriptions 0 to 31");
  if (derivs.size() != 63) fail(F, 0, "needs 63 derivational endings");
  if (prefixes.size() < 44 || prefixes.size() > 44 + kMorePrefixes)
    fail(F, 0, "needs 44 prefixes before \"mente\" and at most " + std::to_string(kMorePrefixes) + " after it");
  for (size_t i = 0; i < prefixes.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (prefixes[i] == prefixes[j]) fail(F, 0, "prefix \"" + narrow(prefixes[i]) + "\" twice");
  if (derivs.size() == 63 && (derivs[18] != U"anti" || derivs[62] != U"mente"))
    fail(F, 0, "derivational endings: 18 suffixes, the 44 prefixes, then \"mente\"");
}

// ---- verbs.txt ----

struct VerbSet { vector<std::pair<u32string, uint32_t>> rows; };

struct VerbReader {
  const string F = "verbs.txt";
  std::map<string, VerbSet> sets;
  int code = -1, last = -1, cls = -1, row = -1, start = -1;
  string setname;

  void add_row(const u32string& text, uint32_t bits, int line) {
    if (!ending_code(code) && !stem_code(code)) {
      fail(F, line, "code " + std::to_string(code) + " outside 176-1371 and 1514-1813");
      ++code;
      return;
    }
    VerbRow& v = verbs[code - 176];
    if (v.used) fail(F, line, "code " + std::to_string(code) + " given twice");
    bool stem = stem_code(code);
    if (stem && row < 0) fail(F, line, "a stem code needs a \"change\" row");
    v = {finst.find(text, F, line), bits, stem ? row : -1, cls, true, text};
    ++code;
  }
  uint32_t forms(const Line& l, size_t from) {
    uint32_t b = 0;
    for (size_t i = from; i < l.words.size(); ++i) {
      uint32_t f = form_bits(l.words[i]);
      if (!f) fail(F, l.no, "unknown form name \"" + l.words[i] + "\"");
      b |= f;
    }
    if (l.words.size() <= from) fail(F, l.no, "an ending needs its form names");
    return b;
  }
  void use_set(const Line& l) {
    const string& w = l.words[0];
    size_t plus = w.find('+');
    u32string pfx = utf8(w.substr(0, plus));
    auto it = sets.find(w.substr(plus + 1));
    if (it == sets.end()) { fail(F, l.no, "unknown set \"" + w.substr(plus + 1) + "\""); return; }
    for (auto& [t, b] : it->second.rows) add_row(pfx + t, b, l.no);
  }
  void close_range(int line) {
    int first = start, end = code - 1;
    VClass& c = classes[cls];
    if (last < 0) last = end;
    else if (last < end) fail(F, line, "range runs past its \"last\" code");
    for (auto it = vends.upper_bound(first); it != vends.end() && it->first <= end; ++it)
      fail(F, line, "range " + std::to_string(first) + " runs into the range start " + std::to_string(it->first));
    bool stem = stem_code(first);
    if (end >= first && (stem != stem_code(end) || ending_code(first) != ending_code(end)))
      fail(F, line, "a range holds ending codes or stem codes of one block, not both");
    if (last > end && (stem != stem_code(last) || ending_code(first) != ending_code(last)))
      fail(F, line, "a range's \"last\" code lies outside its block");
    int& f = stem ? c.sfirst : c.efirst;
    int& e = stem ? c.slast : c.elast;
    if (e >= 0) fail(F, line, "class " + std::to_string(cls) + " has two such ranges");
    f = first, e = last;
    if (stem && end < first) c.shared_stems = true;
    auto v = vends.find(first);
    if (v == vends.end()) fail(F, line, "range start " + std::to_string(first) + " has no infinitive ending");
    else if (conj_of(v->second) != conj_of(c.inf)) fail(F, line, "the range's infinitive does not fit the class");
    cls = -1;
  }
  void line(const Line& l) {
    const string& k = l.words[0];
    if (!setname.empty()) {
      if (k == "end") setname.clear();
      else sets[setname].rows.push_back({utf8(k), forms(l, 1)});
      return;
    }
    if (cls >= 0) {
      if (k == "end") close_range(l.no);
      else if (k == "change" && l.words.size() == 2) {
        row = num(l.words[1], F, l.no);
        if (row < 0 || row > 25) fail(F, l.no, "stem-change rows are 0 to 25");
      } else if (k.find('+') != string::npos) use_set(l);
      else add_row(utf8(k), forms(l, 1), l.no);
      return;
    }
    if (k == "set" && l.words.size() == 2) setname = l.words[1];
    else if (k == "range" && (l.words.size() == 4 || l.words.size() == 6) && l.words[2] == "class") {
      start = code = num(l.words[1], F, l.no);
      cls = num(l.words[3], F, l.no);
      last = l.words.size() == 6 ? num(l.words[5], F, l.no) : -1;
      row = -1;
      if (cls < 1 || cls > 107) { fail(F, l.no, "classes are 1 to 107"); cls = -1; }
    } else if (k == "stemchange" && l.words.size() == 4) {
      int r = num(l.words[1], F, l.no);
      if (r >= 0 && r < 26) changes[r] = {dash(l.words[2]), dash(l.words[3])};
      else fail(F, l.no, "stem-change rows are 0 to 25");
    } else if (k == "vend" && l.words.size() >= 3) {
      for (size_t i = 2; i < l.words.size(); ++i) {
        int s = num(l.words[i], F, l.no);
        if (vends.count(s)) fail(F, l.no, "range start given twice");
        vends[s] = utf8(l.words[1]);
      }
    } else if (k == "borrow" && l.words.size() == 4) {
      borrows.push_back({num(l.words[1], F, l.no), num(l.words[2], F, l.no), num(l.words[3], F, l.no)});
    } else {
      fail(F, l.no, "unknown line \"" + l.raw + "\"");
    }
  }
};

void check_verbs() {
  const string F = "verbs.txt";
  for (auto& b : borrows) {
    if (!stem_code(b.stem) || !ending_code(b.end) || !vends.count(b.inf)) {
      fail(F, 0, "borrowed ending " + std::to_string(b.stem) + " out of its ranges");
      continue;
    }
    const VerbRow& s = verbs[b.stem - 176];
    const VerbRow& e = verbs[b.end - 176];
    if (!s.used || !e.used || !ends_with(e.text, s.text) || s.bits != e.bits)
      fail(F, 0, "borrowed ending " + std::to_string(b.end) + " does not stand for stem code " +
                     std::to_string(b.stem));
  }
  // Every code of a class's ranges belongs to that class (the -er range
  // reaches into the -ir one, whose codes the two conjugations share).
  for (int c = 1; c < 108; ++c) {
    const VClass& k = classes[c];
    for (int i = k.efirst; i <= k.elast; ++i)
      if (!verbs[i - 176].used) fail(F, 0, "class " + std::to_string(c) + " names the empty code " + std::to_string(i));
    for (int i = k.sfirst; i <= k.slast; ++i)
      if (!k.shared_stems && verbs[i - 176].cls != c)
        fail(F, 0, "stem code " + std::to_string(i) + " is not of class " + std::to_string(c));
      else if (!verbs[i - 176].used)
        fail(F, 0, "class " + std::to_string(c) + " names the empty stem code " + std::to_string(i));
  }
}

// ---- Output ----

void write(const string& out) {
  std::ofstream o(out);
  o << "// Generated by qxmorphc from data/es/morph/*.txt; do not edit.\n"
       "#include \"morph/estables.h\"\n\nnamespace qx::es {\n\n";
  o << "const FinstRow finst[" << finst.rows.size() << "] = {\n";
  for (auto& r : finst.rows) o << "  {" << lit(rev(r)) << ", " << r.size() << "},\n";
  o << "};\nconst int kFinstRows = " << finst.rows.size() << ";\n\n";

  o << "const NounEnd noun_adj_ends[141] = {\n";
  for (int i = 0; i < 140; ++i)
    o << "  {" << nouns[i].end << ", " << lit(rev(nouns[i].repl)) << ", " << nouns[i].repl.size() << ", "
      << nouns[i].cls << ", " << nouns[i].second << "},\n";
  o << "  {0, L\"\", 0, 0, 0},\n};\n\n";
  // The compiler's block sizes are the engine's.
  o << "static_assert(kMoreNounRows == " << kMoreNoun << " && kMorePrefixRows == " << kMorePrefixes << ");\n";
  o << "const NounEnd more_noun_ends[2 * kMoreNounRows] = {\n";
  for (auto& r : more_nouns)
    o << "  {" << r.end << ", " << lit(rev(r.repl)) << ", " << r.repl.size() << ", " << r.cls << ", " << r.second << "},\n";
  o << "};\n\n";

  o << "const int ppart_ends[20] = {";
  for (int i = 0; i < 20; ++i) o << ppart[i] << (i < 19 ? ", " : "};\n\n");

  o << "const VerbEnd verb_ends[kVerbEndRows] = {\n";
  for (int i = 0; i < kVerbRows; ++i) o << "  {" << verbs[i].end << ", 0x" << std::hex << verbs[i].bits << std::dec << "},  // " << i + 176 << "\n";
  o << "  {0, 0},\n};\n\n";

  o << "const ClEnd cl_ends[76] = {\n";
  for (auto& c : clitics) o << "  {" << c.end << ", " << c.p << ", " << c.q << "},\n";
  o << "};\n\nconst wchar_t* const cl_str[32] = {\n";
  for (auto& s : clstr) o << "  " << lit(s) << ",\n";
  o << "};\n\nconst int deriv_ends[63] = {";
  for (size_t i = 0; i < derivs.size(); ++i) o << finst.index[derivs[i]] << (i + 1 < derivs.size() ? ", " : "};\n\n");
  o << "const wchar_t* const prefixes[] = {\n";
  for (auto& p : prefixes) o << "  " << lit(p) << ",\n";
  o << "};\nconst int kPrefixCount = " << prefixes.size() << ";\n\n";

  o << "const int base_vclass[108] = {";
  for (int c = 0; c < 108; ++c) o << conj_of(classes[c].inf) << (c < 107 ? ", " : "};\n");
  o << "const CodeRange vcode_idx[108] = {";
  for (int c = 0; c < 108; ++c) o << "{" << classes[c].efirst << ", " << classes[c].elast << "}" << (c < 107 ? ", " : "};\n");
  o << "const CodeRange vstem_idx[108] = {";
  for (int c = 0; c < 108; ++c) o << "{" << classes[c].sfirst << ", " << classes[c].slast << "}" << (c < 107 ? ", " : "};\n");
  o << "const StemvCode stemv_code[537] = {\n";
  for (int i = 836; i <= 1371; ++i) o << "  {" << verbs[i - 176].row << ", " << (verbs[i - 176].row >= 0 ? verbs[i - 176].cls : 0) << "},\n";
  o << "  {-1, -1},\n};\n";
  o << "const StemvChange stemv_change[26] = {\n";
  for (auto& c : changes) o << "  {" << lit(rev(c.repl)) << ", " << c.repl.size() << ", " << c.pat.size() << ", " << lit(rev(c.pat)) << "},\n";
  o << "};\nconst StemNEnd stem_n_end[" << borrows.size() + 1 << "] = {\n";
  for (auto& b : borrows) o << "  {" << b.stem << ", " << b.end << ", " << b.inf << "},\n";
  o << "  {-1, -1, -1},\n};\n";
  o << "const VendRow vend_starts[" << vends.size() + 1 << "] = {\n";
  for (auto& [s, e] : vends) o << "  {" << s << ", " << lit(rev(e)) << "},\n";
  o << "  {-1, nullptr},\n};\n\n";

  o << "const VerbClass verb_classes[108] = {\n";
  for (int c = 0; c < 108; ++c)
    o << "  {" << conj_of(classes[c].inf) << ", " << lit(classes[c].inf) << ", \"" << classes[c].gen << "\", "
      << lit(classes[c].model) << "},\n";
  o << "};\n\n}  // namespace qx::es\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: qxmorphc DATADIR OUTFILE\n");
    return 2;
  }
  string dir = argv[1];
  load_finst(dir);
  load_classes(dir);
  load_nouns(dir);
  load_affixes(dir);
  {
    bool ok;
    auto lines = read_lines(dir + "/verbs.txt", ok);
    if (!ok) fail("verbs.txt", 0, "cannot open");
    VerbReader r;
    for (auto& l : lines) r.line(l);
    if (r.cls >= 0 || !r.setname.empty()) fail("verbs.txt", 0, "a range or set has no \"end\"");
  }
  check_verbs();
  if (g_errors) return 1;
  write(argv[2]);
  return 0;
}
