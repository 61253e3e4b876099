// Build-time checks of a pair's text lexicons: a sense that does not read
// or a transfer sense that names no source sense stops the build with the
// file and line, before a session meets it.
#include "tools/lexc/lxcheck.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "base/term.h"
#ifdef QX_SRC_EN
#include "gen_es/sentry.h"
#endif

namespace qx {

namespace {

struct Entry {
  int line;
  std::wstring key;
  std::vector<std::wstring> parts;
};

std::wstring trim(const std::wstring& s) {
  size_t a = s.find_first_not_of(L" \t\r"), b = s.find_last_not_of(L" \t\r");
  return a == std::wstring::npos ? L"" : s.substr(a, b - a + 1);
}

// The entries of a text lexicon as the loader cuts them: comments from
// "%%" or "/*", continuation lines that begin with white space.
std::vector<Entry> read_entries(const std::string& file) {
  std::ifstream f(file, std::ios::binary);
  std::vector<Entry> out;
  std::string raw;
  std::wstring text;
  int start = 0;
  auto flush = [&]() {
    if (text.empty()) return;
    Entry e{start, L"", {}};
    size_t lt = text.find(L'<');
    e.key = trim(text.substr(0, lt));
    while (lt != std::wstring::npos) {
      size_t next = text.find(L'<', lt + 1);
      e.parts.push_back(trim(text.substr(lt + 1, next == std::wstring::npos ? next : next - lt - 1)));
      lt = next;
    }
    out.push_back(e);
    text.clear();
  };
  for (int n = 1; std::getline(f, raw); ++n) {
    std::wstring l;
    for (unsigned char c : raw) l.push_back(c);  // ISO-8859-1
    size_t c = std::min(l.find(L"%%"), l.find(L"/*"));
    if (c != std::wstring::npos) l.resize(c);
    if (trim(l).empty()) continue;
    if (l[0] == L' ' || l[0] == L'\t') {
      text += L" " + trim(l);
      continue;
    }
    flush();
    text = l;
    start = n;
  }
  flush();
  return out;
}

std::string narrow(const std::wstring& w) {
  std::string s;
  for (wchar_t c : w) s.push_back(static_cast<char>(c & 0xff));
  return s;
}

// Every term of the text; false when one does not read.
bool read_terms(sgh* g, const std::wstring& text, std::vector<term*>* out) {
  clear_storage(g);
  cst p = text.c_str();
  for (;;) {
    while (*p == L' ' || *p == L'\t') ++p;
    if (!*p) return true;
    term* t = nullptr;
    if (!St_to_term(g, PR(g), SR(g), &p, &t)) return false;
    out->push_back(t);
  }
}

std::wstring text_of(sgh* g, const term* t) { return t ? std::wstring(Term_st(g, SR(g), t)) : L""; }

// The sense name of a sense, or empty.
std::wstring sense_name(sgh* g, const term* sense) {
  for (const term* l = sense; ispair(l); l = cdr(l))
    if (ispair(car(l)) && !ispair(car(car(l))) && text_of(g, car(car(l))) == L"sn") return text_of(g, cadr(car(l)));
  return L"";
}

// Whether the file is the pair's lexicon of that letter: the pair is the
// name of its folder ("data/esen/esens.lx").
bool pairfile(const std::string& f, char letter) {
  size_t slash = f.rfind('/');
  if (slash == std::string::npos || slash == 0) return false;
  size_t up = f.rfind('/', slash - 1);
  std::string dir = f.substr(up == std::string::npos ? 0 : up + 1, slash - (up == std::string::npos ? 0 : up + 1));
  return f.substr(slash + 1) == dir + letter + ".lx";
}

int fault(const std::string& file, int line, const std::string& what, const std::wstring& part) {
  std::fprintf(stderr, "*** qxlexc: %s line %d: %s: %s\n", file.c_str(), line, what.c_str(), narrow(part).c_str());
  return 0;
}

// Reads the source lexicon; its sense names by key.
int check_source(sgh* g, const std::string& file, std::map<std::wstring, std::set<std::wstring>>* senses) {
  int ok = 1;
  for (const Entry& e : read_entries(file))
    for (const std::wstring& p : e.parts) {
      std::vector<term*> t;
      if (!read_terms(g, L"(" + p + L")", &t) || t.size() != 1) {
        ok = fault(file, e.line, "the sense does not read", p);
        continue;
      }
      std::wstring sn = sense_name(g, t[0]);
      if (!sn.empty()) (*senses)[e.key].insert(sn);  // a multiword sense too: its head is the key
    }
  return ok;
}

// An unconditional part is its sense, its target and the target's feature
// terms; a bare word after the target would be dropped unread
// ("too much" gives "too").
bool loose_words(sgh* g, const std::vector<term*>& t) {
  for (const term* x : t)
    if (!ispair(x) && (text_of(g, x) == L"if" || text_of(g, x) == L"else")) return false;
  for (size_t i = 2; i < t.size(); ++i)
    if (!ispair(t[i])) return true;
  return false;
}

int check_transfer(sgh* g, const std::string& file, const std::map<std::wstring, std::set<std::wstring>>& senses) {
  int ok = 1;
  for (const Entry& e : read_entries(file))
    for (const std::wstring& p : e.parts) {
      std::vector<term*> t;
      // A part is a sense and its target; a source lexicon without sense
      // names pairs bare targets with its words.
      if (!read_terms(g, p, &t) || t.size() < (senses.empty() ? 1u : 2u)) {
        ok = fault(file, e.line, "the transfer part does not read", p);
        continue;
      }
      if (loose_words(g, t)) {
        ok = fault(file, e.line, "a target of several words is written in parentheses", p);
        continue;
      }
      if (senses.empty()) continue;
      auto it = senses.find(e.key);
      if (it == senses.end() || !it->second.count(text_of(g, t[0])))
        ok = fault(file, e.line, "no source sense of that name", p);
    }
  return ok;
}

}  // namespace

int checkpair(sgh* g, int nfiles, char** files) {
  std::string src, tra;
  for (int i = 0; i < nfiles; ++i) {
    std::string f = files[i];
    if (pairfile(f, 's')) src = f;
    if (pairfile(f, 't')) tra = f;
  }
  std::map<std::wstring, std::set<std::wstring>> senses;
  int ok = src.empty() || check_source(g, src, &senses);
  if (!tra.empty() && !check_transfer(g, tra, senses)) ok = 0;
  return ok;
}

}  // namespace qx

