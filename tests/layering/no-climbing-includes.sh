#!/bin/sh
# Lists every #include under the given folders whose path has a ".." part
# ("../stage/X.h", "windows/../menu/X.h"): such a path steps around the include
# roots that keep the layers apart. Exits 0 when there is none, 1 when there
# is one (they are listed), 2 when a folder cannot be read.
pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]*/)?[.][.](/|[">])'
grep -rnE "$pattern" "$@"
case $? in
  0) exit 1 ;;
  1) exit 0 ;;
  *) exit 2 ;;
esac
