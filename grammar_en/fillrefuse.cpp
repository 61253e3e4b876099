// Fillers whose rules are not written yet: each refuses every fill, so its
// slot stays closed (rather than falling to the parser's generic test)
// until the filler's own file replaces its line here.
#include "grammar_en/fillers.h"

namespace qx {

#define QX_REFUSE(name)                                                                                          \
  int name(sgh*, int, int, slot*, int, term*, int, phrase*, phrase*, feaset*, feaset*, phrase**, list**, list**, \
           list**, list**, double*, double*) {                                                                    \
    return 0;                                                                                                     \
  }

QX_REFUSE(nobjfun)
QX_REFUSE(nadjpfun)
QX_REFUSE(nrelfun)
QX_REFUSE(nrelafun)
QX_REFUSE(nnfvpfun)

#undef QX_REFUSE

}  // namespace qx
