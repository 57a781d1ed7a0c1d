#!/usr/bin/env bash
# Makes each domain's template (po/<domain>/<domain>.pot) from the sources
# and merges it into every catalogue there: run it after words change, then
# translate what is new or marked fuzzy. Needs gettext's tools.
set -euo pipefail
cd "$(dirname "$0")/.."
source po/sources.sh
for domain in wavepick wavepick-desktop; do
  make_template "$domain" "po/$domain/$domain.pot"
  for catalogue in po/"$domain"/*.po; do
    [ -e "$catalogue" ] || continue
    msgmerge --quiet --update --backup=none --no-wrap "$catalogue" "po/$domain/$domain.pot"
  done
done
