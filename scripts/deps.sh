# Installs the Debian packages named in "$@" that are not installed yet.
# Sourced by the other scripts; needs root or sudo only when something is missing.

# Runs apt-get, waiting up to five minutes for a lock that another package
# install holds instead of failing at once.
apt_get_waiting_for_lock() {
  local as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  local deadline=$((SECONDS + 300)) log
  log=$(mktemp)
  while :; do
    if DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=300 "$@" 2> "$log" >&2; then
      cat "$log" >&2
      rm -f "$log"
      return 0
    fi
    cat "$log" >&2
    if ! grep -qiE 'could not get lock|unable to acquire|unable to lock' "$log" || [ $SECONDS -ge $deadline ]; then
      rm -f "$log"
      return 1
    fi
    echo "Waiting for another package install to finish..." >&2
    sleep 5
  done
}

install_packages() {
  local missing=()
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}" >&2
  apt_get_waiting_for_lock update -qq &&
    apt_get_waiting_for_lock install -y -qq --no-install-recommends "${missing[@]}"
}

# What building and running wavepick on this host needs (ALSA for playback;
# libunistring for names that differ only in Unicode normalization or case;
# gettext's msgfmt for the dialogs' words in other languages).
HOST_BUILD_PACKAGES=(g++ make cmake libncurses-dev libasound2-dev libunistring-dev gettext)
# The desktop dialog's module also needs GTK 3's headers; only worth
# installing where there is a desktop to show it on.
DESKTOP_BUILD_PACKAGES=(pkg-config libgtk-3-dev)

# Generates the locales named in "$@" (as "de_DE.UTF-8") that the system
# does not have yet; needs root or sudo only when one is missing.
ensure_locales() {
  local missing=() locale
  for locale in "$@"; do
    locale -a 2>/dev/null | grep -qix "${locale%.UTF-8}.utf8" || missing+=("$locale")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  for locale in "${missing[@]}"; do
    "${as_root[@]}" sed -i "s/^# *\($locale UTF-8\)/\1/" /etc/locale.gen
    grep -q "^$locale UTF-8" /etc/locale.gen || echo "$locale UTF-8" | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
  done
  "${as_root[@]}" locale-gen >&2
}
