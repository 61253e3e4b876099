/* Public C interface of the translation engine libraries (QXesen, QXenes).
 * Every exported symbol is declared here. */
#ifndef QX_PUBLIC_H
#define QX_PUBLIC_H

#include <stddef.h>
#include <wchar.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Session API ---- */
/* (filled in with the session entry points) */

/* ---- File helpers ---- */
/* (filled in with the exported file and string helpers) */

#ifdef __cplusplus
}
#endif

#endif