#ifdef QX_SRC_EN
namespace qx {

namespace {

using ClassTable = std::map<std::string, std::vector<int>>;

bool listhead(sgh* g, const term* t, const wchar_t* name) {
  return ispair(t) && !ispair(car(t)) && text_of(g, car(t)) == name;
}

// The part of speech of each named sense of the source lexicon: its first
// atom, or the first atom of a multiword head.
void sense_pos(sgh* g, const std::string& file, std::map<std::wstring, std::wstring>* pos) {
  for (const Entry& e : read_entries(file))
    for (const std::wstring& p : e.parts) {
      std::vector<term*> t;
      if (!read_terms(g, L"(" + p + L")", &t) || t.size() != 1 || !ispair(t[0])) continue;
      const term* h = car(t[0]);
      if (ispair(h)) h = car(h);
      std::wstring sn = sense_name(g, t[0]);
      if (!sn.empty() && !ispair(h)) (*pos)[sn] = text_of(g, h);
    }
}

// Spanish lemma -> classes: the mor_code classes of the Spanish lexicon (a
// verb under its infinitive) and the function words' classes.
bool read_classes(const char* eslex, const char* funcwords, ClassTable* t) {
  std::ifstream probe(eslex);
  if (!probe) return false;
  for (const Entry& e : read_entries(eslex))
    for (const std::wstring& p : e.parts) {
      size_t at = p.find(L"(mor_code ");
      if (at == std::wstring::npos || p.empty() || p[0] == L'(') continue;
      int cls = std::wcstol(p.c_str() + at + 10, nullptr, 10);
      if (cls > 0) (*t)[narrow(e.key)].push_back(cls);
    }
  std::ifstream f(funcwords, std::ios::binary);
  if (!f) return false;
  std::string line;
  while (std::getline(f, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::string lemma, lat;
    int cls = 0;
    std::istringstream ss(line);
    if (!(ss >> lemma >> cls)) continue;
    for (size_t i = 0; i < lemma.size(); ++i) {  // UTF-8 to ISO-8859-1
      unsigned char c = lemma[i];
      if (c >= 0xC0 && c < 0xE0 && i + 1 < lemma.size()) {
        lat.push_back(static_cast<char>(((c & 0x1F) << 6) | (lemma[++i] & 0x3F)));
      } else {
        lat.push_back(static_cast<char>(c));
      }
    }
    (*t)[lat].push_back(cls);
  }
  return true;
}

// Whether the class makes a form of the lemma for the part of speech
// (n noun, j adjective, v verb).
bool class_inflects(char pos, int cls, const std::string& lemma) {
  using namespace sgen;
  if (pos == 'v') {
    const char* end = verb_class_ending(cls);
    return end && lemma.size() >= 2 && lemma.compare(lemma.size() - 2, 2, end) == 0;
  }
  if (pos == 'n' && cls == 901) return true;  // the lemma is every form
  bool noun = cls >= 901 && cls <= 967, adj = cls >= 501 && cls <= 551, det = cls >= 451 && cls <= 471;
  if (!(pos == 'n' ? noun : adj || det)) return false;
  return class_makes_form(cls, lemma.c_str());
}

bool irregular(char pos, const std::string& lemma) {
  using namespace sgen;
  entry src{}, r{};
  set_text(src.lemma, lemma.c_str());
  src.pos = pos;
  src.gender = 'm';
  src.number = 's';
  src.cas = 'n';
  src.person = '3';
  return gen_irregular(&r, &src);
}

bool inflectable(char pos, const std::string& w, int paradigm, const ClassTable& t) {
  if (paradigm) return class_inflects(pos, paradigm, w);
  if (irregular(pos, w)) return true;
  auto it = t.find(w);
  if (it == t.end()) return false;
  for (int c : it->second)
    if (class_inflects(pos, c, w)) return true;
  return false;
}

// The word of a target term that the generator inflects, or "" when the
// term is left as it stands: (ui X), (num X), (dt X), words joined by "_",
// a multiword text, the 0 of a deleted word.
std::string inflected_word(sgh* g, const term* t) {
  if (ispair(t)) {
    if (listhead(g, t, L"ui") || listhead(g, t, L"num") || listhead(g, t, L"dt")) return "";
    if (listhead(g, t, L"aj")) return inflected_word(g, cadr(t));
    for (const term* l = t; ispair(l); l = cdr(l))
      if (!ispair(car(l)) && (text_of(g, car(l)) == L"_" || text_of(g, car(l)) == L"_+")) return "";
    return inflected_word(g, car(t));  // (word gender), (head // rest)
  }
  std::string w = narrow(text_of(g, t));
  if (w.empty() || w == "0" || w.find(' ') != std::string::npos) return "";
  return w;
}

}  // namespace

int checkinflect(sgh* g, int nfiles, char** files, const char* eslexicon, const char* funcwords) {
  std::string src, tra;
  for (int i = 0; i < nfiles; ++i) {
    std::string f = files[i];
    if (pairfile(f, 's')) src = f;
    if (pairfile(f, 't')) tra = f;
  }
  if (src.empty() || tra.empty()) return 1;
  ClassTable classes;
  if (!read_classes(eslexicon, funcwords, &classes)) {
    std::fprintf(stderr, "*** qxlexc: Cannot read the Spanish lexicon %s or %s.\n", eslexicon, funcwords);
    return 0;
  }
  std::map<std::wstring, std::wstring> pos;
  sense_pos(g, src, &pos);
  int ok = 1;
  for (const Entry& e : read_entries(tra))
    for (const std::wstring& p : e.parts) {
      std::vector<term*> t;
      if (!read_terms(g, p, &t) || t.size() < 2) continue;  // reported by checkpair
      auto ps = pos.find(text_of(g, t[0]));
      if (ps == pos.end()) continue;
      char letter = ps->second == L"n" ? 'n' : ps->second == L"adj" ? 'j' : ps->second == L"v" ? 'v' : 0;
      if (!letter) continue;
      // Each group: [if COND] TARGET ITEM ..., the items up to the next
      // if or else; a (Paradigm N) item gives the class.
      for (size_t i = 1; i < t.size();) {
        std::wstring k = ispair(t[i]) ? L"" : text_of(g, t[i]);
        if (k == L"if") {
          i += 2;
          continue;
        }
        if (k == L"else") {
          ++i;
          continue;
        }
        const term* target = t[i++];
        int paradigm = 0;
        for (; i < t.size(); ++i) {
          std::wstring kk = ispair(t[i]) ? L"" : text_of(g, t[i]);
          if (kk == L"if" || kk == L"else") break;
          if (listhead(g, t[i], L"Paradigm") && isint(cadr(t[i]))) paradigm = term_int(cadr(t[i]));
        }
        std::string w = inflected_word(g, target);
        if (!w.empty() && !inflectable(letter, w, paradigm, classes))
          ok = fault(tra, e.line, "the generator cannot inflect the Spanish word", std::wstring(w.begin(), w.end()) + L" (" + p + L")");
      }
    }
  return ok;
}

}  // namespace qx
#endif
