/* The public header compiled as C, linked against a library's exports only:
 * a session translates, continues, answers and ends. */
#include <stdio.h>
#include <string.h>

#include "session/qx.h"

static int fail(const char* what) {
  fprintf(stderr, "capi_smoke: %s\n", what);
  return 1;
}

int main(void) {
  const char* text = "Una frase. Otra <b>frase</b>";
  char* r = NULL;
  int n = 0;
  char buf[64];
  char out[128] = "";
  void* s = qxBeginTranslation("*format=html");
  if (!s) return fail("no session");
  if (qxTranslate(s, text, (int)strlen(text), &r, &n) != 0 || n != (int)strlen(text) || memcmp(r, text, (size_t)n))
    return fail("translate");
  if (qxExtTranslate(s, text, 14, &r, &n) != 0) return fail("first piece");
  if (r) strncat(out, r, (size_t)n);
  if (qxExtTranslate(s, text + 14, (int)strlen(text) - 14, &r, &n) != 0) return fail("second piece");
  if (r) strncat(out, r, (size_t)n);
  if (qxExtTranslate(s, NULL, 0, &r, &n) != 0) return fail("flush");
  if (r) strncat(out, r, (size_t)n);
  if (strcmp(out, text) != 0) return fail("continued text");
  if (qxSInformation(s, "charset", NULL, (int)sizeof buf, buf) != 39) return fail("information");
  if (qxRBTranslate(s, text, 4, buf, 6) != 4 || memcmp(buf, "Un\0\0\0\0", 6)) return fail("rb translate");
  qxEndTranslation(s);
  if (qxTranslate(NULL, text, 1, &r, &n) != 1) return fail("no session code");
  puts("capi_smoke: ok");
  return 0;
}
