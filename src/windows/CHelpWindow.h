#pragma once

#include <wx/frame.h>

// The reader's guide in a window of its own, in the reader's language
// (Korean or English), from the guide installed with the viewer. One at a
// time: asking again raises it.
class CHelpWindow : public wxFrame {
public:
    // Shows the guide beside `owner`; false, and nothing shown, when the
    // guide is not installed.
    static bool Show(wxWindow* owner);

    // The guide's file for the language the viewer speaks.
    static wxString GuideFile();

private:
    CHelpWindow(wxWindow* owner, const wxString& file);
    ~CHelpWindow() override;

    static CHelpWindow* s_pOpen;
};
