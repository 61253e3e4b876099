// Tool outputs written whole or not at all.
#include "tools/lextools/outfile.h"

#include <unistd.h>

#include "base/latin1.h"

namespace qx {

// Keeps output under a temporary name until commit renames it to the final one; destruction
// without a successful commit removes it. OutFile holds the open stream itself, while OutName only
// manages the names for writers that open files themselves.
std::string fname(cst name) { return name ? to_latin1(name) : std::string(); }

namespace {

// The process id keeps two simultaneous runs apart, and the unchanged directory part lets rename
// work within one file system.
std::string tmp_name(const std::string& name) { return name + ".part" + std::to_string(static_cast<long>(getpid())); }

}  // namespace

bool same_as_input(cstr tool, cst name, std::initializer_list<cst> inputs) {
  std::string n = fname(name);
  for (cst in : inputs) {
    if (in && fname(in) == n) {
      std::fprintf(stderr, "*** %s:  Output file should be different from input file.\n", tool);
      return true;
    }
  }
  return false;
}

OutFile::OutFile(cstr tool, cst name, std::initializer_list<cst> inputs, cstr failfmt) : name_(fname(name)) {
  if (same_as_input(tool, name, inputs)) return;
  tmp_ = tmp_name(name_);
  f_ = name_.empty() ? nullptr : std::fopen(tmp_.c_str(), "wb");
  if (f_) return;
  if (failfmt)
    std::fprintf(stderr, failfmt, name_.c_str());
  else
    std::fprintf(stderr, "*** %s: Cannot open file %s.\n", tool, name_.c_str());
}

OutFile::~OutFile() {
  if (f_) {
    std::fclose(f_);
    std::remove(tmp_.c_str());
  }
}

bool OutFile::commit() {
  if (!f_) return false;
  bool ok = std::fclose(f_) == 0;
  // Cleared even after a failed close, so that the destructor does not close the stream a second
  // time.
  f_ = nullptr;
  if (ok && std::rename(tmp_.c_str(), name_.c_str()) == 0) return true;
  std::remove(tmp_.c_str());
  return false;
}

OutName::OutName(cst name) : name_(fname(name)), tmp_(tmp_name(name_)) {}

OutName::~OutName() {
  if (!done_) std::remove(tmp_.c_str());
}

bool OutName::commit() { return done_ = std::rename(tmp_.c_str(), name_.c_str()) == 0; }

}  // namespace qx
