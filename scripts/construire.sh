#!/usr/bin/env bash
# Configures and builds one of the presets of CMakePresets.json (default:
# defaut, in build/).
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
preset="${1:-defaut}"
cd "$racine"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
