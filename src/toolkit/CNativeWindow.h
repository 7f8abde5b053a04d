#pragma once

#include <wx/string.h>

#include <functional>
#include <vector>

class wxKeyEvent;
class wxWindow;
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
    // control inside: for a control whose label is beside it or that shows
    // only an icon.
    static void SetAccessibleName(wxWindow& window, const wxString& name);

    // Puts `folders` among the places a folder chooser offers beside its
    // list, where the desktop's chooser has such places.
    static void AddFolderShortcuts(wxTopLevelWindow& chooser, const std::vector<wxString>& folders);

    // Tells `watcher` of every dialog of the toolkit's own (message boxes,
    // choosers, the print dialog) as it is shown: its title, the labels of
    // its buttons, as the reader sees them, and a message box's icon.
    static void WatchToolkitDialogs(std::function<void(const wxString& kind, const wxString& title,
                                                       const std::vector<wxString>& buttons, const wxString& icon)>
                                        watcher);

    // The name SetAccessibleName gave `control`, as a screen reader reads it.
    static wxString AccessibleName(wxWindow& control);

    // One group of the keyboard shortcuts window: its title and its keys,
    // each an accelerator as GTK writes it ("<Primary>f") with what it does.
    struct CShortcutGroup {
        wxString m_strTitle;
        std::vector<std::pair<wxString, wxString>> m_keys;
    };
    // The desktop's window of keyboard shortcuts over `owner`, titled `title`.
    static void ShowShortcuts(wxTopLevelWindow& owner, const wxString& title,
                              const std::vector<CShortcutGroup>& groups);

    // Message boxes show the icon of their kind (warning, question, ...),
    // which GTK 3 leaves out unless asked.
    static void ShowMessageIcons();

    // The browser takes arrow keys before the window's char hook sees them;
    // `filter` is shown the window's Left, Right and Escape keys first, and a key it
    // takes (returns true for) never reaches the page.
    static void FilterKeysBeforePage(wxTopLevelWindow& window, std::function<bool(const wxKeyEvent&)> filter);

    // `filter` is shown the number of each mouse button pressed in the
    // window (X's: 8 back, 9 forward) before the page; a press it takes
    // never reaches the page.
    static void FilterMouseButtonsBeforePage(wxTopLevelWindow& window, std::function<bool(int button)> filter);
};
