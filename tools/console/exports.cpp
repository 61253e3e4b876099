// The console's exported entry points: each a guarded one-liner over the
// console's own function.
#include <exception>

#include "base/flagset.h"
#include "session/consess.h"
#include "session/qx.h"
#include "tools/console/console.h"

namespace {

// Callers outside hold the session as an opaque pointer; this turns it back into the type initsg
// handed out.
qx::sgh* H(void* s) { return static_cast<qx::sgh*>(s); }

// Runs f and answers its result, or fail when it throws. The callers may be C code, through which
// no C++ exception may pass. T is the type of fail, and the result of f must convert to it.
template <class T, class F>
T guard(T fail, F f) {
  try {
    return f();
  } catch (...) {
    return fail;
  }
}

}  // namespace

extern "C" {

// The type is named explicitly because a bare nullptr would make T the null pointer type. A failed
// start thus gives the caller null.
QX_EXPORT void* initsg(int mode) { return guard<void*>(nullptr, [&] { return static_cast<void*>(qx::initsg(mode)); }); }
QX_EXPORT int sghcommand(void* session, int* argc, char** argv) {
  if (!session || !argc || !argv) return 0;
  return guard(0, [&] { return qx::sghcommand(H(session), argc, argv); });
}
QX_EXPORT int sgcommand(void* session, int* argc, char** argv) {
  if (!session || !argc || !argv) return 0;
  return guard(0, [&] { return qx::sgcommand(H(session), argc, argv); });
}
// A null session is answered with 0 before anything is called.
QX_EXPORT int sggo(void* session) { return session ? guard(0, [&] { return qx::sggo(H(session)); }) : 0; }
QX_EXPORT int issgflag(void* session, const wchar_t* name) {
  return session ? guard(0, [&] { return qx::issgflag(H(session), name); }) : 0;
}
QX_EXPORT void showstat(void* session, const wchar_t* input) {
  // guard needs a value to return, so the comma expression supplies a 0 that is then ignored.
  if (session) guard(0, [&] { return qx::showstat(H(session), input), 0; });
}
QX_EXPORT const wchar_t* ref_ID(void* session) { return qx::ref_ID(H(session)); }
QX_EXPORT const wchar_t* ID_LF(void* session) { return qx::ID_LF(H(session)); }
QX_EXPORT int Doc_LFs(void* session, void** a, void** b) { return qx::Doc_LFs(H(session), a, b); }
QX_EXPORT int reset_document(void* session) { return qx::reset_document(H(session)); }
QX_EXPORT int sgserver(void* session) { return qx::sgserver(H(session)); }
QX_EXPORT const wchar_t* addtlang(void* session, const wchar_t* text) { return qx::addtlang(H(session), text); }
QX_EXPORT void adjustfilename(void* session, wchar_t* name) { qx::adjustfilename(H(session), name); }

}  // extern "C"
