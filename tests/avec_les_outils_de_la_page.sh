#!/bin/sh
# Runs a check of the page's code once its tools are there, or says how to
# get them: page/node_modules/ is filled by scripts/outils-page.sh.
#   tests/avec_les_outils_de_la_page.sh COMMAND [ARG...]
page="$(cd "$(dirname "$0")/../page" && pwd)"
if ! cmp -s "$page/package-lock.json" "$page/node_modules/.installe-depuis"; then
  echo "Les outils de la page (ESLint, playwright-core) manquent ou ne sont pas ceux de page/package-lock.json :" >&2
  echo "lancez scripts/outils-page.sh, puis relancez ce test." >&2
  exit 1
fi
exec "$@"
