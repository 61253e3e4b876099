// Library and data lookup for the host programs.
#include "tools/host/libfind.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>

namespace qxhost {

namespace {

std::string self_dir() {
  char self[PATH_MAX];
  // readlink adds no terminating zero, so one byte of the buffer is held back for the one written
  // below.
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return "";
  self[n] = 0;
  std::string d(self);
  return d.substr(0, d.rfind('/'));
}

}  // namespace

std::vector<std::string> lib_candidates(const std::string& dir) {
  std::string name = "libQX" + dir + ".so";
  std::vector<std::string> c;
  std::string d = self_dir();
  if (!d.empty()) {
    c.push_back(d + "/" + name);
    c.push_back(d + "/../../" + name);
  }
  // Without a slash in the name, dlopen searches the loader's own paths; this entry stays even
  // when self_dir() fails, so the list is never empty.
  c.push_back(name);
  return c;
}

void* open_library(const std::vector<std::string>& libs, const char* who) {
  void* h = nullptr;
  for (auto& l : libs)
    if ((h = dlopen(l.c_str(), RTLD_NOW | RTLD_LOCAL))) break;
  // libs must not be empty: the message names its last entry, the one whose failure dlerror()
  // describes.
  if (!h) std::fprintf(stderr, "*** %s: Cannot load %s: %s\n", who, libs.back().c_str(), dlerror());
  return h;
}

std::string default_datadir() {
  std::string d = self_dir();
  if (d.empty()) return "";
  d += "/../../data";
  // A directory needs X_OK as well as R_OK for files inside it to be opened.
  return access(d.c_str(), R_OK | X_OK) == 0 ? d : "";
}

}  // namespace qxhost
