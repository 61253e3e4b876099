// qxtrans: translates standard input or the named files to standard output
// through the engine's C API, loading the library of the chosen direction.
//
//   qxtrans [-d esen|enes | -l library.so] [-o options] [file ...]
//
// The text is passed as it stands (ISO-8859-1 bytes, or UTF-16 big-endian
// with -o "*charset=unicode"), in pieces, each file ending with a flush.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Api {
  void* (*begin)(const char*);
  int (*ext)(void*, const char*, int, char**, int*);
  void (*end)(void*);
};

void usage() {
  std::fputs("usage: qxtrans [-d esen|enes | -l library.so] [-p datadir] [-o options] [file ...]\n", stderr);
}

// The library of a direction lies next to this program's build tree
// (../../libQX<dir>.so), else it is found by the dynamic loader.
std::vector<std::string> candidates(const std::string& dir) {
  std::string name = "libQX" + dir + ".so";
  std::vector<std::string> c;
  char self[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n > 0) {
    self[n] = 0;
    std::string d(self);
    d = d.substr(0, d.rfind('/'));
    c.push_back(d + "/" + name);
    c.push_back(d + "/../../" + name);
  }
  c.push_back(name);
  return c;
}

// The compiled data of the build tree (../../data beside this program), or
// "" when there is none and the library's own search rules apply.
std::string default_datadir() {
  char self[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return "";
  self[n] = 0;
  std::string d(self);
  d = d.substr(0, d.rfind('/')) + "/../../data";
  return access(d.c_str(), R_OK | X_OK) == 0 ? d : "";
}

bool load(const std::vector<std::string>& libs, Api* api) {
  void* h = nullptr;
  for (auto& l : libs)
    if ((h = dlopen(l.c_str(), RTLD_NOW | RTLD_LOCAL))) break;
  if (!h) {
    std::fprintf(stderr, "*** qxtrans: Cannot load %s: %s\n", libs.back().c_str(), dlerror());
    return false;
  }
  api->begin = reinterpret_cast<void* (*)(const char*)>(dlsym(h, "qxBeginTranslation"));
  api->ext = reinterpret_cast<int (*)(void*, const char*, int, char**, int*)>(dlsym(h, "qxExtTranslate"));
  api->end = reinterpret_cast<void (*)(void*)>(dlsym(h, "qxEndTranslation"));
  if (!api->begin || !api->ext || !api->end) {
    std::fputs("*** qxtrans: The library lacks the translation entry points.\n", stderr);
    return false;
  }
  return true;
}

bool put(const Api& api, void* s, const char* text, int len) {
  char* r = nullptr;
  int n = 0;
  int code = api.ext(s, text, len, &r, &n);
  if (code != 0) {
    std::fprintf(stderr, "*** qxtrans: Translation failed with code %d.\n", code);
    return false;
  }
  if (r && n > 0) std::fwrite(r, 1, static_cast<size_t>(n), stdout);
  return true;
}

// One input in pieces of 64 KB (an even size, so UTF-16 units stay whole).
bool run(const Api& api, void* s, FILE* f) {
  std::vector<char> buf(1 << 16);
  size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0)
    if (!put(api, s, buf.data(), static_cast<int>(n))) return false;
  return put(api, s, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir = "esen", lib, options, datadir = default_datadir();
  int opt;
  while ((opt = getopt(argc, argv, "d:l:o:p:h")) != -1) {
    switch (opt) {
      case 'd':
        dir = optarg;
        if (dir != "esen" && dir != "enes") {
          usage();
          return 2;
        }
        break;
      case 'l':
        lib = optarg;
        break;
      case 'o':
        options = optarg;
        break;
      case 'p':
        datadir = optarg;
        break;
      default:
        usage();
        return opt == 'h' ? 0 : 2;
    }
  }
  // The data directory joins the session's lexicon path.
  if (!datadir.empty()) options = "*path=" + datadir + options;
  Api api{};
  if (!load(lib.empty() ? candidates(dir) : std::vector<std::string>{lib}, &api)) return 1;
  void* s = api.begin(options.empty() ? nullptr : options.c_str());
  if (!s) {
    std::fputs("*** qxtrans: The session could not be started.\n", stderr);
    return 1;
  }
  int status = 0;
  if (optind >= argc) {
    status = run(api, s, stdin) ? 0 : 1;
  } else {
    for (int i = optind; i < argc; ++i) {
      FILE* f = std::fopen(argv[i], "rb");
      if (!f) {
        std::fprintf(stderr, "*** qxtrans: Cannot open file %s.\n", argv[i]);
        status = 1;
        continue;
      }
      if (!run(api, s, f)) status = 1;
      std::fclose(f);
    }
  }
  api.end(s);
  std::fflush(stdout);
  return status;
}
