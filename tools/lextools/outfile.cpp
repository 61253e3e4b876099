// Tool outputs written whole or not at all.
#include "tools/lextools/outfile.h"

#include <unistd.h>

#include "base/latin1.h"

namespace qx {

std::string fname(cst name) { return name ? to_latin1(name) : std::string(); }

OutFile::OutFile(cstr tool, cst name, std::initializer_list<cst> inputs, cstr failfmt) : name_(fname(name)) {
  for (cst in : inputs) {
    if (in && fname(in) == name_) {
      std::fprintf(stderr, "*** %s:  Output file should be different from input file.\n", tool);
      return;
    }
  }
  tmp_ = name_ + ".part" + std::to_string(static_cast<long>(getpid()));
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
  f_ = nullptr;
  if (ok && std::rename(tmp_.c_str(), name_.c_str()) == 0) return true;
  std::remove(tmp_.c_str());
  return false;
}

}  // namespace qx
