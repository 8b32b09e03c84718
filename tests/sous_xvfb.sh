#!/bin/sh
# Runs a command on a private Xvfb display, unless one is given.
if [ -n "${KESTRAVON_AFFICHAGE_EXISTANT:-}" ] && [ -n "${DISPLAY:-}" ]; then exec "$@"; fi
exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" "$@"
