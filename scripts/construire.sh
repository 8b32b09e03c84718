#!/usr/bin/env bash
# Configures and builds in DOSSIER (default build/); extra arguments go to cmake.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
dossier="${1:-$racine/build}"
shift || true
cmake -S "$racine" -B "$dossier" -G Ninja "$@" >/dev/null
cmake --build "$dossier" -j "$(nproc)"
