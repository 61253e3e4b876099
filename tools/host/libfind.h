// Where a host program finds an engine library and the build's data.
#pragma once

#include <string>
#include <vector>

namespace qxhost {

// The library of a direction ("esen", "enes"): next to the program, in the
// build tree two levels up, else by the dynamic loader's own search.
std::vector<std::string> lib_candidates(const std::string& dir);
// The first of libs that loads, or null after a message naming `who`.
void* open_library(const std::vector<std::string>& libs, const char* who);
// The build's compiled data (../../data beside the program), or "".
std::string default_datadir();

}  // namespace qxhost
