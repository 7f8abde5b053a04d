#pragma once

#include "reader/CPageFinder.h"

#include <wx/panel.h>

class wxBitmapButton;
class wxButton;
class wxCheckBox;
class wxStaticText;
class wxTextCtrl;
class wxWebView;

// The find bar at the bottom of a window: a text field, next and previous,
// match case, which match is shown of how many the page has, and a close
// button. Hidden until opened.
class CFindBar : public wxPanel {
public:
    CFindBar(wxWindow* parent, wxWebView& browser);

    // Shows the bar with its text selected and the focus in it.
    void Open();
    // Hides the bar, removes the highlights and gives the page the focus.
    void Close();
    bool IsOpen() const { return IsShown(); }
    bool HasFocusInside() const;
    bool HasFocusInText() const;

    void Next();
    void Previous();

private:
    void Search();
    void ShowResult(unsigned current, unsigned count);

    wxWebView& m_browser;
    CPageFinder m_finder;
    wxStaticText* m_pLabel;
    wxTextCtrl* m_pText;
    wxButton* m_pPrevious;
    wxButton* m_pNext;
    wxCheckBox* m_pMatchCase;
    wxStaticText* m_pResult;
    wxBitmapButton* m_pClose;
};
