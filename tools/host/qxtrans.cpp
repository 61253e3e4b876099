// qxtrans: translates standard input or the named files to standard output
// through the engine's C API, loading the library of the chosen direction.
//
//   qxtrans [-d esen|enes | -l library.so] [-p datadir] [-o options]
//           [-e utf8|latin1] [-r bytes] [-j] [file ...]
//
// Plain text keeps its lines: every input line is one output line (a line
// break ends a segment, sentences inside a line are still apart), unless
// -j joins the lines of a paragraph (a blank line ends it) for hard-wrapped
// prose. Markup formats (-o '*format=html') keep the engine's own rules.
//
// Text is UTF-8 both ways by default: decoded here, handed to the library
// as UTF-16 ("*charset=unicode") and its answer encoded back, in pieces,
// each file ending with a flush. With -e latin1 the bytes go through as
// they stand (ISO-8859-1, or UTF-16 with -o "*charset=unicode").
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tools/host/libfind.h"
#include "tools/host/utf8pipe.h"

namespace {

struct Api {
  void* (*begin)(const char*);
  int (*ext)(void*, const char*, int, char**, int*);
  void (*end)(void*);
};

const char kUsage[] =
    "usage: qxtrans [-d esen|enes | -l library.so] [-p datadir] [-o options]\n"
    "               [-e utf8|latin1] [-r bytes] [-j] [file ...]\n"
    "Translates the named files, or standard input, to standard output.\n"
    "  -d esen|enes    direction: Spanish to English (default) or English to Spanish\n"
    "  -l library.so   load this engine library instead of the direction's\n"
    "  -p datadir      data directory (default: the build's data/)\n"
    "  -o options      the session's option string, e.g. '*format=html'\n"
    "  -e utf8|latin1  encoding of input and output (default utf8; latin1 passes\n"
    "                  the bytes as they stand)\n"
    "  -r bytes        size of each read of the input (default 65536)\n"
    "  -j              join the lines of a paragraph (a blank line ends one);\n"
    "                  by default every line is translated as a line of its own\n"
    "  -h              this help\n";

void usage(FILE* to) { std::fputs(kUsage, to); }

// Whether the option string picks a markup format, whose lines are not
// segments (a tag or a paragraph may run over several).
bool markup_format(const std::string& options) {
  std::string o;
  for (char c : options)
    if (c != ' ' && c != '\t') o += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return o.find("*format=html") != std::string::npos || o.find("*format=otext") != std::string::npos;
}

bool load(const std::vector<std::string>& libs, Api* api) {
  void* h = qxhost::open_library(libs, "qxtrans");
  if (!h) return false;
  api->begin = reinterpret_cast<void* (*)(const char*)>(dlsym(h, "qxBeginTranslation"));
  api->ext = reinterpret_cast<int (*)(void*, const char*, int, char**, int*)>(dlsym(h, "qxExtTranslate"));
  api->end = reinterpret_cast<void (*)(void*)>(dlsym(h, "qxEndTranslation"));
  if (!api->begin || !api->ext || !api->end) {
    std::fputs("*** qxtrans: The library lacks the translation entry points.\n", stderr);
    return false;
  }
  return true;
}

// One session's run: the encoding, the read size and the output side's
// state across the pieces of every input.
struct Run {
  const Api& api;
  void* s;
  bool utf8;
  size_t piece;
  qxhost::Utf8Out out;
};

bool put(Run& r, const char* text, int len) {
  char* res = nullptr;
  int n = 0;
  int code = r.api.ext(r.s, text, len, &res, &n);
  if (code != 0) {
    std::fprintf(stderr, "*** qxtrans: Translation failed with code %d.\n", code);
    return false;
  }
  if (!res || n <= 0) return true;
  if (!r.utf8) {
    std::fwrite(res, 1, static_cast<size_t>(n), stdout);
    return true;
  }
  std::string u8;
  r.out.feed(res, static_cast<size_t>(n), &u8);
  std::fwrite(u8.data(), 1, u8.size(), stdout);
  return true;
}

// One input in pieces of the read size. The library is given whole UTF-16
// units only (a cut unit would wait inside it anyway; here it never comes).
bool run(Run& r, FILE* f, const char* name) {
  std::vector<char> buf(r.piece);
  qxhost::Utf8In in(name);
  std::string units;
  size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0) {
    if (!r.utf8) {
      if (!put(r, buf.data(), static_cast<int>(n))) return false;
      continue;
    }
    units.clear();
    in.feed(buf.data(), n, &units);
    if (!units.empty() && !put(r, units.data(), static_cast<int>(units.size()))) return false;
  }
  // A read error (a directory, a failing device) is no end of input.
  int readerr = std::ferror(f) ? errno : 0;
  if (r.utf8) {
    units.clear();
    in.finish(&units);
    if (!units.empty() && !put(r, units.data(), static_cast<int>(units.size()))) return false;
  }
  bool ok = put(r, nullptr, 0);
  if (r.utf8) {
    std::string u8;
    r.out.finish(&u8);
    std::fwrite(u8.data(), 1, u8.size(), stdout);
  }
  if (readerr) {
    std::fprintf(stderr, "*** qxtrans: Cannot read file %s: %s.\n", name, std::strerror(readerr));
    return false;
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir = "esen", lib, options, datadir = qxhost::default_datadir(), enc = "utf8";
  long piece = 1 << 16;
  bool join = false;
  int opt;
  while ((opt = getopt(argc, argv, "d:l:o:p:e:r:jh")) != -1) {
    switch (opt) {
      case 'j':
        join = true;
        break;
      case 'd':
        dir = optarg;
        if (dir != "esen" && dir != "enes") {
          usage(stderr);
          return 2;
        }
        break;
      case 'e':
        enc = optarg;
        if (enc != "utf8" && enc != "latin1") {
          usage(stderr);
          return 2;
        }
        break;
      case 'r': {
        char* end = nullptr;
        piece = std::strtol(optarg, &end, 10);
        if (!end || *end || piece < 1 || piece > (1L << 30)) {
          usage(stderr);
          return 2;
        }
        break;
      }
      case 'l':
        lib = optarg;
        break;
      case 'o':
        options = optarg;
        break;
      case 'p':
        datadir = optarg;
        break;
      case 'h':
        usage(stdout);
        return 0;
      default:
        usage(stderr);
        return 2;
    }
  }
  // The data directory joins the session's lexicon path; UTF-8 talks to
  // the library in UTF-16.
  if (!datadir.empty()) options = "*path=" + datadir + options;
  // Keys that take the rest of the string as their value go first.
  if (join) options = "*spacelinecut=on" + options;
  else if (!markup_format(options)) options = "*linemodesep=on" + options;
  // The special-word list is read before the options take effect, along
  // ZJOPATH alone: point it at the pair's data unless the caller set it.
  if (!datadir.empty() && !std::getenv("ZJOPATH")) setenv("ZJOPATH", (datadir + "/" + dir).c_str(), 1);
  if (enc == "utf8") options = "*charset=unicode" + options;
  Api api{};
  if (!load(lib.empty() ? qxhost::lib_candidates(dir) : std::vector<std::string>{lib}, &api)) return 1;
  void* s = api.begin(options.empty() ? nullptr : options.c_str());
  if (!s) {
    std::fputs("*** qxtrans: The session could not be started.\n", stderr);
    return 1;
  }
  int status = 0;
  Run r{api, s, enc == "utf8", static_cast<size_t>(piece), {}};
  if (optind >= argc) {
    status = run(r, stdin, "standard input") ? 0 : 1;
  } else {
    for (int i = optind; i < argc; ++i) {
      FILE* f = std::fopen(argv[i], "rb");
      if (!f) {
        std::fprintf(stderr, "*** qxtrans: Cannot open file %s.\n", argv[i]);
        status = 1;
        continue;
      }
      if (!run(r, f, argv[i])) status = 1;
      std::fclose(f);
    }
  }
  api.end(s);
  std::fflush(stdout);
  return status;
}
