#pragma once

#include "browser/CExplorer_viewer.h"

class CViewerHost;
class wxWindow;

// A book page's dialog window, as Internet Explorer made it: the page of
// `showModalDialog` in a window over its opener, which the calling script
// waits for and whose `returnValue` it gets, or the page of
// `showModelessDialog` in a window left open beside it. A modal dialog's
// page runs apart from its opener, and its arguments and return value cross
// as JSON; a modeless dialog's page shares its opener's web process and
// reaches its arguments as they are.
class CPageDialog {
public:
    // Lets the book pages shown by `browser` in `owner` open dialogs, made
    // with `settings`, and windows, made through `host`; all three outlive
    // every window.
    static void Serve(CExplorer_viewer& browser, wxWindow& owner, const CBrowserSettings& settings, CViewerHost& host);
};
