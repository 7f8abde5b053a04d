/*
 * Shows the installed guide in a single frame with a web view. Show() raises the frame that
 * s_pOpen points to, or else finds the guide and makes one; the constructor sets that pointer and
 * the destructor clears it, so the next request builds a new window.
 */
#include "windows/CHelpWindow.h"

#include "address/CFileUrl.h"
#include "trace/CTrace.h"
#include "windows/CResources.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/translation.h>
#include <wx/webview.h>

CHelpWindow* CHelpWindow::s_pOpen = nullptr;

wxString CHelpWindow::GuideFile()
{
    // The language the viewer's own texts are in, so the guide speaks as
    // the menus do.
    wxString language = wxS("en");
    // Without translations, or without a match, the language stays "en". A best match of "ko_KR"
    // is cut to "ko" and gives guide.ko.html.
    if (wxTranslations* translations = wxTranslations::Get()) {
        const wxString best = translations->GetBestTranslation(wxS("quire-viewer"), wxLANGUAGE_ENGLISH_US);
        if (!best.empty())
            language = best.BeforeFirst('_');
    }
    const wxString folder = CResources::Folder() + wxS("help/");
    const wxString file = folder + wxS("guide.") + language + wxS(".html");
    // The English fallback is returned unchecked, so Show() tests the result before it makes a
    // window.
    return wxFileName::FileExists(file) ? file : folder + wxS("guide.en.html");
}

bool CHelpWindow::Show(wxWindow* owner)
{
    if (s_pOpen) {
        s_pOpen->Raise();
        return true;
    }
    const wxString file = GuideFile();
    if (!wxFileName::FileExists(file))
        return false;
    auto* window = new CHelpWindow(owner, file);
    // The static Show() hides the frame's own, so the base class must be named.
    window->wxFrame::Show();
    return true;
}

CHelpWindow::CHelpWindow(wxWindow* owner, const wxString& file)
    : wxFrame(owner, wxID_ANY, _("Quire Viewer Help"), wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT)
{
    s_pOpen = this;
    SetIcons(CResources::ApplicationIcon());
    SetSize(FromDIP(wxSize(720, 640)));
    CentreOnParent();
    wxWebView* view = wxWebView::New(this, wxID_ANY, Quire::Viewer::CFileUrl::FromPath(file));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(view, 1, wxEXPAND);
    SetSizer(sizer);
    // Escape and Ctrl+W close the guide, as GNOME's help windows do.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        // Modifiers must match exactly: Ctrl+Shift+W goes on to the page. Letter keys arrive here
        // as capitals.
        if ((event.GetKeyCode() == WXK_ESCAPE && event.GetModifiers() == wxMOD_NONE)
            || (event.GetKeyCode() == 'W' && event.GetModifiers() == wxMOD_CONTROL))
            Close();
        else
            event.Skip();
    });
    CTrace::Instance().Write({{"event", "help"}, {"file", TraceText(file)}, {"title", TraceText(GetTitle())}});
}

CHelpWindow::~CHelpWindow()
{
    s_pOpen = nullptr;
}
