# Wraps wx-config's answers in interface targets: `wx::base` for the core
# library and tools (no display), `wx::gui` for the viewer's windows and web
# view. WebKit is linked directly as well: the browser host registers the
# book's scheme and user scripts through it, and must use the same WebKit
# build as wxWidgets' web view, which cmake/WebKitApi.cmake finds out.
include(${CMAKE_CURRENT_LIST_DIR}/WebKitApi.cmake)

# Also sets `<name>_LIBRARIES` to the link items wx-config gave.
function(quire_wx_target name)
  find_package(wxWidgets 3.2 REQUIRED COMPONENTS ${ARGN})
  add_library(${name} INTERFACE)
  target_include_directories(${name} SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
  target_compile_definitions(${name} INTERFACE ${wxWidgets_DEFINITIONS})
  target_compile_options(${name} INTERFACE ${wxWidgets_CXX_FLAGS})
  target_link_libraries(${name} INTERFACE ${wxWidgets_LIBRARIES})
  set(${name}_LIBRARIES "${wxWidgets_LIBRARIES}" PARENT_SCOPE)
endfunction()

quire_wx_target(wx_base base)
add_library(wx::base ALIAS wx_base)
quire_wx_target(wx_gui webview core base)
add_library(wx::gui ALIAS wx_gui)

# GLib gives the core Unicode case folding that does not depend on the locale.
find_package(PkgConfig REQUIRED)
pkg_check_modules(GLIB REQUIRED IMPORTED_TARGET glib-2.0)
quire_wx_webview_library("${wx_gui_LIBRARIES}" QUIRE_WX_WEBVIEW_LIBRARY)
quire_webkit_api_of("${QUIRE_WX_WEBVIEW_LIBRARY}" QUIRE_WEBKIT_API)
list(LENGTH QUIRE_WEBKIT_API apis)
if(NOT apis EQUAL 1)
  message(FATAL_ERROR "Cannot tell which WebKitGTK wxWidgets' web view links (${QUIRE_WX_WEBVIEW_LIBRARY}): '${QUIRE_WEBKIT_API}'")
endif()
message(STATUS "wxWidgets' web view links WebKitGTK ${QUIRE_WEBKIT_API}")
pkg_check_modules(WEBKIT REQUIRED IMPORTED_TARGET webkit2gtk-${QUIRE_WEBKIT_API})
# The script engine alone, for tests of the scripts the viewer builds.
pkg_check_modules(JSC REQUIRED IMPORTED_TARGET javascriptcoregtk-${QUIRE_WEBKIT_API})
