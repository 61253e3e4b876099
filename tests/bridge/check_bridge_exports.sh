#!/bin/sh
# The bridge's dynamic symbols are exactly the entry points of its export
# list: nothing of the engine, nothing of the C++ runtime.
lib=$1 map=$2
want=$(sed -n '/global:/,/local:/p' "$map" | tr ' ;' '\n\n' | grep -E '^[A-Za-z_][A-Za-z_0-9]*$' | grep -v -x -e global -e local | sort)
have=$(nm -D --defined-only "$lib" | awk '{print $3}' | grep -v '^$' | sort)
if [ "$want" != "$have" ]; then
  echo "exports differ (< wanted, > found):"
  echo "$want" > /tmp/qxb_want.$$; echo "$have" > /tmp/qxb_have.$$
  diff /tmp/qxb_want.$$ /tmp/qxb_have.$$; rm -f /tmp/qxb_want.$$ /tmp/qxb_have.$$
  exit 1
fi
if nm -D "$lib" | grep -q -i -e ' qx::' -e 'QXesen' -e 'QXenes'; then
  echo "engine symbols in $lib"; exit 1
fi
echo "$(echo "$want" | wc -l) exports, as listed"
