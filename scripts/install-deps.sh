#!/usr/bin/env bash
# Installs what building, running and testing Quire Viewer needs on a Debian
# machine. Safe to run again: it only asks apt-get for packages that are
# missing, so a machine that has everything pays a few dpkg queries.
set -euo pipefail

packages=(
  # build
  cmake make g++ ccache pkg-config
  # core library and tools
  libwxgtk3.2-dev libglib2.0-dev nlohmann-json3-dev
  # old Flash movies are read and rewritten, compressed ones through zlib
  # and LZMA
  zlib1g-dev
  liblzma-dev
  # the viewer window: wxWidgets' web view on WebKitGTK, which the browser
  # host also calls directly (the WebKit headers follow below)
  libwxgtk-webview3.2-dev
  # fonts for the books' Korean texts and the Windows fonts they name: the
  # Nanum families stand in for Gulim, Dotum, Batang and their fixed-width
  # kin, Liberation (metric-compatible) for Arial, Times New Roman and
  # Courier New; fontconfig's library finds them for the viewer
  fonts-nanum fonts-nanum-coding fonts-liberation2 libfontconfig-dev
  # the books' sound and video, which WebKit plays through GStreamer: WMV
  # 7-9 and WMA in ASF, MPEG-1/2, MP3, WAV, AVI with the old Microsoft and
  # Indeo-era codecs (FFmpeg's decoders), MIDI with a small General MIDI
  # sound font; GStreamer's tools make the tests' media
  gstreamer1.0-plugins-good gstreamer1.0-plugins-bad gstreamer1.0-plugins-ugly gstreamer1.0-libav
  timgm6mb-soundfont gstreamer1.0-tools
  # quire-book check asks GStreamer's discoverer whether this machine plays a
  # book's media, and which decoder is missing
  libgstreamer-plugins-base1.0-dev
  # the catalogues of the viewer's own texts, and a Korean locale to run in
  gettext locales
  # file types, by which the desktop picks the program that opens a document
  shared-mime-info
  # fuzzing: clang with its sanitizer and libFuzzer runtimes
  clang libclang-rt-14-dev
  # lint: formatting and static analysis of the C++ sources
  clang-format clang-tidy
  # tests
  googletest libgtest-dev
  # end-to-end tests: a headless X server, a window manager, window control,
  # screenshots
  xvfb openbox xdotool x11-utils imagemagick python3
  # end-to-end tests read the viewer as a screen reader does: AT-SPI's bus
  # and registry, and its GObject bindings for the system's Python
  at-spi2-core python3-gi gir1.2-atspi-2.0
  # the installation's checks: the desktop entry's and the metadata's
  # validators, manual pages formatted as lintian does
  desktop-file-utils appstream man-db
  # the Debian package: its dependencies from the programs' libraries
  # (dpkg-shlibdeps), and its check
  dpkg-dev lintian
  # end-to-end tests of printing: the text of a printed PDF
  poppler-utils
  # end-to-end tests of typing through an input method: ibus and fcitx 5
  # with their Hangul engines and GTK 3 modules, on a session bus of their
  # own
  ibus ibus-hangul ibus-gtk3 fcitx5 fcitx5-hangul fcitx5-frontend-gtk3 dbus-daemon
)

# Installs those of the given packages that are missing.
install_missing() {
  local missing=()
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ "${#missing[@]}" -gt 0 ] || return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "install-deps: missing packages: ${missing[*]}" >&2
    echo "install-deps: run this script as root to install them" >&2
    exit 1
  fi
  echo "install-deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

install_missing "${packages[@]}"

# The browser host calls WebKitGTK itself and must build against the API
# that wxWidgets' web view links: 4.0 on Debian 12, 4.1 on newer systems.
webview=$(ldconfig -p | awk '/libwx_gtk3u_webview-3\.2\.so/ && !found { found = $NF } END { print found }')
webkit_api=$(grep -m 1 -aoE 'libwebkit2gtk-4\.[01]\.so' "$webview" | sed -E -n '1s/libwebkit2gtk-(4\.[01])\.so/\1/p' || true)
if [ -z "$webkit_api" ]; then
  echo "install-deps: cannot tell which WebKitGTK $webview links" >&2
  exit 1
fi
install_missing "libwebkit2gtk-$webkit_api-dev"

# The tests run the viewer in a Korean locale too.
if ! locale -a 2>/dev/null | grep -qix 'ko_KR.utf8'; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "install-deps: the ko_KR.UTF-8 locale is missing: run this script as root" >&2
    exit 1
  fi
  echo "install-deps: generating the ko_KR.UTF-8 locale"
  if ! grep -qx 'ko_KR.UTF-8 UTF-8' /etc/locale.gen; then
    echo 'ko_KR.UTF-8 UTF-8' >> /etc/locale.gen
  fi
  locale-gen
fi

# The Flash player that the viewer ships, from npm, pinned by its lock file.
if ! command -v npm >/dev/null 2>&1; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends nodejs npm
fi
player="$(dirname "$0")/../src/resources/player"
if [ ! -f "$player/node_modules/@ruffle-rs/ruffle/ruffle.js" ]; then
  echo "install-deps: installing the Flash player"
  (cd "$player" && npm ci --no-audit --no-fund --loglevel=error)
fi
