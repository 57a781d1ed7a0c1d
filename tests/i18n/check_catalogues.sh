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
# The domains that must have catalogues: the program's and its terminal's
# words, and the desktop window's.
required_domains=" wavepick wavepick-desktop "

# Each mnemonic of catalogue $1 whose msgid has one, as "msgid<TAB>key",
# the key lower case; msgstr lines must be whole (--no-wrap). Bytes, so that
# a key outside ASCII is compared whole.
mnemonics() {
  LC_ALL=C awk '
    /^msgctxt /{ context = 1; next }
    /^msgid /{ id = substr($0, 8, length($0) - 8); next }
    /^msgstr /{
      text = substr($0, 9, length($0) - 9)
      if (!context && id ~ /_[^_]/ && match(text, /_[^_][\200-\277]*/)) {
        print id "\t" tolower(substr(text, RSTART + 1, RLENGTH - 1))
      }
      context = 0
    }' "$1"
}

# The desktop window's mnemonics in language $2 (its catalogue: $1): each
# its own key, none that of GTK's own Open or Cancel beside them (GTK's
# catalogue, where installed), and Stop's that of Play, which it replaces.
check_window_mnemonics() {
  local keys gtk=/usr/share/locale/$2/LC_MESSAGES/gtk30.mo
  keys=$(mnemonics "$1")
  if [ -r "$gtk" ] && msgunfmt --no-wrap -o "$work/gtk30.po" "$gtk" 2>/dev/null; then
    keys+=$'\n'$(mnemonics "$work/gtk30.po" | grep -E $'^(_Open|_Cancel)\t')
  fi
  local play stop clashes
  play=$(grep $'^_Play\t' <<<"$keys" | cut -f2)
  stop=$(grep $'^Sto_p\t' <<<"$keys" | cut -f2)
  if [ "$play" != "$stop" ]; then
    echo "FAIL: $1: Play (Alt+$play) and Stop (Alt+$stop) share one button: give them one key"
    status=1
  fi
  clashes=$(grep -v $'^Sto_p\t' <<<"$keys" | sort -t $'\t' -k2 | awk -F '\t' '
    $2 == last { print "  Alt+" $2 ": " last_id " and " $1 } { last = $2; last_id = $1 }')
  if [ -n "$clashes" ]; then
    echo "FAIL: $1: mnemonics of one window share a key:"
    echo "$clashes"
    status=1
  fi
}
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
    if [ "$domain" = wavepick-desktop ]; then
      check_window_mnemonics "$catalogue" "$(basename "$catalogue" .po)"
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
