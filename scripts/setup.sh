# Shared set-up for scripts/test and scripts/run: installs the Debian packages the
# build needs when they are missing, then configures and builds one build tree (all of
# it, or one target).
# Sourced, not run.

# qt6-base-dev brings Qt Widgets and Test with the platform plugins (offscreen for the tests,
# xcb for a screen) and fontconfig; fonts-dejavu-core is the dialogs' font.
suite_packages=(cmake g++ ninja-build libgtest-dev unixodbc unixodbc-dev libsqliteodbc sqlite3
                libsqlite3-dev libbenchmark-dev clang-format qt6-base-dev fonts-dejavu-core)
# xvfb: an X server of their own for the display's tests on a real screen (skipped without one);
# libxcb1-dev: their connection to it.
suite_packages+=(xvfb libxcb1-dev)
# locales: the locale sources from which the build makes a German and a French locale for the
# tests that a decimal comma must not change (tests/support/make_test_locales.sh).
suite_packages+=(locales)

suite_install_packages() {
  local missing=()
  local p
  for p in "${suite_packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -q || return 1
  "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" || return 1
}

# suite_configure DIR [cmake options...]: configures the build tree DIR (nothing is built).
suite_configure() {
  local dir=$1
  shift
  cmake -S "$suite_root" -B "$suite_root/$dir" -G Ninja "$@" || return 1
}

# suite_build DIR [cmake options...]: configures DIR and builds everything in it.
suite_build() {
  local dir=$1
  suite_configure "$@" || return 1
  cmake --build "$suite_root/$dir" || return 1
}
