#!/usr/bin/env bash
# Configures and builds one of the presets of CMakePresets.json (default:
# defaut, in build/).
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
preset="${1:-defaut}"
cd "$racine"
# The Windows preset restores the WebView2 SDK while configuring: a while.
echo "Configuration de « $preset »…"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
