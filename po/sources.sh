# The source files whose words each text domain holds; sourced by the
# scripts that make and check the catalogues. Paths from the top folder.
# shellcheck shell=bash
domain_sources() {
  case $1 in
    wavepick)
      git ls-files 'common/*.cpp' 'common/*.h' 'posix/dialog/core/*.cpp' 'posix/dialog/core/*.h' \
        'posix/dialog/terminal/*.cpp' 'posix/dialog/terminal/*.h' 'posix/front_end/*.cpp' ;;
    wavepick-desktop)
      git ls-files 'posix/dialog/desktop/*.cpp' 'posix/dialog/desktop/*.h' ;;
  esac
}

# Writes domain $1's template to $2 from the sources as they are.
make_template() {
  # shellcheck disable=SC2046
  xgettext --from-code=UTF-8 --language=C++ --keyword=_ --keyword=N_ --keyword=P_:1,2 \
    --add-comments=TRANSLATORS: --package-name=wavepick --sort-by-file --no-wrap \
    --copyright-holder="the wavepick developers" -o "$2" $(domain_sources "$1")
}
