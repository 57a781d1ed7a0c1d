#!/usr/bin/env bash
# Every catalogue compiles (msgfmt --check) and translates every word the
# sources mark, none of them fuzzy: a word added to the code without its
# translations fails here. Exit 77 (skipped) without gettext's tools.
set -uo pipefail
cd "$(dirname "$0")/../.."
for tool in xgettext msgfmt msgcmp git; do
  command -v "$tool" >/dev/null || { echo "SKIP: no $tool"; exit 77; }
done
source po/sources.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
# The domains that must have catalogues. The desktop window's words
# ("wavepick-desktop") are translated once its rewrite has settled them:
# until then its catalogues are checked when there are any, and it joins
# this list with its first.
required_domains=" wavepick "
for domain in wavepick wavepick-desktop; do
  make_template "$domain" "$work/$domain.pot" || { echo "FAIL: xgettext for $domain"; status=1; continue; }
  found=0
  for catalogue in po/"$domain"/*.po; do
    [ -e "$catalogue" ] || continue
    found=1
    if ! msgfmt --check --check-accelerators=_ -o /dev/null "$catalogue"; then
      echo "FAIL: $catalogue does not compile cleanly"
      status=1
    fi
    # Every word of the sources, translated; untranslated and fuzzy
    # entries count as missing.
    if ! msgcmp "$catalogue" "$work/$domain.pot" 2>"$work/missing"; then
      echo "FAIL: $catalogue lacks words of the sources:"
      head -20 "$work/missing"
      status=1
    fi
  done
  if [ $found = 0 ]; then
    case $required_domains in
      *" $domain "*) echo "FAIL: no catalogues for $domain"; status=1 ;;
      *) echo "note: no catalogues for $domain yet" ;;
    esac
  fi
done
[ $status = 0 ] && echo "every catalogue compiles and covers every word"
exit $status
