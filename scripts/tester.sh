#!/usr/bin/env bash
# Builds and runs every test: unit, CLI, GUI and end-to-end (the GUI ones
# on a private Xvfb display), a short run of every fuzz target on its kept
# corpus (scripts/fuzz.sh), then the Windows build's tests under Wine
# (scripts/tester-windows.sh). With --sanitizers, the Linux tests built with
# AddressSanitizer and UndefinedBehaviorSanitizer, in build-sanitizers/.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/dependances.sh" chromium  # the page in the engine of Windows players (tests/chromium/)
"$racine/scripts/outils-page.sh"

if [ "${1:-}" = "--sanitizers" ]; then
  preset=sanitizers
  dossier="$racine/build-sanitizers"
  # Set here whatever the calling shell holds, so that every machine runs the same checks.
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  # Leaks of the system libraries are listed by name in the suppressions file;
  # those libraries keep no frame pointers, so only the full unwinder sees the
  # names. GLib's slice allocator would hide leaked GObjects from the check.
  export LSAN_OPTIONS="suppressions=$racine/tests/fuites_systeme.supp:fast_unwind_on_malloc=0:print_suppressions=0"
  export G_SLICE=always-malloc
else
  preset=defaut
  dossier="$racine/build"
fi

"$racine/scripts/construire.sh" "$preset"
(cd "$racine" && ctest --preset "$preset" -j "$(nproc)")
echo "Captures d'écran : $dossier/artefacts/"
if [ "${1:-}" != "--sanitizers" ]; then
  # About a minute in all: enough to catch a reader that crashes again on
  # the corpus or near it; longer runs are scripts/fuzz.sh's own.
  "$racine/scripts/fuzz.sh" 7
  "$racine/scripts/tester-windows.sh"
fi
