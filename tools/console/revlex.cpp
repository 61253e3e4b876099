// Lexicon tests by translation: every key of the main lexicon translated,
// and the values of a lexicon file translated back and set beside their
// keys, with a file of the ones that do not come back as the key.
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#include "base/files.h"
#include "base/langcode.h"
#include "base/latin1.h"
#include "base/output.h"
#include "base/storage.h"
#include "base/wstr.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"
#include "session/drivers.h"
#include "tools/console/console.h"

namespace qx {

namespace {

// The main lexicon's name is the session's language pair plus ".lx". The match is on the exact
// text, so the same file reached through a directory path is not recognised. A null name never
// matches.
bool main_lexicon_name(sgh* g, cst name) {
  std::wstring m = std::wstring(langpair(g)) + L".lx";
  return name && m == name;
}

// The translation of text up to its first line end; empty when none.
std::wstring translate(sgh* g, const std::wstring& text) {
  wchar_t* r = nullptr;
  long n = 0;
  // The length is passed in bytes, not characters: the character count times sizeof(wchar_t).
  sgdo_st(g, 0, text.c_str(), static_cast<long>(text.size() * sizeof(wchar_t)), &r, &n);
  // The result is copied into a string of its own, which lets callers run clear_storage straight
  // after and still use it.
  std::wstring s = r ? r : L"";
  size_t nl = s.find_first_of(L"\r\n");
  if (nl != std::wstring::npos) s.erase(nl);
  return s;
}

// True when num stands as a whole part of the key, bounded by spaces, hyphens or the key's ends.
// "num-x" and "a num" match, while "number" and a bare "num" do not.
bool isnumword(const std::wstring& k) {
  for (const wchar_t* p : {L" num ", L" num-", L"-num ", L"-num-"})
    if (k.find(p) != std::wstring::npos) return true;
  if (k.compare(0, 4, L"num ") == 0 || k.compare(0, 4, L"num-") == 0) return true;
  return k.size() >= 4 && (k.compare(k.size() - 4, 4, L" num") == 0 || k.compare(k.size() - 4, 4, L"-num") == 0);
}

bool lower_first(wchar_t c) { return qx_iswlower(c); }
bool upper_first(wchar_t c) { return qx_iswupper(c); }

// Each byte becomes one character of the same value, and carriage returns are dropped. An empty
// line still answers true, as does a last line with no newline; only end of file with nothing read
// answers false.
bool read_line(FILE* f, std::wstring* line) {
  line->clear();
  int c;
  bool any = false;
  while ((c = std::fgetc(f)) != EOF) {
    any = true;
    if (c == '\n') break;
    if (c != '\r') line->push_back(static_cast<unsigned char>(c));
  }
  return any;
}

}  // namespace

int srevlex(sgh* g, cst out) {
  LexSession* ls = lexsession(g);
  if (!ls || !ls->mlexes || !ls->mlexes->p) return std::fputs("*** srevlex: Lexicons not loaded yet.\n", stderr), 0;
  // Checked before the open below, since mode "wb" would empty the lexicon file.
  if (main_lexicon_name(g, out)) return std::fputs("No argument of srevlex should be the main lexicon", stderr), 0;
  FILE* f = nullptr;
  if (!msgopen(g, out, "wb", &f, "srevlex")) return 0;
  auto* lex = static_cast<lexicon*>(ls->mlexes->p);
  for (int i = 0; i < lex->count; ++i) {
    std::wstring key = lex->keys[i];
    if (isnumword(key) || key.find(L"(st ") != std::wstring::npos) continue;
    std::wstring r = translate(g, key);
    clear_storage(g);
    if (r.empty()) continue;
    // Only the first letter is lowered, and only for a key that starts in lower case: key "house"
    // with "Haus" gives "house<haus".
    if (lower_first(key[0])) r[0] = static_cast<wchar_t>(qx_towlower(r[0]));
    fputststr((key + L"<" + r + L"\n").c_str(), f);
  }
  std::fclose(f);
  return 1;
}

int trevlex(sgh* g, cst in, cst out, cst diff) {
  if (main_lexicon_name(g, in) || main_lexicon_name(g, out) || main_lexicon_name(g, diff)) return 0;
  FILE *fi = nullptr, *fo = nullptr, *fd = nullptr;
  // The input is opened first, so a missing one returns before either output is truncated. Each
  // later failure closes what is already open.
  if (!msgopen(g, in, "rb", &fi, "trevlex")) return 0;
  if (!msgopen(g, out, "wb", &fo, "trevlex")) return std::fclose(fi), 0;
  if (!msgopen(g, diff, "wb", &fd, "trevlex")) return std::fclose(fi), std::fclose(fo), 0;
  std::wstring line;
  while (read_line(fi, &line)) {
    // The first "<" splits the line, so any further ones stay in the value. Lines without one are
    // skipped.
    size_t lt = line.find(L'<');
    if (lt == std::wstring::npos) continue;
    std::wstring key = line.substr(0, lt), value = line.substr(lt + 1);
    if (value.find(L'\'') != std::wstring::npos) continue;
    bool vclass = false;
    for (const wchar_t* v : {L"v1", L"v2", L"v3", L"v4", L"v5"}) vclass = vclass || value.find(v) != std::wstring::npos;
    if (vclass) continue;
    std::wstring r = translate(g, value);
    clear_storage(g);
    if (r.empty()) continue;
    // Unlike srevlex, this lowers the first letter for every key that does not begin in upper
    // case, including empty keys and those starting with a digit.
    if (key.empty() || !upper_first(key[0])) r[0] = static_cast<wchar_t>(qx_towlower(r[0]));
    std::wstring l = key + L"<" + value + L"<" + r + L"\n";
    fputststr(l.c_str(), fo);
    // The comparison is exact, so a difference in case after the first letter also sends the line
    // to the diff file. Every line there is in the full output too.
    if (r != key) fputststr(l.c_str(), fd);
  }
  std::fclose(fi);
  std::fclose(fo);
  std::fclose(fd);
  return 1;
}

}  // namespace qx
