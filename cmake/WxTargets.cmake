# Wraps wx-config's answers in interface targets: `wx::base` for the core
# library and tools (no display), `wx::gui` for the viewer's windows and web
# view. WebKit is linked directly as well: the browser host registers the
# book's scheme and user scripts through it, and must use the same WebKit
# build as wxWidgets' web view (webkit2gtk-4.0).
function(quire_wx_target name)
  find_package(wxWidgets 3.2 REQUIRED COMPONENTS ${ARGN})
  add_library(${name} INTERFACE)
  target_include_directories(${name} SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
  target_compile_definitions(${name} INTERFACE ${wxWidgets_DEFINITIONS})
  target_compile_options(${name} INTERFACE ${wxWidgets_CXX_FLAGS})
  target_link_libraries(${name} INTERFACE ${wxWidgets_LIBRARIES})
endfunction()

quire_wx_target(wx_base base)
add_library(wx::base ALIAS wx_base)
quire_wx_target(wx_gui webview core base)
add_library(wx::gui ALIAS wx_gui)

# GLib gives the core Unicode case folding that does not depend on the locale.
find_package(PkgConfig REQUIRED)
pkg_check_modules(GLIB REQUIRED IMPORTED_TARGET glib-2.0)
pkg_check_modules(WEBKIT REQUIRED IMPORTED_TARGET webkit2gtk-4.0)
# The script engine alone, for tests of the scripts the viewer builds.
pkg_check_modules(JSC REQUIRED IMPORTED_TARGET javascriptcoregtk-4.0)
