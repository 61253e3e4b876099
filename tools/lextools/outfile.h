// An output file a tool writes: made under a temporary name beside the
// final one and put in its place only when the tool succeeds, so a failed
// run leaves no partial file and nothing the tool was not asked to write.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>

#include "base/types.h"

namespace qx {

class OutFile {
 public:
  // Opens name for writing; on failure prints "*** tool: Cannot open file
  // name." and ok() is false. A name equal to one of the inputs is refused
  // with "*** tool:  Output file should be different from input file.".
  // failfmt, when given, is the tool's own message (a format of the name).
  OutFile(cstr tool, cst name, std::initializer_list<cst> inputs = {}, cstr failfmt = nullptr);
  ~OutFile();  // removes the temporary file unless committed
  OutFile(const OutFile&) = delete;
  OutFile& operator=(const OutFile&) = delete;

  bool ok() const { return f_ != nullptr; }
  FILE* f() const { return f_; }
  // Closes the file and gives it its name. True on success.
  bool commit();

 private:
  FILE* f_ = nullptr;
  std::string name_, tmp_;
};

// The output name of a writer that opens its file by name itself: the
// writer gets the temporary name, commit puts the file in its place, and a
// run that does not commit leaves nothing behind.
class OutName {
 public:
  explicit OutName(cst name);
  ~OutName();  // removes the temporary file unless committed
  OutName(const OutName&) = delete;
  OutName& operator=(const OutName&) = delete;

  const std::string& tmp() const { return tmp_; }
  std::wstring wtmp() const { return std::wstring(tmp_.begin(), tmp_.end()); }
  bool commit();

 private:
  std::string name_, tmp_;
  bool done_ = false;
};

// True, with "*** tool:  Output file should be different from input
// file.", when name is one of the inputs.
bool same_as_input(cstr tool, cst name, std::initializer_list<cst> inputs);

// A wide name in the 8-bit form files are opened by.
std::string fname(cst name);

}  // namespace qx
