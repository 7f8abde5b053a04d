#pragma once

#include <wx/string.h>

#include <functional>
#include <vector>

class wxKeyEvent;
class wxTopLevelWindow;
class wxWindow;

// What the viewer asks of the desktop's window system beyond what
// wxWidgets offers; one implementation per toolkit.
class CNativeWindow {
public:
    // A dialog shown as an application window: a task bar entry, and the
    // window manager lets it be minimised and maximised.
    static void MakeApplicationWindow(wxTopLevelWindow& window);

    // Lets a modal window's run go on without the toolkit's input grab, so
    // the other windows of the viewer still take input.
    static void ReleaseModalGrab(wxTopLevelWindow& window);

    // Gives the program's windows the class `windowClass`. wxWidgets gives
    // its own windows the application's display name; this covers the
    // native dialogs, which it leaves to the toolkit.
    static void SetWindowClass(const wxString& windowClass);

    // The name assistive technologies (screen readers) give `window` and,
    // for a control that wxWidgets wraps in a scrolled window (a list), the
    // control inside.
    static void SetAccessibleName(wxWindow& window, const wxString& name);

    // Puts `folders` among the places a folder chooser offers beside its
    // list, where the desktop's chooser has such places.
    static void AddFolderShortcuts(wxTopLevelWindow& chooser, const std::vector<wxString>& folders);

    // The browser takes arrow keys before the window's char hook sees them;
    // `filter` is shown the window's Left and Right keys first, and a key it
    // takes (returns true for) never reaches the page.
    static void FilterKeysBeforePage(wxTopLevelWindow& window, std::function<bool(const wxKeyEvent&)> filter);
};
