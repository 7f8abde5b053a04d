# The WebKitGTK API that wxWidgets' web view links: webkit2gtk-4.0 (libsoup
# 2) on Debian 12, webkit2gtk-4.1 (libsoup 3) on newer systems. The viewer
# calls WebKit directly and must use the same build, as two WebKit builds in
# one process crash; so the API is read from the library, not assumed.

# Sets `result` to the WebKitGTK APIs ("4.0", "4.1") whose libraries the
# shared object `library` names among those it needs: one for a program that
# uses WebKitGTK, none for one that does not.
function(quire_webkit_api_of library result)
  file(STRINGS "${library}" needed REGEX "^libwebkit2gtk-4\\.[01]\\.so")
  set(apis "")
  foreach(name IN LISTS needed)
    if(name MATCHES "^libwebkit2gtk-(4\\.[01])\\.so")
      list(APPEND apis ${CMAKE_MATCH_1})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES apis)
  set(${result} "${apis}" PARENT_SCOPE)
endfunction()

# Sets `result` to the file of wxWidgets' web view library among
# `libraries`, the link items that wx-config gives (-L folders and -l names).
function(quire_wx_webview_library libraries result)
  set(folders "")
  set(names "")
  foreach(item IN LISTS libraries)
    if(item MATCHES "^-L(.+)$")
      list(APPEND folders "${CMAKE_MATCH_1}")
    elseif(item MATCHES "^-l(wx_.*webview.*)$")
      list(APPEND names "${CMAKE_MATCH_1}")
    elseif(item MATCHES "webview" AND EXISTS "${item}")
      set(${result} "${item}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  find_library(QUIRE_WX_WEBVIEW_LIBRARY NAMES ${names} HINTS ${folders} NO_CACHE)
  set(${result} "${QUIRE_WX_WEBVIEW_LIBRARY}" PARENT_SCOPE)
endfunction()
