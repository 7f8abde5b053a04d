#pragma once

#include "browser/CExplorer_viewer.h"

class wxWindow;

// A book page's dialog window, as Internet Explorer made it: the page of
// `showModalDialog` in a window over its opener, which the calling script
// waits for and whose `returnValue` it gets, or the page of
// `showModelessDialog` in a window left open beside it. The dialog's page
// reads `dialogArguments`; both cross between the windows as JSON.
class CPageDialog {
public:
    // Lets the book pages shown by `browser` in `owner` open dialogs, made
    // with `settings`, which outlive every window.
    static void Serve(CExplorer_viewer& browser, wxWindow& owner, const CBrowserSettings& settings);
};
