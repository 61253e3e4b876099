// Exported entry points of the console that have nothing to do in this
// engine: hosts call them, and each answers what a caller can rely on.
#include "tools/console/console.h"

namespace qx {

cst ref_ID(sgh*) { return L""; }
cst ID_LF(sgh*) { return L""; }
int Doc_LFs(sgh*, void** a, void** b) {
  if (a) *a = nullptr;
  if (b) *b = nullptr;
  return 0;
}
int reset_document(sgh*) { return 0; }
int sgserver(sgh*) { return 0; }
cst addtlang(sgh*, cst text) { return text; }
void adjustfilename(sgh*, st) {}

}  // namespace qx
