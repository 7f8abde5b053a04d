# cmake -DSOURCE_DIR=... -DWORK_DIR=... -DVIEWER=... -DWX_WEBVIEW=... -P WebKitApiTest.cmake
# The WebKit API is read from the names of the libraries a shared object
# needs, and the viewer links the same WebKit build as wxWidgets' web view.
cmake_minimum_required(VERSION 3.25)
include(${SOURCE_DIR}/cmake/WebKitApi.cmake)

# Pairs: a fake shared object's library names, then the APIs expected ("-":
# none).
set(cases
  "libwx_baseu-3.2.so.0,libwebkit2gtk-4.0.so.37,libc.so.6" "4.0"
  "libjavascriptcoregtk-4.1.so.0,libwebkit2gtk-4.1.so.0" "4.1"
  "libwebkit2gtk-4.0.so.37,libwebkit2gtk-4.1.so.0" "4.0,4.1"
  "libgtk-3.so.0,libwebkit2gtk-6.0.so.4" "-"
  "libgtk-3.so.0" "-")
file(MAKE_DIRECTORY ${WORK_DIR})
list(LENGTH cases count)
math(EXPR last "${count} - 1")
foreach(index RANGE 0 ${last} 2)
  math(EXPR next "${index} + 1")
  list(GET cases ${index} names)
  list(GET cases ${next} expected)
  # The names stand NUL-separated in a shared object; file(STRINGS) splits
  # at any character that is not text, so a newline serves as well.
  string(REPLACE "," "\n" text "${names}")
  file(WRITE ${WORK_DIR}/fake.so "${text}\n")
  quire_webkit_api_of(${WORK_DIR}/fake.so apis)
  string(REPLACE ";" "," apis "${apis}")
  if(apis STREQUAL "")
    set(apis "-")
  endif()
  if(NOT apis STREQUAL expected)
    message(SEND_ERROR "${names}: APIs '${apis}', expected '${expected}'")
  endif()
endforeach()

quire_webkit_api_of(${WX_WEBVIEW} wx_api)
quire_webkit_api_of(${VIEWER} viewer_api)
if(NOT wx_api OR NOT viewer_api STREQUAL wx_api)
  message(SEND_ERROR "wxWidgets' web view links WebKitGTK '${wx_api}', the viewer '${viewer_api}'")
endif()
