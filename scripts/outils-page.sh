#!/usr/bin/env bash
# Installs what checks the page's code: Node.js and npm (Debian's, unless the
# machine has them), then ESLint at the versions page/package-lock.json pins.
# Does nothing when they are there already.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
command -v npm >/dev/null || "$racine/scripts/dependances.sh" nodejs npm
page="$racine/page"
marque="$page/node_modules/.installe-depuis"
if ! cmp -s "$page/package-lock.json" "$marque"; then
  echo "Installation des outils de la page (package-lock.json)"
  (cd "$page" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$page/package-lock.json" "$marque"
fi
