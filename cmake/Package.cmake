# The Debian package: `make package` (the top Makefile) runs CPack on the
# release build. The libraries the programs link give most dependencies
# (dpkg-shlibdeps); the pages' audio and video need GStreamer's decoders:
# the Windows Media formats the books were made with (ASF from the ugly set,
# WMV, WMA and AAC from libav), MP3 and AVI from the good set, and more
# from the bad set, which the viewer can do without.
set(QUIRE_PACKAGE_MAINTAINER "Quire Viewer maintainers <maintainers@users.noreply.c-seed-31067e0a.example>"
    CACHE STRING "The Debian package's maintainer, as Name <address>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quire-viewer)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quire Viewer authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewer for packaged e-books made for Windows")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Quire Viewer shows packaged electronic books: folders of HTML pages, Flash\n"
       "movies and attached documents that were made for Windows and often came on\n"
       "a CD. It opens the book's start page in one window and serves the requests\n"
       "its pages make. The desktop offers it when a book's CD is inserted.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUIRE_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts stand in for the Windows fonts books name (the Korean ones in
# movies too, where nothing else has Hangul); the fixed-width Korean family
# only sharpens the 굴림체-style names, which fall back to NanumGothic.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "gstreamer1.0-plugins-good, gstreamer1.0-plugins-ugly, gstreamer1.0-libav, \
fonts-nanum, fonts-liberation2 | fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gstreamer1.0-plugins-bad, fonts-nanum-coding")

# Debian wants the manual pages and a changelog compressed; that belongs to
# the package only, so CPack does it on the staged installation.
set(QUIRE_DEBIAN_CHANGELOG_DATE "Mon, 14 Dec 2026 00:00:00 +0000")
configure_file(${PROJECT_SOURCE_DIR}/data/changelog.Debian.in ${PROJECT_BINARY_DIR}/changelog.Debian @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/DebianPackage.cmake.in ${PROJECT_BINARY_DIR}/DebianPackage.cmake @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_BINARY_DIR}/DebianPackage.cmake)

include(CPack)
