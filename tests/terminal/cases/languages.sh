# The dialog in the user's language: its own words translated and laid out
# by the columns they take, the result line never translated. A case is
# skipped (77) where its locale is not generated.
# shellcheck shell=bash

need_locale() {
  locale -a 2>/dev/null | grep -qix "${1%.UTF-8}.utf8" || {
    echo "SKIP [$CASE]: no $1 locale here"
    exit 77
  }
}

# The panes set LC_ALL, which outranks LANG: the program runs without it.
start_in() { start "env -u LC_ALL LANG=$1 \"\$BIN\""; }

# The screen column where $2 starts on the first line holding $1; a CJK
# character takes two.
display_column() {
  local line
  line=$(screen | grep -F -- "$1" | head -1)
  [[ $line == *"$2"* ]] || fail "no line holds both '$1' and '$2'"
  printf '%s' "${line%%"$2"*}" | LC_ALL=C.UTF-8 wc -L
}

# German: labels, buttons, hints, column headers, format words, a message
# and the key list read back in German, numbers in its way; the pick still
# comes back as the protocol's line.
case_german_words() {
  need_locale de_DE.UTF-8
  wave_file "$FIX/stereo.wav" 1 2 44100 16 4 176400 176400
  start_in de_DE.UTF-8
  wait_screen "Suchen in: $FIX"
  wait_screen "Name ▲"
  wait_screen "Dauer Format"
  wait_screen "Dateityp:"
  wait_screen "[ Öffnen ]  [ Abbrechen ]"
  wait_screen "Enter öffnen  Esc abbrechen  ^O abspielen"
  wait_screen "Kein WAVE"
  screen | grep -F "stereo.wav" | grep -qF "0:01,00 44,1 kHz  Stereo  16 Bit" ||
    fail "a WAVE file's length and format are not in German"
  screen | grep -F "stereo.wav" | grep -qF "176,4 kB" || fail "a size is not in German"
  type_text "nichts.wav"
  keys Enter
  wait_screen "Datei existiert nicht: 'nichts.wav'"
  keys F1
  wait_screen "Tasten (F1 oder Esc: schließen)"
  wait_screen "Ctrl-W, Alt-Backspace  Wort vor dem Cursor löschen"
  keys Escape
  wait_screen -n "Tasten (F1"
  keys C-u
  type_text "stereo.wav"
  wait_screen "Dateiname: stereo.wav"
  keys Enter
  wait_exit
  expect_output "filename: '$FIX/stereo.wav'"
}

# Japanese at 80x24, where every CJK character takes two columns: labels,
# buttons, hints, the list's columns and the key list line up by the
# columns they take, and a message too long for a narrower screen shows
# its cut.
case_japanese_layout() {
  need_locale ja_JP.UTF-8
  wave_file "$FIX/stereo.wav" 1 2 44100 16 4 176400 176400
  start_in ja_JP.UTF-8
  # Six whole hints fit in 78 columns only when measured by columns (while
  # nothing is typed: typing adds one for Home/End).
  wait_screen "Enter 開く  Esc キャンセル  ^O 再生  Alt-Up 上へ  F1 キー一覧  F3 並べ替え"
  type_text "stereo.wav"
  wait_screen "ファイル名:     stereo.wav"
  [ "$(display_column "ファイル名:" "stereo.wav")" = "$(display_column "ファイルの種類:" "Wave (*.wav)")" ] ||
    fail "the name and the type do not start in one column"
  # The buttons end two columns short of the edge, as they do in English.
  [ "$(display_column "[ 開く ]  [ キャンセル ]" "[ 開く ]")" = 54 ] || fail "the buttons are not where they fit"
  # Headers over their cells: length and size end where their values end,
  # the format starts where its values start.
  [ $(($(display_column "名前" "長さ") + 4)) = $(($(display_column "stereo.wav" "0:01.00") + 7)) ] ||
    fail "the length is not under its header"
  [ "$(display_column "名前" "形式")" = "$(display_column "stereo.wav" "44.1 kHz  ステレオ  16ビット")" ] ||
    fail "the format is not under its header"
  [ $(($(display_column "名前" "サイズ") + 6)) = $(($(display_column "stereo.wav" "176.4 KB") + 8)) ] ||
    fail "the size is not under its header"
  # The key list: every help text starts in one column, after key names
  # that are words ("文字入力") as after those that are keys.
  keys F1
  wait_screen "キー一覧 (F1 か Esc で閉じる)"
  local help_column
  help_column=$(display_column "Up, Down, PgUp, PgDn" "一覧内を移動")
  local words
  for words in "文字入力:一覧から補完" "マウス:クリック"; do
    [ "$(display_column "${words%%:*}" "${words#*:}")" = "$help_column" ] ||
      fail "the help after '${words%%:*}' does not line up"
  done
  screen | grep -F "│ Tab" | grep -q "│$" || fail "a help text runs past the key list's frame"
  keys Escape
  wait_screen -n "キー一覧 ("
  # A message that fits shows whole; on a narrower screen, with its cut.
  keys C-p
  wait_screen "プレビューは 100 桁から表示 (現在 80 桁)、もう一度 ^P でオフ"
  "${TMUX_CMD[@]}" resize-window -t t -x 40 -y 12
  wait_screen "ファイルの…"
  wait_screen "(現在 40"
  screen | grep -F "プレビューは" | grep -q "…$" || fail "a message cut by the screen shows no mark"
  keys Escape
  wait_exit
  expect_output "canceled"
}
