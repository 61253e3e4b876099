// Build-time checks of a pair's text lexicons: a sense that does not read
// or a transfer sense that names no source sense stops the build with the
// file and line, before a session meets it.
#include "tools/lexc/lxcheck.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "base/term.h"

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
