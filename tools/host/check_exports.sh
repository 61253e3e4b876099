#!/bin/sh
# Lists the dynamic symbols a library defines and compares them with the
# public interface: the C API, the file helpers and the Java natives.
set -eu
lib=$1
cls=$2
want=$(cat <<LIST
Doc_LFs
ID_LF
addtlang
adjustfilename
closemtlexes
file_ar
file_st
filebytes
initsg
issgflag
lex2command
lexacommand
lexcommand
qxBeginTranslation
qxEndTranslation
qxExtTranslate
qxFile
qxInformation
qxLookup
qxRBTranslate
qxSBeginTranslation
qxSEndTranslation
qxSExtTranslate
qxSFile
qxSInformation
qxSRBTranslate
qxSTranslate
qxTranslate
ref_ID
reset_document
sgcommand
sggo
sghcommand
syncommand
sgserver
showstat
st_file
stn_file
str_wst
tallocate_storage
tfree_storage
wst_str
LIST
)
if [ "${3:-}" = jni ]; then
  for m in jniqxBeginTranslation jniqxEndTranslation jniqxExtTranslate jniqxFile jniqxInformation \
           jniqxTranslate jniqxbExtTranslate jniqxbTranslate; do
    want="$want
Java_com_orq_qx_${cls}_$m"
  done
fi
# Defined text and data symbols; sanitizer runtimes add their own weak and
# interceptor symbols, which are not part of the library's interface.
got=$(nm -D --defined-only "$lib" | awk '$2 ~ /^[TDBR]$/ {print $3}' | grep -v '^__\|^_init$\|^_fini$\|^_edata$\|^_end$\|^__bss_start$' | sort -u)
want=$(printf '%s\n' "$want" | sort -u)
if [ "$got" != "$want" ]; then
  echo "exported symbols of $lib differ from the interface:"
  printf '%s\n' "$want" > /tmp/qx_exports_want.$$
  printf '%s\n' "$got" > /tmp/qx_exports_got.$$
  diff /tmp/qx_exports_want.$$ /tmp/qx_exports_got.$$ || true
  rm -f /tmp/qx_exports_want.$$ /tmp/qx_exports_got.$$
  exit 1
fi
echo "exports of $lib: $(printf '%s\n' "$got" | wc -l) symbols, as declared"
