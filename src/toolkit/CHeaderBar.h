#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>
#include <memory>
#include <vector>

class wxTopLevelWindow;

// A window's header bar: the desktop's title bar, which shows the window's
// caption beside the window's own buttons and menu (GTK's header bar). The
// bar names commands; what each does is its owner's. In full screen the bar
// hides and comes back over the top of the screen while the pointer is at
// its top edge.
class CHeaderBar {
public:
    // One entry of a menu: a command, or a choice of `m_strCommand`'s value
    // `m_strValue` (a radio item), or a submenu (`m_items`); an entry
    // without a label starts a new section.
    struct CItem {
        wxString m_strLabel;
        wxString m_strCommand;
        wxString m_strValue;
        wxString m_strKeys; // the keys shown beside it, as GTK writes them ("<Primary>o")
        std::vector<CItem> m_items;
    };

    // A button: an icon or a text (the button keeps the width of its first
    // text), with its tooltip (also its accessible name); with `m_menu`, it
    // opens that menu rather than run a command.
    struct CButton {
        wxString m_strCommand;
        wxString m_strIcon;
        wxString m_strText;
        wxString m_strTooltip;
        std::vector<CItem> m_menu;
    };

    enum class ESide { Start, End };

    // What the bar shows of a button: whether its command can be used (in a
    // window that takes input), its text and where it lies in the
    // coordinates of the window that holds the bar.
    struct CShownButton {
        wxString m_strCommand;
        bool m_bEnabled = true;
        wxString m_strText;
        wxRect m_place;
    };

    // Puts the bar into `window`'s title bar: before the window is first
    // shown, as the toolkit asks.
    explicit CHeaderBar(wxTopLevelWindow& window);
    ~CHeaderBar();
    CHeaderBar(const CHeaderBar&) = delete;
    CHeaderBar& operator=(const CHeaderBar&) = delete;

    // A command that buttons and menus name; `run` acts on it.
    void AddCommand(const wxString& name, std::function<void()> run);
    // A choice among values, the radio items of a menu, set at `value`.
    void AddChoice(const wxString& name, const wxString& value, std::function<void(const wxString&)> choose);
    void SetEnabled(const wxString& command, bool enabled);
    void SetChoice(const wxString& name, const wxString& value);

    // Buttons at one side of the bar, joined into one group when more than one.
    void AddButtons(ESide side, const std::vector<CButton>& buttons);
    // The text of the button of `command`.
    void SetText(const wxString& command, const wxString& text);
    // The window's menu, at the end of the bar (F10 opens it); set again,
    // its entries are replaced.
    void SetMenu(const wxString& tooltip, const std::vector<CItem>& items);
    void OpenMenu();

    // Whether the window is in full screen, as the bar follows it; whether
    // the bar is on screen; and its buttons as shown.
    bool IsFullScreen() const;
    bool IsShown() const;
    std::vector<CShownButton> Buttons() const;
    // Where the window's own content lies below the bar, in the window's
    // coordinates.
    wxRect ClientArea() const;
    // After the bar was shown, hidden, laid out again, or a button changed.
    std::function<void()> m_onChanged;

    struct CImpl;

private:
    std::unique_ptr<CImpl> m_pImpl;
};
