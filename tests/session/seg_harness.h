// Test harness for the text input: a bare session, a string run and a file
// run over the segmenter, and a token dump in the token printer's layout.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <string>
#include <vector>

#include "base/list.h"
#include "base/region.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"
#include "session/segment.h"
#include "session/textin.h"
#include "session/token.h"
#include "session/tokenize.h"
#ifndef QX_SRC_ES
#include "grammar_en/engram.h"
#endif

namespace qxtest {

using namespace qx;

struct Session {
  sgh* g = nullptr;
  FILE* out = nullptr;
  Session() {
    g = getsgh();
    tallocate_storage(g);
    pallocate_storage(g);
    init_stoks(g);
#ifndef QX_SRC_ES
    init_specwords(g);  // as session start registers the English grammar's
#endif
    out = std::tmpfile();
    g->out = out;
    known_words();
  }
  // The words the segmenter's tests expect the morphology to know, as the
  // session's main lexicon.
  lexicon* words = nullptr;
  list* wordlist = nullptr;
  void known_words() {
    static const wchar_t* const kWords[] = {L"a",     L"al",  L"casa",   L"con",  L"conmigo", L"contigo", L"de",
                                            L"del",   L"e-mail", L"el",  L"en",   L"es",      L"gato",    L"la",
                                            L"las",   L"los", L"Madrid", L"niño", L"pero",    L"perro",   L"que",
                                            L"un",    L"una", L"y",      L"the",  L"dog",     L"house",   L"is"};
    if (!mkzerolex(g, L"segwords", 64, &words)) return;
    for (const wchar_t* w : kWords) addentry(g, w, L"n", words, 0);
    lexsort(g, words);
    wordlist = newlist(nullptr, words, nullptr);
    if (LexSession* ls = lexsession(g)) ls->mlexes = wordlist;
  }
  ~Session() {
    if (LexSession* ls = wordlist ? lexsession(g) : nullptr) ls->mlexes = nullptr;
    if (words) freelex(words);
    std::free(wordlist);
    end_lexsession(g);
    tokst_free(g);
    textin_free(g);
    g->out = stdout;  // the tmpfile is ours
    if (out) std::fclose(out);
    if (g->in && g->in != stdin) std::fclose(g->in);
    g->in = stdin;
    sghfree(g);
  }
  // Sets an SG flag by name; false for an unknown name.
  bool flag(const std::string& name, int v) {
    for (int i = 0; i < kSgFlags; ++i)
      if (name == sgflagdefs[i].name) return g->flags[i] = v, true;
    return false;
  }
  // Everything written to the session output since the last call.
  std::string echoed() {
    std::fflush(out);
    long n = std::ftell(out);
    if (n == 0) return {};
    std::string s(static_cast<size_t>(n), '\0');
    std::rewind(out);
    if (n > 0 && std::fread(s.data(), 1, static_cast<size_t>(n), out) != static_cast<size_t>(n)) s.clear();
    std::rewind(out);
    if (n > 0 && ftruncate(fileno(out), 0) != 0) s.clear();
    return s;
  }
};

// UTF-8 with the control characters escaped, so dumps stay one line each.
inline std::string utf8(const wchar_t* s) {
  std::string o;
  for (; s && *s; ++s) {
    unsigned c = static_cast<unsigned>(*s);
    if (c == '\n') o += "\\n";
    else if (c == '\t') o += "\\t";
    else if (c == '\\') o += "\\\\";
    else if (c == '"') o += "\\\"";
    else if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
      char b[8];
      std::snprintf(b, sizeof b, "\\x%02X", c);
      o += b;
    } else if (c < 0x80) o += static_cast<char>(c);
    else if (c < 0x800) o += static_cast<char>(0xC0 | (c >> 6)), o += static_cast<char>(0x80 | (c & 0x3F));
    else {
      o += static_cast<char>(0xE0 | (c >> 12));
      o += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      o += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return o;
}

// Reverse of utf8() for test inputs: UTF-8 and the escapes \n \t \\ \xNN.
inline std::wstring wide(const std::string& s) {
  std::wstring o;
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == '\\' && i + 1 < s.size()) {
      char e = s[++i];
      if (e == 'n') o += L'\n';
      else if (e == 't') o += L'\t';
      else if (e == 'x' && i + 2 < s.size()) o += static_cast<wchar_t>(std::stoi(s.substr(i + 1, 2), nullptr, 16)), i += 2;
      else o += static_cast<wchar_t>(e);
    } else if (c < 0x80) o += static_cast<wchar_t>(c);
    else if ((c & 0xE0) == 0xC0 && i + 1 < s.size()) o += static_cast<wchar_t>(((c & 0x1F) << 6) | (s[i + 1] & 0x3F)), i += 1;
    else if (i + 2 < s.size()) o += static_cast<wchar_t>(((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F)), i += 2;
  }
  return o;
}

inline std::wstring latin1(const std::string& s) {
  std::wstring o;
  for (unsigned char c : s) o += static_cast<wchar_t>(c);
  return o;
}

inline std::string dump(sgh* g, const token* k) {
  std::string s = "{" + utf8(toktypename(k)) + ", " + utf8(tokidname(g, k)) + ", \"" + utf8(k->word) + "\", \"" +
                  utf8(k->lcword) + "\", \"" + utf8(k->spword) + "\", \"" + utf8(k->tagname) + "\", ";
  if (k->sp)
    s += "{" + std::to_string(k->sp->sline) + ", " + std::to_string(k->sp->scol) + ", " + std::to_string(k->sp->eline) +
         ", " + std::to_string(k->sp->ecol) + "}}";
  else
    s += "nil}";
  return s;
}

// One segment's dump lines: the tokens, then what was echoed and pending.
inline void dump_segment(Session& s, const list* toks, std::vector<std::string>* out) {
  out->push_back("segment");
  for (const list* l = toks; l; l = l->next) out->push_back("  " + dump(s.g, static_cast<const token*>(l->p)));
  int id = 0;
  cst pend = pending_text(s.g, &id);
  if (*pend) out->push_back("pending \"" + utf8(pend) + "\"");
  clear_pending(s.g);
}

// The driver's loop over a text handed over whole (string mode).
inline std::vector<std::string> run_string(Session& s, const std::wstring& text, int maxsegs = 1000) {
  std::vector<std::string> out;
  std::wstring buf = text;
  wchar_t* start = buf.data();
  wchar_t* pos = start;
  textin(s.g)->strmode = 1;
  s.g->lineno = 1;
  s.g->endofinput = 0;
  for (int i = 0; i < maxsegs; ++i) {
    clear_storage(s.g);
    if (!*pos && !segment_held(s.g)) break;
    int count = 0, boundary = 0;
    list* toks = getsegment(s.g, 0, start, &pos, &count, &boundary);
    std::string e = s.echoed();
    if (!e.empty()) out.push_back("echo \"" + utf8(latin1(e).c_str()) + "\"");
    if (toks || *pending_text(s.g, nullptr)) dump_segment(s, toks, &out);
    if (s.g->endofinput && !segment_held(s.g)) break;
  }
  std::string e = s.echoed();
  if (!e.empty()) out.push_back("echo \"" + utf8(latin1(e).c_str()) + "\"");
  textin(s.g)->strmode = 0;
  return out;
}

// The driver's loop over an input stream, line by line.
inline std::vector<std::string> run_file(Session& s, const std::string& bytes, int maxsegs = 1000) {
  std::vector<std::string> out;
  FILE* f = std::tmpfile();
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::rewind(f);
  s.g->in = f;
  s.g->lineno = 0;
  s.g->endofinput = 0;
  textin_reset_input(s.g);
  wchar_t empty[1] = {0};
  wchar_t* pos = empty;
  for (int i = 0; i < maxsegs && (!s.g->endofinput || segment_held(s.g)); ++i) {
    clear_storage(s.g);
    int count = 0, boundary = 0;
    list* toks = getsegment(s.g, 0, s.g->linebuf, &pos, &count, &boundary);
    std::string e = s.echoed();
    if (!e.empty()) out.push_back("echo \"" + utf8(latin1(e).c_str()) + "\"");
    if (toks || *pending_text(s.g, nullptr)) dump_segment(s, toks, &out);
  }
  std::fclose(f);
  s.g->in = stdin;
  return out;
}

}  // namespace qxtest
