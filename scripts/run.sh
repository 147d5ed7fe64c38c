#!/usr/bin/env bash
# Starts varnex in its per-user working folder, seeding it on first use with
# the export template, the read-me and the pointer icons.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
work="${XDG_DATA_HOME:-$HOME/.local/share}/varnex"
mkdir -p "$work"
for f in "$root"/data/seed/*; do
  [ -e "$f" ] || continue
  name="$(basename "$f")"
  [ -e "$work/$name" ] || cp "$f" "$work/$name"
done
cd "$work"
exec "$root/build/bin/varnex" "$@"
