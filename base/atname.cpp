// The built-in atom names, numbered by position: the table of base/atomlist.h.
#include "base/atname.h"

namespace qx {

const wchar_t* const atname[] = {
#define QX_ATOM(id, name) name,
#include "base/atomlist.h"
#undef QX_ATOM
    L"",
};

static_assert(sizeof(atname) / sizeof(atname[0]) == kBuiltinAtoms + 1);

}  // namespace qx
