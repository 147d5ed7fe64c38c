#!/usr/bin/env bash
# Starts varnex from the build tree. The program itself seeds its per-user
# working folder ${XDG_DATA_HOME:-~/.local/share}/varnex on first use and
# works there (see the README for the rule).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
exec "$root/build/bin/varnex" "$@"
