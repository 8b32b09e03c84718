#!/usr/bin/env bash
# Fails when a C++ file under the given folders includes by a relative path
# ("../steam/x.hpp", "./x.hpp"): such an include walks round the include
# roots that keep dependencies going one way, and would still compile.
set -euo pipefail
trouves="$(grep -rnE --include='*.cpp' --include='*.hpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"\.' "$@" || true)"
if [ -n "$trouves" ]; then
  echo "Inclusions relatives (incluez depuis la racine du dossier : \"steam/x.hpp\") :" >&2
  echo "$trouves" >&2
  exit 1
fi
